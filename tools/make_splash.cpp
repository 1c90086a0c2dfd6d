// zrp-make-splash FOLDER
//
// Draws the two splash pictures, StartE.jpg (English) and StartC.jpg (Chinese),
// into FOLDER. The pictures are committed; run this only to change them.

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <cstdio>

namespace {

// Names the output file and the two lines of text that differ between the pictures; the subtitle
// and footer are read as UTF-8.
struct SplashText {
    const char* file;
    const char* subtitle;
    const char* footer;
};

// Lays out a 480 by 300 picture top to bottom: the fixed title centred in the band from y 50 to
// 140, an orange rule at y 150, the subtitle from 165 to 205 and the footer from 250 to 280.
QImage drawSplash(const SplashText& text) {
    QImage image(480, 300, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // The gradient fills every pixel, which matters because a new QImage starts with undefined
    // contents.
    QLinearGradient background(0, 0, 0, image.height());
    background.setColorAt(0, QColor(18, 52, 96));
    background.setColorAt(1, QColor(6, 18, 40));
    painter.fillRect(image.rect(), background);
    painter.fillRect(QRect(40, 150, 400, 3), QColor(240, 160, 40));

    painter.setPen(Qt::white);
    // Fonts are requested by family name, so the result depends on the fonts installed where this
    // runs.
    QFont title(QStringLiteral("DejaVu Sans"), 40, QFont::Bold);
    painter.setFont(title);
    painter.drawText(QRect(0, 50, image.width(), 90), Qt::AlignCenter, QStringLiteral("ZRP614TX"));

    QFont subtitle(QStringLiteral("Noto Sans CJK SC"), 16);
    painter.setFont(subtitle);
    painter.drawText(QRect(0, 165, image.width(), 40), Qt::AlignCenter,
                     QString::fromUtf8(text.subtitle));

    QFont footer(QStringLiteral("Noto Sans CJK SC"), 10);
    painter.setFont(footer);
    painter.setPen(QColor(170, 190, 220));
    painter.drawText(QRect(0, 250, image.width(), 30), Qt::AlignCenter,
                     QString::fromUtf8(text.footer));
    return image;
}

} // namespace

int main(int argc, char** argv) {
    // A platform the caller has already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen"); // no display needed to paint into an image
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 2) {
        std::fputs("usage: zrp-make-splash FOLDER\n", stderr);
        return 2;
    }
    const SplashText pictures[] = {
        {"StartE.jpg", "Programming Software for the ZE614T", "Loading..."},
        {"StartC.jpg", "ZE614T 对讲机编程软件", "正在启动..."},
    };
    for (const SplashText& picture : pictures) {
        const QString path = arguments[1] + QLatin1Char('/') + QLatin1String(picture.file);
        // Quality 90; the first write that fails ends the run with status 1, so any later picture
        // is not written.
        if (!drawSplash(picture).save(path, "JPG", 90)) {
            std::fprintf(stderr, "zrp-make-splash: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
