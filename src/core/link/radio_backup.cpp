/*
 * Turns a radio memory image into a pair of backup files and reads the raw form back.
 * BackupBaseName builds the stem from the image. SaveBackup claims a free name and writes the
 * password-masked bytes from WithoutPassword as the .bin, then decodes the image into a new
 * Document saved as the .dat. If the .bin write or the .dat save fails, the .bin is removed.
 * LoadBackup accepts only a file of exactly RadioBuf::Size bytes and copies it into a new
 * RadioBuf.
 */
#include "core/link/radio_backup.h"

#include "core/app/file_read.h"
#include "core/image/bands.h"
#include "core/image/data_file.h"
#include "core/image/document.h"
#include "core/image/new_document.h"
#include "core/lang/messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zrp {

namespace {

constexpr int SerialNo = 0xA90;
constexpr int SerialNoSize = 16;
constexpr int Identity = 0xA57;
constexpr int IdentitySize = 7;
constexpr int ModelTagSize = 5;
// A read starts from a new document of this band, as the cli's read does.
constexpr int NewDocumentBand = 2;

// Keeps only ASCII letters and digits, so spaces, padding and bytes above 0x7F (negative as char)
// drop out; a field of FF bytes gives an empty string.
QString lettersAndDigits(const QByteArray& bytes) {
    QString kept;
    for (const char c : bytes)
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            kept += QLatin1Char(c);
    return kept;
}

} // namespace

// The time is converted to UTC whatever its time spec, so a local time still gives the "...Z"
// stamp; a serial with no letters or digits falls back to the 7 identity bytes as 14 upper-case
// hex digits.
QString BackupBaseName(const RadioBuf& memory, const QDateTime& utc) {
    QString model = lettersAndDigits(memory.read(RadioAddr::ModelTag, ModelTagSize));
    if (model.isEmpty()) model = QStringLiteral("radio");
    QString serial = lettersAndDigits(memory.read(SerialNo, SerialNoSize));
    if (serial.isEmpty())
        serial = QString::fromLatin1(memory.read(Identity, IdentitySize).toHex().toUpper());
    return QStringLiteral("%1-%2-%3")
        .arg(model, serial, utc.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")));
}

RadioBuf WithoutPassword(const RadioBuf& memory) {
    // Works on a copy; only the PasswordSize bytes from RadioAddr::Password change.
    RadioBuf masked = memory;
    for (int i = 0; i < PasswordSize; ++i)
        masked[RadioAddr::Password + i] = 0xFF;
    return masked;
}

std::optional<BackupFiles> SaveBackup(const RadioBuf& memory, const QString& folder,
                                      bool testDataEnabled, Prompter& prompter, QString& error,
                                      const QDateTime& utc) {
    if (!QDir().mkpath(folder)) {
        error = QStringLiteral("%1: cannot create the folder").arg(folder);
        return std::nullopt;
    }
    const QString base = QDir(folder).filePath(BackupBaseName(memory, utc));
    // Claiming the .bin with NewOnly keeps two jobs backing up at the same
    // second (several cables) from taking one name.
    QFile bin;
    QString stem;
    // Stem 1 is the base name and later stems add "-n": with "X.bin" taken the next try is
    // "X-2.bin". A stem whose .dat exists is skipped too. A failed open ends the search with an
    // error only when the .bin does not exist, that is when the failure is not a taken name.
    for (int n = 1;; ++n) {
        stem = n == 1 ? base : QStringLiteral("%1-%2").arg(base).arg(n);
        if (QFileInfo::exists(stem + QStringLiteral(".dat"))) continue;
        bin.setFileName(stem + QStringLiteral(".bin"));
        if (bin.open(QIODevice::WriteOnly | QIODevice::NewOnly)) break;
        if (!bin.exists()) {
            error = QStringLiteral("%1: %2").arg(bin.fileName(), bin.errorString());
            return std::nullopt;
        }
    }
    const QByteArray bytes = WithoutPassword(memory).toByteArray();
    if (bin.write(bytes) != bytes.size() || !bin.flush()) {
        error = QStringLiteral("%1: %2").arg(bin.fileName(), bin.errorString());
        bin.remove();
        return std::nullopt;
    }
    bin.close();

    // The data file is built as a read builds it: a new document of the fixed band, with the image
    // decoded over it.
    Document doc(prompter);
    doc.TestDataEnabled = testDataEnabled;
    doc.BandText = BandTextOf(NewDocumentBand);
    doc.UpdateBandLimits();
    NewDocument(doc);
    SettingFlags flags{};
    DecodeImage(doc, memory, flags);
    if (testDataEnabled)
        doc.TestData = DecodeTestDataBlock(
            QByteArrayView(memory.read(RadioAddr::TestDataBlock, TestDataBlockSize)));
    const QString dataPath = stem + QStringLiteral(".dat");
    if (!SaveDataFile(doc, dataPath)) {
        error = QStringLiteral("%1: cannot be written").arg(dataPath);
        bin.remove();
        return std::nullopt;
    }
    return BackupFiles{bin.fileName(), dataPath};
}

std::optional<RadioBuf> LoadBackup(const QString& path, QString& error) {
    const FileRead read = readRegularFile(path, RadioBuf::Size);
    if (read.outcome == FileRead::Missing) {
        error = QStringLiteral("%1: no such file").arg(path);
        return std::nullopt;
    }
    if (!read) {
        error = Msg::FileRefusal(path, read);
        return std::nullopt;
    }
    // For example, a 4000-byte file is refused as "path: 4000 bytes, a backup has 4096".
    if (read.bytes.size() != RadioBuf::Size) {
        error = QStringLiteral("%1: %2 bytes, a backup has %3")
                    .arg(path)
                    .arg(read.bytes.size())
                    .arg(RadioBuf::Size);
        return std::nullopt;
    }
    RadioBuf memory;
    memory.write(0, read.bytes);
    return memory;
}

} // namespace zrp
