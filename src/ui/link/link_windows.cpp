#include "ui/link/link_windows.h"

#include "core/app/prompter.h"
#include "core/image/document.h"
#include "ui/common/program_state.h"
#include "ui/common/window_names.h"
#include "ui/common/window_registry.h"
#include "ui/link/frm_com_set.h"
#include "ui/link/frm_emg.h"
#include "ui/link/frm_pass_word.h"
#include "ui/link/frm_production.h"
#include "ui/link/frm_safety.h"
#include "ui/link/link_session.h"

namespace zrp::ui {

namespace {

// A radio command runs on the session of the main window's document; a port
// that does not open is reported with the system's reason.
std::function<void()> onSession(void (LinkSession::*command)()) {
    return [command] {
        WindowHost* host = windowHost();
        if (!host) return;
        Document& doc = host->document();
        LinkSession& session = LinkSession::of(doc);
        doc.prompter().portErrorDetail = [&session] { return session.link().openErrorDetail(); };
        (session.*command)();
    };
}

} // namespace

void registerLinkWindows() {
    registerWindow(WindowName::FrmComSet, WindowKind::Modal,
                   [](Document&, QWidget* parent) { return new FrmComSet(parent); });
    registerWindow(WindowName::FrmPassWord, WindowKind::Modal, [](Document& doc, QWidget* parent) {
        return new FrmPassWord(LinkSession::of(doc).engine(), parent);
    });
    registerWindow(
        WindowName::FrmProduction, WindowKind::Modal, [](Document& doc, QWidget* parent) {
            return new FrmProduction(doc, LinkSession::of(doc).engine().enteredPassword(), parent);
        });
    registerWindow(WindowName::FrmSafety, WindowKind::Modal,
                   [](Document&, QWidget* parent) { return new FrmSafety(parent); });
    registerWindow(WindowName::FrmEMG, WindowKind::Modal, [](Document& doc, QWidget* parent) {
        return new FrmEMG(doc.radioInfo, parent);
    });

    RadioCommands& commands = radioCommands();
    commands.readFromRadio = onSession(&LinkSession::ReadFromRadio);
    commands.writeToRadio = onSession(&LinkSession::WriteToRadio);
    commands.readRadioInfo = onSession(&LinkSession::ReadRMGDataFromRadio);
    commands.compareWithRadio = onSession(&LinkSession::CompareWithRadio);
    commands.restoreBackup = [](const RadioBuf& backup) {
        if (WindowHost* host = windowHost())
            LinkSession::of(host->document()).RestoreFromBackup(backup);
    };
}

} // namespace zrp::ui
