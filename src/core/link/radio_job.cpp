/*
 * Runs one job as a chain of clone-engine sessions: session() starts each one and stores what
 * follows in then_, and sessionEnded runs that continuation when the engine's finished signal
 * arrives. A read repeats readCopy until every 64-byte block is settled. A write runs backup,
 * review, write and verify in that order, as the options ask, and a restore goes straight to the
 * write. The code ends every job in done(), which clears the engine's per-job settings, emits
 * ended() once and emits finished() last. running_ is set in begin() and cleared only by done(),
 * so no second job starts meanwhile.
 */
#include "core/link/radio_job.h"

#include "core/app/prompter.h"
#include "core/image/document.h"
#include "core/lang/messages.h"

#include <utility>

namespace zrp {

namespace {

constexpr int ReadBlockSize = 0x40;
constexpr int WriteBlockSize = 0x10;
constexpr int WriteEnd = 0xA60;
// After the first two reads, the blocks that still differ are read this many
// more times before the read gives up.
constexpr int MaxRereads = 3;
const QString LineBreak = QStringLiteral("\r\n");

QString hexAddress(int address) {
    return QStringLiteral("%1").arg(address, 3, 16, QLatin1Char('0')).toUpper();
}

} // namespace

RadioJob::RadioJob(CloneEngine& engine, Document& doc, QObject* parent)
    : QObject(parent), engine_(engine), doc_(doc) {
    connect(&engine_, &CloneEngine::finished, this, &RadioJob::sessionEnded);
}

// Below 0xA60 this gives 0x000..0xA40, 42 blocks, the last reaching 0xA7F; the test-data block is
// added as the 64-byte block holding its address, low six bits cleared.
QList<int> RadioJob::verifyBlocks(bool testData) {
    QList<int> blocks;
    for (int address = 0; address < WriteEnd; address += ReadBlockSize)
        blocks << address;
    if (testData) blocks << (RadioAddr::TestDataBlock & ~(ReadBlockSize - 1));
    return blocks;
}

// Compares 16-byte slices: 166 of them for 0x000..0xA5F, and one more at the test-data block's
// address when testData.
QList<int> RadioJob::differingWriteBlocks(const RadioBuf& expected, const RadioBuf& actual,
                                          bool testData) {
    QList<int> addresses;
    for (int address = 0; address < WriteEnd; address += WriteBlockSize)
        addresses << address;
    if (testData) addresses << RadioAddr::TestDataBlock;
    QList<int> differing;
    for (const int address : std::as_const(addresses))
        if (expected.read(address, WriteBlockSize) != actual.read(address, WriteBlockSize))
            differing << address;
    return differing;
}

// ---- jobs ----

bool RadioJob::begin() {
    // keepBandAnswer(true) lets one band answer serve every session of the job until done() turns
    // it off.
    running_ = true;
    endedEmitted_ = false;
    outcome_ = Outcome::Ok;
    backup_.reset();
    backupMemory_.reset();
    engine_.keepBandAnswer(true);
    return true;
}

bool RadioJob::read(const Options& options) {
    // A running job, a busy engine or a declined read question returns false before any state
    // changes.
    if (running_ || engine_.busy() || !engine_.confirmRead()) return false;
    begin();
    options_ = options;
    copies_.clear();
    unsettled_.clear();
    rereads_ = 0;
    session(
        Phase::Read, [this] { return engine_.readBlocks(CloneEngine::allReadBlocks()); },
        [this](bool ok) { readCopy(ok); });
    return true;
}

bool RadioJob::write(const Options& options) {
    if (running_ || engine_.busy() || !engine_.confirmWrite()) return false;
    begin();
    options_ = options;
    toWrite_.fill(0xFF);
    EncodeImage(doc_, toWrite_);
    toWrite_.write(RadioAddr::TestDataBlock, EncodeTestDataBlock(doc_.TestData));
    if (options_.backup)
        startBackup();
    else if (options_.review)
        startReview();
    else
        startWrite();
    return true;
}

bool RadioJob::restore(const RadioBuf& backup, const Options& options) {
    if (running_ || engine_.busy()) return false;
    begin();
    options_ = options;
    // A restore never backs up or reviews; the engine is given the backup's model tag and band
    // index as the radio to expect.
    options_.backup = false;
    options_.review = {};
    toWrite_ = backup;
    engine_.expectRadio(CloneEngine::ExpectedRadio{
        QString::fromLatin1(backup.read(RadioAddr::ModelTag, 5)), backup[RadioAddr::BandIndex]});
    startWrite();
    return true;
}

// ---- sessions ----

void RadioJob::session(Phase phase, const std::function<bool()>& start,
                       std::function<void(bool)> then) {
    // then_ is stored before start() runs. std::exchange empties then_ before the continuation is
    // called, so a continuation that opens the next session can store its own without destroying
    // the function being run.
    emit phaseChanged(phase);
    then_ = std::move(then);
    // A session that could not start has already said why (the port).
    if (!start() && then_) std::exchange(then_, {})(false);
}

void RadioJob::sessionEnded(CloneEngine::Operation, bool success) {
    if (then_) std::exchange(then_, {})(success);
}

void RadioJob::readCopy(bool success) {
    if (!success) return done(failureOutcome());
    const RadioBuf& got = engine_.radioBuf();
    const bool first = copies_.isEmpty();
    // First pass: one list of copies per 64-byte block of the whole memory (64 lists for 4096
    // bytes), and every read block unsettled.
    if (first) {
        copies_.resize(RadioBuf::Size / ReadBlockSize);
        unsettled_ = CloneEngine::allReadBlocks();
    }
    QList<int> differing;
    // With verify the first pass settles nothing, since no copy exists yet, so every block is read
    // a second time. After that, a block is taken when it matches any earlier copy, not only the
    // last one. Without verify one pass settles everything.
    for (const int address : std::as_const(unsettled_)) {
        const QByteArray block = got.read(address, ReadBlockSize);
        QList<QByteArray>& seen = copies_[address / ReadBlockSize];
        // A block is taken once two reads agree on it (one read without verify).
        if (seen.contains(block) || !options_.verify) {
            memory_.write(address, block);
            continue;
        }
        seen << block;
        differing << address;
    }
    unsettled_ = differing;
    if (unsettled_.isEmpty()) {
        // ended() comes before the image is adopted and before the closing message.
        finishTransfers();
        engine_.adoptRead(memory_);
        return done(Outcome::Ok, Caption(Msg::ReadDone));
    }
    // Trace: pass 1 is exempt; passes 2, 3 and 4 raise rereads_ to 1..3 and read again; pass 5
    // (rereads_ 4) gives up, naming the first unsettled block, e.g. "A40".
    if (!first && ++rereads_ > MaxRereads)
        return done(Outcome::ReadUnstable,
                    Caption(Msg::ReadUnstable).arg(hexAddress(unsettled_.first())));
    session(
        Phase::ReadAgain, [this] { return engine_.readBlocks(unsettled_); },
        [this](bool ok) { readCopy(ok); });
}

void RadioJob::startBackup() {
    session(
        Phase::Backup, [this] { return engine_.readBlocks(CloneEngine::allReadBlocks()); },
        [this](bool ok) {
            if (!ok) {
                const Outcome why = failureOutcome();
                // A refused radio has been named already; nothing was written either way.
                if (why == Outcome::WrongRadio || why == Outcome::Declined) return done(why);
                return done(Outcome::BackupFailed, Caption(Msg::BackupFailed));
            }
            // The read is kept so a broken-off write can restore it, and so the review is shown it
            // without another read.
            backupMemory_ = engine_.radioBuf();
            QString error;
            backup_ = SaveBackup(*backupMemory_, options_.backupFolder, doc_.TestDataEnabled,
                                 doc_.prompter(), error);
            if (!backup_)
                return done(Outcome::BackupFailed, Caption(Msg::BackupFailed) + LineBreak + error);
            options_.review ? review(*backupMemory_) : startWrite();
        });
}

void RadioJob::startReview() {
    session(
        Phase::Read, [this] { return engine_.readBlocks(CloneEngine::allReadBlocks()); },
        [this](bool ok) {
            if (!ok) return done(failureOutcome());
            review(engine_.radioBuf());
        });
}

void RadioJob::review(const RadioBuf& radio) {
    options_.review(radio, [this](bool proceed) {
        if (proceed) return startWrite();
        done(Outcome::Declined);
    });
}

void RadioJob::startWrite() {
    session(
        Phase::Write, [this] { return engine_.writeMemory(toWrite_); },
        [this](bool ok) {
            if (ok) {
                // The verify compares the read-back with this buffer from the engine, not with
                // toWrite_.
                memory_ = engine_.radioBuf();
                if (options_.verify) return startVerify();
                return done(Outcome::Ok, Caption(Msg::WriteDone));
            }
            // With no block written the radio is unchanged, so the failure maps as any other.
            if (!engine_.blocksWritten()) return done(failureOutcome());
            writeBrokeOff();
        });
}

void RadioJob::startVerify() {
    session(
        Phase::Verify, [this] { return engine_.readBlocks(verifyBlocks(doc_.TestDataEnabled)); },
        [this](bool ok) {
            if (!ok) return done(Outcome::VerifyFailed, Caption(Msg::NotVerified));
            const QList<int> differing =
                differingWriteBlocks(memory_, engine_.radioBuf(), doc_.TestDataEnabled);
            if (differing.isEmpty()) return done(Outcome::Ok, Caption(Msg::WriteDone));
            // Ok writes the whole image again, and verifies again.
            ask(Caption(Msg::VerifyMismatch)
                        .arg(differing.size())
                        .arg(hexAddress(differing.first())) +
                    LineBreak + Caption(Msg::WriteAgainQuestion),
                Buttons::OkCancel, [this](Answer answer) {
                    if (answer == Answer::Ok) return startWrite();
                    done(Outcome::VerifyFailed);
                });
        });
}

void RadioJob::writeBrokeOff() {
    const QString text = Caption(Msg::WriteInterrupted);
    if (!backup_)
        return ask(text + LineBreak + Caption(Msg::WriteAgainQuestion), Buttons::OkCancel,
                   [this](Answer answer) {
                       if (answer == Answer::Ok) return startWrite();
                       done(Outcome::WriteFailed);
                   });
    ask(text + LineBreak + Caption(Msg::BackupNamed).arg(backup_->memoryPath),
        Buttons::WriteAgainRestoreCancel, [this](Answer answer) {
            // No writes the backup's memory instead, Yes the same image again; anything else ends
            // as WriteFailed.
            if (answer == Answer::No) toWrite_ = *backupMemory_; // the radio as it was
            if (answer == Answer::Yes || answer == Answer::No) return startWrite();
            done(Outcome::WriteFailed);
        });
}

// ---- ending ----

void RadioJob::ask(const QString& text, Buttons buttons, std::function<void(Answer)> then) {
    doc_.prompter().askThen(text, Icon::Warning, buttons, std::move(then));
}

void RadioJob::finishTransfers() {
    // ended() fires once per job, though a finished read and done() both call this.
    if (std::exchange(endedEmitted_, true)) return;
    emit ended();
}

void RadioJob::done(Outcome outcome, const QString& message) {
    engine_.keepBandAnswer(false);
    engine_.expectRadio(std::nullopt);
    outcome_ = outcome;
    finishTransfers();
    // running_ is cleared only inside end, so with a message the job stays busy until the message
    // is dismissed.
    const auto end = [this] {
        running_ = false;
        emit finished(outcome_ == Outcome::Ok);
    };
    if (message.isEmpty()) return end();
    doc_.prompter().askThen(message, outcome == Outcome::Ok ? Icon::None : Icon::Critical,
                            Buttons::Ok, [end](Answer) { end(); });
}

// None, PortNotOpen, NoAnswer and LineFailed all become NoAnswer.
RadioJob::Outcome RadioJob::failureOutcome() const {
    switch (engine_.failure()) {
    case CloneEngine::Failure::Cancelled:
    case CloneEngine::Failure::BandDeclined:
        return Outcome::Declined;
    case CloneEngine::Failure::WrongModel:
    case CloneEngine::Failure::PasswordFailed:
        return Outcome::WrongRadio;
    case CloneEngine::Failure::None:
    case CloneEngine::Failure::PortNotOpen:
    case CloneEngine::Failure::NoAnswer:
    case CloneEngine::Failure::LineFailed:
        break;
    }
    return Outcome::NoAnswer;
}

} // namespace zrp
