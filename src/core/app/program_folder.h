#pragma once

#include <QString>

namespace zrp {

// The folder the program reads its settings, language files and default data
// from: ZRP614TX_HOME when set, otherwise the folder of the executable.
QString programFolder();
// A file in the program folder, for example programFile("language/mysetup.ini").
QString programFile(const QString& relative);

} // namespace zrp
