#pragma once

#include <QString>

class QWidget;

namespace zrp::ui {

// The open and save file dialogs of the document commands, behind a seam so
// tests can supply the chosen path. An empty result means the user cancelled.
class FileChooser {
public:
    virtual ~FileChooser() = default;
    virtual QString openFileName(QWidget* parent, const QString& filter) = 0;
    virtual QString saveFileName(QWidget* parent, const QString& filter, const QString& preset) = 0;
};

// Where a file dialog starts: in the folder last used, not the program's own.
// A preset with a folder of its own keeps it; a bare file name ("new.dat")
// goes into the last used folder.
QString DialogStartPath(const QString& preset);

// The preset of a dialog that saves something made from a data file: the
// same name with another suffix ("plan.dat", "csv" -> "plan.csv").
QString PresetBeside(const QString& dataFile, const QString& suffix);

// The real dialogs (QFileDialog).
class DialogFileChooser : public FileChooser {
public:
    QString openFileName(QWidget* parent, const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& filter, const QString& preset) override;
};

} // namespace zrp::ui
