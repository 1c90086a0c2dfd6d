#pragma once

#include "core/link/clone_engine.h"
#include "core/link/radio_job.h"
#include "serial/serial_link.h"
#include "ui/link/frm_progress.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

namespace zrp {
class Document;
}

namespace zrp::ui {

class ProgramContext;

// The program's one serial link and clone engine, and the windows a link
// operation shows: the progress window of a read or write, the password dialog
// when the radio asks for one, the radio information after it was read. Every
// window opens without a local event loop (open()); the engine goes on from
// their answers. This is the one place that closes the editors for a read and
// opens the channel table after it, or the closed editors again when it failed.
// Every operation opens the port comPort names at its start.
class LinkSession : public QObject {
    Q_OBJECT
public:
    // The session of the program's document, owned by the program.
    explicit LinkSession(ProgramContext& program);

    Document& document() { return doc_; }
    CloneEngine& engine() { return engine_; }
    RadioJob& job() { return job_; }
    SerialLink& link() { return link_; }
    // The progress window while a read or write runs, else nullptr.
    FrmProgress* progressWindow() const { return progress_; }

    // The main window's radio commands.
    void ReadFromRadio();
    void WriteToRadio();
    void ReadRMGDataFromRadio();
    // Writes a backup's raw memory back (the safety settings' verify applies).
    void RestoreFromBackup(const RadioBuf& backup);
    // Reads the radio and shows what differs from the document.
    void CompareWithRadio();

private:
    void usePortOfSettings();
    // The main window, the parent of the transfer's windows.
    QWidget* hostWindow() const;
    void showProgress(CloneEngine::Operation op);
    void closeProgress();
    void showPasswordDialog();
    void closeEditors();
    void editorsAfterRead(bool success);
    static QString stepCaption(RadioJob::Phase phase);

    ProgramContext& program_;
    Document& doc_;
    SerialLink link_;
    CloneEngine engine_;
    RadioJob job_;
    CloneEngine::Operation jobOp_ = CloneEngine::Operation::Idle; // the running job's kind
    RadioJob::Phase step_ = RadioJob::Phase::Read;
    bool compareRead_ = false; // the running read is Compare with Radio's
    QPointer<FrmProgress> progress_;
    // The editors a read closed, opened again when it fails.
    QStringList closedEditors_;
};

} // namespace zrp::ui
