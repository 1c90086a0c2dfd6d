#pragma once

#include "core/link/safety_settings.h"
#include "core/production/production_job.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace zrp {
class Document;
}

namespace zrp::ui {

// "Write to Group of Radios": a production run (or an audit) of the open
// document over the ticked ports. A large Start (Enter or Space) starts the
// radios plugged in; the log's rows show in a table with the counts of good
// and failed radios and the radios per hour; a failed radio can be retried or
// skipped. Modal: the document stays as it is while the radios are written.
class FrmProduction : public QDialog {
    Q_OBJECT
public:
    // `comPort`: the port ticked at first; `safety`: backup, verify and the
    // backup folder; `password`: the one entered for the radios.
    FrmProduction(Document& doc, int comPort, const SafetySettings& safety, const QString& password,
                  QWidget* parent = nullptr);
    ~FrmProduction() override;

    // Closing is refused while a radio is being written.
    void reject() override;

private:
    void start();
    bool beginJob();
    void modeChanged();
    void radioEnded(const JobRecord& record);
    void jobFinished();
    void showCounts();
    void settle(bool retry);
    void choose(QLineEdit* field, bool folder, bool save);
    void setEditable(bool editable);
    JobKind kind() const;

    Document& doc_;
    SafetySettings safety_;
    QString password_;
    std::unique_ptr<ProductionJob> job_;
    QList<JobRecord> records_;
    QList<int> settled_; // rows retried or skipped

    QListWidget* ports_;
    QRadioButton* production_;
    QRadioButton* audit_;
    QLineEdit* roster_;
    QLineEdit* log_;
    QLabel* folderLabel_;
    QLineEdit* folder_;
    QCheckBox* auto_;
    QPushButton* start_;
    QPushButton* stop_;
    QPushButton* retry_;
    QPushButton* skip_;
    QTableWidget* table_;
    QLabel* counts_;
    QLabel* status_;
};

} // namespace zrp::ui
