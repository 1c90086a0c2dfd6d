#pragma once

#include "cli_runner.h"

#include <QProcess>

#include <fcntl.h>
#include <unistd.h>

namespace zrp::test {

// Runs the built zrp614tx-cli with a pseudo-terminal as its stderr, as a user
// at a terminal sees it; `err` holds what the terminal received.
inline CliResult runCliOnTerminal(const QStringList& arguments) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return {};
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    QProcess cli;
    cli.setStandardErrorFile(QString::fromLocal8Bit(::ptsname(master)));
    cli.start(builtProgramFile(QStringLiteral("zrp614tx-cli")), arguments);
    CliResult result;
    const auto drain = [&] {
        char buffer[4096];
        for (ssize_t n; (n = ::read(master, buffer, sizeof buffer)) > 0;)
            result.err.append(buffer, n);
    };
    while (!cli.waitForFinished(20))
        drain();
    drain();
    ::close(master);
    result.exitCode = cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
    result.out = cli.readAllStandardOutput();
    return result;
}

} // namespace zrp::test
