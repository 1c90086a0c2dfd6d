#pragma once

#include <QDialog>

class QComboBox;

namespace zrp::ui {

// "Set Language": English always, Chinese only when the program started in
// Chinese. OK with another language switches LangIndex (and with it the
// language file and the help file); the main window re-captions itself and
// reopens the channel table when it is active again.
class FrmLanguage : public QDialog {
    Q_OBJECT
public:
    explicit FrmLanguage(QWidget* parent = nullptr);

signals:
    // The language changed; `previous` is the language before the change.
    void languageChosen(int previous);

private:
    void accept() override;
    QComboBox* list_;
};

} // namespace zrp::ui
