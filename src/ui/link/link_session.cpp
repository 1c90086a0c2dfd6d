#include "ui/link/link_session.h"

#include "core/image/document.h"
#include "ui/common/program_state.h"
#include "ui/common/window_registry.h"
#include "ui/link/frm_pass_word.h"

#include <QWidget>

namespace zrp::ui {

namespace {

QWidget* hostWindow() {
    return dynamic_cast<QWidget*>(windowHost());
}

} // namespace

LinkSession& LinkSession::of(Document& doc) {
    if (auto* session = doc.findChild<LinkSession*>(QString(), Qt::FindDirectChildrenOnly))
        return *session;
    return *new LinkSession(doc);
}

LinkSession::LinkSession(Document& doc)
    : QObject(&doc), engine_(doc, link_, programState().settingFlags) {
    link_.setEvents(&engine_);
    using Engine = CloneEngine;
    connect(&engine_, &Engine::transferStarted, this, &LinkSession::showProgress);
    connect(&engine_, &Engine::progressChanged, this, [this](int percent) {
        if (progress_ && progress_->isVisible()) progress_->SetProgressValue(percent);
    });
    connect(&engine_, &Engine::transferEnded, this, [this] {
        if (progress_) progress_->transferEnded();
    });
    connect(&engine_, &Engine::closeEditorsRequested, this, [] {
        if (WindowHost* host = windowHost()) host->closeAllWindows();
    });
    connect(&engine_, &Engine::imageRead, this, &LinkSession::imageRead);
    connect(&engine_, &Engine::radioInfoRead, this, [] {
        if (WindowHost* host = windowHost()) host->openWindow(QStringLiteral("FrmEMG"));
    });
    connect(&engine_, &Engine::passwordNeeded, this, &LinkSession::showPasswordDialog);
}

void LinkSession::usePortOfSettings() {
    link_.setComPort(programState().ports.comPort);
}

void LinkSession::ReadFromRadio() {
    usePortOfSettings();
    engine_.ReadFromRadio();
}

void LinkSession::WriteToRadio() {
    usePortOfSettings();
    engine_.WriteToRadio();
}

void LinkSession::ReadRMGDataFromRadio() {
    usePortOfSettings();
    engine_.ReadRMGDataFromRadio();
}

void LinkSession::showProgress(CloneEngine::Operation op) {
    if (op == CloneEngine::Operation::ReadInfo) return;
    // The rest of the transfer runs from the port and timer events while the
    // window is up; the end of the transfer closes it.
    FrmProgress window(op, hostWindow());
    progress_ = &window;
    window.exec();
}

void LinkSession::showPasswordDialog() {
    FrmPassWord dialog(engine_, progress_ ? static_cast<QWidget*>(progress_) : hostWindow());
    dialog.exec();
}

void LinkSession::imageRead() {
    if (WindowHost* host = windowHost()) host->showDocument();
}

} // namespace zrp::ui
