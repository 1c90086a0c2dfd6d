/*
 * Converts between the document and RadioBuf, the PC's copy of the radio's 4096-byte memory.
 * EncodeImage writes the channel slots, their present and scan bits, the model record, both
 * message lines and the feature bytes into a buffer the caller has filled with FF beforehand.
 * DecodeImage reads the same places back, and also merges the byte at A80 into SettingFlags.
 * forEachFeatureByte is the single table that both directions walk, so an entry added there is
 * written and read alike. The radio-information area, the password and the 16-byte test-data block
 * have their own decoders and encoders.
 */
#include "core/link/memory_map.h"

#include "core/image/bands.h"
#include "core/image/codecs.h"
#include "core/image/document.h"
#include "core/image/radio_info.h"

#include <algorithm>
#include <optional>

namespace zrp {

// No bounds check here: address + length must stay within the 4096 bytes.
QByteArray RadioBuf::read(int address, int length) const {
    return QByteArray(reinterpret_cast<const char*>(bytes_.data()) + address, length);
}

void RadioBuf::write(int address, QByteArrayView data) {
    // Copies every byte of `data` starting at `address`, so address + data.size() must not pass
    // the end of the buffer.
    std::copy(data.begin(), data.end(), bytes_.begin() + address);
}

int ChannelSlotAddress(int channelNo) {
    // Channels fill slots 1..30 of each 32-slot page, so slots 0 and 31 stay empty. Channel 1
    // gives slot 1 at 010, channel 31 gives 32+0+1 = 33 at 210, and channel 128 gives 32*4+7+1 =
    // 136 at 880.
    const int slot = 32 * ((channelNo - 1) / 30) + (channelNo - 1) % 30 + 1;
    return ChannelSlotSize * slot;
}

namespace {

constexpr uint8_t Blank = 0xFF;

// A decoded feature byte outside [low, high], or equal to `excluded`, is replaced.
struct ByteRule {
    int low;
    int high;
    int16_t replacement;
    int excluded = -1;
    int16_t apply(uint8_t value) const {
        // With the key rule {0, 16, 255, 11}, byte 5 decodes as 5, while 11 and 17 both decode as
        // 255.
        return value < low || value > high || value == excluded ? replacement : int16_t(value);
    }
};

// Every feature byte: address, the document field it carries and its decode rule.
// `Doc` is Document or const Document.
template <class Doc, class F> void forEachFeatureByte(Doc& doc, F&& f) {
    // The const-ness of Doc decides the direction: encode only reads each field, decode assigns
    // the ruled value. A byte whose address is not listed here is neither written nor decoded.
    auto& keys = doc.Image.KeyAssign;
    const ByteRule key{0, 16, 255, 11}; // 11 and 17..254 are not key functions
    f(0x8D0, keys.Pf1Short, key);
    f(0x8D1, keys.Pf2Short, key);
    f(0x8D2, keys.Pf1Long, key);
    f(0x8D3, keys.Pf2Long, key);

    auto& opt = doc.Image.OptFeatures;
    f(0x8B0, opt.TotTime, {0, 40, 4});
    f(0x8B1, opt.TotWarning, {0, 10, 0});
    f(0x8B2, opt.VoicePrompt, {0, 3, 0});
    f(0x8B3, opt.CallResponse, {0, 5, 0});
    f(0x8B4, opt.SquelchLevel, {0, 9, 4});
    f(0x8B5, opt.BatterySave, {0, 1, 0});
    f(0x8B6, opt.Beep, {0, 1, 1});
    f(0x8B7, opt.CancelOperation, {0, 1, 0});
    f(0x8B8, opt.FrequencyShow, {0, 1, 0});
    f(0x8B9, opt.VoxFunction, {0, 1, 0});
    f(0x8BA, opt.VoxLevel, {0, 9, 4});
    f(0x8BB, opt.VoxDelay, {0, 27, 1});
    f(0x8BC, opt.VoxProceedTone, {0, 1, 0});
    f(0x8BD, opt.Compander, {0, 1, 0});
    f(0x8BE, opt.CloneMode, {0, 1, 0});
    f(0x8BF, opt.SquelchTailElim, {0, 1, 0});
    // The lock flags belong to the document itself, not to its Image. 8CA, like 8C1 and 8C7, has
    // no entry.
    auto& locks = doc.LockFlags;
    f(0x8C8, locks.AlertUnlock, {0, 1, 0});
    f(0x8C9, locks.FunctionLock, {0, 1, 0});
    f(0x8CB, locks.ResetAllowed, {0, 1, 1});
    f(0x8CC, locks.BandExtension, {0, 1, 0});

    auto& scan = doc.Image.ScanInfo;
    f(0x8C0, scan.PriorityMode, {0, 2, 0});
    f(0x8C2, scan.LookBackA, {1, 50, 10});
    f(0x8C3, scan.LookBackB, {1, 50, 10});
    f(0x8C4, scan.RevertChannel, {0, 3, 1});
    f(0x8C5, scan.DropoutDelay, {0, 50, 30});
    f(0x8C6, scan.TxDwell, {0, 50, 30});
    for (int g = 0; g < GroupCount; ++g)
        f(0x8D8 + g, scan.PriorityChannel[std::size_t(g)], {0, 16, NoPriorityChannel});
}

// Texts in the radio end at the first FF or 00.
QByteArray upToEndMarker(QByteArray text) {
    // A text that holds neither FF nor 00 is returned whole.
    const auto end = std::find_if(text.begin(), text.end(),
                                  [](char c) { return uint8_t(c) == Blank || c == '\0'; });
    text.truncate(end - text.begin());
    return text;
}

// ---- channel slots ----

void putUint32(RadioBuf& buf, int address, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        buf[address + i] = uint8_t(value >> (8 * (3 - i)));
}

uint32_t getUint32(const RadioBuf& buf, int address) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | buf[address + i];
    return value;
}

// The radio holds a frequency in 1 Hz, the code in 10 Hz. Codes that are not
// plain digits ("FFFFFFFF", empty, anything foreign) go to the radio as none.
std::optional<uint32_t> freqHertz(const FixedText<8>& code) {
    const QString text = code.shown();
    if (text.isEmpty() ||
        !std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }))
        return std::nullopt;
    // The code is in 10 Hz, so "14652500" gives 146525000 Hz.
    return text.toUInt() * 10;
}

