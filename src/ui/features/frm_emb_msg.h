#pragma once

#include <QWidget>

class QLineEdit;

namespace zrp {
class Document;
}

namespace zrp::ui {

// "Embedded Message": the two 32-character lines of the radio's message.
// A line is stored when its field loses the focus (the main window moves the
// focus out before a save or a write) and when the window closes.
class FrmEmbMsg : public QWidget {
    Q_OBJECT
public:
    static constexpr int HelpContext = 3700;

    explicit FrmEmbMsg(Document& doc, QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Both lines as the document holds them.
    void showLines();
    void commitLine(int line);
    Document& doc_;
    QLineEdit* lines_[2];
};

} // namespace zrp::ui
