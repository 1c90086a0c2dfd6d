#pragma once

#include "core/link/clone_io.h"
#include "core/link/radio_job.h"
#include "core/production/job_log.h"
#include "core/production/roster.h"

#include <QElapsedTimer>
#include <QObject>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// A production run (many radios programmed from one golden document, each with
// its roster row) or a fleet audit (many radios read and compared with it). One
// station per cable, each with its own line and clone engine, all sharing the
// job log, the roster queue and the count; everything runs in the one event
// loop, as every transfer of the program does.
namespace zrp {

class Document;

class ProductionJob : public QObject {
    Q_OBJECT
public:
    // Makes the line of one station: a serial port (or anything carrying the
    // engine's frames) that delivers its events to `events`.
    using LineFactory =
        std::function<std::unique_ptr<CloneIo>(const QString& port, CloneEvents& events)>;

    struct Setup {
        JobKind kind = JobKind::Produce;
        QStringList ports;
        std::optional<Roster> roster;
        QString logPath;
        QString folder; // backups (production) or the archive (audit)
        bool backup = true;
        bool verify = true;
        std::optional<int> count; // radios at most
        // Start a radio as soon as one answers: after the previous one on that
        // cable stopped answering, or when another serial number answers.
        bool autoStart = false;
        bool resume = false; // skip roster rows the log shows ok
        // After the last roster row or the count, stay open for retries until
        // stop() (the desktop); otherwise finish (the cli).
        bool keepOpen = false;
        QString password; // the answer to a password check when the row gives none
    };

    // `golden` is copied: edits to it during the job change nothing.
    ProductionJob(const Document& golden, Setup setup, LineFactory makeLine,
                  QObject* parent = nullptr);
    ~ProductionJob() override;

    // Checks the golden document, opens the log (reading it for resume) and
    // sets up the stations; with autoStart they begin to look for radios.
    // False with every reason in `errors`: the job could not start.
    bool start(QStringList& errors);
    // The user says the next radios are connected: every idle station starts.
    void startRadios();
    // No new radio; the job finishes once the running ones have ended.
    void stop();
    // Ends the running radios now (as Cancel in the retry question).
    void cancelRadios();
    // Gives a failed radio's roster row (or its place in the count) back to
    // the front of the queue, so the next radio started gets it.
    void retry(const JobRecord& record);

    bool finished() const { return finished_; }
    bool anyRunning() const;
    int good() const { return good_; }
    int failed() const { return failed_; }
    // Radios ended per hour, since the job started.
    double radiosPerHour() const;
    // Roster rows (or radios of the count) still to do.
    std::optional<int> left() const;
    const Setup& setup() const { return setup_; }
    QString logPath() const { return log_.path(); }

signals:
    void radioStarted(const QString& port);
    void phaseChanged(const QString& port, zrp::RadioJob::Phase phase);
    void radioEnded(const zrp::JobRecord& record);
    // What a radio's engine said (a wrong model, a failed verify), for the user.
    void message(const QString& port, const QString& text);
    // Every station waits for the user's Start.
    void idle();
    void jobFinished();

private:
    class Station;
    struct Slot {
        int row = -1; // index into the roster's rows, -1 without a roster
    };

    bool exhausted() const;
    bool takeSlot(Slot& slot);
    const RosterRow* rowOf(const Slot& slot) const;
    void record(JobRecord record);
    void stationFree();
    void checkFinished();

    Setup setup_;
    LineFactory makeLine_;
    std::unique_ptr<Document> golden_;
    class SilentPrompter;
    std::unique_ptr<SilentPrompter> goldenPrompter_;
    std::vector<std::unique_ptr<Station>> stations_;
    JobLog log_;
    std::deque<int> rows_;     // roster rows still to do
    std::optional<int> count_; // radios still to do, when counted
    bool stopping_ = false;
    bool finished_ = false;
    bool checking_ = false;
    int good_ = 0;
    int failed_ = 0;
    QElapsedTimer clock_;
};

} // namespace zrp
