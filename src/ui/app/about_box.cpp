/*
 * Builds the About dialog: a bold title label at one and a half times the font size, a version
 * label and an OK button. In Chinese it adds a second button that looks for a system information
 * program on the PATH and starts it detached. If none could be started, it says so through the
 * Prompter, whose reference the dialog keeps.
 */
#include "ui/app/about_box.h"

#include "core/app/prompter.h"
#include "core/lang/captions_main.h"
#include "ui/common/captions.h"
#include "ui/common/window_names.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace zrp::ui {

AboutBox::AboutBox(Prompter& prompter, QWidget* parent) : QDialog(parent), prompter_(prompter) {
    setObjectName(WindowName::frmAbout);
    setWindowTitle(TitleOf(Caption(MenuText::HelpAbout)));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QString::fromLatin1(AppTitle));
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont big = title->font();
    // Integer arithmetic: 10 points becomes 15, and 9 becomes 13.
    big.setPointSize(big.pointSize() * 3 / 2);
    big.setBold(true);
    title->setFont(big);
    // The version caption is followed directly by the compiled-in ZRP_VERSION.
    auto* version = new QLabel(Caption(MainText::Version) + QStringLiteral(ZRP_VERSION));
    version->setObjectName(QStringLiteral("lblVersion"));
    layout->addWidget(title);
    layout->addWidget(version);

    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("Command1"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Every other language shows only the OK button.
    if (LangIndex() == LangChinese) {
        QPushButton* info = buttons->addButton(QString::fromUtf8(MainText::SystemInfoButton),
                                               QDialogButtonBox::ActionRole);
        info->setObjectName(QStringLiteral("cmdSysInfo"));
        connect(info, &QPushButton::clicked, this, &AboutBox::startSystemInfo);
    }
    layout->addWidget(buttons);
    SetOkCancelCaptions(this);
}

QString AboutBox::systemInfoTool() {
    // Candidates are tried in this order, and the first one found on the PATH wins.
    for (const char* tool : {"hardinfo", "gnome-system-monitor", "plasma-systemmonitor",
                             "mate-system-monitor", "xfce4-taskmanager", "msinfo32"}) {
        const QString path = QStandardPaths::findExecutable(QLatin1String(tool));
        if (!path.isEmpty()) return path;
    }
    // Empty when none of them is installed.
    return {};
}

void AboutBox::startSystemInfo() {
    const QString tool = systemInfoTool();
    // Both cases, no tool found and a start that fails, give the same message; the tool starts
    // with no arguments.
    if (tool.isEmpty() || !QProcess::startDetached(tool, {}))
        prompter_.message(QString::fromUtf8(MainText::SystemInfoMissing), Icon::Information);
}

} // namespace zrp::ui
