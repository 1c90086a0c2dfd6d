#include "core/production/production_job.h"

#include "core/app/prompter.h"
#include "core/compare/document_check.h"
#include "core/compare/document_diff.h"
#include "core/image/document.h"
#include "core/lang/captions_production.h"
#include "core/lang/messages.h"
#include "core/link/clone_engine.h"
#include "core/link/radio_backup.h"

#include <QDir>
#include <QTimer>
#include <utility>

namespace zrp {

namespace {

// A radio left on the cable after its job is asked again this often, to see
// when it goes.
constexpr int PollMs = 300;
// A look whose "PROGRAM" went unanswered this many times (0.3 s) found the
// line quiet: the radio there is a new one, whatever its serial number.
constexpr int QuietResends = 3;
// A port that does not open is tried again after this long.
constexpr int PortRetryMs = 1000;
constexpr int SerialNoSize = 16;
constexpr int IdentityAddress = 0xA57;
constexpr int IdentitySize = 7;

// The serial number as the radio information shows it: up to the first FF or NUL.
QString serialText(const RadioBuf& memory) {
    QByteArray bytes = memory.read(RadioAddr::SerialNo, SerialNoSize);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        if (bytes[i] == char(0xFF) || bytes[i] == '\0') {
            bytes.truncate(i);
            break;
        }
    return QString::fromLatin1(bytes);
}

QString identityText(const RadioBuf& memory) {
    return QString::fromLatin1(memory.read(IdentityAddress, IdentitySize).toHex().toUpper());
}

// How a write job's end reads in the log.
QString productionResult(RadioJob::Outcome outcome, CloneEngine::Failure failure) {
    using O = RadioJob::Outcome;
    using F = CloneEngine::Failure;
    if (failure == F::PasswordFailed) return JobResult::WrongPassword;
    if (failure == F::WrongModel || failure == F::BandDeclined) return JobResult::WrongModel;
    switch (outcome) {
    case O::Ok:
        return JobResult::Ok;
    case O::CheckFailed:
        return JobResult::CheckFailed;
    case O::WriteFailed:
        return JobResult::WriteFailed;
    case O::VerifyFailed:
        return JobResult::VerifyFailed;
    case O::WrongRadio:
        return JobResult::WrongModel;
    case O::NoAnswer:
    case O::ReadUnstable:
        return JobResult::NoAnswer;
    case O::BackupFailed:
        // No backup read: the radio was silent. A backup that could not be
        // kept stopped the radio before anything was written.
        return failure == F::None ? JobResult::Cancelled : JobResult::NoAnswer;
    case O::Declined:
        break;
    }
    return JobResult::Cancelled;
}

// How a read that ended without success reads in the log.
QString readFailure(CloneEngine::Failure failure) {
    switch (failure) {
    case CloneEngine::Failure::PasswordFailed:
        return JobResult::WrongPassword;
    case CloneEngine::Failure::WrongModel:
    case CloneEngine::Failure::BandDeclined:
        return JobResult::WrongModel;
    case CloneEngine::Failure::Cancelled:
        return JobResult::Cancelled;
    default:
        return JobResult::NoAnswer;
    }
}

// Passes the line's events on to the engine, which is made after the line.
class EventsProxy : public CloneEvents {
public:
    CloneEvents* target = nullptr;
    void received(const QByteArray& bytes) override { target->received(bytes); }
    void timerExpired(LinkTimerId timer) override { target->timerExpired(timer); }
    void lineFailed(const QString& reason) override { target->lineFailed(reason); }
};

} // namespace

// Nobody to ask on a production line: every question is answered Cancel (no
// retry, no band change, no second write), and what was said is kept for the log.
class ProductionJob::SilentPrompter : public Prompter {
public:
    QStringList said;
    void message(const QString& text, Icon, const QString&, const QString& detail) override {
        said << text;
        if (const QString reason = detailOf(text, detail); !reason.isEmpty()) said << reason;
    }
    Answer ask(const QString& text, Icon, Buttons, const QString&) override {
        said << text;
        return Answer::Cancel;
    }
};

class ProductionJob::Station {
public:
    enum class State { Idle, Looking, Running, Done };

