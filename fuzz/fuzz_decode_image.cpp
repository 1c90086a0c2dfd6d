// DecodeImage of any 4096 bytes on any document. Input: one flag byte (bit 0
// test data on, bits 1-3 the SettingFlags already set), the radio memory (4096
// bytes, FF past the input's end), then the packed document it is decoded onto
// (8235 bytes, 0 past the input's end).
#include "fuzz_support.h"

#include "core/app/prompter.h"
#include "core/image/document.h"
#include "core/image/image_packing.h"
#include "core/link/memory_map.h"

using namespace zrp;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const uint8_t flags = in.byte();
    RadioBuf buf;
    buf.write(0, in.bytes(RadioBuf::Size));
    QByteArray file = in.bytes(DataFileSize);
    file.append(DataFileSize - file.size(), '\0');

    ScriptedPrompter prompter;
    Document doc(prompter);
    doc.TestDataEnabled = flags & 1;
    doc.SavedImage = unpackImage(file);
    doc.RestoreImage();
    SettingFlags settingFlags{int16_t(flags >> 1 & 1), int16_t(flags >> 2 & 1),
                              int16_t(flags >> 3 & 1)};

    DecodeImage(doc, buf, settingFlags);

    // The channel list is whole: at most 128 records, numbers 1..128 ascending.
    const int count = doc.Image.channelCount();
    ZRP_FUZZ_CHECK(count >= 0 && count <= MaxChannels);
    for (int p = 1; p <= count; ++p) {
        const int no = doc.Image.channel(p).ChannelNo;
        ZRP_FUZZ_CHECK(no >= 1 && no <= MaxChannels);
        ZRP_FUZZ_CHECK(p == 1 || doc.Image.channel(p - 1).ChannelNo < no);
    }
    for (const int16_t flag : settingFlags)
        ZRP_FUZZ_CHECK(flag == 0 || flag == 1);
    // The band is one the program knows, with its limits.
    ZRP_FUZZ_CHECK(doc.BandLow < doc.BandHigh);

    // What was decoded goes back into a radio buffer.
    RadioBuf encoded;
    EncodeImage(doc, encoded);
    return 0;
}
