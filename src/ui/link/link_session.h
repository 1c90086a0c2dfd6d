#pragma once

#include "core/link/clone_engine.h"
#include "serial/serial_link.h"
#include "ui/link/frm_progress.h"

#include <QObject>
#include <QPointer>

namespace zrp {
class Document;
}

namespace zrp::ui {

// The program's one serial link and clone engine, and the windows a link
// operation shows: the progress window of a read or write, the password dialog
// when the radio asks for one, the radio information after it was read. After
// a read it closes the editors and opens the channel table through the window
// host. Every operation opens the port comPort names at its start.
class LinkSession : public QObject {
    Q_OBJECT
public:
    // The session of `doc`, made on first use and living as long as the document.
    static LinkSession& of(Document& doc);

    CloneEngine& engine() { return engine_; }
    SerialLink& link() { return link_; }
    // The progress window while a read or write runs, else nullptr.
    FrmProgress* progressWindow() const { return progress_; }

    // The main window's radio commands.
    void ReadFromRadio();
    void WriteToRadio();
    void ReadRMGDataFromRadio();

private:
    explicit LinkSession(Document& doc);
    void usePortOfSettings();
    void showProgress(CloneEngine::Operation op);
    void showPasswordDialog();
    void imageRead();

    SerialLink link_;
    CloneEngine engine_;
    QPointer<FrmProgress> progress_;
};

} // namespace zrp::ui
