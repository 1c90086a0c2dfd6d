/*
 * Implements the real file dialogs and the path helpers behind them. Both dialogs start in the
 * folder last used, and an accepted choice records its folder as the new last used one. The save
 * dialog also adds the filter's suffix to a name typed without one.
 */
#include "ui/app/file_chooser.h"

#include "ui/app/recent_files.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace zrp::ui {

namespace {
QString chosenPath(QFileDialog& dialog) {
    // A cancel, or an empty selection, gives an empty path and leaves the last used folder as it
    // was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString path = dialog.selectedFiles().front();
    SetLastUsedFolder(QFileInfo(path).absolutePath());
    return path;
}

// What a name typed without a suffix gets: that of the filter, "CSV File (*.csv)" -> "csv".
QString filterSuffix(const QString& filter) {
    // Takes the first "*.word" in the filter, so "Data (*.dat)" gives "dat"; a filter without one
    // gives an empty suffix, and no default suffix is added.
    static const QRegularExpression pattern(QStringLiteral(R"(\*\.(\w+))"));
    return pattern.match(filter).captured(1);
}
} // namespace

QString PresetBeside(const QString& dataFile, const QString& suffix) {
    const QFileInfo file(dataFile);
    // The comparison ignores case, so "PLAN.DAT" gives "PLAN.csv", and "a.b.dat" gives "a.b.csv".
    // Any other suffix is kept: "plan.bak" gives "plan.bak.csv".
    const QString base = file.suffix().compare(QLatin1String("dat"), Qt::CaseInsensitive) == 0
                             ? file.completeBaseName()
                             : file.fileName();
    const QString name = base + QLatin1Char('.') + suffix;
    // Only a path containing '/' keeps its folder; a bare name gives a bare name.
    return dataFile.contains(QLatin1Char('/')) ? file.dir().filePath(name) : name;
}

QString DialogStartPath(const QString& preset) {
    const QString folder = LastUsedFolder();
    // With no last folder, or an absolute preset, the preset is used unchanged.
    if (folder.isEmpty() || (!preset.isEmpty() && QFileInfo(preset).isAbsolute())) return preset;
    // An empty preset gives the folder itself; a relative one is joined to it, so "/data" and
    // "new.dat" give "/data/new.dat".
    return preset.isEmpty() ? folder : folder + QLatin1Char('/') + preset;
}

QString DialogFileChooser::openFileName(QWidget* parent, const QString& filter) {
    QFileDialog dialog(parent, QString(), DialogStartPath(QString()), filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chosenPath(dialog);
}

QString DialogFileChooser::saveFileName(QWidget* parent, const QString& filter,
                                        const QString& preset) {
    QFileDialog dialog(parent, QString(), QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(filterSuffix(filter));
    // Passing the start path through selectFile both opens its folder and fills in the preset
    // name.
    dialog.selectFile(DialogStartPath(preset));
    return chosenPath(dialog);
}

} // namespace zrp::ui
