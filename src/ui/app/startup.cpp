#include "ui/app/startup.h"

#include "core/app/prompter.h"
#include "core/app/settings.h"
#include "core/lang/captions_main.h"
#include "core/lang/messages.h"
#include "core/link/port_map.h"
#include "core/service/test_data.h"
#include "serial/serial_ports.h"
#include "ui/app/frm_main.h"
#include "ui/app/splash_window.h"
#include "ui/common/twips.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

namespace zrp::ui {

namespace {

struct GeometryKey {
    const char* name;
    int defaultTwips;
};
const GeometryKey GeometryKeys[] = {
    {"MainLeft", 100}, {"MainTop", 100}, {"MainWidth", 14500}, {"MainHeight", 10500}};

} // namespace

QRect storedMainGeometry() {
    QSettings store(QString::fromLatin1(AppTitle), QString::fromLatin1(AppTitle));
    store.beginGroup(QStringLiteral("Settings"));
    int px[4];
    for (int i = 0; i < 4; ++i)
        px[i] = twipsToPixels(
            store.value(QLatin1String(GeometryKeys[i].name), GeometryKeys[i].defaultTwips).toInt());
    const QRect stored(px[0], px[1], std::max(px[2], 200), std::max(px[3], 150));
    // A place on a screen that is no longer there would leave the window out of reach.
    if (!QGuiApplication::screenAt(stored.center()))
        return QRect(twipsToPixels(100), twipsToPixels(100), twipsToPixels(14500),
                     twipsToPixels(10500));
    return stored;
}

void storeMainGeometry(const QRect& geometry) {
    QSettings store(QString::fromLatin1(AppTitle), QString::fromLatin1(AppTitle));
    store.beginGroup(QStringLiteral("Settings"));
    const int px[4] = {geometry.x(), geometry.y(), geometry.width(), geometry.height()};
    for (int i = 0; i < 4; ++i)
        store.setValue(QLatin1String(GeometryKeys[i].name), pixelsToTwips(px[i]));
}

Program::Program(const QString& localeName, Prompter& prompter, FileChooser& files,
                 int splashMilliseconds)
    : ProgramRoot(prompter) {
    // Numbers are always formatted with "." (QString::number, never QLocale),
    // so the user's locale needs no change.
    const int lang = LangIndexFromLocale(localeName);
    setLangIndex(lang);
    setStartLangIndex(lang);

    if (!decTableReadable()) prompter.message(QString::fromLatin1(Msg::DecTableError), Icon::None);

    // The port list comes from the system, numbered through the COM map (there
    // is no all-ports mode here): a stored port that is gone gives way to the
    // first port there is.
    ProgramState& settings = state();
    settings.ports = readPortSettings();
    PortMap portMap;
    const QList<SerialPortItem> ports = availableSerialPorts(portMap);
    if (!portPresent(ports, settings.ports.comPort)) settings.ports.comPort = firstPort(ports);
    writeComPort(settings.ports.comPort);
    settings.safety = readSafetySettings();

    splash_ = std::make_unique<SplashWindow>(splashMilliseconds);
    splash_->show();
    splash_->repaint();

    document().TestDataEnabled = TestDataMarkerEnabled();
    // The main window builds the new document as it loads (LoadNewDoc).

    main_ = std::make_unique<FrmMain>(*this, files);
    const QRect geometry = storedMainGeometry();
    main_->move(geometry.topLeft());
    main_->resize(geometry.size());
    connect(main_.get(), &FrmMain::unloading, this, &Program::runExitSteps);
    connect(splash_.get(), &SplashWindow::finished, main_.get(), &QWidget::show);

    settings.settingFlags = readSettingFlags();
}

Program::~Program() = default;

SplashWindow* Program::splash() const {
    return splash_.get();
}

void Program::openAfterSplash(const QString& path) {
    // The working folder of the command line, not the program folder, names it.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    connect(splash_.get(), &SplashWindow::finished, main_.get(),
            [this, absolute] { main_->openFile(absolute); });
}

void Program::runExitSteps() {
    if (!main_->isMinimized()) storeMainGeometry(QRect(main_->pos(), main_->size()));
    writeSettingFlags(state().settingFlags); // a failed write only loses the flags
}

} // namespace zrp::ui
