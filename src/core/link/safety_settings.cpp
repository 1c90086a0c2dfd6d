/*
 * Loads and stores SafetySettings in QSettings, with AppTitle as both organisation and
 * application, in group "Safety". Both directions walk the one Flags table, so a new flag needs
 * only a new row.
 */
#include "core/link/safety_settings.h"

#include "core/lang/captions_main.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace zrp {

namespace {

// Pairs a settings key with a pointer to the bool member it fills.
struct Key {
    const char* name;
    bool SafetySettings::*flag;
};
constexpr Key Flags[] = {
    {"CheckBeforeWrite", &SafetySettings::checkBeforeWrite},
    {"BackupBeforeWrite", &SafetySettings::backupBeforeWrite},
    {"VerifyAfterWrite", &SafetySettings::verifyAfterWrite},
    {"ReadTwice", &SafetySettings::readTwice},
    {"ShowChangesBeforeWrite", &SafetySettings::showChangesBeforeWrite},
};
constexpr const char* FolderKey = "BackupFolder";

} // namespace

QString defaultBackupFolder() {
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Without a writable data location the home folder is used; "zrp614tx/backups" is appended
    // either way.
    if (base.isEmpty()) base = QDir::homePath();
    return QDir(base).filePath(QStringLiteral("zrp614tx/backups"));
}

QString backupFolderOf(const SafetySettings& settings) {
    return settings.backupFolder.isEmpty() ? defaultBackupFolder() : settings.backupFolder;
}

SafetySettings readSafetySettings() {
    QSettings s(QString::fromLatin1(AppTitle), QString::fromLatin1(AppTitle));
    s.beginGroup(QStringLiteral("Safety"));
    SafetySettings settings;
    // A missing key keeps the struct's default.
    for (const Key& key : Flags)
        settings.*key.flag = s.value(QLatin1String(key.name), settings.*key.flag).toBool();
    // Stored as entered; empty means the default, resolved by backupFolderOf.
    settings.backupFolder = s.value(QLatin1String(FolderKey)).toString();
    return settings;
}

void writeSafetySettings(const SafetySettings& settings) {
    QSettings s(QString::fromLatin1(AppTitle), QString::fromLatin1(AppTitle));
    s.beginGroup(QStringLiteral("Safety"));
    for (const Key& key : Flags)
        s.setValue(QLatin1String(key.name), settings.*key.flag);
    s.setValue(QLatin1String(FolderKey), settings.backupFolder);
}

} // namespace zrp
