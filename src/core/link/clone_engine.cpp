/*
 * Drives the serial clone protocol that reads the radio's memory into the document, writes the
 * document to the radio, or reads a short info range, as a state machine fed by received() replies
 * and timerExpired() events. Each command refuses while busy, sets ranges and counters in
 * openForOperation, and then startTransfer sends "PROGRAM"; image operations go through Program,
 * Identify, IdAck, Password and StartAck before the blocks, and info reads skip the password and
 * model checks. advance() moves one step per accepted reply, and askThen's questions carry the run
 * counter, so answers from an ended run are dropped. finish() closes the port, decodes a normal
 * read into the document and emits finished.
 */
#include "core/link/clone_engine.h"

#include "core/app/prompter.h"
#include "core/image/bands.h"
#include "core/image/document.h"
#include "core/lang/captions_undo.h"
#include "core/lang/messages.h"

#include <QMetaMethod>
#include <cmath>

namespace zrp {

namespace {

// LinkTimer only paces the PROGRAM resends; every later reply is awaited under WaitTimer.
constexpr int LinkTimerMs = 100;
constexpr int WaitTimerMs = 300;
// "PROGRAM" is sent again on the first 29 expiries; the 30th, about 3 s after
// the first "PROGRAM", gives up.
constexpr int HandshakeResends = 29;
// A one-byte reply of this value is taken as the acknowledgement of whatever step is waiting.
constexpr char Ack = 0x06;
constexpr char Identify = 0x02;
// The identification reply starts with 'P', holds the model tag in bytes 1 to 5 and the band in
// byte 6.
constexpr int IdentificationSize = 14;
constexpr int FrameHeaderSize = 4; // command, address high, address low, length
const QByteArray ProgramFrame = QByteArrayLiteral("PROGRAM");
const QString LineBreak = QStringLiteral("\r\n");

// Command byte, address high and low byte, then length; e.g. ('R', 0x0A80, 0x10) gives 'R', 0x0A,
// 0x80, 0x10.
QByteArray blockHeader(char command, int address, int length) {
    QByteArray frame;
    frame.append(command).append(char(address >> 8)).append(char(address & 0xFF));
    return frame.append(char(length));
}

} // namespace

CloneEngine::CloneEngine(Document& doc, CloneIo& io, SettingFlags& settingFlags, QObject* parent)
    : QObject(parent), doc_(doc), io_(io), settingFlags_(settingFlags) {}

// Kept in its ShownText form, which is what passwordAccepted compares with the password read from
// the radio.
void CloneEngine::setEnteredPassword(const QString& text) {
    enteredPassword_ = ShownText(text);
}

// Writes keep their step in WriteState, every other operation in LinkState; the reference lets
// callers assign the step directly.
int16_t& CloneEngine::step() {
    return s_.LinkOp == Operation::WriteImage ? s_.WriteState : s_.LinkState;
}

// ---- commands ----

bool CloneEngine::confirmRead() {
    // LinkOp is set only to open the port and is set back to Idle after the question, so no
    // operation runs while it is open.
    if (busy()) return false;
    emit closeEditorsRequested();
    if (!openForOperation(Operation::ReadImage)) return false;
    // The port stays closed while the user decides.
    io_.close();
    const bool ok = doc_.prompter().ask(Caption(Msg::ConfirmRead), Icon::Question,
                                        Buttons::OkCancel) == Answer::Ok;
    s_.LinkOp = Operation::Idle;
    if (!ok) failure_ = Failure::Cancelled;
    return ok;
}

bool CloneEngine::ReadFromRadio() {
    if (!confirmRead()) return false;
    quiet_ = false;
    blocks_.clear();
    // The ranges and counters set up by openForOperation in confirmRead still hold; only LinkOp is
    // restored here, and startTransfer reopens the port that confirmRead closed.
    s_.LinkOp = Operation::ReadImage;
    // Addresses the radio never sends keep 0xFF.
    radioBuf_.fill(0xFF);
    return startTransfer();
}

bool CloneEngine::confirmWrite() {
    if (busy()) return false;
    emit commitEditorsRequested();
    if (doc_.Image.channelCount() == 0) {
        doc_.prompter().message(Caption(Msg::NoChannelToWrite), Icon::None);
        return false;
    }
    if (!openForOperation(Operation::WriteImage)) return false;
    // The port stays open while the user decides.
    const bool ok = doc_.prompter().ask(Caption(Msg::ConfirmWrite), Icon::Question,
                                        Buttons::OkCancel) == Answer::Ok;
    s_.LinkOp = Operation::Idle;
    if (!ok) {
        io_.close();
        failure_ = Failure::Cancelled;
    }
    return ok;
}

bool CloneEngine::WriteToRadio() {
    if (!confirmWrite()) return false;
    quiet_ = false;
    blocks_.clear();
    s_.LinkOp = Operation::WriteImage;
    radioBuf_.fill(0xFF);
    // The whole image is encoded before the first frame; writeNextBlock then takes each block from
    // radioBuf_.
    EncodeImage(doc_, radioBuf_);
    return startTransfer();
}

bool CloneEngine::ReadRMGDataFromRadio() {
    if (busy()) return false;
    quiet_ = false;
    blocks_.clear();
    if (!openForOperation(Operation::ReadInfo)) return false;
    radioBuf_.fill(0xFF);
    return startTransfer();
}

// A quiet info read of the SerialNo block alone: a non-empty blocks_ makes requestNextBlock read
// only listed addresses, and quiet_ makes finish skip decoding and the done message.
bool CloneEngine::probeRadio() {
    if (busy()) return false;
    quiet_ = true;
    blocks_ = {RadioAddr::SerialNo};
    if (!openForOperation(Operation::ReadInfo)) return false;
    radioBuf_.fill(0xFF);
    return startTransfer();
}

// The start address of each 0x40-byte block of the buffer, from 0 up to but not including
// RadioBuf::Size.
QList<int> CloneEngine::allReadBlocks() {
    QList<int> blocks;
    for (int address = 0; address < RadioBuf::Size; address += 0x40)
        blocks << address;
    return blocks;
}

bool CloneEngine::readBlocks(const QList<int>& addresses) {
    // An empty list is refused because an empty blocks_ means the whole range.
    if (busy() || addresses.isEmpty()) return false;
    quiet_ = true;
    blocks_ = addresses;
    if (!openForOperation(Operation::ReadImage)) return false;
    radioBuf_.fill(0xFF);
    return startTransfer();
}

// The memory is written as given, not encoded from the document; quiet_ also makes
// startImageTransfer take the test-data block from it.
bool CloneEngine::writeMemory(const RadioBuf& memory) {
    if (busy()) return false;
    quiet_ = true;
    blocks_.clear();
    if (!openForOperation(Operation::WriteImage)) return false;
    radioBuf_ = memory;
    return startTransfer();
}

// Ends the run as Cancelled, so askThen drops any answer still pending.
void CloneEngine::cancel() {
    if (!busy()) return;
    stopTimers();
    s_.ExpectReply = false;
    fail(Failure::Cancelled);
}

void CloneEngine::passwordAnswered() {
    // Acts only while the Password step waits on this answer.
    if (!busy() || !awaitingAnswer_ || step() != LinkStep::Password) return;
    awaitingAnswer_ = false;
    // An accepted entry starts again from PROGRAM rather than going on, because timers were
    // stopped and replies ignored while the question was open.
    if (passwordAccepted()) return restart();
    askThen(Caption(Msg::PasswordFailure), Icon::None, Buttons::Ok,
            [this](Answer) { fail(Failure::PasswordFailed); });
}

// With keep, an accepted band mismatch is not asked again in later operations; false also forgets
// an earlier acceptance.
void CloneEngine::keepBandAnswer(bool keep) {
    keepBandAnswer_ = keep;
    if (!keep) bandAccepted_ = false;
}

// ---- operation lifecycle ----

bool CloneEngine::openForOperation(Operation op) {
    struct Range {
        int16_t blockSize, first, end;
    };
    // ReadImage: 0x40-byte blocks over 0x000 to 0x1000; WriteImage: 0x10-byte blocks over 0x000 to
    // 0xA60; ReadInfo: 0x10-byte blocks over 0xA80 to 0xB80.
    const Range range = op == Operation::ReadImage    ? Range{0x40, 0x000, 0x1000}
                        : op == Operation::WriteImage ? Range{0x10, 0x000, 0xA60}
                                                      : Range{0x10, 0xA80, 0xB80};
    s_.LinkOp = op;
    step() = LinkStep::Idle;
    s_.BlockSize = range.blockSize;
    s_.EndAddr = range.end;
    // E.g. ReadInfo starts at 0xA70, so the first request goes to 0xA80.
    s_.BlockAddr = int16_t(range.first - range.blockSize); // each request first adds BlockSize
    s_.LastPercent = 0;
    s_.ExpectReply = false;
    blockIndex_ = -1;
    // A new run number makes answers to questions from earlier runs void.
    ++run_;
    awaitingAnswer_ = false;
    failure_ = Failure::None;
    failureDetail_.clear();
    blocksWritten_ = false;
    radioAnswered_ = false;
    programResends_ = 0;
    if (!keepBandAnswer_) bandAccepted_ = false;
    if (io_.open()) return true;
    failure_ = Failure::PortNotOpen;
    failureDetail_ = io_.openErrorDetail();
    doc_.prompter().message(Caption(Msg::PortError), Icon::Critical);
    // LinkOp goes back to Idle so a failed open leaves no operation running.
    s_.LinkOp = Operation::Idle;
    return false;
}

bool CloneEngine::startTransfer() {
    const Operation op = s_.LinkOp;
    // Info reads show no progress.
    if (op != Operation::ReadInfo) emit progressChanged(0);
    // The port may be closed here, as confirmRead closes it before its question.
    if (!io_.isOpen() && !io_.open()) {
        failureDetail_ = io_.openErrorDetail();
        doc_.prompter().message(Caption(Msg::PortError), Icon::Critical);
        fail(Failure::PortNotOpen);
        return false;
    }
    startHandshake();
    emit transferStarted(op);
    return true;
}

void CloneEngine::startHandshake() {
    s_.HandshakeTries = 0;
    // Both step fields are cleared so the idle one keeps no stale step from an earlier run.
    s_.LinkState = s_.WriteState = LinkStep::Idle;
    step() = LinkStep::Program;
    // Test data from an earlier attempt must not reach applyRead.
    readTestData_.reset();
    sendProgram();
}

void CloneEngine::restart() {
    // BlockAddr is negative again until the first image block, which received() relies on to
    // recognise the test-data reply.
    s_.BlockAddr = int16_t(-s_.BlockSize);
    blockIndex_ = -1;
    s_.LastPercent = 0;
    emit progressChanged(0);
    // Nothing is sent when the run has already ended.
    if (busy()) startHandshake();
}

void CloneEngine::reopenAndRestart() {
    // A re-plugged adapter is a new device behind the same name: only a fresh
    // open reaches it.
    io_.close();
    if (!io_.open()) {
        failureDetail_ = io_.openErrorDetail();
        askThen(Caption(Msg::PortError) + LineBreak + failureDetail_, Icon::Critical, Buttons::Ok,
                [this](Answer) { fail(Failure::PortNotOpen); });
        return;
    }
    restart();
}

void CloneEngine::fail(Failure why) {
    failure_ = why;
    finish(false);
}

// Captures the run number, so an answer that comes after finish() or in a later run is ignored;
// awaitingAnswer_ keeps timer expiries and line errors from acting until then.
void CloneEngine::askThen(const QString& text, Icon icon, Buttons buttons,
                          std::function<void(Answer)> then) {
    awaitingAnswer_ = true;
    const quint64 run = run_;
    doc_.prompter().askThen(text, icon, buttons, [this, run, then](Answer answer) {
        if (run != run_ || !busy()) return;
        awaitingAnswer_ = false;
        then(answer);
    });
}

void CloneEngine::stopTimers() {
    io_.stopTimer(LinkTimerId::LinkTimer);
    io_.stopTimer(LinkTimerId::WaitTimer);
}

void CloneEngine::finish(bool success) {
    const Operation op = s_.LinkOp;
    // Closing, clearing ExpectReply and bumping run_ all come before any signal, so late bytes,
    // expiries and stale answers find nothing to act on.
    if (io_.isOpen()) io_.close();
    s_.HandshakeTries = 0;
    // Bytes and expiries that arrive after the end belong to no operation.
    s_.ExpectReply = false;
    awaitingAnswer_ = false;
    ++run_;
    io_.stopTimer(LinkTimerId::LinkTimer);
    emit transferEnded(op);

    if (success) failure_ = Failure::None;
    // Only a successful, non-quiet image read replaces the document; quiet reads leave their data
    // in radioBuf_.
    if (success && op == Operation::ReadImage && !quiet_) applyRead(radioBuf_, readTestData_);
    if (success && op == Operation::ReadInfo && !quiet_) {
        DecodeRadioInfo(radioBuf_, doc_.radioInfo, settingFlags_);
        doc_.radioInfoRead = true;
        emit radioInfoRead();
    }

    io_.stopTimer(LinkTimerId::WaitTimer);
    s_.LinkOp = Operation::Idle;
    s_.LinkState = s_.WriteState = LinkStep::Idle;
    readTestData_.reset();
    // Failures, info reads and quiet runs report at once; a normal read or write first shows its
    // done message.
    if (!success || op == Operation::ReadInfo || quiet_) return emit finished(op, success);
    // Goes to the prompter directly, not through askThen, whose callback would be dropped since
    // run_ has moved on and the engine is idle.
    doc_.prompter().askThen(Caption(op == Operation::ReadImage ? Msg::ReadDone : Msg::WriteDone),
                            Icon::None, Buttons::Ok,
                            [this, op](Answer) { emit finished(op, true); });
}

// Applies memory obtained elsewhere as if it had been read; the test-data block is decoded from
// that memory only when test data is enabled.
void CloneEngine::adoptRead(const RadioBuf& memory) {
    std::optional<TestDataValues> testData;
    if (doc_.TestDataEnabled)
        testData = DecodeTestDataBlock(
            QByteArrayView(memory.read(RadioAddr::TestDataBlock, TestDataBlockSize)));
    applyRead(memory, testData);
}

void CloneEngine::applyRead(const RadioBuf& memory, const std::optional<TestDataValues>& testData) {
    // The whole decode is one undo step named "Read from radio".
    const DocumentEdit edit(doc_, Caption(UndoText::ReadFromRadio));
    DecodeImage(doc_, memory, settingFlags_);
    if (testData) doc_.TestData = *testData;
    // The read image belongs to no file, so it is marked untitled under new.dat.
    doc_.CurFilePath = QStringLiteral("new.dat");
    doc_.Untitled = true;
    doc_.notifyChannelsChanged();
    emit imageRead();
}

// ---- frames ----

void CloneEngine::sendFrame(const QByteArray& frame, int replyLength, LinkTimerId timer) {
    // Threshold, buffer clearing and timer come before the send, so leftover bytes of an earlier
    // frame are not taken as this reply.
    threshold_ = replyLength;
    io_.setThreshold(replyLength);
    io_.clearBuffers();
    io_.startTimer(timer, timer == LinkTimerId::LinkTimer ? LinkTimerMs : WaitTimerMs);
    io_.send(frame);
}

void CloneEngine::sendProgram() {
    // Replies are accepted from here on, including after ExpectReply was cleared for a question.
    s_.ExpectReply = true;
    sendFrame(ProgramFrame, 1, LinkTimerId::LinkTimer);
}

void CloneEngine::sendEnd() {
    // In the End step any reply, or the WaitTimer running out, finishes the run as a success.
    step() = LinkStep::End;
    sendFrame(QByteArrayLiteral("E"), 1, LinkTimerId::WaitTimer);
}

void CloneEngine::sendAck() {
    sendFrame(QByteArray(1, Ack), 1, LinkTimerId::WaitTimer);
}

void CloneEngine::sendRead(int address) {
    // The reply echoes the header and then the data, e.g. 0x40 + 4 = 68 bytes for an image read.
    sendFrame(blockHeader('R', address, s_.BlockSize), s_.BlockSize + FrameHeaderSize,
              LinkTimerId::WaitTimer);
}

void CloneEngine::sendWrite(int address, const QByteArray& data) {
    // The length byte comes from the data's size; the radio answers with one byte.
    sendFrame(blockHeader('W', address, int(data.size())) + data, 1, LinkTimerId::WaitTimer);
}

void CloneEngine::requestNextBlock() {
    // In list mode blockIndex_ walks the list and ends after its last entry, whatever the range.
    if (!blocks_.isEmpty()) {
        if (++blockIndex_ >= blocks_.size()) return sendEnd();
        s_.BlockAddr = int16_t(blocks_[blockIndex_]);
        return sendRead(s_.BlockAddr);
    }
    s_.BlockAddr = int16_t(s_.BlockAddr + s_.BlockSize);
    // E.g. ReadImage at 0x0FC0 adds 0x40 to reach 0x1000, which is EndAddr, so End is sent instead
    // of a request.
    if (s_.BlockAddr >= s_.EndAddr) return sendEnd();
    sendRead(s_.BlockAddr);
}

void CloneEngine::writeNextBlock() {
    s_.BlockAddr = int16_t(s_.BlockAddr + s_.BlockSize);
    // E.g. a write at 0xA50 adds 0x10 to reach 0xA60, so 0xA50 was the last block sent.
    if (s_.BlockAddr >= s_.EndAddr) return sendEnd();
    updateProgress();
    // From here on the radio's memory has been changed.
    blocksWritten_ = true;
    sendWrite(s_.BlockAddr, radioBuf_.read(s_.BlockAddr, s_.BlockSize));
}

void CloneEngine::updateProgress() {
    // Rounded to nearest, halves to even (the default rounding mode).
    const double done = blocks_.isEmpty() ? s_.BlockAddr * 100.0 / s_.EndAddr
                                          : blockIndex_ * 100.0 / blocks_.size();
    const int percent = int(std::nearbyint(done));
    // Emits only when the percentage rose by at least one since the last emit.
    if (percent - s_.LastPercent >= 1) {
        s_.LastPercent = int16_t(percent);
        emit progressChanged(percent);
    }
}

// ---- replies ----

bool CloneEngine::isBlockAt(const QByteArray& reply, int address) const {
    // The radio answers a read with a 'W' header; e.g. for 0x40 bytes at 0x0A40: 68 bytes starting
    // 'W', 0x0A, 0x40, 0x40.
    return reply.size() == s_.BlockSize + FrameHeaderSize && reply[0] == 'W' &&
           (uint8_t(reply[1]) << 8 | uint8_t(reply[2])) == address &&
           uint8_t(reply[3]) == s_.BlockSize;
}

void CloneEngine::storeIdentification(const QByteArray& reply) {
    // Bytes 1 to 5 are the model tag compared in checkModelThen; byte 6 is the band.
    s_.RadioModelTag = QString::fromLatin1(reply.mid(1, 5));
    s_.RadioBand = uint8_t(reply[6]);
    // The radio's own identity goes back to it in a write; A56 is the image's band.
    for (int i = 0; i < IdentificationSize; ++i)
        if (RadioAddr::Identification + i != RadioAddr::BandIndex)
            radioBuf_[RadioAddr::Identification + i] = uint8_t(reply[i]);
}

void CloneEngine::received(const QByteArray& bytes) {
    if (!s_.ExpectReply) return;
    // Only the expected number of bytes is looked at; anything beyond the threshold is dropped.
    const QByteArray reply = bytes.left(threshold_);
    const bool imageOp = s_.LinkOp == Operation::ReadImage || s_.LinkOp == Operation::WriteImage;

    if (reply.size() == 1 && reply[0] == Ack) return advance();
    if (reply.size() == IdentificationSize && reply[0] == 'P') {
        // A non-quiet info read does not copy the identification into radioBuf_.
        if (imageOp || quiet_) storeIdentification(reply);
        return advance();
    }
    // Only the request sent before the first image block is the test-data
    // block; the image block at the same address later is image data.
    if (imageOp && step() == LinkStep::Transfer && s_.BlockAddr < 0 &&
        isBlockAt(reply, RadioAddr::TestDataBlock)) {
        readTestData_ = DecodeTestDataBlock(QByteArrayView(reply).sliced(FrameHeaderSize));
        return advance();
    }
    // The password block is recognised only while the Password step waits for it.
    if (imageOp && step() == LinkStep::Password && isBlockAt(reply, RadioAddr::PasswordBlock))
        return passwordBlockReceived(reply);
    // Any block but the one just requested is ignored.
    if (isBlockAt(reply, s_.BlockAddr)) {
        radioBuf_.write(s_.BlockAddr, QByteArrayView(reply).sliced(FrameHeaderSize));
        if (imageOp) updateProgress();
        return advance();
    }
    // Anything else is ignored: the supervising timer decides.
}

void CloneEngine::advance() {
    // A receiver of a signal on the way here may have ended the operation (Cancel).
    if (!busy()) return;
    io_.stopTimer(LinkTimerId::LinkTimer);
    io_.stopTimer(LinkTimerId::WaitTimer);
    int16_t& st = step();
    const bool reading = s_.LinkOp == Operation::ReadImage;
    // The first reply to PROGRAM records how many resends it took.
    if (st == LinkStep::Program && !radioAnswered_) {
        radioAnswered_ = true;
        programResends_ = s_.HandshakeTries;
    }

    if (s_.LinkOp == Operation::ReadImage || s_.LinkOp == Operation::WriteImage) {
        switch (st) {
        case LinkStep::Program:
            st = LinkStep::Identify;
            return sendFrame(QByteArray(1, Identify), IdentificationSize, LinkTimerId::WaitTimer);
        case LinkStep::Identify:
            st = LinkStep::IdAck;
            return sendAck();
        case LinkStep::IdAck:
            st = LinkStep::Password;
            return sendRead(RadioAddr::PasswordBlock);
        case LinkStep::Password:
            st = LinkStep::StartAck;
            return sendAck();
        case LinkStep::StartAck:
            // Nothing the line brings while a question is open belongs to this step.
            s_.ExpectReply = false;
            // The next step runs only after the model and band checks pass, possibly after a
            // question.
            return checkModelThen([this] { startImageTransfer(); });
        case LinkStep::Transfer:
            // A write is acknowledged per block in the Transfer step and sends the next block at
            // once.
            if (!reading) return writeNextBlock();
            st = LinkStep::BlockAck;
            return sendAck();
        case LinkStep::BlockAck:
            // A write never waits in BlockAck; it falls through to a failed finish.
            if (!reading) break;
            st = LinkStep::Transfer;
            return requestNextBlock();
        case LinkStep::End:
            return finish(true);
        }
    } else if (s_.LinkOp == Operation::ReadInfo) {
        switch (st) {
        case LinkStep::Program:
            st = LinkStep::Identify;
            return sendFrame(QByteArray(1, Identify), IdentificationSize, LinkTimerId::WaitTimer);
        case LinkStep::Identify: // no password step and no model check
            st = LinkStep::StartAck;
            return sendAck();
        case LinkStep::StartAck:
        // BlockAck is reached after acknowledging a block and leads to the next request.
        case LinkStep::BlockAck:
            st = LinkStep::Transfer;
            return requestNextBlock();
        case LinkStep::Transfer:
            st = LinkStep::BlockAck;
            return sendAck();
        case LinkStep::End:
            return finish(true);
        }
    }
    // Any step without a case here, such as Idle, ends the run as a failure.
    finish(false);
}

void CloneEngine::checkModelThen(std::function<void()> passed) {
    if (expected_) {
        // A restore goes only to a radio of the backup's model and band.
        if (ShownText(s_.RadioModelTag) == ShownText(expected_->modelTag) &&
            s_.RadioBand == expected_->band)
            return passed();
        return askThen(Caption(Msg::BackupOtherRadio), Icon::Critical, Buttons::Ok,
                       [this](Answer) { fail(Failure::WrongModel); });
    }
    const QString pcTag = ShownText(doc_.ModelTagText);
    const QString radioTag = ShownText(s_.RadioModelTag);
    if (radioTag != pcTag)
        return askThen(Caption(Msg::WrongModel) + LineBreak + QStringLiteral("PC is ") + pcTag +
                           LineBreak + QStringLiteral("Radio is ") + radioTag,
                       Icon::None, Buttons::Ok, [this](Answer) { fail(Failure::WrongModel); });
    // A band mismatch accepted earlier with keepBandAnswer set is not asked again.
    if (s_.RadioBand == BandCode(doc_.BandText) || bandAccepted_) return passed();
    askThen(Caption(Msg::BandDiffers), Icon::Exclamation, Buttons::OkCancel,
            [this, passed](Answer answer) {
                if (answer != Answer::Ok) return fail(Failure::BandDeclined);
                // The acceptance is kept for later runs only when keepBandAnswer asked for it.
                bandAccepted_ = keepBandAnswer_;
                passed();
            });
}

void CloneEngine::startImageTransfer() {
    const bool reading = s_.LinkOp == Operation::ReadImage;
    s_.ExpectReply = true;
    step() = LinkStep::Transfer;
    // A written test-data block already changes the radio.
    if (!reading) blocksWritten_ = doc_.TestDataEnabled;
    // When enabled, the test-data block goes first; a quiet write reuses radioBuf_'s bytes, a
    // normal one encodes the document's TestData.
    if (doc_.TestDataEnabled)
        return reading  ? sendRead(RadioAddr::TestDataBlock)
               : quiet_ ? sendWrite(RadioAddr::TestDataBlock,
                                    radioBuf_.read(RadioAddr::TestDataBlock, TestDataBlockSize))
                        : sendWrite(RadioAddr::TestDataBlock, EncodeTestDataBlock(doc_.TestData));
    reading ? requestNextBlock() : writeNextBlock();
}

void CloneEngine::passwordBlockReceived(const QByteArray& reply) {
    // The password's offset within its block plus the 4-byte header gives its position in the
    // reply.
    const int passwordOffset = FrameHeaderSize + (RadioAddr::Password - RadioAddr::PasswordBlock);
    radioPassword_ = RadioPassword(QByteArrayView(reply).sliced(passwordOffset, PasswordSize));
    if (passwordAccepted()) return advance();
    stopTimers();
    // Nothing the line brings while the dialog is open belongs to this run.
    s_.ExpectReply = false;
    awaitingAnswer_ = true;
    // With no receiver the current entry is checked at once, so a wrong or empty one fails with
    // the PasswordFailure message.
    if (isSignalConnected(QMetaMethod::fromSignal(&CloneEngine::passwordNeeded)))
        emit passwordNeeded();
    else
        passwordAnswered(); // nobody to ask: the entry stays as it is
}

bool CloneEngine::passwordAccepted() const {
    // A radio without a password accepts any entry.
    return radioPassword_.isEmpty() || radioPassword_ == enteredPassword_;
}

// ---- timers ----

bool CloneEngine::handshakeTick() {
    // Post-increment: tries 0 to 28 resend PROGRAM, the 30th expiry returns false.
    if (s_.HandshakeTries++ >= HandshakeResends) return false;
    sendProgram();
    return true;
}

void CloneEngine::askRetry(const QString& reason) {
    s_.ExpectReply = false;
    stopTimers();
    const Failure why = reason.isEmpty() ? Failure::NoAnswer : Failure::LineFailed;
    if (!reason.isEmpty()) failureDetail_ = reason;
    askThen(Caption(Msg::NoAnswer) + (reason.isEmpty() ? QString() : LineBreak + reason),
            Icon::Question, Buttons::RetryCancel, [this, why](Answer answer) {
                // The Retry button answers Answer::Ok here; retrying reopens the port and starts
                // the handshake again.
                if (answer == Answer::Ok) return reopenAndRestart();
                fail(why);
            });
}

// Like askRetry but offers no retry; used for info reads.
void CloneEngine::connectionFailed(const QString& reason) {
    s_.ExpectReply = false;
    stopTimers();
    const Failure why = reason.isEmpty() ? Failure::NoAnswer : Failure::LineFailed;
    if (!reason.isEmpty()) failureDetail_ = reason;
    askThen(Caption(Msg::NoAnswer) + (reason.isEmpty() ? QString() : LineBreak + reason),
            Icon::None, Buttons::Ok, [this, why](Answer) { fail(why); });
}

void CloneEngine::lineFailed(const QString& reason) {
    // Line errors are ignored when idle or while a question is open, as the question decides.
    if (!busy() || awaitingAnswer_) return;
    s_.LinkOp == Operation::ReadInfo ? connectionFailed(reason) : askRetry(reason);
}

void CloneEngine::timerExpired(LinkTimerId timer) {
    io_.stopTimer(timer);
    if (awaitingAnswer_) return; // the open question decides
    const int16_t st = step();
    if (st == LinkStep::End) // a missing final acknowledgement still counts as success
        return finish(true);
    if (st == LinkStep::Program) {
        // A read whose handshake runs out on the WaitTimer does nothing here.
        if (handshakeTick()) return;
        if (s_.LinkOp == Operation::ReadInfo) return connectionFailed();
        // A read leaves the limit to its LinkTimer.
        if (timer == LinkTimerId::LinkTimer || s_.LinkOp == Operation::WriteImage)
            return askRetry();
        return;
    }
    // Every other step of a running operation waits for a reply under WaitTimer.
    if (timer == LinkTimerId::WaitTimer && st != LinkStep::Idle)
        s_.LinkOp == Operation::ReadInfo ? connectionFailed() : askRetry();
}

} // namespace zrp
