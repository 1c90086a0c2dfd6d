/*
 * Shows a frameless start window painted with a language-dependent picture, or a plain title card
 * if the picture is missing. It closes on a single-shot timer or a mouse press. Both routes go
 * through finish(), whose done_ flag lets the close and the finished signal happen only once.
 */
#include "ui/app/splash_window.h"

#include "core/app/program_folder.h"
#include "core/lang/captions_main.h"
#include "core/lang/lang.h"
#include "ui/common/window_names.h"

#include <QPainter>

namespace zrp::ui {

SplashWindow::SplashWindow(int milliseconds)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint), picture_(picturePath()) {
    setObjectName(WindowName::frmSplash);
    // This window does not count toward quitting the application when it is the last one closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Without its picture the window still shows the product word.
    resize(picture_.isNull() ? QSize(480, 300) : picture_.size());
    timer_.setSingleShot(true);
    timer_.setInterval(milliseconds);
    connect(&timer_, &QTimer::timeout, this, &SplashWindow::finish);
    timer_.start();
}

QString SplashWindow::picturePath() {
    return programFile(LangIndex() == LangChinese ? QStringLiteral("StartC.jpg")
                                                  : QStringLiteral("StartE.jpg"));
}

void SplashWindow::finish() {
    // A click after the timer has fired, or a second click, returns here without emitting finished
    // again.
    if (done_) return;
    done_ = true;
    timer_.stop();
    close();
    emit finished();
}

void SplashWindow::mousePressEvent(QMouseEvent*) {
    finish();
}

void SplashWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!picture_.isNull()) {
        painter.drawPixmap(0, 0, picture_);
        return;
    }
    painter.fillRect(rect(), QColor(0x1f, 0x3a, 0x5f));
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPointSize(28);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(rect(), Qt::AlignCenter, QString::fromLatin1(AppTitle));
}

} // namespace zrp::ui
