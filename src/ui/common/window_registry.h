#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace zrp {
class Document;
}

// The program's windows by object name.
//
// The main window opens every editor and dialog by its name, one of the
// constants of window_names.h (WindowName::frmCommChInfo, ...). The library
// that builds a window adds a factory for that name to the program's
// registry; a name without a factory opens nothing.
//
// To plug a window in:
//   1. In your library (src/ui/<area>/), write one registration function:
//        void registerChannelWindows(WindowRegistry& windows) {
//            windows.add(WindowName::frmCommChInfo, WindowKind::Child,
//                [](ProgramContext& program, QWidget* parent) {
//                    return new FrmCommChInfo(program, parent);
//                });
//        }
//   2. Add its call to registerProgramWindows() in src/ui/app/program_windows.cpp.
//
// The factory gets the running program (its document, settings and shared
// state) and the parent to use, and returns the window, not yet shown; its
// object name is set to the registered name.
//   - Child: a child window of the main window's window area. One instance:
//     opening it again only brings it to the front. Closing it deletes it.
//   - Tool: a non-modal top-level window owned by the main window (the
//     channel edit dialog); also one instance, brought to the front again.
//   - Modal: a QDialog run with exec() and deleted when it closes.
// Child and Tool windows are closed by the main window's CloseCurAllWindows()
// (new document, opened file, read, language change, "Close All Windows").
//
// Windows find each other through the program's window host:
// loadedWindow(WindowName::FrmScanInfo) is the open instance or nullptr.
namespace zrp::ui {

class ProgramContext;

enum class WindowKind { Child, Tool, Modal };

using WindowFactory = std::function<QWidget*(ProgramContext& program, QWidget* parent)>;

struct WindowEntry {
    WindowKind kind;
    WindowFactory factory;
};

// The windows one program can open, each under its object name.
class WindowRegistry {
public:
    // Adding a name again replaces its factory.
    void add(const QString& name, WindowKind kind, WindowFactory factory);
    void remove(const QString& name);
    // The entry of a name, or nullptr when nothing is registered under it.
    const WindowEntry* entry(const QString& name) const;
    // Every registered name, in no particular order.
    QStringList names() const;

private:
    QHash<QString, WindowEntry> entries_;
};

// What the main window offers every other window.
class WindowHost {
public:
    virtual ~WindowHost() = default;
    // Opens the named window (or brings the open one to the front) and returns
    // it; nullptr when no factory is registered. Modal windows return nullptr
    // after they closed.
    virtual QWidget* openWindow(const QString& name) = 0;
    // The loaded instance of a Child or Tool window, or nullptr.
    virtual QWidget* loadedWindow(const QString& name) const = 0;
    // Unloads every loaded window except the main window (CloseCurAllWindows).
    virtual void closeAllWindows() = 0;
    // The names of the loaded Child and Tool windows, in the order they opened.
    virtual QStringList loadedWindowNames() const = 0;
    // Shows a document just opened or read: the channel table in a cascade, the
    // title with model, band and file name, and the status bar.
    virtual void showDocument() = 0;
};

} // namespace zrp::ui
