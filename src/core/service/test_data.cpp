/*
 * Reads and writes the 32-byte companion file of 16 signed 16-bit values, and decides whether the
 * service marker is on. The marker compares the start of TestData.ini with a code kept in the
 * settings. The companion file is packed and unpacked little-endian, two bytes per value.
 */
#include "core/service/test_data.h"

#include "core/app/ini_file.h"
#include "core/app/program_folder.h"
#include "core/app/settings.h"
#include "core/lang/messages.h"

namespace zrp {

bool TestDataMarkerEnabled() {
    const QString path = programFile(QStringLiteral("TestData.ini"));
    const FileRead marker = readRegularFile(path, IniFileSizeLimit);
    warnIfRefused(path, marker);
    if (!marker) return false;
    // Only the first 128 bytes count. A NUL ends the text early, and trailing spaces, tabs and
    // line breaks are dropped, so "abc\r\n" compares as "abc".
    QByteArray text = marker.bytes.left(128);
    if (const auto nul = text.indexOf('\0'); nul >= 0) text.truncate(nul);
    while (text.endsWith(' ') || text.endsWith('\t') || text.endsWith('\r') || text.endsWith('\n'))
        text.chop(1);
    const QString code =
        readProfileString(mysetupPath(), QStringLiteral("service"), QStringLiteral("TestDataCode"));
    // An empty or missing setting keeps the marker off, even when the file's text is empty too.
    return !code.isEmpty() && QString::fromLatin1(text) == code;
}

QString TestDataPath(const QString& dataFilePath) {
    if (dataFilePath.size() < 4) return {};
    return dataFilePath.left(dataFilePath.size() - 4) + QStringLiteral(".ted");
}

std::optional<TestDataValues> ReadTestDataFile(const QString& path, QString* refusal,
                                               QString* failure) {
    const FileRead file = readRegularFile(path, TestDataFileSize);
    if (refusal && file.outcome == FileRead::NotRegular) *refusal = Msg::FileRefusal(path, file);
    if (!file || file.bytes.size() != TestDataFileSize) {
        if (failure) *failure = FileFailureDetail(path, file.reason);
        return std::nullopt;
    }
    TestDataValues values{};
    // Value i takes byte 2i as its low half and byte 2i+1 as its high half, read as signed: the
    // bytes 0x34, 0x12 give 0x1234, and 0xFF, 0xFF give -1.
    for (int i = 0; i < 16; ++i)
        values[std::size_t(i)] =
            int16_t(uint8_t(file.bytes.at(2 * i)) | (uint8_t(file.bytes.at(2 * i + 1)) << 8));
    return values;
}

QByteArray PackTestData(const TestDataValues& values) {
    QByteArray bytes;
    for (int16_t v : values)
        bytes.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
    return bytes;
}

bool WriteTestDataFile(const QString& path, const TestDataValues& values, QString* failure) {
    return writeFileAtomically(path, PackTestData(values), failure);
}

} // namespace zrp
