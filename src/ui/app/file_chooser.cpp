#include "ui/app/file_chooser.h"

#include "ui/app/recent_files.h"

#include <QFileDialog>
#include <QFileInfo>

namespace zrp::ui {

namespace {
QString chosenPath(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString path = dialog.selectedFiles().front();
    SetLastUsedFolder(QFileInfo(path).absolutePath());
    return path;
}
} // namespace

QString DialogStartPath(const QString& preset) {
    const QString folder = LastUsedFolder();
    if (folder.isEmpty() || (!preset.isEmpty() && QFileInfo(preset).isAbsolute())) return preset;
    return preset.isEmpty() ? folder : folder + QLatin1Char('/') + preset;
}

QString DialogFileChooser::openFileName(QWidget* parent, const QString& filter) {
    QFileDialog dialog(parent, QString(), DialogStartPath(QString()), filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chosenPath(dialog);
}

QString DialogFileChooser::saveFileName(QWidget* parent, const QString& filter,
                                        const QString& preset) {
    QFileDialog dialog(parent, QString(), QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("dat"));
    dialog.selectFile(DialogStartPath(preset));
    return chosenPath(dialog);
}

} // namespace zrp::ui
