#pragma once

#include "core/link/safety_settings.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace zrp::ui {

// "Safety Settings": the steps around Read and Write (check, backup and its
// folder, verify, read twice, review of the changes). OK stores them in
// `settings` (the program's) and the per-user settings store.
class FrmSafety : public QDialog {
    Q_OBJECT
public:
    explicit FrmSafety(SafetySettings& settings, QWidget* parent = nullptr);

private:
    void acceptChoice();
    void chooseFolder();

    SafetySettings& settings_;
    QCheckBox* check_;
    QCheckBox* backup_;
    QLineEdit* folder_;
    QCheckBox* verify_;
    QCheckBox* readTwice_;
    QCheckBox* showChanges_;
};

} // namespace zrp::ui
