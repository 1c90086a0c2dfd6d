/*
 * Connects the program's radio actions to a clone engine and a RadioJob that share one serial
 * link, and drives the windows they need. Plain reads and writes go straight to the engine. Reads
 * done twice, writes with backup, verify or review, and restores go through job_, whose phases
 * label a single progress window. The engine's signals open the progress window, the password
 * dialog, the radio info window and any findings. Editors closed before a read are reopened if it
 * fails and stay closed if it succeeds. jobOp_ and compareRead_ record the operation under way, so
 * the shared finished signals are routed correctly.
 */
#include "ui/link/link_session.h"

#include "core/compare/document_check.h"
#include "core/compare/document_diff.h"
#include "core/image/document.h"
#include "core/lang/captions_link.h"
#include "core/lang/messages.h"
#include "ui/common/program_context.h"
#include "ui/common/window_names.h"
#include "ui/common/window_registry.h"
#include "ui/compare/report_windows.h"
#include "ui/link/frm_pass_word.h"

#include <QWidget>
#include <utility>

namespace zrp::ui {

LinkSession::LinkSession(ProgramContext& program)
    : program_(program), doc_(program.document()),
      engine_(doc_, link_, program.state().settingFlags), job_(engine_, doc_) {
    // The link reports its events to the engine.
    link_.setEvents(&engine_);
    using Engine = CloneEngine;
    connect(&engine_, &Engine::transferStarted, this, &LinkSession::showProgress);
    connect(&job_, &RadioJob::phaseChanged, this, [this](RadioJob::Phase phase) {
        step_ = phase;
        if (progress_) progress_->setStep(stepCaption(phase));
    });
    connect(&job_, &RadioJob::ended, this, &LinkSession::closeProgress);
    // A read inside a job reopens editors only when the whole job finishes, not after each of the
    // engine's transfers.
    connect(&job_, &RadioJob::finished, this, [this](bool success) {
        if (jobOp_ == CloneEngine::Operation::ReadImage) editorsAfterRead(success);
    });
    connect(&engine_, &Engine::progressChanged, this, [this](int percent) {
        if (progress_ && progress_->isVisible()) progress_->SetProgressValue(percent);
    });
    connect(&engine_, &Engine::transferEnded, this, [this] {
        if (!job_.busy()) closeProgress(); // a job's window stays up between its sessions
    });
    connect(&engine_, &Engine::closeEditorsRequested, this, &LinkSession::closeEditors);
    connect(&engine_, &Engine::radioInfoRead, this, [this] {
        if (WindowHost* host = program_.windowHost()) host->openWindow(WindowName::FrmEMG);
    });
    connect(&engine_, &Engine::passwordNeeded, this, &LinkSession::showPasswordDialog);
    connect(&engine_, &Engine::imageRead, this, [this] {
        if (WindowHost* host = program_.windowHost()) host->showDocument();
        // A read can bring bytes no field means (a damaged radio or a bad line).
        showFindingsIfAny(program_.windowHost(), CheckDocument(doc_));
    });
    // A compare read is handled here and the flag is cleared. Its result shows the differences on
    // success, and it never touches the editors.
    connect(&engine_, &Engine::finished, this, [this](CloneEngine::Operation op, bool success) {
        if (std::exchange(compareRead_, false)) {
            if (success)
                showDifferences(program_.windowHost(), DiffWithRadio(doc_, engine_.radioBuf()));
            return;
        }
        // A read inside a job is left to the job's finished handler above.
        if (op == CloneEngine::Operation::ReadImage && !job_.busy()) editorsAfterRead(success);
    });
}

void LinkSession::usePortOfSettings() {
    link_.setComPort(program_.state().ports.comPort);
}

void LinkSession::ReadFromRadio() {
    usePortOfSettings();
    const SafetySettings& safety = program_.state().safety;
    jobOp_ = CloneEngine::Operation::ReadImage;
    // With readTwice, the read goes through the job so the image is checked against a second read.
    const bool started =
        safety.readTwice ? job_.read(RadioJob::Options::verified()) : engine_.ReadFromRadio();
    // A read that does not start (port, question) has closed the editors too.
    if (!started) editorsAfterRead(false);
}

void LinkSession::WriteToRadio() {
    usePortOfSettings();
    const SafetySettings& safety = program_.state().safety;
    // A document with errors would put bytes no field means into the radio.
    if (safety.checkBeforeWrite) {
        const QList<Finding> findings = CheckDocument(doc_);
        if (HasErrors(findings)) {
            showFindingsIfAny(program_.windowHost(), findings);
            doc_.prompter().message(Caption(Msg::WriteRefused), Icon::Critical);
            return;
        }
    }
    // With no backup, verify or review wanted, the write goes straight to the engine and needs no
    // job.
    if (!safety.backupBeforeWrite && !safety.verifyAfterWrite && !safety.showChangesBeforeWrite) {
        engine_.WriteToRadio();
        return;
    }
    RadioJob::Options options;
    options.backup = safety.backupBeforeWrite;
    options.backupFolder = backupFolderOf(safety);
    options.verify = safety.verifyAfterWrite;
    // The review shows how the radio differs, then waits for an answer; the job carries on only
    // with proceed(true).
    if (safety.showChangesBeforeWrite)
        options.review = [this](const RadioBuf& radio, std::function<void(bool)> proceed) {
            showDifferences(program_.windowHost(), DiffWithRadio(doc_, radio, RadioSide::Old));
            doc_.prompter().askThen(Caption(Msg::ReviewChanges), Icon::Question, Buttons::OkCancel,
                                    [proceed](Answer answer) { proceed(answer == Answer::Ok); });
        };
    // Set before the write, so the progress window takes the write title even during the backup
    // read.
    jobOp_ = CloneEngine::Operation::WriteImage;
    job_.write(options);
}

void LinkSession::CompareWithRadio() {
    usePortOfSettings();
    compareRead_ = true;
    // If the read cannot start, the flag is cleared so a later finished signal is not taken for a
    // compare.
    if (!engine_.readBlocks(CloneEngine::allReadBlocks())) compareRead_ = false;
}

void LinkSession::RestoreFromBackup(const RadioBuf& backup) {
    usePortOfSettings();
    jobOp_ = CloneEngine::Operation::WriteImage;
    job_.restore(backup, RadioJob::Options::verified(program_.state().safety.verifyAfterWrite));
}

void LinkSession::ReadRMGDataFromRadio() {
    usePortOfSettings();
    engine_.ReadRMGDataFromRadio();
}

// Verify, and any value the switch does not list, fall through to the verify caption.
QString LinkSession::stepCaption(RadioJob::Phase phase) {
    switch (phase) {
    case RadioJob::Phase::Backup:
        return Caption(ProgressText::StepBackup);
    case RadioJob::Phase::Read:
        return Caption(ProgressText::StepRead);
    case RadioJob::Phase::ReadAgain:
        return Caption(ProgressText::StepReadAgain);
    case RadioJob::Phase::Write:
        return Caption(ProgressText::StepWrite);
    case RadioJob::Phase::Verify:
        break;
    }
    return Caption(ProgressText::StepVerify);
}

void LinkSession::showProgress(CloneEngine::Operation op) {
    // Info reads get no window. A window already up is reused, which keeps one window across a
    // job's transfers.
    if (op == CloneEngine::Operation::ReadInfo || progress_) return;
    // Modal to the user, but the transfer runs on from the port and timer
    // events of the one event loop; the end of the transfer closes it.
    progress_ = new FrmProgress(job_.busy() ? jobOp_ : op, hostWindow());
    progress_->setAttribute(Qt::WA_DeleteOnClose);
    if (job_.busy()) progress_->setStep(stepCaption(step_));
    connect(progress_, &FrmProgress::cancelRequested, this,
            [this] { job_.busy() ? job_.cancel() : engine_.cancel(); });
    progress_->open();
}

void LinkSession::closeProgress() {
    if (progress_) progress_->transferEnded();
}

void LinkSession::showPasswordDialog() {
    // Parented to the progress window when one is up, so the dialog stacks above it.
    auto* dialog =
        new FrmPassWord(engine_, progress_ ? static_cast<QWidget*>(progress_) : hostWindow());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog's result code goes to the engine whichever way the dialog closed.
    connect(dialog, &QDialog::finished, &engine_, &CloneEngine::passwordAnswered);
    dialog->open();
}

QWidget* LinkSession::hostWindow() const {
    return dynamic_cast<QWidget*>(program_.windowHost());
}

void LinkSession::closeEditors() {
    WindowHost* host = program_.windowHost();
    if (!host) return;
    // Remembers the open windows by name, so editorsAfterRead can reopen them.
    closedEditors_ = host->loadedWindowNames();
    host->closeAllWindows();
}

void LinkSession::editorsAfterRead(bool success) {
    // The list is emptied every time, so a later read cannot reopen names from an earlier one.
    const QStringList closed = std::exchange(closedEditors_, {});
    WindowHost* host = program_.windowHost();
    if (success || !host) return;
    for (const QString& name : closed)
        host->openWindow(name);
}

} // namespace zrp::ui
