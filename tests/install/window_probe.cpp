// Loaded into the installed desktop program as a Qt generic plugin
// (QT_QPA_GENERIC_PLUGINS=zrpwindowprobe), so the program under test is the
// installed executable itself, unchanged. It writes what the windows showed to
// the file named by ZRP_PROBE_REPORT, one "what: value" line each, closes any
// message box, opens and closes the batch channel edit from its menu and finally
// closes the main window as a user would.
#include "ui/common/window_names.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGenericPlugin>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

namespace {

class WindowProbe : public QObject {
public:
    WindowProbe() : report_(qEnvironmentVariable("ZRP_PROBE_REPORT")) {
        report_.open(QIODevice::WriteOnly | QIODevice::Truncate);
        poll_.setInterval(20);
        connect(&poll_, &QTimer::timeout, this, &WindowProbe::look);
        poll_.start();
    }

private:
    void write(const QString& what, const QString& value) {
        report_.write((what + QStringLiteral(": ") + value + QLatin1Char('\n')).toUtf8());
        report_.flush();
    }

    void look() {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible()) continue;
            if (auto* box = qobject_cast<QMessageBox*>(window)) {
                write(QStringLiteral("message"), box->text());
                box->done(0);
            } else if (window->objectName() == zrp::ui::WindowName::frmSplash && !splashSeen_) {
                splashSeen_ = true;
                const QString picture = qEnvironmentVariable("ZRP_PROBE_SPLASH");
                window->grab().save(picture, "PNG");
                write(QStringLiteral("splash"), picture);
            } else if (window->objectName() == zrp::ui::WindowName::FrmCHBatch) {
                // Its captions come from the language file by number.
                write(QStringLiteral("batch"), window->windowTitle());
                window->close();
                batchClosed_ = true;
            } else if (window->objectName() == zrp::ui::WindowName::frmMain && !batchOpened_) {
                batchOpened_ = true;
                write(QStringLiteral("main"), window->windowTitle());
                if (auto* batch = window->findChild<QAction*>(QStringLiteral("MnuBatch")))
                    QTimer::singleShot(0, batch, &QAction::trigger); // a modal window
            } else if (window->objectName() == zrp::ui::WindowName::frmMain && batchClosed_ &&
                       !QApplication::activeModalWidget()) {
                poll_.stop();
                window->close();
                return;
            }
        }
    }

    QFile report_;
    QTimer poll_;
    bool splashSeen_ = false;
    bool batchOpened_ = false;
    bool batchClosed_ = false;
};

class WindowProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "window_probe.json")
public:
    QObject* create(const QString&, const QString&) override { return new WindowProbe; }
};

} // namespace

#include "window_probe.moc"