void putFreq(RadioBuf& buf, int address, const FixedText<8>& code) {
    // "None" goes out as FF FF FF FF. On decode, an RX of FF FF FF FF drops the slot, and a TX of
    // FF FF FF FF reads back as NoTxFreqCode.
    putUint32(buf, address, freqHertz(code).value_or(0xFFFFFFFF));
}

void putTone(RadioBuf& buf, int address, const FixedText<4>& code) {
    bool hex = false;
    // The code is parsed as hex: "0885" gives 08 85. A code that does not parse, an empty one
    // included, gives FF FF.
    const uint value = code.text().toUInt(&hex, 16);
    buf[address] = hex ? uint8_t(value >> 8) : Blank;
    buf[address + 1] = hex ? uint8_t(value) : Blank;
}

// Two bytes as the four hex digits of a tone code.
QString hexText(const RadioBuf& buf, int address) {
    // 08 85 gives "0885", and an unset tone FF FF gives "FFFF".
    return QString::fromLatin1(buf.read(address, 2).toHex().toUpper());
}

uint8_t bcd(int twoDigits) {
    // Packs two decimal digits into one byte, so 85 becomes 0x85. The input must be 0..99.
    return uint8_t((twoDigits / 10) << 4 | twoDigits % 10);
}

void setBit(RadioBuf& buf, int base, int channelNo) {
    // Channel 10 sets bit 1 of base+1.
    buf[base + (channelNo - 1) / 8] |= uint8_t(1 << ((channelNo - 1) % 8));
}

bool bitSet(const RadioBuf& buf, int base, int channelNo) {
    return buf[base + (channelNo - 1) / 8] & (1 << ((channelNo - 1) % 8));
}

void encodeChannels(const RadioImage& image, RadioBuf& buf) {
    // The scan bits follow the present bits directly, so with 128 channels these 32 bytes clear
    // both from 890. The slots of channels that are left out are not cleared.
    for (int i = 0; i < 2 * MaxChannels / 8; ++i)
        buf[RadioAddr::PresentBits + i] = 0;
    for (int p = 1; p <= image.channelCount(); ++p) {
        const ChannelRecord& ch = image.channel(p);
        if (ch.ChannelNo < 1 || ch.ChannelNo > MaxChannels)
            continue; // a foreign file's record without a place in the radio
        const int slot = ChannelSlotAddress(ch.ChannelNo);
        putFreq(buf, slot, ch.RxFreq);
        putFreq(buf, slot + 4, ch.TxFreq);
        putTone(buf, slot + 8, ch.RxTone);
        putTone(buf, slot + 10, ch.TxTone);
        // Each field is masked to its own bits. Bit 3 stays 0, as do bits 7 and 1-0 beyond
        // BusyLockout's two bits.
        buf[slot + 12] =
            uint8_t((ch.Spacing & 1) << 6 | (ch.TalkAround & 1) << 5 | (ch.Reverse & 1) << 4 |
                    (ch.TxPower & 1) << 2 | (ch.BusyLockout & 3));
        // Digits beyond four are cut by the clamp. 885 stores 0x85 at slot+13 and 0x08 at slot+14,
        // the last two digits first.
        const int ctcss = std::clamp<int>(ch.CustomCtcss, 0, 9999);
        buf[slot + 13] = bcd(ctcss % 100);
        buf[slot + 14] = bcd(ctcss / 100);
        setBit(buf, RadioAddr::PresentBits, ch.ChannelNo);
        // Only ScanAdd exactly 1 sets the scan bit.
        if (ch.ScanAdd == 1) setBit(buf, RadioAddr::ScanBits, ch.ChannelNo);
    }
}

