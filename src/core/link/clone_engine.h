#pragma once

#include "core/app/prompter.h"
#include "core/app/setting_flags.h"
#include "core/image/radio_image.h"
#include "core/link/clone_io.h"
#include "core/link/memory_map.h"

#include <QList>
#include <QObject>
#include <QString>
#include <optional>

namespace zrp {

class Document;

// Steps of a link operation (LinkState for reads, WriteState for writes).
namespace LinkStep {
constexpr int16_t Idle = 0;
constexpr int16_t Program = 1;   // waiting for the answer to "PROGRAM"
constexpr int16_t Identify = 2;  // waiting for the identification
constexpr int16_t IdAck = 31;    // waiting for the acknowledgement after the identification
constexpr int16_t Password = 32; // waiting for the password block
constexpr int16_t StartAck = 3;  // waiting for the acknowledgement before the transfer
constexpr int16_t Transfer = 4; // waiting for a data block, or the acknowledgement of a written one
constexpr int16_t BlockAck = 5; // waiting for the acknowledgement of the PC's acknowledgement
constexpr int16_t End = 69;     // "E" sent, waiting for the final acknowledgement
} // namespace LinkStep

// The clone protocol with the radio as a state machine without I/O of its own:
// a CloneIo carries its frames and timers, and delivers replies and expiries
// back through CloneEvents. One operation runs at a time. Questions and
// messages go through the document's Prompter without waiting inside them
// (Prompter::askThen): the engine never runs an event loop of its own, and
// what belongs to windows is left to the signals below.
class CloneEngine : public QObject, public CloneEvents {
    Q_OBJECT
public:
    enum class Operation { Idle = 0, ReadImage = 1, WriteImage = 2, ReadInfo = 3 };
    Q_ENUM(Operation)
    // Why the last operation ended without success.
    enum class Failure {
        None,
        PortNotOpen,
        WrongModel,
        BandDeclined,
        PasswordFailed,
        NoAnswer,
        LineFailed,
        Cancelled,
    };
    Q_ENUM(Failure)

    struct Status {
        Operation LinkOp = Operation::Idle;
        int16_t LinkState = LinkStep::Idle;
        int16_t WriteState = LinkStep::Idle;
        int16_t BlockAddr = 0;
        int16_t BlockSize = 0;
        int16_t EndAddr = 0;
        int16_t HandshakeTries = 0;
        bool ExpectReply = false;
        int16_t LastPercent = 0;
        QString RadioModelTag;
        uint8_t RadioBand = 0;
    };

    // `settingFlags` is the program-wide copy that Setting.ini persists.
    CloneEngine(Document& doc, CloneIo& io, SettingFlags& settingFlags, QObject* parent = nullptr);

    // The commands. Each returns whether the transfer started; its outcome
    // comes with finished(). None starts while another operation runs.
    //
    // Read: closes the editors, checks the port, asks "Read data from radio.",
    // then reads the image. Success replaces Image and makes the document an
    // untitled new one; anything else leaves the document as it was.
    bool ReadFromRadio();
    // Write: asks the editors to commit, refuses an image without channels,
    // opens the port, asks "Write data to radio.", encodes Image and writes it.
    bool WriteToRadio();
    // Radio information: reads A80..B7F without a question and decodes it into
    // the document's radioInfo (and the SettingFlags bits).
    bool ReadRMGDataFromRadio();

    // The first steps of ReadFromRadio and WriteToRadio, up to and including
    // their question, for a job that goes on in sessions (the port is left
    // closed after a read's question, open after a write's). True on OK.
    bool confirmRead();
    bool confirmWrite();

    // Sessions for the safety steps (backup, read twice, verify, restore): the
    // frames of a normal read or write, but no question before them, no
    // completion message and no change to the document; the memory is left in
    // radioBuf(). readBlocks takes the addresses of 64-byte read blocks, in
    // the order to read them. writeMemory sends 000..A5F of `memory` (the
    // radio's own identity bytes replacing A50..A5D but A56, as in any write).
    bool readBlocks(const QList<int>& addresses);
    bool writeMemory(const RadioBuf& memory);
    // A quick look at the radio on the line, for a production run that waits
    // for the next radio: the radio-information read of the one block that
    // holds the serial number (A90..A9F), quiet like the sessions above (the
    // document's radio information stays as it is). radioBuf() then holds the
    // identification at A50..A5D and that block.
    bool probeRadio();
    // The blocks of a whole read, 000 to FC0.
    static QList<int> allReadBlocks();
    // Makes `memory`, read in safety sessions, the document's image exactly as
    // a successful ReadFromRadio does (imageRead() included, no message).
    void adoptRead(const RadioBuf& memory);

    // Ends the running operation as Cancel in the retry question does.
    void cancel();
    // The password dialog has closed (OK set the entered password first): the
    // engine compares again. Every receiver of passwordNeeded() calls it once.
    void passwordAnswered();
    // While kept, an OK to "Frequency band is different,Overwrite?" holds for
    // the following sessions too, so a job of several sessions asks it once.
    void keepBandAnswer(bool keep);

