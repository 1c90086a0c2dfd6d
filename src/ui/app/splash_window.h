#pragma once

#include <QTimer>
#include <QWidget>

namespace zrp::ui {

// The borderless start picture: StartE.jpg in English, StartC.jpg in Chinese,
// from the program folder. It closes after two seconds or on a click and then
// reports that the main window may show.
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(int milliseconds = 2000);
    static QString picturePath();
    // Stops the timer, closes the window and emits finished() once.
    void finish();

signals:
    void finished();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
    QTimer timer_;
    bool done_ = false;
};

} // namespace zrp::ui
