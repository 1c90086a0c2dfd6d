#pragma once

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
// that builds a window registers a factory for that name; a name without a
// factory opens nothing.
//
// To plug a window in:
//   1. In your library (src/ui/<area>/), write one registration function:
//        void registerChannelWindows() {
//            registerWindow(WindowName::frmCommChInfo, WindowKind::Child,
//                [](zrp::Document& doc, QWidget* parent) {
//                    return new FrmCommChInfo(doc, parent);
//                });
//        }
//   2. Add its call to registerProgramWindows() in src/ui/app/program_windows.cpp.
//
// The factory gets the one document and the parent to use, and returns the
// window, not yet shown; its object name is set to the registered name.
//   - Child: a child window of the main window's window area. One instance:
//     opening it again only brings it to the front. Closing it deletes it.
//   - Tool: a non-modal top-level window owned by the main window (the
//     channel edit dialog); also one instance, brought to the front again.
//   - Modal: a QDialog run with exec() and deleted when it closes.
// Child and Tool windows are closed by the main window's CloseCurAllWindows()
// (new document, opened file, read, language change, "Close All Windows").
//
// Windows find each other through windowHost():
// loadedWindow(WindowName::FrmScanInfo) is the open instance or nullptr.
namespace zrp::ui {

enum class WindowKind { Child, Tool, Modal };

using WindowFactory = std::function<QWidget*(Document& doc, QWidget* parent)>;

struct WindowEntry {
    WindowKind kind;
    WindowFactory factory;
};

// Registering a name again replaces its factory.
void registerWindow(const QString& name, WindowKind kind, WindowFactory factory);
void unregisterWindow(const QString& name);
// The entry of a name, or nullptr when nothing is registered under it.
const WindowEntry* registeredWindow(const QString& name);
// Every registered name, in no particular order.
QStringList registeredWindowNames();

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
    // The program's one document (the radio commands run on it).
    virtual Document& document() = 0;
};

// The main window registers itself here while it exists.
WindowHost* windowHost();
void setWindowHost(WindowHost* host);

} // namespace zrp::ui
