#pragma once

#include "ui/common/program_state.h"

namespace zrp {
class Document;
}

namespace zrp::ui {

class ChannelEditState;
class LinkSession;
class WindowHost;
class WindowRegistry;

// The running program as every window sees it. One root object, made in main
// (or by a test for itself), owns all of it: the document, the settings, the
// radio commands, the window registry, the main window as the window host, and
// the state the link and channel windows share. Windows receive it from their
// factory; nothing of it is kept anywhere else.
class ProgramContext {
public:
    virtual ~ProgramContext() = default;

    // The one document; it holds the radio's data and nothing else.
    virtual Document& document() = 0;
    virtual ProgramState& state() = 0;
    virtual RadioCommands& radioCommands() = 0;
    virtual WindowRegistry& windows() = 0;
    // The main window while it exists, else nullptr.
    virtual WindowHost* windowHost() const = 0;
    // The main window announces itself here, and withdraws when it goes.
    virtual void setWindowHost(WindowHost* host) = 0;
    // The serial link, the clone engine and the windows of a transfer.
    virtual LinkSession& linkSession() = 0;
    // The group, cell and edit dialog the channel windows share.
    virtual ChannelEditState& channelEditState() = 0;
};

} // namespace zrp::ui
