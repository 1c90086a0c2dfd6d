/*
 * Shows the safety settings as check boxes plus a backup folder path, all filled from the
 * program's SafetySettings. Nothing changes until OK. acceptChoice then copies every box and the
 * folder back into the same settings object and writes them to storage. Cancel leaves both the
 * object and the store untouched.
 */
#include "ui/link/frm_safety.h"

#include "core/lang/captions_common.h"
#include "core/lang/captions_link.h"
#include "ui/common/dialog_buttons.h"
#include "ui/common/window_names.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zrp::ui {

namespace {

// Adds a named, captioned check box to the column, set to `checked`, and returns it.
QCheckBox* addBox(QVBoxLayout* layout, QWidget* window, const char* name, const Tr& caption,
                  bool checked) {
    auto* box = new QCheckBox(Caption(caption), window);
    box->setObjectName(QLatin1String(name));
    box->setChecked(checked);
    layout->addWidget(box);
    return box;
}

} // namespace

FrmSafety::FrmSafety(SafetySettings& settings, QWidget* parent)
    : QDialog(parent), settings_(settings) {
    setObjectName(WindowName::FrmSafety);
    setWindowTitle(Caption(SafetyText::Title));
    const SafetySettings& s = settings_;
    auto* layout = new QVBoxLayout(this);
    check_ = addBox(layout, this, "CheckCheck", SafetyText::Check, s.checkBeforeWrite);
    backup_ = addBox(layout, this, "CheckBackup", SafetyText::Backup, s.backupBeforeWrite);
    // Shows the folder that backupFolderOf resolves, even when the stored folder is empty.
    folder_ = new QLineEdit(backupFolderOf(s), this);
    folder_->setObjectName(QStringLiteral("TextFolder"));
    folder_->setMinimumWidth(folder_->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 30);
    auto* folderRow = new QHBoxLayout;
    folderRow->addSpacing(20); // under its check box
    folderRow->addWidget(folder_, 1);
    connect(AddDialogButton(folderRow, this, "CommandFolder", SafetyText::Browse),
            &QPushButton::clicked, this, &FrmSafety::chooseFolder);
    layout->addLayout(folderRow);
    // The folder field is enabled only while Backup is ticked. The next line sets its first state,
    // because toggled fires only on a change.
    connect(backup_, &QCheckBox::toggled, folder_, &QWidget::setEnabled);
    folder_->setEnabled(s.backupBeforeWrite);
    verify_ = addBox(layout, this, "CheckVerify", SafetyText::Verify, s.verifyAfterWrite);
    readTwice_ = addBox(layout, this, "CheckReadTwice", SafetyText::ReadTwice, s.readTwice);
    showChanges_ =
        addBox(layout, this, "CheckShowChanges", SafetyText::ShowChanges, s.showChangesBeforeWrite);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* ok = AddDialogButton(buttons, this, "CommandOK", ButtonText::Ok);
    QPushButton* cancel = AddDialogButton(buttons, this, "CommandCancel", ButtonText::Cancel);
    ok->setAutoDefault(true);
    cancel->setAutoDefault(true);
    connect(ok, &QPushButton::clicked, this, &FrmSafety::acceptChoice);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addLayout(buttons);
}

// A cancelled picker returns an empty string and leaves the field unchanged.
void FrmSafety::chooseFolder() {
    const QString folder =
        QFileDialog::getExistingDirectory(this, Caption(SafetyText::Backup), folder_->text());
    if (!folder.isEmpty()) folder_->setText(folder);
}

void FrmSafety::acceptChoice() {
    SafetySettings& s = settings_;
    s.checkBeforeWrite = check_->isChecked();
    s.backupBeforeWrite = backup_->isChecked();
    // The text is trimmed. A folder equal to the default is stored as empty, and any other folder
    // is kept as typed.
    const QString folder = folder_->text().trimmed();
    s.backupFolder = folder == defaultBackupFolder() ? QString() : folder;
    s.verifyAfterWrite = verify_->isChecked();
    s.readTwice = readTwice_->isChecked();
    s.showChangesBeforeWrite = showChanges_->isChecked();
    // Written before accept(), so the store holds the new values when the dialog reports its
    // result.
    writeSafetySettings(s);
    accept();
}

} // namespace zrp::ui