void decodeChannels(RadioImage& image, const RadioBuf& buf) {
    // Rebuilds the list in channel-number order from record 1 on. Records past the new count are
    // not touched here.
    image.ChannelCount = 0;
    for (int n = 1; n <= MaxChannels; ++n) {
        if (!bitSet(buf, RadioAddr::PresentBits, n)) continue;
        const int slot = ChannelSlotAddress(n);
        const uint32_t rx = getUint32(buf, slot);
        // A slot counts only if its present bit is set and its RX frequency is not FF FF FF FF.
        if (rx == 0xFFFFFFFF) continue;
        ChannelRecord& ch = image.channel(++image.ChannelCount);
        ch.InUse = 1;
        ch.ChannelNo = int16_t(n);
        ch.ScanAdd = bitSet(buf, RadioAddr::ScanBits, n) ? 1 : 0;
        // Back from 1 Hz to the 10 Hz code: 146525000 gives "14652500".
        ch.RxFreq.setPadded(QString::number(rx / 10));
        const uint32_t tx = getUint32(buf, slot + 4);
        ch.TxFreq.setPadded(tx == 0xFFFFFFFF ? NoTxFreqCode : QString::number(tx / 10));
        ch.RxTone.setPadded(hexText(buf, slot + 8));
        ch.TxTone.setPadded(hexText(buf, slot + 10));
        const uint8_t flags = buf[slot + 12];
        ch.Spacing = (flags >> 6) & 1;
        ch.TalkAround = (flags >> 5) & 1;
        ch.Reverse = (flags >> 4) & 1;
        ch.TxPower = (flags >> 2) & 1;
        // The two bits can hold 3, which is read as 2.
        ch.BusyLockout = int16_t(std::min(flags & 3, 2));
        ch.CustomCtcss =
            int16_t(CtcssFromRadio(buf[slot + 14], buf[slot + 13], CustomCtcssDefault));
    }
}

// ---- model record and embedded message ----

void encodeModelRecord(const Document& doc, RadioBuf& buf) {
    // The tag comes from ModelTagText, cut to five Latin-1 characters and padded with 00. The band
    // byte comes from BandText, not from the image.
    const QByteArray tag = doc.ModelTagText.toLatin1().left(5);
    for (int i = 0; i < 5; ++i)
        buf[RadioAddr::ModelTag + i] = i < tag.size() ? uint8_t(tag[i]) : 0;
    buf[RadioAddr::BandIndex] = uint8_t(BandCode(doc.BandText));
}

void decodeModelRecord(Document& doc, const RadioBuf& buf) {
    for (int i = 0; i < 5; ++i) {
        const uint8_t b = buf[RadioAddr::ModelTag + i];
        // An erased tag byte (FF) becomes NUL.
        doc.Image.ModelTag.bytes[std::size_t(i)] = b == Blank ? '\0' : char(b);
    }
    doc.Image.BandIndex = buf[RadioAddr::BandIndex];
    doc.ModelTagText = doc.Image.ModelTag.shown().trimmed();
    doc.BandText = BandTextOf(doc.Image.BandIndex);
    // Runs after BandText is set, so the band limits follow the band that was just read.
    doc.UpdateBandLimits();
}

// The radio takes a line up to its end marker without trailing spaces, the rest FF.
void encodeMessageLine(RadioBuf& buf, int address, const FixedText<MessageLineSize>& line) {
    QByteArray text = upToEndMarker(line.raw());
    // "HI  " is sent as 48 49 followed by 30 bytes of FF.
    while (text.endsWith(' '))
        text.chop(1);
    for (int i = 0; i < MessageLineSize; ++i)
        buf[address + i] = i < text.size() ? uint8_t(text[i]) : Blank;
}

void decodeMessageLine(const RadioBuf& buf, int address, FixedText<MessageLineSize>& line) {
    QByteArray text = buf.read(address, MessageLineSize);
    // Only FF ends the line here; a 00 is left for setTerminated to handle.
    if (const int end = int(text.indexOf(char(Blank))); end >= 0) text.truncate(end);
    line.setTerminated(QByteArrayView(text));
}

} // namespace

