#pragma once

#include "core/app/setting_flags.h"
#include "core/image/radio_image.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

// Where the image lives in the radio's 4096-byte memory, and the conversions
// between that memory and the document. Addresses are those of the radio.
//
// | address     | content                                                     |
// |-------------|-------------------------------------------------------------|
// | 010..88F    | channel slots, 16 bytes each (ChannelSlotAddress)           |
// | 890..89F    | channel-present bits, channel n = bit (n-1)%8 of 890+(n-1)/8 |
// | 8A0..8AF    | scan bits, same layout                                      |
// | 8B0..8DF    | feature bytes, one per value (memory_map.cpp)               |
// | A10..A4F    | embedded message, two lines of 32, FF after the text        |
// | A50..A5D    | identification copy; A51..A55 model tag, A56 band index     |
// | A80..B7F    | radio information (display only); A80 bits 0-2 SettingFlags |
// | AB0..ABF    | ABC..ABF programming password (read only)                   |
// | C10..C1F    | test-data block (TestDataBlock)                             |
//
// Channel slot: 0-3 RX frequency and 4-7 TX frequency as 32-bit big-endian
// numbers in 1 Hz (FF FF FF FF none); 8-9 RX tone and 10-11 TX tone as their
// code's two hex byte pairs; 12 flags (bit 6 Spacing, 5 TalkAround, 4 Reverse,
// 2 TxPower, 1-0 BusyLockout); 13-14 user CTCSS in packed BCD, last two digits
// first (885 gives 85 08); 15 unused.
namespace zrp {

class Document;
struct RadioInfo;

// The PC-side copy of the radio's memory, addresses 000 to FFF.
class RadioBuf {
public:
    static constexpr int Size = 4096;

    RadioBuf() { fill(0xFF); }

    void fill(uint8_t value) { bytes_.fill(value); }
    uint8_t& operator[](int address) { return bytes_[std::size_t(address)]; }
    uint8_t operator[](int address) const { return bytes_[std::size_t(address)]; }

    // `length` bytes from `address`; the range must lie inside the buffer.
    QByteArray read(int address, int length) const;
    void write(int address, QByteArrayView data);
    QByteArray toByteArray() const { return read(0, Size); }

    friend bool operator==(const RadioBuf&, const RadioBuf&) = default;

private:
    std::array<uint8_t, Size> bytes_;
};

namespace RadioAddr {
constexpr int PresentBits = 0x890;
constexpr int ScanBits = 0x8A0;
constexpr int MessageLine1 = 0xA10;
constexpr int MessageLine2 = 0xA30;
constexpr int Identification = 0xA50;
constexpr int ModelTag = 0xA51;
constexpr int BandIndex = 0xA56;
constexpr int Info = 0xA80;
constexpr int InfoEnd = 0xB80;
constexpr int SerialNo = 0xA90; // 16 characters, one block of the radio information
constexpr int PasswordBlock = 0xAB0;
constexpr int Password = 0xABC;
constexpr int TestDataBlock = 0xC10;
} // namespace RadioAddr

constexpr int ChannelSlotSize = 16;
constexpr int MessageLineSize = 32;
constexpr int PasswordSize = 4;
constexpr int TestDataBlockSize = 16;

// The slot of channel n (1..128): 30 channels to each 512-byte page, whose
// first and last slots stay empty.
int ChannelSlotAddress(int channelNo);

// Image into the buffer; the buffer was filled with FF, unlisted bytes stay so.
// The model record is taken from ModelTagText and BandText, not from the image.
void EncodeImage(const Document& doc, RadioBuf& buf);

// Buffer into the image after a complete read, and with it ModelTagText, the
// band and its limits, and the still-clear SettingFlags. Fields the map does not
// hold keep their values, including the unmapped fields of each channel record.
void DecodeImage(Document& doc, const RadioBuf& buf, SettingFlags& settingFlags);

// The information area into `info` (Version is kept) and the still-clear SettingFlags.
void DecodeRadioInfo(const RadioBuf& buf, RadioInfo& info, SettingFlags& settingFlags);

// The programming password from its four bytes: up to the first FF or 00,
// right-trimmed; empty when the radio has none.
QString RadioPassword(QByteArrayView passwordBytes);

// The 16 bytes of the radio's test-data block and back. Single-byte values are
// limited to 0..255 and the two wide ones (indices 5 and 8) to 0..65535;
// indices 14 and 15 have no place and read as 0.
QByteArray EncodeTestDataBlock(const TestDataValues& values);
TestDataValues DecodeTestDataBlock(QByteArrayView block);

} // namespace zrp
