#include "ui/app/file_chooser.h"

#include <QFileDialog>

namespace zrp::ui {

namespace {
QString chosenPath(QFileDialog& dialog) {
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
               ? dialog.selectedFiles().front()
               : QString();
}
} // namespace

QString DialogFileChooser::openFileName(QWidget* parent, const QString& filter) {
    QFileDialog dialog(parent, QString(), QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chosenPath(dialog);
}

QString DialogFileChooser::saveFileName(QWidget* parent, const QString& filter,
                                        const QString& preset) {
    QFileDialog dialog(parent, QString(), QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("dat"));
    dialog.selectFile(preset);
    return chosenPath(dialog);
}

} // namespace zrp::ui
