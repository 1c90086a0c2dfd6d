#pragma once

#include "core/app/setting_flags.h"
#include "core/image/radio_image.h"
#include "core/link/clone_io.h"
#include "core/link/memory_map.h"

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
// messages go through the document's Prompter; what belongs to windows is
// left to the signals below, all emitted synchronously.
class CloneEngine : public QObject, public CloneEvents {
    Q_OBJECT
public:
    enum class Operation { Idle = 0, ReadImage = 1, WriteImage = 2, ReadInfo = 3 };
    Q_ENUM(Operation)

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

signals:
    // A transfer is running (after the first "PROGRAM"). For reads and writes
    // the desktop shows its progress window here; it may do so modally.
    void transferStarted(zrp::CloneEngine::Operation op);
    // Percent shown in the progress window; 0 at the start and at every restart.
    void progressChanged(int percent);
    // The transfer is over (first step of finishing): the progress window closes.
    void transferEnded(zrp::CloneEngine::Operation op);
    // Before a read replaces the image: the desktop closes its editor windows.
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
    // password dialog modally and sets the entered password before returning.
    void passwordNeeded();
    // The operation has ended; emitted last, when the engine is idle again.
    void finished(zrp::CloneEngine::Operation op, bool success);

private:
    int16_t& step();
    bool openForOperation(Operation op);
    bool startTransfer();
    void startHandshake();
    void restart();
    void finish(bool success);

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
    bool modelCheckPasses();
    void passwordBlockReceived(const QByteArray& reply);
    bool passwordAccepted() const;
    bool handshakeTick(); // false once the tries are used up
    void askRetry();
    void connectionFailed();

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
};

} // namespace zrp
