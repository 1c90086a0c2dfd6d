/*
 * Connects the link area to the rest of the program. It registers five modal dialogs with the
 * window registry, and each factory takes its data from the program context when the dialog is
 * built. It also wraps the session's radio commands for the main window. Each wrapped command
 * first points the document's prompter at the serial link's open-error detail and then runs the
 * session method, so a port that fails during that command is reported with the link's reason.
 */
#include "ui/link/link_windows.h"

#include "core/app/prompter.h"
#include "core/image/document.h"
#include "ui/common/program_context.h"
#include "ui/common/window_names.h"
#include "ui/common/window_registry.h"
#include "ui/link/frm_com_set.h"
#include "ui/link/frm_emg.h"
#include "ui/link/frm_pass_word.h"
#include "ui/link/frm_production.h"
#include "ui/link/frm_safety.h"
#include "ui/link/link_session.h"

namespace zrp::ui {

void registerLinkWindows(WindowRegistry& windows) {
    windows.add(WindowName::FrmComSet, WindowKind::Modal,
                [](ProgramContext& program, QWidget* parent) {
                    return new FrmComSet(program.state().ports, parent);
                });
    windows.add(WindowName::FrmPassWord, WindowKind::Modal,
                [](ProgramContext& program, QWidget* parent) {
                    return new FrmPassWord(program.linkSession().engine(), parent);
                });
    windows.add(
        WindowName::FrmProduction, WindowKind::Modal, [](ProgramContext& program, QWidget* parent) {
            const ProgramState& state = program.state();
            // The port name, the safety settings and the entered password are read from the
            // program and the engine at the moment the production dialog is built.
            return new FrmProduction(program.document(), state.ports.comPort, state.safety,
                                     program.linkSession().engine().enteredPassword(), parent);
        });
    windows.add(WindowName::FrmSafety, WindowKind::Modal,
                [](ProgramContext& program, QWidget* parent) {
                    return new FrmSafety(program.state().safety, parent);
                });
    windows.add(WindowName::FrmEMG, WindowKind::Modal,
                [](ProgramContext& program, QWidget* parent) {
                    return new FrmEMG(program.document().radioInfo, parent);
                });
}

RadioCommands radioCommandsOf(LinkSession& session) {
    // run turns a LinkSession member-function pointer into a callable. Both lambdas capture the
    // session by reference, so the session must outlive the returned RadioCommands.
    const auto run = [&session](void (LinkSession::*command)()) {
        return [&session, command] {
            Document& doc = session.document();
            // This is set again before every command. The lambda asks the link only when the
            // prompter calls it, so it gives the reason of the latest open attempt.
            doc.prompter().portErrorDetail = [&session] {
                return session.link().openErrorDetail();
            };
            (session.*command)();
        };
    };
    RadioCommands commands;
    commands.readFromRadio = run(&LinkSession::ReadFromRadio);
    commands.writeToRadio = run(&LinkSession::WriteToRadio);
    commands.readRadioInfo = run(&LinkSession::ReadRMGDataFromRadio);
    commands.compareWithRadio = run(&LinkSession::CompareWithRadio);
    // Restore takes a backup argument, so it cannot go through run and does not set the prompter's
    // port-error detail.
    commands.restoreBackup = [&session](const RadioBuf& backup) {
        session.RestoreFromBackup(backup);
    };
    return commands;
}

} // namespace zrp::ui