    Station(ProductionJob& job, const QString& port)
        : job_(job), port_(port), doc_(prompter_), line_(job.makeLine_(port, events_)),
          engine_(doc_, *line_, flags_), radioJob_(engine_, doc_) {
        events_.target = &engine_;
        prompter_.portErrorDetail = [this] { return line_->openErrorDetail(); };
        poll_.setSingleShot(true);
        QObject::connect(&poll_, &QTimer::timeout, &engine_, [this] { look(); });
        QObject::connect(&engine_, &CloneEngine::finished, &engine_,
                         [this](CloneEngine::Operation, bool ok) {
                             if (then_) std::exchange(then_, {})(ok);
                         });
        QObject::connect(&radioJob_, &RadioJob::phaseChanged, &engine_,
                         [this](RadioJob::Phase phase) { emit job_.phaseChanged(port_, phase); });
        QObject::connect(&radioJob_, &RadioJob::finished, &engine_, [this] { written(); });
    }

    const QString& port() const { return port_; }
    State state() const { return state_; }

    // Asks the line whether a radio answers, and starts it when it is a new one.
    void look() {
        poll_.stop();
        state_ = State::Looking;
        prompter_.said.clear();
        then_ = [this](bool ok) { looked(ok); };
        if (!engine_.probeRadio() && then_) std::exchange(then_, {})(false);
    }

    void wait(int ms) {
        state_ = State::Looking;
        poll_.start(ms);
    }

    // Ends a look for a radio; false when a radio is running.
    bool halt() {
        if (state_ == State::Running) return false;
        poll_.stop();
        state_ = State::Done;
        if (engine_.busy()) engine_.cancel(); // a look in flight
        return true;
    }

    void idle() {
        poll_.stop();
        state_ = State::Idle;
    }

    void cancel() {
        if (state_ != State::Running) return;
        radioJob_.busy() ? radioJob_.cancel() : engine_.cancel();
    }

    // Retried: the radio on this cable may be the one to do again.
    void forgetLastRadio() { sawSilence_ = true; }

private:
    void looked(bool answered) {
        if (job_.exhausted()) return rest();
        if (!answered) {
            const bool portShut = engine_.failure() == CloneEngine::Failure::PortNotOpen;
            if (job_.setup_.autoStart) {
                // Only a line where nothing answered at all is a radio gone; a
                // look broken off halfway may be line noise.
                sawSilence_ = sawSilence_ || (!portShut && !engine_.radioAnswered());
                if (portShut && !portErrorShown_) emit job_.message(port_, said());
                portErrorShown_ = portShut;
                return wait(portShut ? PortRetryMs : 0);
            }
            // Nobody answered the user's Start; no roster row is used up.
            JobRecord record;
            record.result = JobResult::NoAnswer;
            clock_.start();
            row_ = nullptr;
            return ended(std::move(record));
        }
        portErrorShown_ = false;
        if (engine_.programResends() >= QuietResends) sawSilence_ = true;
        const RadioBuf& memory = engine_.radioBuf();
        serial_ = serialText(memory);
        identity_ = identityText(memory);
        const QString key = serial_.isEmpty() ? identity_ : serial_;
        if (job_.setup_.autoStart && !sawSilence_) {
            // A radio left on the cable after its job is never done twice; and
            // another serial number must answer twice running, so that a
            // garbled answer of the same radio is not taken for a new one.
            if (key == lastKey_) {
                candidateKey_.clear();
                return wait(PollMs);
            }
            if (std::exchange(candidateKey_, key) != key) return wait(0);
        }
        candidateKey_.clear();
        Slot slot;
        if (!job_.takeSlot(slot)) return rest();
        lastKey_ = key;
        sawSilence_ = false;
        begin(slot);
    }

    // Nothing left to do: a job kept open waits for a retry.
    void rest() {
        if (job_.setup_.keepOpen && !job_.stopping_)
            idle();
        else
            state_ = State::Done;
        job_.checkFinished();
    }

