/*
 * Lists the differences between two documents, or between a document and a radio's memory, in the
 * editors' terms. packedFields splits a record into named fields with offsets, bytes and a raw
 * text. Differ walks two such lists in step, sends changed fields with a shown-field table entry
 * to that entry's caption and editor text, and reports everything else as byte ranges. Channels
 * are matched by channel number, not by slot. A radio comparison decodes both memories onto the
 * file's document, re-encodes them, and reports by address every differing byte that the round
 * trip does not reproduce.
 */
#include "core/compare/document_diff.h"

#include "core/app/prompter.h"
#include "core/channels/channel_captions.h"
#include "core/compare/channel_fields.h"
#include "core/compare/document_check.h"
#include "core/features/emb_message.h"
#include "core/features/function_setup.h"
#include "core/features/key_setting.h"
#include "core/features/scan_info.h"
#include "core/features/test_data_fields.h"
#include "core/image/bands.h"
#include "core/image/document.h"
#include "core/image/image_packing.h"
#include "core/lang/captions_compare.h"
#include "core/lang/captions_features.h"
#include "core/lang/captions_main.h"
#include "core/lang/captions_service.h"
#include "core/lang/messages.h"
#include "core/link/memory_map.h"

#include <functional>

namespace zrp {

namespace {

// A write carries 000-A5F; A50-A5D except the band byte are the radio's own
// identity, sent back as the radio reported it.
constexpr int WrittenEnd = 0xA60;
constexpr int IdentitySize = 14;

// One field of a record in its packed form; arrays of values count as one
// field per element, "PriorityChannel(3)".
struct PackedField {
    QString name;
    int offset;
    // The field's packed bytes; Differ compares these, not the decoded values.
    QByteArray bytes;
    QString raw; // the stored value when its shown text does not tell it apart
};

// Numbers become the "code" caption with their value, fixed texts are quoted and escaped, and any
// other field is shown as its packed bytes in upper-case hex.
template <class T> QString rawText(const T& field) {
    if constexpr (std::is_same_v<T, int16_t> || std::is_same_v<T, int32_t>)
        return Caption(CompareText::Code).arg(field);
    else if constexpr (detail::IsFixedText<T>::value)
        return QuotedText(field.text());
    else
        return QString::fromLatin1(packRecord(field).toHex(' ').toUpper());
}

// Each field's offset is the running sum of the packed sizes before it, starting at `offset`.
// Array elements get 1-based names, e.g. PriorityChannel(1) through PriorityChannel(n).
template <class R> QList<PackedField> packedFields(const R& record, int offset) {
    QList<PackedField> fields;
    const auto add = [&](const QString& name, const auto& field) {
        const QByteArray bytes = packRecord(field);
        fields.append({name, offset, bytes, rawText(field)});
        offset += int(bytes.size());
    };
    forEachField(record, [&](const char* name, const auto& field) {
        if constexpr (detail::IsStdArray<std::remove_cvref_t<decltype(field)>>::value) {
            for (std::size_t i = 0; i < field.size(); ++i)
                add(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i + 1), field[i]);
        } else {
            add(QLatin1String(name), field);
        }
    });
    return fields;
}

// A field an editor shows: its caption and its text as the editor shows it
// on one side (a document, or a channel of one).
template <class Side> struct Shown {
    QString name;
    QString caption;
    std::function<QString(const Side&)> text;
};

// Holds references only, so it must not outlive the document and record it was made from.
struct ChannelSide {
    const Document& doc;
    const ChannelRecord& record;
};

QString hexBytes(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

QString onOff(int box) {
    return box == 1   ? Caption(ChannelCaptions::On)
           : box == 0 ? Caption(ChannelCaptions::Off)
                      : QString();
}

QList<Shown<ChannelSide>> shownChannelFields() {
    QList<Shown<ChannelSide>> shown;
    for (const ShownChannelField& field : ShownChannelFields())
        shown.append(
            {QLatin1String(field.name), Caption(*field.caption), [&field](const ChannelSide& side) {
                 return ShownChannelFieldText(side.doc, side.record, field);
             }});
    return shown;
}

QString optFeatText(const Document& doc, OptFeatId id) {
    const OptFeatValue value = ShownOptFeat(doc, id);
    // Boxes are shown through their entry index as On/Off; every other control uses the text
    // ShownOptFeat gives.
    return OptFeatControlOf(id) == OptFeatControl::Box ? onOff(value.index) : value.text;
}

// The function setup fields the window shows, under their record field names.
QList<Shown<Document>> shownOptFeatures() {
    QStringList recordNames;
    // Field names in declaration order, read from a default record, which only serves to walk the
    // fields.
    forEachField(OptFeaturesRecord{}, [&recordNames](const char* name, const auto&) {
        recordNames << QLatin1String(name);
    });
    // Names for ids past the record's fields, which are matched against the LockFlags fields; any
    // id not listed here falls to BandExtension.
    const auto lockName = [](OptFeatId id) {
        switch (id) {
        case OptFeatId::AlertLocked:
            return QStringLiteral("AlertUnlock");
        case OptFeatId::FunctionLocked:
            return QStringLiteral("FunctionLock");
        case OptFeatId::ResetAllowed:
            return QStringLiteral("ResetAllowed");
        default:
            return QStringLiteral("BandExtension");
        }
    };
    QList<Shown<Document>> shown;
    for (const OptFeatId id : OptFeatIds()) {
        if (OptFeatAlwaysHidden(id)) continue;
        // Ids are taken as 1-based positions in the record, so id n names record field n while it
        // exists.
        const bool inRecord = int(id) <= int(recordNames.size());
        shown.append({inRecord ? recordNames[int(id) - 1] : lockName(id),
                      Caption(*OptFeatCaption(id)),
                      [id](const Document& doc) { return optFeatText(doc, id); }});
    }
    return shown;
}

QList<Shown<Document>> shownKeys() {
    QList<Shown<Document>> shown;
    // These must equal the KeyAssign field names, because record() matches shown fields by name
    // and sends unmatched ones to raw bytes.
    const char* names[KeyCount] = {"Pf1Short", "Pf2Short", "Pf1Long", "Pf2Long"};
    for (int key = 0; key < KeyCount; ++key)
        shown.append({QLatin1String(names[key]),
                      QLatin1String(KeySettingText::KeyLabels[std::size_t(key)]),
                      [key](const Document& doc) {
                          const int entry = KeyEntryOfCode(KeyCode(doc.Image.KeyAssign, key));
                          // An entry of -1, or one past the list, gives an empty text, which
                          // values() replaces with the raw code.
                          return Captions(KeySettingText::FunctionNames).value(entry);
                      }});
    return shown;
}

QList<Shown<Document>> shownScan() {
    const auto time = [](int16_t ScanInfoRecord::*field) {
        return [field](const Document& doc) {
            return ScanTimeTexts().value(ScanTimeEntryOfCode(doc.Image.ScanInfo.*field));
        };
    };
    QList<Shown<Document>> shown{
        {QStringLiteral("PriorityMode"), Caption(ScanInfoText::Priority),
         [](const Document& doc) {
             return Captions(ScanInfoText::PriorityModes).value(doc.Image.ScanInfo.PriorityMode);
         }},
        {QStringLiteral("LookBackA"), Caption(ScanInfoText::LookBackA),
         time(&ScanInfoRecord::LookBackA)},
        {QStringLiteral("LookBackB"), Caption(ScanInfoText::LookBackB),
         time(&ScanInfoRecord::LookBackB)},
        {QStringLiteral("RevertChannel"), Caption(ScanInfoText::RevertChannel),
         [](const Document& doc) {
             return Captions(ScanInfoText::RevertChannels).value(doc.Image.ScanInfo.RevertChannel);
         }},
        {QStringLiteral("DropoutDelay"), Caption(ScanInfoText::DropoutDelay),
         time(&ScanInfoRecord::DropoutDelay)},
        {QStringLiteral("TxDwell"), Caption(ScanInfoText::TxDwell), time(&ScanInfoRecord::TxDwell)},
    };
    for (int g = 1; g <= GroupCount; ++g)
        shown.append({QStringLiteral("PriorityChannel(%1)").arg(g), PriorityChannelLabel(g),
                      [g](const Document& doc) {
                          const int row = doc.Image.ScanInfo.PriorityChannel[std::size_t(g - 1)];
                          // Rows outside 1..ChannelsPerGroup that are not "none" give an empty
                          // text and so are shown by their code.
                          return row == NoPriorityChannel              ? Caption(NoneText)
                                 : row >= 1 && row <= ChannelsPerGroup ? QString::number(row)
                                                                       : QString();
                      }});
    return shown;
}

QList<Shown<Document>> shownMessage() {
    const auto line = [](int number) {
        return Shown<Document>{
            QStringLiteral("EmbMsgLine%1").arg(number), Caption(CheckText::MessageLine).arg(number),
            [number](const Document& doc) {
                const auto& m = doc.Image.EmbMessage;
                // Quoted so that leading or trailing spaces, and control characters, show in the
                // difference.
                return QuotedText(ShownEmbMsgLine(number == 1 ? m.EmbMsgLine1 : m.EmbMsgLine2));
            }};
    };
    return {line(1), line(2)};
}

// The slot of a channel in the packed list is live when it holds the first
// record of a valid channel number within the count.
bool liveSlot(const Document& doc, int position) {
    // Positions past the channel count are never live, whatever their bytes hold.
    if (position > doc.Image.channelCount()) return false;
    const int no = doc.Image.channel(position).ChannelNo;
    return no >= 1 && no <= MaxChannels && doc.FindChannel(no) == position;
}

// Collects differences in `out` in the order they are found; documents() is the only entry point
// that walks a whole image.
class Differ {
public:
    QList<Difference> out;

    void documents(const Document& a, const Document& b, bool withTestData) {
        // Both sides pack the same record type, so the two lists have the same fields in the same
        // order and are walked by one index.
        const QList<PackedField> fa = packedFields(a.Image, 0), fb = packedFields(b.Image, 0);
        const QString dataFile = Caption(Msg::FileFilterLabel);
        for (qsizetype i = 0; i < fa.size(); ++i) {
            const PackedField& x = fa[i];
            const PackedField& y = fb[i];
            if (x.name == QLatin1String("ChannelCount")) {
                // The channel list is compared by number in channels(); the field after
                // ChannelCount gives the offset of the first channel slot.
                channels(a, b, x, y, fa[i + 1].offset);
                continue;
            }
            // Channel slots were handled by channels(), and fields with equal bytes have nothing
            // to report.
            if (x.name.startsWith(QLatin1String("Channels(")) || x.bytes == y.bytes) continue;
            if (x.name == QLatin1String("OptFeatures"))
                record(Caption(FunctionSetupText::Title), a.Image.OptFeatures, b.Image.OptFeatures,
                       a, b, shownOptFeatures(), x.offset, dataFile);
            else if (x.name == QLatin1String("KeyAssign"))
                record(Caption(KeySettingText::Title), a.Image.KeyAssign, b.Image.KeyAssign, a, b,
                       shownKeys(), x.offset, dataFile);
            else if (x.name == QLatin1String("ScanInfo"))
                record(Caption(ScanInfoText::Title), a.Image.ScanInfo, b.Image.ScanInfo, a, b,
                       shownScan(), x.offset, dataFile);
            else if (x.name == QLatin1String("EmbMessage"))
                record(Caption(EmbMessageText::Title), a.Image.EmbMessage, b.Image.EmbMessage, a, b,
                       shownMessage(), x.offset, dataFile);
            else if (x.name == QLatin1String("BandIndex"))
                values(Caption(ModelDialogText::Title), Caption(ModelDialogText::Frequency),
                       bandText(a.Image.BandIndex), bandText(b.Image.BandIndex), x.raw, y.raw);
            else
                bytes(dataFile, Caption(CompareText::Offset), x.offset, x.bytes, y.bytes);
        }
        // The lock flags are held outside the image, so they are compared on their own at offset 0
        // under the lock file's name, through the same function setup table whose lockName entries
        // name their fields.
        record(Caption(FunctionSetupText::Title), a.LockFlags, b.LockFlags, a, b,
               shownOptFeatures(), 0, Caption(CompareText::LockFile));
        // Test data is compared when asked for and when either side has it enabled.
        if (withTestData && (a.TestDataEnabled || b.TestDataEnabled))
            testData(a.TestData, b.TestData);
    }

    void add(const QString& place, const QString& field, const QString& a = {},
             const QString& b = {}) {
        out.append({place, field, a, b});
    }

    // Two shown values of a field whose bytes differ; a value without an
    // entry is named by its code, and so are values that show alike.
    void values(const QString& place, const QString& field, QString a, QString b,
                const QString& rawA, const QString& rawB) {
        // A value with no entry shows as its raw form. When both sides still read alike, e.g. a
        // list that shows two codes as one entry, each gets its raw form added in parentheses so
        // the change stays visible.
        if (a.isEmpty()) a = rawA;
        if (b.isEmpty()) b = rawB;
        if (a == b) {
            a += QStringLiteral(" (%1)").arg(rawA);
            b += QStringLiteral(" (%1)").arg(rawB);
        }
        add(place, field, a, b);
    }

    // Bytes no editor shows, from `first` on: a number as one range, longer
    // fields in runs of differing bytes.
    void bytes(const QString& place, const QString& unit, int first, const QByteArray& a,
               const QByteArray& b, bool hexPositions = false) {
        // Hex positions are three upper-case digits, e.g. 0xA5 gives "0A5"; otherwise plain
        // decimal.
        const auto position = [hexPositions](int at) {
            return hexPositions ? QString::number(at, 16).toUpper().rightJustified(3, u'0')
                                : QString::number(at);
        };
        const auto range = [&](int from, int count) {
            // The unit caption takes the position, or "from-to" with both ends included.
            const QString text = count == 1 ? position(first + from)
                                            : position(first + from) + QLatin1Char('-') +
                                                  position(first + from + count - 1);
            add(place, unit.arg(text), hexBytes(a.mid(from, count)), hexBytes(b.mid(from, count)));
        };
        // A field of at most four bytes is shown whole, as one number, even where only one byte
        // changed. Both sides must be the same size.
        if (a.size() <= 4) return range(0, int(a.size()));
        // Longer fields give one range per run of differing bytes; 00 11 22 33 44 against 00 FF 22
        // EE EE gives ranges 1 and 3-4.
        for (int i = 0; i < a.size();) {
            if (a[i] == b[i]) {
                ++i;
                continue;
            }
            int end = i;
            while (end < a.size() && a[end] != b[end])
                ++end;
            range(i, end - i);
            i = end;
        }
    }

    template <class R, class Side>
    void record(const QString& place, const R& ra, const R& rb, const Side& sa, const Side& sb,
                const QList<Shown<Side>>& shown, int offset, const QString& file) {
        const QList<PackedField> fa = packedFields(ra, offset), fb = packedFields(rb, offset);
        for (qsizetype i = 0; i < fa.size(); ++i) {
            if (fa[i].bytes == fb[i].bytes) continue;
            // The first shown entry with the packed field's name; a field no editor shows goes to
            // the byte dump of `file`.
            const auto field = std::find_if(shown.begin(), shown.end(), [&](const Shown<Side>& s) {
                return s.name == fa[i].name;
            });
            if (field == shown.end())
                bytes(file, Caption(CompareText::Offset), fa[i].offset, fa[i].bytes, fb[i].bytes);
            else
                values(place, field->caption, field->text(sa), field->text(sb), fa[i].raw,
                       fb[i].raw);
        }
    }

private:
    static QString bandText(int code) {
        // Codes 0..2 have a band text; any other code gives an empty text so the raw value is
        // shown.
        return code >= 0 && code <= 2 ? BandTextOf(code) : QString();
    }

    void channels(const Document& a, const Document& b, const PackedField& countA,
                  const PackedField& countB, int firstSlot) {
        const QString dataFile = Caption(Msg::FileFilterLabel);
        const auto slotOffset = [firstSlot](int position) {
            // Position 1 is the first slot, and each later slot follows one ChannelRecordSize
            // further on.
            return firstSlot + ChannelRecordSize * (position - 1);
        };
        bool addedOrRemoved = false;
        const QList<Shown<ChannelSide>> shown = shownChannelFields();
        // Walking numbers rather than slots means a channel that only moved to another slot
        // reports nothing unless its own fields changed; offsets are taken from b's slot.
        for (int no = 1; no <= MaxChannels; ++no) {
            const int pa = a.FindChannel(no), pb = b.FindChannel(no);
            if (!pa && !pb) continue;
            if (!pa || !pb) {
                addedOrRemoved = true;
                // On one side only: removed when only a has it, added when only b has it.
                add(ChannelPlace(no), Caption(pa ? CompareText::Removed : CompareText::Added));
                continue;
            }
            const ChannelRecord& ra = a.Image.channel(pa);
            const ChannelRecord& rb = b.Image.channel(pb);
            record(ChannelPlace(no), ra, rb, ChannelSide{a, ra}, ChannelSide{b, rb}, shown,
                   slotOffset(pb), dataFile);
        }
        // A changed count is only dumped as bytes when no channel was added or removed, since that
        // already explains it.
        if (countA.bytes != countB.bytes && !addedOrRemoved)
            bytes(dataFile, Caption(CompareText::Offset), countA.offset, countA.bytes,
                  countB.bytes);
        // Slots that hold no channel on either side are carried as they are.
        for (int p = 1; p <= MaxChannels; ++p)
            if (!liveSlot(a, p) && !liveSlot(b, p))
                bytes(dataFile, Caption(CompareText::Offset), slotOffset(p),
                      packRecord(a.Image.channel(p)), packRecord(b.Image.channel(p)));
    }

    void testData(const TestDataValues& a, const TestDataValues& b) {
        for (int i = 0; i < int(a.size()); ++i) {
            const std::size_t at = std::size_t(i);
            if (a[at] == b[at]) continue;
            // Entries past the labelled fields are dumped as bytes of the test data file, two
            // bytes per value, at offset 2*i.
            if (i < TestDataFieldCount)
                add(Caption(TestDataText::Title), QLatin1String(TestDataText::FieldLabels[at]),
                    QString::number(a[at]), QString::number(b[at]));
            else
                bytes(Caption(TestDataText::FileFilterLabel), Caption(CompareText::Offset), 2 * i,
                      packRecord(a[at]), packRecord(b[at]));
        }
    }
};

// A document laid over what a radio holds, as a read lays it: the channel
// slots start empty so that both sides carry the same fields the radio lacks.
void decodeOnto(const Document& base, const RadioBuf& memory, Document& target) {
    // Starting from base means fields the memory does not hold come from the same source on both
    // sides and cannot show as differences.
    target.Image = base.Image;
    target.Image.Channels.fill(ChannelRecord{});
    target.LockFlags = base.LockFlags;
    target.TestData = base.TestData;
    target.TestDataEnabled = base.TestDataEnabled;
    target.ModelName = base.ModelName;
    target.ModelTagText = base.ModelTagText;
    target.BandText = base.BandText;
    // The band limits are recomputed from the copied band before the memory is decoded onto them.
    target.UpdateBandLimits();
    SettingFlags ignored{};
    DecodeImage(target, memory, ignored);
}

void takeIdentity(RadioBuf& memory, const RadioBuf& from) {
    // The band byte is skipped, so the band stays what the document encoded.
    for (int a = RadioAddr::Identification; a < RadioAddr::Identification + IdentitySize; ++a)
        if (a != RadioAddr::BandIndex) memory[a] = from[a];
}

// What a write of `doc` leaves in a radio's memory below WrittenEnd and in its
// test-data block.
RadioBuf writtenMemory(const Document& doc, const RadioBuf& radio) {
    RadioBuf memory;
    // Only bytes that EncodeImage fills come from the document; the identity bytes come from the
    // radio, and test data is added only when enabled.
    EncodeImage(doc, memory);
    takeIdentity(memory, radio);
    if (doc.TestDataEnabled)
        memory.write(RadioAddr::TestDataBlock, EncodeTestDataBlock(doc.TestData));
    return memory;
}

// Two memories compared as fields of `base`, and byte by byte where the fields
// do not carry a byte both ways.
QList<Difference> diffMemories(const Document& base, const RadioBuf& memA, const RadioBuf& memB) {
    ScriptedPrompter quiet;
    Document a(quiet), b(quiet);
    decodeOnto(base, memA, a);
    decodeOnto(base, memB, b);
    Differ differ;
    // Test data is left out here and compared below from the raw blocks of both memories.
    differ.documents(a, b, false);

    // Re-encoding each decoded side shows which bytes its fields carry: a byte whose re-encoded
    // value differs from the memory is held by no field.
    RadioBuf keptA, keptB;
    EncodeImage(a, keptA);
    EncodeImage(b, keptB);
    takeIdentity(keptA, memA);
    takeIdentity(keptB, memB);
    const QString place = Caption(CompareText::RadioMemory);
    const QString unit = Caption(CompareText::Address);
    QByteArray runA, runB;
    int runStart = 0;
    for (int at = 0; at <= WrittenEnd; ++at) {
        // Only bytes that differ and that at least one side's round trip fails to reproduce are
        // dumped; bytes both round trips reproduce were already reported as fields. The extra step
        // at WrittenEnd flushes the last run.
        const bool unexplained = at < WrittenEnd && memA[at] != memB[at] &&
                                 (keptA[at] != memA[at] || keptB[at] != memB[at]);
        if (unexplained) {
            if (runA.isEmpty()) runStart = at;
            runA.append(char(memA[at]));
            runB.append(char(memB[at]));
        } else if (!runA.isEmpty()) {
            differ.bytes(place, unit, runStart, runA, runB, true);
            runA.clear();
            runB.clear();
        }
    }

    // Test-data blocks are compared only when the file has test data enabled.
    if (!base.TestDataEnabled) return differ.out;
    const QByteArray blockA = memA.read(RadioAddr::TestDataBlock, TestDataBlockSize);
    const QByteArray blockB = memB.read(RadioAddr::TestDataBlock, TestDataBlockSize);
    const TestDataValues valuesA = DecodeTestDataBlock(blockA);
    const TestDataValues valuesB = DecodeTestDataBlock(blockB);
    QByteArray shownBytes(TestDataBlockSize, '\0');
    for (int i = 0; i < TestDataFieldCount; ++i) {
        const std::size_t at = std::size_t(i);
        if (valuesA[at] == valuesB[at]) continue;
        differ.add(Caption(TestDataText::Title), QLatin1String(TestDataText::FieldLabels[at]),
                   QString::number(valuesA[at]), QString::number(valuesB[at]));
        // Putting one of B's values into A's values and re-encoding marks the bytes that this
        // field moves, so those are not dumped again.
        TestDataValues changed = valuesA;
        changed[at] = valuesB[at];
        const QByteArray moved = EncodeTestDataBlock(changed);
        for (int k = 0; k < TestDataBlockSize; ++k)
            if (moved[k] != blockA[k]) shownBytes[k] = 1;
    }
    // Block bytes that differ but that no changed field accounts for are dumped one byte each, at
    // hex addresses.
    for (int k = 0; k < TestDataBlockSize; ++k)
        if (blockA[k] != blockB[k] && !shownBytes[k])
            differ.bytes(place, unit, RadioAddr::TestDataBlock + k, blockA.mid(k, 1),
                         blockB.mid(k, 1), true);
    return differ.out;
}

} // namespace

QList<Difference> DiffDocuments(const Document& a, const Document& b) {
    Differ differ;
    // Two files are compared with their test data included.
    differ.documents(a, b, true);
    return differ.out;
}

QList<Difference> DiffWithRadio(const Document& file, const RadioBuf& radioMemory,
                                RadioSide radioSide) {
    const RadioBuf written = writtenMemory(file, radioMemory);
    // The written file is one side and the radio the other; RadioSide::New puts the radio on side
    // b.
    return radioSide == RadioSide::New ? diffMemories(file, written, radioMemory)
                                       : diffMemories(file, radioMemory, written);
}

QString SettingsPartTitle(SettingsPart part) {
    switch (part) {
    case SettingsPart::FunctionSetup:
        return Caption(FunctionSetupText::Title);
    case SettingsPart::Keys:
        return Caption(KeySettingText::Title);
    case SettingsPart::Scan:
        return Caption(ScanInfoText::Title);
    case SettingsPart::EmbeddedMessage:
        return Caption(EmbMessageText::Title);
    }
    // Reached only for a value outside the enum's named cases.
    return {};
}

QList<ShownSetting> ShownSettings(const Document& doc, SettingsPart part) {
    // Any part other than the first three is shown as the embedded message.
    const QList<Shown<Document>> fields = part == SettingsPart::FunctionSetup ? shownOptFeatures()
                                          : part == SettingsPart::Keys        ? shownKeys()
                                          : part == SettingsPart::Scan        ? shownScan()
                                                                              : shownMessage();
    QList<ShownSetting> settings;
    for (const Shown<Document>& field : fields)
        settings.append({field.caption, field.text(doc)});
    return settings;
}

QString DifferenceLine(const Difference& d) {
    QString line = d.place + QStringLiteral(": ") + d.field;
    // Added and removed channels carry no values, so their line ends at the field, e.g. "Channel
    // 5: Added".
    if (!d.a.isEmpty() || !d.b.isEmpty())
        line += QLatin1Char(' ') + d.a + QStringLiteral(" -> ") + d.b;
    return line;
}

} // namespace zrp
