#include "core/link/clone_engine.h"

#include "core/app/prompter.h"
#include "core/image/bands.h"
#include "core/image/document.h"
#include "core/lang/messages.h"

#include <cmath>

namespace zrp {

namespace {

constexpr int LinkTimerMs = 100;
constexpr int WaitTimerMs = 300;
// "PROGRAM" is sent again on the first 29 expiries; the 30th, about 3 s after
// the first "PROGRAM", gives up.
constexpr int HandshakeResends = 29;
constexpr char Ack = 0x06;
constexpr char Identify = 0x02;
constexpr int IdentificationSize = 14;
constexpr int FrameHeaderSize = 4; // command, address high, address low, length
const QByteArray ProgramFrame = QByteArrayLiteral("PROGRAM");
const QString LineBreak = QStringLiteral("\r\n");

QByteArray blockHeader(char command, int address, int length) {
    QByteArray frame;
    frame.append(command).append(char(address >> 8)).append(char(address & 0xFF));
    return frame.append(char(length));
}

} // namespace

CloneEngine::CloneEngine(Document& doc, CloneIo& io, SettingFlags& settingFlags, QObject* parent)
    : QObject(parent), doc_(doc), io_(io), settingFlags_(settingFlags) {}

void CloneEngine::setEnteredPassword(const QString& text) {
    enteredPassword_ = ShownText(text);
}

int16_t& CloneEngine::step() {
    return s_.LinkOp == Operation::WriteImage ? s_.WriteState : s_.LinkState;
}

// ---- commands ----

bool CloneEngine::ReadFromRadio() {
    if (busy()) return false;
    emit closeEditorsRequested();
    if (!openForOperation(Operation::ReadImage)) return false;
    // The port stays closed while the user decides.
    io_.close();
    if (doc_.prompter().ask(Caption(Msg::ConfirmRead), Icon::Question, Buttons::OkCancel) !=
        Answer::Ok) {
        s_.LinkOp = Operation::Idle;
        return false;
    }
    radioBuf_.fill(0xFF);
    return startTransfer();
}

bool CloneEngine::WriteToRadio() {
    if (busy()) return false;
    emit commitEditorsRequested();
    if (doc_.Image.channelCount() == 0) {
        doc_.prompter().message(Caption(Msg::NoChannelToWrite), Icon::None);
        return false;
    }
    if (!openForOperation(Operation::WriteImage)) return false;
    if (doc_.prompter().ask(Caption(Msg::ConfirmWrite), Icon::Question, Buttons::OkCancel) !=
        Answer::Ok) {
        io_.close();
        s_.LinkOp = Operation::Idle;
        return false;
    }
    radioBuf_.fill(0xFF);
    EncodeImage(doc_, radioBuf_);
    return startTransfer();
}

bool CloneEngine::ReadRMGDataFromRadio() {
    if (busy() || !openForOperation(Operation::ReadInfo)) return false;
    radioBuf_.fill(0xFF);
    return startTransfer();
}

// ---- operation lifecycle ----

bool CloneEngine::openForOperation(Operation op) {
    struct Range {
        int16_t blockSize, first, end;
    };
    const Range range = op == Operation::ReadImage    ? Range{0x40, 0x000, 0x1000}
                        : op == Operation::WriteImage ? Range{0x10, 0x000, 0xA60}
                                                      : Range{0x10, 0xA80, 0xB80};
    s_.LinkOp = op;
    step() = LinkStep::Idle;
    s_.BlockSize = range.blockSize;
    s_.EndAddr = range.end;
    s_.BlockAddr = int16_t(range.first - range.blockSize); // each request first adds BlockSize
    s_.LastPercent = 0;
    s_.ExpectReply = false;
    if (io_.open()) return true;
    doc_.prompter().message(Caption(Msg::PortError), Icon::Critical);
    s_.LinkOp = Operation::Idle;
    return false;
}

bool CloneEngine::startTransfer() {
    const Operation op = s_.LinkOp;
    if (op != Operation::ReadInfo) emit progressChanged(0);
    if (!io_.isOpen() && !io_.open()) {
        doc_.prompter().message(Caption(Msg::PortError), Icon::Critical);
        finish(false);
        return false;
    }
    startHandshake();
    emit transferStarted(op);
    return true;
}

void CloneEngine::startHandshake() {
    s_.HandshakeTries = 0;
    s_.LinkState = s_.WriteState = LinkStep::Idle;
    step() = LinkStep::Program;
    readTestData_.reset();
    sendProgram();
}

void CloneEngine::restart() {
    s_.BlockAddr = int16_t(-s_.BlockSize);
    s_.LastPercent = 0;
    emit progressChanged(0);
    startHandshake();
}

void CloneEngine::finish(bool success) {
    const Operation op = s_.LinkOp;
    if (io_.isOpen()) io_.close();
    s_.HandshakeTries = 0;
    // Bytes and expiries that arrive after the end belong to no operation.
    s_.ExpectReply = false;
    io_.stopTimer(LinkTimerId::LinkTimer);
    emit transferEnded(op);

    if (success && op == Operation::ReadImage) {
        emit closeEditorsRequested();
        DecodeImage(doc_, radioBuf_, settingFlags_);
        if (readTestData_) doc_.TestData = *readTestData_;
        doc_.CurFilePath = QStringLiteral("new.dat");
        doc_.Untitled = true;
        doc_.notifyChannelsChanged();
        emit imageRead();
    }
    if (success && op == Operation::ReadInfo) {
        DecodeRadioInfo(radioBuf_, doc_.radioInfo, settingFlags_);
        doc_.radioInfoRead = true;
        emit radioInfoRead();
    }
    if (success && op != Operation::ReadInfo)
        doc_.prompter().message(
            Caption(op == Operation::ReadImage ? Msg::ReadDone : Msg::WriteDone), Icon::None);

    io_.stopTimer(LinkTimerId::WaitTimer);
    s_.LinkOp = Operation::Idle;
    s_.LinkState = s_.WriteState = LinkStep::Idle;
    readTestData_.reset();
    emit finished(op, success);
}

// ---- frames ----

void CloneEngine::sendFrame(const QByteArray& frame, int replyLength, LinkTimerId timer) {
    threshold_ = replyLength;
    io_.setThreshold(replyLength);
    io_.clearBuffers();
    io_.startTimer(timer, timer == LinkTimerId::LinkTimer ? LinkTimerMs : WaitTimerMs);
    io_.send(frame);
}

void CloneEngine::sendProgram() {
    s_.ExpectReply = true;
    sendFrame(ProgramFrame, 1, LinkTimerId::LinkTimer);
}

void CloneEngine::sendEnd() {
    step() = LinkStep::End;
    sendFrame(QByteArrayLiteral("E"), 1, LinkTimerId::WaitTimer);
}

void CloneEngine::sendAck() {
    sendFrame(QByteArray(1, Ack), 1, LinkTimerId::WaitTimer);
}

void CloneEngine::sendRead(int address) {
    sendFrame(blockHeader('R', address, s_.BlockSize), s_.BlockSize + FrameHeaderSize,
              LinkTimerId::WaitTimer);
}

void CloneEngine::sendWrite(int address, const QByteArray& data) {
    sendFrame(blockHeader('W', address, int(data.size())) + data, 1, LinkTimerId::WaitTimer);
}

void CloneEngine::requestNextBlock() {
    s_.BlockAddr = int16_t(s_.BlockAddr + s_.BlockSize);
    if (s_.BlockAddr >= s_.EndAddr) return sendEnd();
    sendRead(s_.BlockAddr);
}

void CloneEngine::writeNextBlock() {
    s_.BlockAddr = int16_t(s_.BlockAddr + s_.BlockSize);
    if (s_.BlockAddr >= s_.EndAddr) return sendEnd();
    updateProgress();
    sendWrite(s_.BlockAddr, radioBuf_.read(s_.BlockAddr, s_.BlockSize));
}

void CloneEngine::updateProgress() {
    // Rounded to nearest, halves to even (the default rounding mode).
    const int percent = int(std::nearbyint(s_.BlockAddr * 100.0 / s_.EndAddr));
    if (percent - s_.LastPercent >= 1) {
        s_.LastPercent = int16_t(percent);
        emit progressChanged(percent);
    }
}

// ---- replies ----

bool CloneEngine::isBlockAt(const QByteArray& reply, int address) const {
    return reply.size() == s_.BlockSize + FrameHeaderSize && reply[0] == 'W' &&
           (uint8_t(reply[1]) << 8 | uint8_t(reply[2])) == address &&
           uint8_t(reply[3]) == s_.BlockSize;
}

void CloneEngine::storeIdentification(const QByteArray& reply) {
    s_.RadioModelTag = QString::fromLatin1(reply.mid(1, 5));
    s_.RadioBand = uint8_t(reply[6]);
    // The radio's own identity goes back to it in a write; A56 is the image's band.
    for (int i = 0; i < IdentificationSize; ++i)
        if (RadioAddr::Identification + i != RadioAddr::BandIndex)
            radioBuf_[RadioAddr::Identification + i] = uint8_t(reply[i]);
}

void CloneEngine::received(const QByteArray& bytes) {
    if (!s_.ExpectReply) return;
    const QByteArray reply = bytes.left(threshold_);
    const bool imageOp = s_.LinkOp == Operation::ReadImage || s_.LinkOp == Operation::WriteImage;

    if (reply.size() == 1 && reply[0] == Ack) return advance();
    if (reply.size() == IdentificationSize && reply[0] == 'P') {
        if (imageOp) storeIdentification(reply);
        return advance();
    }
    // Only the request sent before the first image block is the test-data
    // block; the image block at the same address later is image data.
    if (imageOp && step() == LinkStep::Transfer && s_.BlockAddr < 0 &&
        isBlockAt(reply, RadioAddr::TestDataBlock)) {
        readTestData_ = DecodeTestDataBlock(QByteArrayView(reply).sliced(FrameHeaderSize));
        return advance();
    }
    if (imageOp && step() == LinkStep::Password && isBlockAt(reply, RadioAddr::PasswordBlock))
        return passwordBlockReceived(reply);
    if (isBlockAt(reply, s_.BlockAddr)) {
        radioBuf_.write(s_.BlockAddr, QByteArrayView(reply).sliced(FrameHeaderSize));
        if (imageOp) updateProgress();
        return advance();
    }
    // Anything else is ignored: the supervising timer decides.
}

void CloneEngine::advance() {
    io_.stopTimer(LinkTimerId::LinkTimer);
    io_.stopTimer(LinkTimerId::WaitTimer);
    int16_t& st = step();
    const bool reading = s_.LinkOp == Operation::ReadImage;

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
            if (!modelCheckPasses()) return finish(false);
            s_.ExpectReply = true;
            st = LinkStep::Transfer;
            if (doc_.TestDataEnabled)
                return reading ? sendRead(RadioAddr::TestDataBlock)
                               : sendWrite(RadioAddr::TestDataBlock,
                                           EncodeTestDataBlock(doc_.TestData));
            return reading ? requestNextBlock() : writeNextBlock();
        case LinkStep::Transfer:
            if (!reading) return writeNextBlock();
            st = LinkStep::BlockAck;
            return sendAck();
        case LinkStep::BlockAck:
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
    finish(false);
}

bool CloneEngine::modelCheckPasses() {
    Prompter& prompter = doc_.prompter();
    const QString pcTag = ShownText(doc_.ModelTagText);
    const QString radioTag = ShownText(s_.RadioModelTag);
    if (radioTag != pcTag) {
        prompter.message(Caption(Msg::WrongModel) + LineBreak + QStringLiteral("PC is ") + pcTag +
                             LineBreak + QStringLiteral("Radio is ") + radioTag,
                         Icon::None);
        return false;
    }
    if (s_.RadioBand != BandCode(doc_.BandText))
        return prompter.ask(Caption(Msg::BandDiffers), Icon::Exclamation, Buttons::OkCancel) ==
               Answer::Ok;
    return true;
}

void CloneEngine::passwordBlockReceived(const QByteArray& reply) {
    const int passwordOffset = FrameHeaderSize + (RadioAddr::Password - RadioAddr::PasswordBlock);
    radioPassword_ = RadioPassword(QByteArrayView(reply).sliced(passwordOffset, PasswordSize));
    if (passwordAccepted()) return advance();
    io_.stopTimer(LinkTimerId::WaitTimer);
    // Nothing the line brings while the dialog is open belongs to this run.
    s_.ExpectReply = false;
    emit passwordNeeded();
    if (passwordAccepted()) return restart();
    doc_.prompter().message(Caption(Msg::PasswordFailure), Icon::None);
    finish(false);
}

bool CloneEngine::passwordAccepted() const {
    return radioPassword_.isEmpty() || radioPassword_ == enteredPassword_;
}

// ---- timers ----

bool CloneEngine::handshakeTick() {
    if (s_.HandshakeTries++ >= HandshakeResends) return false;
    sendProgram();
    return true;
}

void CloneEngine::askRetry() {
    s_.ExpectReply = false;
    if (doc_.prompter().ask(Caption(Msg::NoAnswer), Icon::Question, Buttons::RetryCancel) ==
        Answer::Ok)
        return restart();
    finish(false);
}

void CloneEngine::connectionFailed() {
    s_.ExpectReply = false;
    doc_.prompter().message(Caption(Msg::NoAnswer), Icon::None);
    finish(false);
}

void CloneEngine::timerExpired(LinkTimerId timer) {
    io_.stopTimer(timer);
    const int16_t st = step();
    if (st == LinkStep::End) // a missing final acknowledgement still counts as success
        return finish(true);
    if (st == LinkStep::Program) {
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