    void begin(const Slot& slot) {
        state_ = State::Running;
        clock_.start();
        prompter_.said.clear();
        CopyDocument(*job_.golden_, doc_);
        const Setup& setup = job_.setup_;
        if (setup.kind == JobKind::Produce) {
            row_ = job_.rowOf(slot);
        } else {
            row_ = setup.roster ? setup.roster->rowForSerial(serial_) : nullptr;
            if (setup.roster && !row_)
                prompter_.said << Caption(ProductionText::NoRosterMatch).arg(serial_);
        }
        engine_.setEnteredPassword(row_ && row_->password ? *row_->password : setup.password);
        emit job_.radioStarted(port_);
        if (setup.kind == JobKind::Audit) {
            if (row_) ApplyRosterRow(doc_, *row_);
            emit job_.phaseChanged(port_, RadioJob::Phase::Read);
            then_ = [this](bool ok) { audited(ok); };
            if (!engine_.readBlocks(CloneEngine::allReadBlocks()) && then_)
                std::exchange(then_, {})(false);
            return;
        }
        RadioJob::Options options;
        options.backup = setup.backup;
        options.backupFolder = setup.folder;
        options.verify = setup.verify;
        options.prepare = [this] {
            if (row_) ApplyRosterRow(doc_, *row_);
            if (!HasErrors(CheckDocument(doc_))) return true;
            prompter_.said << Caption(ProductionText::RowHasErrors).arg(row_ ? row_->line : 0);
            return false;
        };
        radioJob_.program(options);
    }

    void written() {
        JobRecord record;
        record.result = productionResult(radioJob_.outcome(), engine_.failure());
        if (const auto backup = radioJob_.backup()) record.file = backup->memoryPath;
        ended(std::move(record));
    }

    void audited(bool ok) {
        JobRecord record;
        if (!ok) {
            record.result = readFailure(engine_.failure());
            return ended(std::move(record));
        }
        const RadioBuf memory = engine_.radioBuf();
        QString error;
        if (const auto archived =
                SaveBackup(memory, job_.setup_.folder, doc_.TestDataEnabled, prompter_, error))
            record.file = archived->memoryPath;
        else
            prompter_.said << error;
        const QList<Difference> differences = DiffWithRadio(doc_, memory);
        record.result = differences.isEmpty() ? JobResult::Same : JobResult::Different;
        record.differences = int(differences.size());
        for (const Difference& d : differences)
            record.firstDifferences << DifferenceLine(d);
        ended(std::move(record));
    }

    void ended(JobRecord record) {
        record.port = port_;
        record.serial = serial_;
        record.identity = identity_;
        record.rosterLine = row_ ? row_->line : 0;
        record.seconds = double(clock_.elapsed()) / 1000.0;
        if (!record.ok() && !prompter_.said.isEmpty()) emit job_.message(port_, said());
        if (job_.setup_.autoStart)
            wait(PollMs);
        else
            idle();
        job_.record(std::move(record));
        job_.stationFree();
    }

    QString said() const { return prompter_.said.join(QLatin1Char('\n')); }

