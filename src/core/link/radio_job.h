#pragma once

#include "core/link/clone_engine.h"
#include "core/link/radio_backup.h"

#include <QObject>
#include <functional>
#include <optional>

// A read or write with its safety steps, run as several sessions of the one
// clone engine: a backup read before a write, a read-back that verifies it, a
// second read that a read is compared with, and the restore of a backup. Each
// session uses the frames of a normal read or write; one question before the
// job, one password entry and one answer to the band question cover them all.
// The desktop and the cli drive the same job; nothing in it waits in a loop.
namespace zrp {

class RadioJob : public QObject {
    Q_OBJECT
public:
    enum class Phase { Backup, Read, ReadAgain, Write, Verify };
    Q_ENUM(Phase)

    // How a job ended, for logs; Ok only after every step succeeded.
    enum class Outcome {
        Ok,
        Declined,     // the question before the job, or Cancel later on
        NoAnswer,     // the radio did not answer (retries declined)
        WrongRadio,   // model, band or password refused; nothing was written
        BackupFailed, // no backup: nothing was written
        WriteFailed,  // the write broke off after blocks were written
        CheckFailed,  // the document to write has check errors: nothing was written
        VerifyFailed, // the read-back differs, or did not come
        ReadUnstable, // a read never gave the same block twice
    };
    Q_ENUM(Outcome)

    struct Options {
        bool backup = false;  // write: read the whole radio first and keep it
        QString backupFolder; // where backups go
        bool verify = false;  // write: read back and compare; read: read twice
        // write: shown what the radio holds before it is written (the backup's
        // memory, or a read of its own); `proceed` goes on or stops the job.
        std::function<void(const RadioBuf& radio, std::function<void(bool)> proceed)> review;
        // write: runs once the radio is backed up (and reviewed), just before
        // the write; it may change the document (a production run lays the
        // radio's own values over it here). False: CheckFailed, nothing written.
        std::function<bool()> prepare;

        static Options verified(bool verify = true) {
            Options options;
            options.verify = verify;
            return options;
        }
    };

    RadioJob(CloneEngine& engine, Document& doc, QObject* parent = nullptr);

    // Each returns whether the job started; its end comes with finished().
    // read: the read command (editors closed, question), then the image read
    // twice (with verify) and made the document as a read makes it.
    bool read(const Options& options);
    // write: the write command's checks and question, then backup, write and
    // verify as the options ask.
    bool write(const Options& options);
    // The same write without the write command's checks and question, for a
    // caller that has asked its own (a production run's Start).
    bool program(const Options& options);
    // Writes the raw bytes of a backup (000..A5F and the test-data block when
    // the marker is on) to a radio of the backup's model and band; verify
    // reads them back.
    bool restore(const RadioBuf& backup, const Options& options);

    bool busy() const { return running_; }
    // Stops the running session as Cancel in the retry question does; a write
    // that broke off then asks what to do, as any write that broke off.
    void cancel() { engine_.cancel(); }
    Outcome outcome() const { return outcome_; }
    // The backup this job made, when it made one.
    std::optional<BackupFiles> backup() const { return backup_; }
    // The memory the last successful session read or wrote.
    const RadioBuf& memory() const { return memory_; }

    // The 64-byte read blocks that hold what a write carries: 000..A5F, and
    // the test-data block's when it is written.
    static QList<int> verifyBlocks(bool testData);
    // The blocks of `expected` and `actual` that differ within what a write
    // carries (see verifyBlocks), as 16-byte write blocks' addresses.
    static QList<int> differingWriteBlocks(const RadioBuf& expected, const RadioBuf& actual,
                                           bool testData);

signals:
    void phaseChanged(zrp::RadioJob::Phase phase);
    // The transfers are over: a progress window closes here, before the
    // job's closing message.
    void ended();
    // Last: the job is over.
    void finished(bool success);

private:
    void session(Phase phase, const std::function<bool()>& start, std::function<void(bool)> then);
    void sessionEnded(CloneEngine::Operation op, bool success);
    bool begin();
    void startBackup();
    void startReview();
    void review(const RadioBuf& radio);
    void encodeDocument();
    void prepareThenWrite();
    void startWrite();
    void startVerify();
    void writeBrokeOff();
    void readCopy(bool success);
    void finishTransfers();
    void done(Outcome outcome, const QString& message = {});
    void ask(const QString& text, Buttons buttons, std::function<void(Answer)> then);
    Outcome failureOutcome() const;

    CloneEngine& engine_;
    Document& doc_;
    Options options_;
    bool running_ = false;
    bool endedEmitted_ = false;
    Outcome outcome_ = Outcome::Ok;
    std::function<void(bool)> then_; // what follows the running session
    RadioBuf toWrite_;
    RadioBuf memory_;
    std::optional<BackupFiles> backup_;
    std::optional<RadioBuf> backupMemory_;
    // Read twice: the copies of each block read so far, until two agree.
    QList<QList<QByteArray>> copies_;
    QList<int> unsettled_;
    int rereads_ = 0;
};

} // namespace zrp