    // A restore's model check: the radio must be of this model and band (no
    // band question); unset, sessions check against the document as usual.
    struct ExpectedRadio {
        QString modelTag;
        uint8_t band = 0;
    };
    void expectRadio(std::optional<ExpectedRadio> radio) { expected_ = std::move(radio); }

    Failure failure() const { return failure_; }
    // The operating system's reason of the last LineFailed or PortNotOpen.
    QString failureDetail() const { return failureDetail_; }
    // In the running or last write: whether any block (test data or image)
    // was sent, so the radio may no longer hold what it held before.
    bool blocksWritten() const { return blocksWritten_; }
    // In the running or last operation: whether the radio answered "PROGRAM",
    // and how many times "PROGRAM" was sent again before it did.
    bool radioAnswered() const { return radioAnswered_; }
    int programResends() const { return programResends_; }

    // The programming password typed in this run; never stored. Cut at its
    // first NUL and right-trimmed, as the password dialog takes it.
    QString enteredPassword() const { return enteredPassword_; }
    void setEnteredPassword(const QString& text);

    const Status& status() const { return s_; }
    bool busy() const { return s_.LinkOp != Operation::Idle; }
    const RadioBuf& radioBuf() const { return radioBuf_; }

    // CloneEvents: what the line delivers.
    void received(const QByteArray& bytes) override;
    void timerExpired(LinkTimerId timer) override;
    void lineFailed(const QString& reason) override;

signals:
    // A transfer is running (after the first "PROGRAM"). For reads and writes
    // the desktop shows its progress window here; it may do so modally.
    void transferStarted(zrp::CloneEngine::Operation op);
    // Percent shown in the progress window; 0 at the start and at every restart.
    void progressChanged(int percent);
    // The transfer is over (first step of finishing): the progress window closes.
    void transferEnded(zrp::CloneEngine::Operation op);
    // A read of the image is about to start (before its question): the desktop
    // closes its editor windows, and opens them again if the read fails.
    void closeEditorsRequested();
    // Before a write encodes the image: open editors store any entry still being
    // typed. Handlers must commit before they return.
    void commitEditorsRequested();
    // A read has replaced the image (CurFilePath "new.dat", Untitled set): the
    // desktop rebuilds its caption and opens the channel table.
    void imageRead();
    // The radio information was read into the document's radioInfo: the desktop
    // shows it (modally, before the completion).
    void radioInfoRead();
    // The radio's password differs from the entered one: the desktop shows the
    // password dialog; when it has closed, passwordAnswered() continues.
    void passwordNeeded();
    // The operation has ended; emitted last, when the engine is idle again.
    void finished(zrp::CloneEngine::Operation op, bool success);

private:
    int16_t& step();
    bool openForOperation(Operation op);
    bool startTransfer();
    void startHandshake();
    void restart();
    void reopenAndRestart();
    void applyRead(const RadioBuf& memory, const std::optional<TestDataValues>& testData);
    void finish(bool success);
    void fail(Failure why);
    // Asks through the prompter; an answer that comes after the operation
    // ended or was cancelled is dropped.
    void askThen(const QString& text, Icon icon, Buttons buttons, std::function<void(Answer)> then);
    void stopTimers();

    void sendFrame(const QByteArray& frame, int replyLength, LinkTimerId timer);
    void sendProgram();
    void sendEnd();
    void sendAck();
    void sendRead(int address);
    void sendWrite(int address, const QByteArray& data);
    void requestNextBlock();
    void writeNextBlock();
    void updateProgress();

    void advance();
    void checkModelThen(std::function<void()> passed);
    void startImageTransfer();
    void passwordBlockReceived(const QByteArray& reply);
    bool passwordAccepted() const;
    bool handshakeTick(); // false once the tries are used up
    void askRetry(const QString& reason = {});
    void connectionFailed(const QString& reason = {});

    bool isBlockAt(const QByteArray& reply, int address) const;
    void storeIdentification(const QByteArray& reply);

    Document& doc_;
    CloneIo& io_;
    SettingFlags& settingFlags_;
    Status s_;
    RadioBuf radioBuf_;
    int threshold_ = 1;
    QString enteredPassword_;
    QString radioPassword_;
    // Read before the image blocks, handed to the document only when the read succeeds.
    std::optional<TestDataValues> readTestData_;
    // A safety session: see readBlocks() and writeMemory().
    bool quiet_ = false;
    QList<int> blocks_; // the blocks of readBlocks(), else empty
    int blockIndex_ = -1;
    bool keepBandAnswer_ = false;
    std::optional<ExpectedRadio> expected_;
    bool bandAccepted_ = false;
    bool awaitingAnswer_ = false; // a question or the password dialog is open
    quint64 run_ = 0;             // counts operations, so late answers find theirs ended
    Failure failure_ = Failure::None;
    QString failureDetail_;
    bool blocksWritten_ = false;
    bool radioAnswered_ = false;
    int programResends_ = 0;
};

} // namespace zrp
