/*
 * Runs a production or audit job over several serial ports from one modal window. The constructor
 * builds the port list, the mode buttons, the path rows and the log table. start() has beginJob()
 * create a ProductionJob with a factory that opens one SerialLink per port. The job's signals then
 * feed radioEnded, the status line and jobFinished. Each ended radio is appended to records_ and
 * adds a table row at the same index, and settle() relies on that match to mark a failed row as
 * retried or skipped once. While a job runs, setEditable(false) locks the settings so they keep
 * matching the job's Setup.
 */
#include "ui/link/frm_production.h"

#include "core/app/prompter.h"
#include "core/image/document.h"
#include "core/lang/captions_production.h"
#include "core/link/port_map.h"
#include "serial/serial_link.h"
#include "serial/serial_ports.h"
#include "ui/common/dialog_buttons.h"
#include "ui/common/window_names.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zrp::ui {

namespace {

namespace T = ProductionWindowText;
// Background of every cell in a failed radio's row.
const QColor FailedRow(255, 220, 220);

// Log path in the backup folder, named after the job kind and the current UTC time as
// yyyyMMddTHHmmssZ. Names made this way sort by time.
QString defaultLog(const SafetySettings& safety, JobKind kind) {
    const QString stamp =
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    return QDir(backupFolderOf(safety))
        .filePath(QStringLiteral("%1-%2.csv")
                      .arg(QLatin1String(kind == JobKind::Produce ? "produce" : "audit"), stamp));
}

// Production backups go straight into the backup folder; audit archives go into its archive
// subfolder.
QString defaultFolder(const SafetySettings& safety, JobKind kind) {
    const QString backups = backupFolderOf(safety);
    return kind == JobKind::Produce ? backups : QDir(backups).filePath(QStringLiteral("archive"));
}

// Adds a label, an edit and a Browse button as row `row` of the grid and returns the edit. The
// button is found later by the object name given in `button`.
QLineEdit* addPathRow(QGridLayout* grid, QWidget* window, int row, QLabel* label, const char* field,
                      const char* button) {
    auto* edit = new QLineEdit(window);
    edit->setObjectName(QLatin1String(field));
    // Wide enough for about 30 wide characters, so typical paths show in full.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 30);
    auto* browse = new QPushButton(Caption(T::Browse), window);
    browse->setObjectName(QLatin1String(button));
    // Not auto-default, so Enter in a field still presses Start, the dialog's default button.
    browse->setAutoDefault(false);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(browse, row, 2);
    return edit;
}

} // namespace

