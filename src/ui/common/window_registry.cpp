#include "ui/common/window_registry.h"

#include <QHash>

namespace zrp::ui {

namespace {
QHash<QString, WindowEntry>& registry() {
    static QHash<QString, WindowEntry> entries;
    return entries;
}
WindowHost* g_host = nullptr;
} // namespace

void registerWindow(const QString& name, WindowKind kind, WindowFactory factory) {
    registry().insert(name, WindowEntry{kind, std::move(factory)});
}

void unregisterWindow(const QString& name) {
    registry().remove(name);
}

const WindowEntry* registeredWindow(const QString& name) {
    const auto it = registry().constFind(name);
    return it == registry().cend() ? nullptr : &*it;
}

QStringList registeredWindowNames() {
    return registry().keys();
}

WindowHost* windowHost() {
    return g_host;
}
void setWindowHost(WindowHost* host) {
    g_host = host;
}

} // namespace zrp::ui
