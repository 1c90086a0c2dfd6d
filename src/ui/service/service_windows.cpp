#include "ui/service/service_windows.h"

#include "ui/common/window_names.h"
#include "ui/common/window_registry.h"
#include "ui/service/frm_test_data.h"

namespace zrp::ui {

void registerServiceWindows() {
    registerWindow(WindowName::FrmTestData, WindowKind::Modal,
                   [](Document& doc, QWidget* parent) { return new FrmTestData(doc, parent); });
}

} // namespace zrp::ui
