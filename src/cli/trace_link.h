#pragma once

#include "core/link/clone_io.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>

namespace zrp::cli {

class CliPrompter;

// The hex of one direction's frames with every byte of the programming
// password shown as "**". It finds them by address: any block frame ('W',
// address, length, data) whose range covers the password's four bytes, whatever
// its size and wherever it stands in the bytes handed over. A frame cut by the
// end of one piece is finished in the next.
class PasswordMask {
public:
    QByteArray hex(const QByteArray& bytes);

private:
    QByteArray tail_;        // the last bytes of the previous piece: a frame header may start there
    QList<qsizetype> ahead_; // password bytes still to come, counted from the next piece
};

// Sits between the engine and the line and writes down every frame both ways,
// and every timer expiry, with the time of day to the millisecond.
class TracingLink : public CloneRelay {
public:
    TracingLink(CloneIo& line, QFile& out) : CloneRelay(line), out_(out) {}

    void send(const QByteArray& bytes) override;
    void received(const QByteArray& bytes) override;
    void timerExpired(LinkTimerId timer) override;

private:
    void write(const char* direction, const QByteArray& text);

    QFile& out_;
    PasswordMask sent_, replies_;
};

// Opens the trace file of a radio command for writing. Refused, after the
// reason on stderr, when it is one of the command's own files (`ownFiles`: the
// data file and its side files, the output) or is there but not a regular file
// (a FIFO would block the command, a device swallow the trace). Returns an exit
// code: ExitOk when opened.
int openTraceFile(QFile& file, const QStringList& ownFiles, CliPrompter& prompter);

} // namespace zrp::cli
