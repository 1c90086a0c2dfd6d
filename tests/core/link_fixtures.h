#pragma once

#include "core/image/document.h"
#include "core/link/clone_engine.h"
#include "core/link/clone_io.h"

#include <QList>
#include <QSet>
#include <functional>
#include <optional>

// Channels and documents for the image, memory map and clone engine tests, and
// the line the clone engine tests and fuzz target run it on.
namespace zrp::test {

// One frame as the engine put it on the line, with what it set up for the reply.
struct Sent {
    QByteArray bytes;
    int threshold;
    std::optional<LinkTimerId> timer; // started for this frame
};

// The line without a port: records frames and timers; the test plays the radio
// and the clock. A frame sent on a closed port is dropped and reported.
struct FakeLine : CloneIo {
    bool openSucceeds = true;
    bool opened = false;
    int opens = 0;
    int threshold = 1;
    QList<Sent> sent;
    QSet<LinkTimerId> running;
    std::optional<LinkTimerId> lastStarted;
    std::function<void()> sentWhileClosed = [] {};

    bool open() override {
        ++opens;
        opened = openSucceeds;
        threshold = 1;
        return opened;
    }
    void close() override { opened = false; }
    bool isOpen() const override { return opened; }
    void setThreshold(int bytes) override { threshold = bytes; }
    void clearBuffers() override {}
    void send(const QByteArray& bytes) override {
        if (!opened) return sentWhileClosed();
        sent.append({bytes, threshold, std::exchange(lastStarted, std::nullopt)});
    }
    void startTimer(LinkTimerId timer, int) override {
        running.insert(timer);
        lastStarted = timer;
    }
    void stopTimer(LinkTimerId timer) override { running.remove(timer); }

    QByteArray lastFrame() const { return sent.isEmpty() ? QByteArray() : sent.last().bytes; }
    QList<QByteArray> frames(qsizetype from = 0) const {
        QList<QByteArray> out;
        for (qsizetype i = from; i < sent.size(); ++i)
            out.append(sent[i].bytes);
        return out;
    }
};

// A channel whose every radio field is in range, so it survives the trip
// through the radio unchanged.
inline ChannelRecord radioChannel(int no, const char* rx = "43812500") {
    ChannelRecord r;
    r.ChannelNo = int16_t(no);
    r.InUse = 1;
    r.RxFreq.setPadded(QByteArrayView(rx));
    r.TxFreq.setPadded(QByteArrayView(rx));
    r.RxTone.setPadded(QByteArrayView("FFFF"));
    r.TxTone.setPadded(QByteArrayView("FFFF"));
    r.TxPower = 1;
    r.Spacing = 1;
    r.ScanAdd = 1;
    r.CustomCtcss = 885;
    return r;
}

inline void appendChannel(RadioImage& image, const ChannelRecord& r) {
    image.channel(++image.ChannelCount) = r;
}

// All 128 channels in ascending order with distinct values in every radio
// field, radio-wide settings away from their replacement values, both message
// lines, and values in the fields the radio does not hold.
inline void fillFullDocument(Document& doc) {
    RadioImage& image = doc.Image;
    image.ChannelCount = 0;
    for (int n = 1; n <= MaxChannels; ++n) {
        ChannelRecord r = radioChannel(n, QByteArray::number(40000000 + 12500 * n).constData());
        if (n % 7 == 0) r.TxFreq.setPadded(QByteArrayView("FFFFFFFF"));
        r.RxTone.setPadded(
            QStringLiteral("%1").arg(0x100 + n % 50, 4, 16, QLatin1Char('0')).toUpper());
        r.TxTone.setPadded(
            QStringLiteral("%1").arg(0x200 + n % 100, 4, 16, QLatin1Char('0')).toUpper());
        r.Spacing = int16_t(n % 2);
        r.TalkAround = int16_t(n / 2 % 2);
        r.Reverse = int16_t(n / 4 % 2);
        r.TxPower = int16_t(n / 8 % 2);
        r.BusyLockout = int16_t(n % 3);
        r.ScanAdd = int16_t(n % 5 == 0 ? 0 : 1);
        r.CustomCtcss = int16_t(670 + 13 * n);
        r.OptSignal = 2;      // not in the radio
        r.AutodialMemory = 5; // not in the radio
        appendChannel(image, r);
    }
    auto& o = image.OptFeatures;
    o.TotTime = 39, o.TotWarning = 9, o.VoicePrompt = 2, o.CallResponse = 5, o.SquelchLevel = 8;
    o.BatterySave = 1, o.Beep = 0, o.CancelOperation = 1, o.FrequencyShow = 1, o.VoxFunction = 1;
    o.VoxLevel = 7, o.VoxDelay = 27, o.VoxProceedTone = 1, o.Compander = 1, o.CloneMode = 1;
    o.SquelchTailElim = 1;
    o.MicSensitivity = 3; // not in the radio
    o.BotId.setTerminated(QByteArrayView("777"));
    image.KeyAssign = {16, 0, 12, 255};
    auto& s = image.ScanInfo;
    s.PriorityMode = 2, s.LookBackA = 1, s.LookBackB = 50, s.RevertChannel = 3;
    s.DropoutDelay = 50, s.TxDwell = 0;
    s.PriorityChannel = {1, 16, 3, 255, 5, 6, 0, 8};
    doc.LockFlags = {1, 0, 1, 0};
    image.EmbMessage.EmbMsgLine1.setTerminated(QByteArrayView("WELCOME"));
    image.EmbMessage.EmbMsgLine2.setPadded(QByteArrayView("0123456789ABCDEF0123456789ABCDEF"));
    image.DtmfSetup.AutoResetTimer = 42;
    image.FleetSetup.OwnId = 123456;
    image.SpareCount = 1;
    image.SpareList[0].Key = 9;
    setModelRecord(image, doc.ModelTagText, doc.BandText);
}

// Starts `op` the way its command does.
inline bool startOperation(CloneEngine& engine, CloneEngine::Operation op) {
    switch (op) {
    case CloneEngine::Operation::ReadImage:
        return engine.ReadFromRadio();
    case CloneEngine::Operation::WriteImage:
        return engine.WriteToRadio();
    default:
        return engine.ReadRMGDataFromRadio();
    }
}

} // namespace zrp::test
