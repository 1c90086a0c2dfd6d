#pragma once

#include "core/image/document.h"
#include "ui/channels/channel_edit_state.h"
#include "ui/common/program_context.h"
#include "ui/common/window_registry.h"

#include <memory>

namespace zrp {
class Prompter;
}

namespace zrp::ui {

// The owner of everything the running program keeps: the document, the
// settings, the window registry with every program window, the link session
// with the radio commands bound to it, the channel windows' editing state,
// and the main window once it announces itself as window host. The desktop
// program is one (Program); a test makes its own, so no state outlives it.
// The settings start empty; Program reads them from the system at start-up.
class ProgramRoot : public ProgramContext {
public:
    explicit ProgramRoot(Prompter& prompter);
    ~ProgramRoot() override;
    ProgramRoot(const ProgramRoot&) = delete;
    ProgramRoot& operator=(const ProgramRoot&) = delete;

    Document& document() override { return doc_; }
    ProgramState& state() override { return state_; }
    RadioCommands& radioCommands() override { return commands_; }
    WindowRegistry& windows() override { return windows_; }
    WindowHost* windowHost() const override { return host_; }
    void setWindowHost(WindowHost* host) override { host_ = host; }
    LinkSession& linkSession() override { return *link_; }
    ChannelEditState& channelEditState() override { return channelEdit_; }

private:
    // Declared in the order they depend on each other: the session works on
    // the document and the settings, the commands on the session.
    Document doc_;
    ProgramState state_;
    WindowRegistry windows_;
    ChannelEditState channelEdit_;
    WindowHost* host_ = nullptr;
    std::unique_ptr<LinkSession> link_;
    RadioCommands commands_;
};

} // namespace zrp::ui