FrmProduction::FrmProduction(Document& doc, int comPort, const SafetySettings& safety,
                             const QString& password, QWidget* parent)
    : QDialog(parent), doc_(doc), safety_(safety), password_(password) {
    setObjectName(WindowName::FrmProduction);
    setWindowTitle(Caption(T::Title));
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    auto* portBox = new QGroupBox(Caption(T::Ports), this);
    auto* portLayout = new QVBoxLayout(portBox);
    ports_ = new QListWidget(portBox);
    ports_->setObjectName(QStringLiteral("lstPorts"));
    PortMap map;
    // Only the port whose number equals comPort starts ticked; if that port is absent, none is
    // ticked.
    for (const SerialPortItem& port : availableSerialPorts(map)) {
        auto* item = new QListWidgetItem(QStringLiteral("COM%1").arg(port.number), ports_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(port.number == comPort ? Qt::Checked : Qt::Unchecked);
        // The list shows COMn, and the tooltip gives the device path behind it.
        item->setToolTip(port.devicePath);
    }
    portLayout->addWidget(ports_);
    top->addWidget(portBox);

    auto* settings = new QVBoxLayout;
    auto* modeBox = new QGroupBox(Caption(T::Mode), this);
    auto* modeLayout = new QHBoxLayout(modeBox);
    production_ = new QRadioButton(Caption(T::Production), modeBox);
    production_->setObjectName(QStringLiteral("optProduction"));
    audit_ = new QRadioButton(Caption(T::Audit), modeBox);
    audit_->setObjectName(QStringLiteral("optAudit"));
    production_->setChecked(true);
    modeLayout->addWidget(production_);
    modeLayout->addWidget(audit_);
    settings->addWidget(modeBox);

    auto* grid = new QGridLayout;
    roster_ =
        addPathRow(grid, this, 0, new QLabel(Caption(T::Roster), this), "txtRoster", "cmdRoster");
    log_ = addPathRow(grid, this, 1, new QLabel(Caption(T::Log), this), "txtLog", "cmdLog");
    folderLabel_ = new QLabel(Caption(T::BackupFolder), this);
    folder_ = addPathRow(grid, this, 2, folderLabel_, "txtFolder", "cmdFolder");
    settings->addLayout(grid);
    auto_ = new QCheckBox(Caption(T::AutoStart), this);
    auto_->setObjectName(QStringLiteral("chkAuto"));
    settings->addWidget(auto_);
    top->addLayout(settings, 1);
    layout->addLayout(top);

    // The Browse buttons are looked up by the names given in addPathRow. The flags pick an
    // open-file dialog for the roster, a save-file dialog for the log and a folder picker for the
    // folder.
    connect(findChild<QPushButton*>(QStringLiteral("cmdRoster")), &QPushButton::clicked, this,
            [this] { choose(roster_, false, false); });
    connect(findChild<QPushButton*>(QStringLiteral("cmdLog")), &QPushButton::clicked, this,
            [this] { choose(log_, false, true); });
    connect(findChild<QPushButton*>(QStringLiteral("cmdFolder")), &QPushButton::clicked, this,
            [this] { choose(folder_, true, false); });
    // Only audit_ is watched: with the two buttons exclusive, its toggled signal fires on every
    // change of mode.
    connect(audit_, &QRadioButton::toggled, this, &FrmProduction::modeChanged);
    // The initial paths are the Produce defaults, matching the button checked above.
    log_->setText(defaultLog(safety_, JobKind::Produce));
    folder_->setText(defaultFolder(safety_, JobKind::Produce));

    auto* controls = new QHBoxLayout;
    start_ = new QPushButton(Caption(T::Start), this);
    start_->setObjectName(QStringLiteral("cmdStart"));
    QFont large = start_->font();
    large.setPointSizeF(large.pointSizeF() * 2);
    large.setBold(true);
    start_->setFont(large);
    start_->setMinimumHeight(start_->sizeHint().height() * 2);
    start_->setDefault(true);
    controls->addWidget(start_, 3);
    stop_ = new QPushButton(Caption(T::Stop), this);
    stop_->setObjectName(QStringLiteral("cmdStop"));
    retry_ = new QPushButton(Caption(T::Retry), this);
    retry_->setObjectName(QStringLiteral("cmdRetry"));
    skip_ = new QPushButton(Caption(T::Skip), this);
    skip_->setObjectName(QStringLiteral("cmdSkip"));
    // Stop, Retry and Skip start disabled. Stop comes on when a job runs; Retry and Skip come on
    // only for a selected failed row.
    for (QPushButton* button : {stop_, retry_, skip_}) {
        button->setAutoDefault(false);
        button->setEnabled(false);
        controls->addWidget(button, 1);
    }
    layout->addLayout(controls);
    connect(start_, &QPushButton::clicked, this, &FrmProduction::start);
    // Stop only asks the job to stop; editing comes back when jobFinished arrives.
    connect(stop_, &QPushButton::clicked, this, [this] {
        if (job_) job_->stop();
    });
    connect(retry_, &QPushButton::clicked, this, [this] { settle(true); });
    connect(skip_, &QPushButton::clicked, this, [this] { settle(false); });

    counts_ = new QLabel(this);
    counts_->setObjectName(QStringLiteral("lblCounts"));
    layout->addWidget(counts_);
    table_ = new QTableWidget(0, int(JobLogHeader(JobKind::Produce).size()), this);
    table_->setObjectName(QStringLiteral("tblLog"));
    table_->setHorizontalHeaderLabels(JobLogHeader(JobKind::Produce));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->horizontalHeader()->setStretchLastSection(true);
    // Retry and Skip are offered only for a selected failed row that is not yet settled, while the
    // job is still open. Row indexes map to records_ because both grow together in radioEnded.
    connect(table_, &QTableWidget::itemSelectionChanged, this, [this] {
        const int row = table_->currentRow();
        const bool open = row >= 0 && row < records_.size() && !records_[row].ok() &&
                          !settled_.contains(row) && job_ && !job_->finished();
        retry_->setEnabled(open);
        skip_->setEnabled(open);
    });
    layout->addWidget(table_, 1);
    status_ = new QLabel(Caption(T::Waiting), this);
    status_->setObjectName(QStringLiteral("lblStatus"));
    status_->setWordWrap(true);
    layout->addWidget(status_);
    showCounts();
    resize(820, 560);
    // Enter presses the default button from anywhere; Space presses it where the focus is.
    start_->setFocus();
}

FrmProduction::~FrmProduction() = default;

JobKind FrmProduction::kind() const {
    return audit_->isChecked() ? JobKind::Audit : JobKind::Produce;
}

// Switching mode resets the log and folder paths to the new kind's defaults, throwing away any
// typed path. It also reshapes the table's columns to that kind's header.
void FrmProduction::modeChanged() {
    const JobKind k = kind();
    folderLabel_->setText(Caption(k == JobKind::Produce ? T::BackupFolder : T::ArchiveFolder));
    log_->setText(defaultLog(safety_, k));
    folder_->setText(defaultFolder(safety_, k));
    table_->setColumnCount(int(JobLogHeader(k).size()));
    table_->setHorizontalHeaderLabels(JobLogHeader(k));
}

// Opens a picker seeded with the field's current text. A cancelled picker returns an empty string
// and leaves the field as it was.
void FrmProduction::choose(QLineEdit* field, bool folder, bool save) {
    const QString chosen =
        folder ? QFileDialog::getExistingDirectory(this, QString(), field->text())
        : save
            ? QFileDialog::getSaveFileName(this, QString(), field->text(), Caption(T::CsvFilter))
            : QFileDialog::getOpenFileName(this, QString(), field->text(), Caption(T::CsvFilter));
    if (!chosen.isEmpty()) field->setText(chosen);
}

// Stop is enabled exactly when editing is not, that is, while a job runs.
void FrmProduction::setEditable(bool editable) {
    for (QWidget* w : std::initializer_list<QWidget*>{ports_, production_, audit_, roster_, log_,
                                                      folder_, auto_})
        w->setEnabled(editable);
    for (const char* name : {"cmdRoster", "cmdLog", "cmdFolder"})
        findChild<QPushButton*>(QLatin1String(name))->setEnabled(editable);
    stop_->setEnabled(!editable);
}

// With a job still open, Start starts the radios now plugged in. Otherwise it creates a job and
// starts the radios at once, unless auto-start is ticked; in that case starting is left to the
// job's autoStart setting.
void FrmProduction::start() {
    // Focus goes back to Start, so the next Space presses it again.
    start_->setFocus();
    if (job_ && !job_->finished()) return job_->startRadios();
    if (!beginJob()) return;
    if (!auto_->isChecked()) job_->startRadios();
}

bool FrmProduction::beginJob() {
    ProductionJob::Setup setup;
    setup.kind = kind();
    // Ports are collected by their list text (COMn), in list order.
    for (int i = 0; i < ports_->count(); ++i)
        if (ports_->item(i)->checkState() == Qt::Checked) setup.ports << ports_->item(i)->text();
    if (setup.ports.isEmpty()) {
        status_->setText(Caption(T::NoPort));
        return false;
    }
    setup.logPath = log_->text();
    setup.folder = folder_->text();
    setup.autoStart = auto_->isChecked();
    setup.keepOpen = true;
    setup.password = password_;
    setup.backup = safety_.backupBeforeWrite;
    setup.verify = safety_.verifyAfterWrite;
    QStringList errors;
    // An empty roster field means no roster. A roster that fails to load stops here, and its
    // errors are shown one per line.
    if (!roster_->text().isEmpty()) {
        setup.roster = LoadRoster(roster_->text(), errors);
        if (!setup.roster) {
            doc_.prompter().message(errors.join(QLatin1Char('\n')), Icon::Critical);
            return false;
        }
    }
    // The job gets a factory that makes one SerialLink for each port, wired to that port's events
    // and returned as a CloneIo.
    job_ =
        std::make_unique<ProductionJob>(doc_, setup, [](const QString& port, CloneEvents& events) {
            auto link = std::make_unique<SerialLink>();
            link->setPort(port);
            link->setEvents(&events);
            return std::unique_ptr<CloneIo>(std::move(link));
        });
    connect(job_.get(), &ProductionJob::radioStarted, this, [this](const QString& port) {
        status_->setText(port + QStringLiteral(": ") + Caption(T::Running));
    });
    connect(job_.get(), &ProductionJob::radioEnded, this, &FrmProduction::radioEnded);
    connect(job_.get(), &ProductionJob::message, this,
            [this](const QString& port, const QString& text) {
                status_->setText(port + QStringLiteral(": ") + text);
            });
    connect(job_.get(), &ProductionJob::jobFinished, this, &FrmProduction::jobFinished);
    // A job that fails to start is dropped at once. job_ is then null, and the previous table and
    // counts remain.
    if (!job_->start(errors)) {
        job_.reset();
        doc_.prompter().message(errors.join(QLatin1Char('\n')), Icon::Critical);
        return false;
    }
    // Only after a successful start are the previous run's records, settled rows and table
    // cleared.
    records_.clear();
    settled_.clear();
    table_->setRowCount(0);
    showCounts();
    setEditable(false);
    return true;
}

void FrmProduction::radioEnded(const JobRecord& record) {
    records_ << record;
    const int row = table_->rowCount();
    table_->insertRow(row);
    // Fields and header come from the job's own kind, which cannot differ from the UI's because
    // editing is locked while the job runs.
    const QStringList fields = JobLogFields(record, job_->setup().kind);
    const QStringList header = JobLogHeader(job_->setup().kind);
    for (int column = 0; column < fields.size(); ++column) {
        // The folder stands above the table: a backup or archive shows by its file name.
        const bool file =
            header[column] == QLatin1String("backup") || header[column] == QLatin1String("archive");
        auto* item =
            new QTableWidgetItem(file ? QFileInfo(fields[column]).fileName() : fields[column]);
        item->setToolTip(fields[column]);
        // A failed radio's row is shaded in every cell.
        if (!record.ok()) item->setBackground(FailedRow);
        table_->setItem(row, column, item);
    }
    table_->resizeColumnsToContents();
    table_->scrollToBottom();
    showCounts();
    // After a failure, the last message stays in the status line; a good radio resets the line to
    // Waiting.
    if (record.ok()) status_->setText(Caption(T::Waiting));
}

// Before any job exists, all three counts show 0. Radios per hour is shown rounded to a whole
// number.
void FrmProduction::showCounts() {
    counts_->setText(Caption(T::Counts)
                         .arg(job_ ? job_->good() : 0)
                         .arg(job_ ? job_->failed() : 0)
                         .arg(job_ ? job_->radiosPerHour() : 0.0, 0, 'f', 0));
}

// Settles the selected failed row once. A retry hands its record back to the job, while a skip
// only notes it; either way the last column gets the note.
void FrmProduction::settle(bool retry) {
    const int row = table_->currentRow();
    // Guards against settling a row twice or settling a row that has no record.
    if (row < 0 || row >= records_.size() || settled_.contains(row) || !job_) return;
    settled_ << row;
    if (retry) job_->retry(records_[row]);
    auto* note = table_->item(row, table_->columnCount() - 1);
    if (note)
        note->setText(note->text() + QStringLiteral(" (") +
                      Caption(retry ? T::Retried : T::Skipped) + QLatin1Char(')'));
    retry_->setEnabled(false);
    skip_->setEnabled(false);
}

// The job is over: settings unlock and no row can be retried or skipped any more.
void FrmProduction::jobFinished() {
    setEditable(true);
    retry_->setEnabled(false);
    skip_->setEnabled(false);
    status_->setText(Caption(T::Finished));
}

// Escape and the close button are refused while any radio is being written. Otherwise a job that
// is still open is stopped before the window closes.
void FrmProduction::reject() {
    if (job_ && job_->anyRunning()) return; // a radio is being written: never cut it off
    if (job_ && !job_->finished()) job_->stop();
    QDialog::reject();
}

} // namespace zrp::ui
