#include "ui/features/feature_windows.h"

#include "ui/common/window_registry.h"

namespace zrp::ui {

void registerFeatureWindows() {
    // Each window of the area adds its registerWindow() call here as it lands.
}

} // namespace zrp::ui