    ProductionJob& job_;
    const QString port_;
    SilentPrompter prompter_;
    Document doc_;
    EventsProxy events_;
    std::unique_ptr<CloneIo> line_;
    SettingFlags flags_{};
    CloneEngine engine_;
    RadioJob radioJob_;
    QTimer poll_;
    State state_ = State::Idle;
    std::function<void(bool)> then_; // what follows the running look or audit read
    QString lastKey_;
    QString candidateKey_; // another radio's key, seen once
    bool sawSilence_ = true;
    bool portErrorShown_ = false;
    const RosterRow* row_ = nullptr;
    QString serial_;
    QString identity_;
    QElapsedTimer clock_;
};

ProductionJob::ProductionJob(const Document& golden, Setup setup, LineFactory makeLine,
                             QObject* parent)
    : QObject(parent), setup_(std::move(setup)), makeLine_(std::move(makeLine)),
      goldenPrompter_(std::make_unique<SilentPrompter>()) {
    golden_ = std::make_unique<Document>(*goldenPrompter_);
    CopyDocument(golden, *golden_);
}

ProductionJob::~ProductionJob() = default;

bool ProductionJob::start(QStringList& errors) {
    errors.clear();
    const bool produce = setup_.kind == JobKind::Produce;
    if (produce && golden_->Image.channelCount() == 0) errors << Caption(Msg::NoChannelToWrite);
    const QList<Finding> findings = CheckDocument(*golden_);
    if (HasErrors(findings)) {
        errors << Caption(ProductionText::GoldenHasErrors);
        for (const Finding& f : findings)
            if (f.severity == Finding::Severity::Error) errors << FindingLine(f);
    }
    if (produce && setup_.roster && errors.isEmpty())
        for (const RosterRow& row : setup_.roster->rows) {
            SilentPrompter quiet;
            Document doc(quiet);
            CopyDocument(*golden_, doc);
            ApplyRosterRow(doc, row);
            if (HasErrors(CheckDocument(doc)))
                errors << Caption(ProductionText::RowHasErrors).arg(row.line);
        }
    if (!QDir().mkpath(setup_.folder))
        errors << QStringLiteral("%1: cannot create the folder").arg(setup_.folder);
    QSet<int> done;
    QString error;
    if (setup_.resume && !JobLog::okRosterLines(setup_.logPath, setup_.kind, done, error))
        errors << error;
    if (errors.isEmpty() && !log_.open(setup_.logPath, setup_.kind, error)) errors << error;
    if (!errors.isEmpty()) return false;

    if (produce && setup_.roster)
        for (int i = 0; i < setup_.roster->rows.size(); ++i)
            if (!done.contains(setup_.roster->rows[i].line)) rows_.push_back(i);
    count_ = setup_.count;
    clock_.start();
    for (const QString& port : std::as_const(setup_.ports))
        stations_.push_back(std::make_unique<Station>(*this, port));
    if (setup_.autoStart)
        for (const auto& station : stations_)
            station->look();
    // Nothing left to do (a resumed job that was complete) ends at once, once
    // the caller is listening.
    QTimer::singleShot(0, this, [this] { checkFinished(); });
    return true;
}

void ProductionJob::startRadios() {
    if (finished_ || exhausted()) return;
    for (const auto& station : stations_)
        if (station->state() == Station::State::Idle) station->look();
}

void ProductionJob::stop() {
    stopping_ = true;
    checkFinished();
}

void ProductionJob::cancelRadios() {
    for (const auto& station : stations_)
        station->cancel();
}

void ProductionJob::retry(const JobRecord& record) {
    if (finished_) return;
    if (count_) ++*count_;
    if (setup_.kind == JobKind::Produce && setup_.roster && record.rosterLine > 0)
        for (int i = 0; i < setup_.roster->rows.size(); ++i)
            if (setup_.roster->rows[i].line == record.rosterLine) rows_.push_front(i);
    for (const auto& station : stations_) {
        if (station->port() == record.port) station->forgetLastRadio();
        if (setup_.autoStart && station->state() == Station::State::Idle) station->look();
    }
}

bool ProductionJob::anyRunning() const {
    for (const auto& station : stations_)
        if (station->state() == Station::State::Running) return true;
    return false;
}

double ProductionJob::radiosPerHour() const {
    const qint64 ms = clock_.isValid() ? clock_.elapsed() : 0;
    return ms > 0 ? (good_ + failed_) * 3'600'000.0 / double(ms) : 0;
}

std::optional<int> ProductionJob::left() const {
    std::optional<int> rows;
    if (setup_.kind == JobKind::Produce && setup_.roster) rows = int(rows_.size());
    if (!count_) return rows;
    return rows ? std::min(*rows, *count_) : *count_;
}

bool ProductionJob::exhausted() const {
    const std::optional<int> remaining = left();
    return stopping_ || (remaining && *remaining <= 0);
}

bool ProductionJob::takeSlot(Slot& slot) {
    if (exhausted()) return false;
    if (count_) --*count_;
    slot = {};
    if (setup_.kind == JobKind::Produce && setup_.roster) {
        slot.row = rows_.front();
        rows_.pop_front();
    }
    return true;
}

const RosterRow* ProductionJob::rowOf(const Slot& slot) const {
    return slot.row >= 0 ? &setup_.roster->rows[slot.row] : nullptr;
}

void ProductionJob::record(JobRecord record) {
    record.time = QDateTime::currentDateTimeUtc();
    record.ok() ? ++good_ : ++failed_;
    QString error;
    if (!log_.append(record, error)) emit message(record.port, error);
    emit radioEnded(record);
}

void ProductionJob::stationFree() {
    if (exhausted() && !setup_.keepOpen) return checkFinished();
    if (stopping_) return checkFinished();
    for (const auto& station : stations_)
        if (station->state() != Station::State::Idle) return;
    emit idle();
}

void ProductionJob::checkFinished() {
    if (finished_ || checking_) return;
    if (!stopping_ && (setup_.keepOpen || !exhausted())) return;
    checking_ = true;
    bool allDone = true;
    for (const auto& station : stations_)
        allDone = station->halt() && allDone;
    checking_ = false;
    if (!allDone) return;
    finished_ = true;
    emit jobFinished();
}

} // namespace zrp
