#include "ui/app/program_root.h"

#include "ui/app/program_windows.h"
#include "ui/link/link_session.h"
#include "ui/link/link_windows.h"

namespace zrp::ui {

ProgramRoot::ProgramRoot(Prompter& prompter)
    : doc_(prompter), link_(std::make_unique<LinkSession>(*this)),
      commands_(radioCommandsOf(*link_)) {
    registerProgramWindows(windows_);
    // A missing "BatchFun.ini" is created with the defaults now.
    state_.batchItems.InitBatchEdit();
}

ProgramRoot::~ProgramRoot() = default;

} // namespace zrp::ui