void EncodeImage(const Document& doc, RadioBuf& buf) {
    encodeChannels(doc.Image, buf);
    encodeModelRecord(doc, buf);
    encodeMessageLine(buf, RadioAddr::MessageLine1, doc.Image.EmbMessage.EmbMsgLine1);
    encodeMessageLine(buf, RadioAddr::MessageLine2, doc.Image.EmbMessage.EmbMsgLine2);
    // Only the low byte of each field is stored, with no range rule applied on the way out.
    forEachFeatureByte(doc, [&buf](int address, const int16_t& field, const ByteRule&) {
        buf[address] = uint8_t(field);
    });
}

void DecodeImage(Document& doc, const RadioBuf& buf, SettingFlags& settingFlags) {
    decodeChannels(doc.Image, buf);
    decodeModelRecord(doc, buf);
    decodeMessageLine(buf, RadioAddr::MessageLine1, doc.Image.EmbMessage.EmbMsgLine1);
    decodeMessageLine(buf, RadioAddr::MessageLine2, doc.Image.EmbMessage.EmbMsgLine2);
    forEachFeatureByte(doc, [&buf](int address, int16_t& field, const ByteRule& rule) {
        // Out-of-range bytes, for example the FF of an erased radio, become each rule's
        // replacement value.
        field = rule.apply(buf[address]);
    });
    // The same byte at A80 that DecodeRadioInfo merges.
    mergeSettingFlags(settingFlags, buf[RadioAddr::Info]);
}

void DecodeRadioInfo(const RadioBuf& buf, RadioInfo& info, SettingFlags& settingFlags) {
    mergeSettingFlags(settingFlags, buf[RadioAddr::Info]);
    // Each text stops at its first FF or 00 within its fixed length. info.Version is never
    // assigned.
    const auto text = [&buf](int address, int length) {
        return QString::fromLatin1(upToEndMarker(buf.read(address, length)));
    };
    info.Model = text(0xA81, 5);
    info.Band = buf[0xA86];
    info.AreaCode = text(0xA88, 4);
    info.SerialNo = text(0xA90, 16);
    info.ProductDate = text(0xAA0, 16);
    info.MakerCode = text(0xAB0, 8);
    info.UserCode = text(0xAB8, 4);
    info.MaintDate = text(0xAC0, 16);
    info.DealerCode = text(0xAD0, 16);
    info.StockDate = text(0xAE0, 16);
    info.SellDate = text(0xAF0, 16);
    info.Seller = text(0xB00, 16);
    info.MaintReason = text(0xB10, 96);
}

QString RadioPassword(QByteArrayView passwordBytes) {
    // passwordBytes must hold at least PasswordSize bytes. Only the first four are used, and only
    // up to their first FF or 00.
    return ShownText(
        QString::fromLatin1(upToEndMarker(passwordBytes.first(PasswordSize).toByteArray())));
}

namespace {
// Block offset of each value that has one; indices 5 and 8 take two bytes.
constexpr std::array<int, 14> TestDataOffsets{0, 1, 2, 3, 4, 5, 7, 8, 9, 11, 12, 13, 14, 15};
constexpr bool isWide(int index) {
    return index == 5 || index == 8;
}
} // namespace

QByteArray EncodeTestDataBlock(const TestDataValues& values) {
    QByteArray block(TestDataBlockSize, '\0');
    for (int i = 0; i < int(TestDataOffsets.size()); ++i) {
        const int at = TestDataOffsets[std::size_t(i)];
        const int v = values[std::size_t(i)];
        if (isWide(i)) {
            // Out-of-range values saturate: 70000 is stored as FF FF, and -5 as 00.
            const int wide = std::clamp(v, 0, 0xFFFF);
            block[at] = char(wide >> 8);
            block[at + 1] = char(wide & 0xFF);
        } else {
            block[at] = char(std::clamp(v, 0, 0xFF));
        }
    }
    return block;
}

TestDataValues DecodeTestDataBlock(QByteArrayView block) {
    // Zero-initialised, so the values that have no offset, indices 14 and 15, come back as 0.
    TestDataValues values{};
    const auto byte = [&block](int at) { return int(uint8_t(block[at])); };
    for (int i = 0; i < int(TestDataOffsets.size()); ++i) {
        const int at = TestDataOffsets[std::size_t(i)];
        // A wide value is read as high byte then low byte: 01 F4 gives 500.
        values[std::size_t(i)] = int16_t(isWide(i) ? byte(at) << 8 | byte(at + 1) : byte(at));
    }
    return values;
}

} // namespace zrp
