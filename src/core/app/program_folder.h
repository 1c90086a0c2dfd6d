#pragma once

#include <QString>

namespace zrp {

// The folder the program reads its language files, default data files, help and
// pictures from, in this order:
//  - ZRP614TX_HOME when set;
//  - the folder of the executable when it holds language/ (the build's bin/ and a
//    portable copy are laid out that way);
//  - otherwise the installed data folder, <prefix>/share/zrp614tx, found from the
//    executable in <prefix>/bin.
QString programFolder();
// A file in the program folder, for example programFile("Init/Z614T_2.dat").
QString programFile(const QString& relative);

// Whether the program folder is the installed, read-only one.
bool programFolderInstalled();
// The path of a file the program writes, for example "language/mysetup.ini": in the
// program folder, unless that is installed. Then the file lives in the per-user
// configuration folder (zrp614tx under $XDG_CONFIG_HOME), its folder created and
// the installed default, where there is one, copied there the first time.
QString writableFile(const QString& relative);

} // namespace zrp
