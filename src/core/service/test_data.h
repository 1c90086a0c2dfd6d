#pragma once

#include "core/image/radio_image.h"

#include <QString>
#include <optional>

// Test and tuning values: the service marker and the 32-byte companion file.
namespace zrp {

constexpr int TestDataFileSize = 32;

// True when "TestData.ini" in the program folder holds the service code (cut at
// its first NUL, right-trimmed). The code itself is a setting: key "TestDataCode"
// of section "service" in language/mysetup.ini; without it the feature stays off.
bool TestDataMarkerEnabled();

// The companion path of a data file: its last four characters replaced by ".ted";
// empty for paths shorter than four characters.
QString TestDataPath(const QString& dataFilePath);

// The 16 values of a companion file; nothing when it is missing, unreadable or
// not 32 bytes long. A path that is there but not a regular file (a FIFO, a
// device) is not opened, and `refusal` then says so, naming the file; for the
// other failures `failure` names the file and the system's reason
// (FileFailureDetail).
std::optional<TestDataValues> ReadTestDataFile(const QString& path, QString* refusal = nullptr,
                                               QString* failure = nullptr);
// On failure `failure`, when given, names the file and the system's reason.
bool WriteTestDataFile(const QString& path, const TestDataValues& values,
                       QString* failure = nullptr);
// The 32 bytes of a companion file: the 16 values, little-endian.
QByteArray PackTestData(const TestDataValues& values);

} // namespace zrp
