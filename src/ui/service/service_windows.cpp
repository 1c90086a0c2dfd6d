/*
 * Registers the Test Data dialog as a modal window. Its factory passes the program's document and
 * the test-data session state that is kept between openings.
 */
#include "ui/service/service_windows.h"

#include "ui/common/program_context.h"
#include "ui/common/window_names.h"
#include "ui/common/window_registry.h"
#include "ui/service/frm_test_data.h"

namespace zrp::ui {

void registerServiceWindows(WindowRegistry& windows) {
    windows.add(WindowName::FrmTestData, WindowKind::Modal,
                [](ProgramContext& program, QWidget* parent) {
                    return new FrmTestData(program.document(), program.state().testData, parent);
                });
}

} // namespace zrp::ui
