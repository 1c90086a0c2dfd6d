#pragma once

#include "test_support.h"

#include <QByteArray>
#include <QProcess>
#include <QStringList>

namespace zrp::test {

struct CliResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the built zrp614tx-cli with the current ZRP614TX_HOME and waits for it.
inline CliResult runCli(const QStringList& arguments, int timeoutMs = 60000) {
    QProcess process;
    process.start(builtProgramFile(QStringLiteral("zrp614tx-cli")), arguments);
    process.waitForFinished(timeoutMs);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

} // namespace zrp::test
