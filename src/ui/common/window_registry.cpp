/*
 * A name-keyed hash of window kinds and factories; entry returns a pointer into the hash, so it
 * stays valid only until the next add or remove.
 */
#include "ui/common/window_registry.h"

namespace zrp::ui {

void WindowRegistry::add(const QString& name, WindowKind kind, WindowFactory factory) {
    entries_.insert(name, WindowEntry{kind, std::move(factory)});
}

void WindowRegistry::remove(const QString& name) {
    entries_.remove(name);
}

const WindowEntry* WindowRegistry::entry(const QString& name) const {
    const auto it = entries_.constFind(name);
    return it == entries_.cend() ? nullptr : &*it;
}

QStringList WindowRegistry::names() const {
    return entries_.keys();
}

} // namespace zrp::ui
