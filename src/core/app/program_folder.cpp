#include "core/app/program_folder.h"

#include <QCoreApplication>
#include <QDir>

namespace zrp {

QString programFolder() {
    const QByteArray home = qgetenv("ZRP614TX_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(QString::fromLocal8Bit(home));
    return QCoreApplication::applicationDirPath();
}

QString programFile(const QString& relative) {
    return QDir(programFolder()).filePath(relative);
}

} // namespace zrp
