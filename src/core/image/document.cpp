/*
 * Holds the working image, lock flags, test data and band beside a saved copy of each. CommitImage
 * copies working to saved, RestoreImage copies the other way, and ImageUnchanged compares the two.
 * DocumentEdit brackets a change: it captures state() before and emits edited with that state
 * afterwards when anything differs, so setState can put it back. The Find methods return 1-based
 * list positions, and 0 when there is no match.
 */
#include "core/image/document.h"

#include "core/image/bands.h"

namespace zrp {

Document::Document(Prompter& prompter, QObject* parent) : QObject(parent), prompter_(&prompter) {}

DocumentState Document::state() const {
    return {Image, LockFlags, TestData, ModelTagText, BandText, BandLow, BandHigh};
}

void Document::setState(const DocumentState& state) {
    Image = state.Image;
    LockFlags = state.LockFlags;
    TestData = state.TestData;
    ModelTagText = state.ModelTagText;
    BandText = state.BandText;
    BandLow = state.BandLow;
    BandHigh = state.BandHigh;
    // Both signals follow the assignment of every field, so a listener sees the whole restored
    // state.
    emit channelsChanged();
    emit stateRestored();
}

DocumentEdit::DocumentEdit(Document& doc, QString name, QString mergeKey)
    : doc_(doc), name_(std::move(name)), mergeKey_(std::move(mergeKey)) {
    // Only the outermost of nested edits captures the state before, so nested edits report as one
    // change, under the outermost name.
    if (doc_.editDepth_++ == 0) doc_.editBefore_ = doc_.state();
}

DocumentEdit::~DocumentEdit() {
    if (--doc_.editDepth_ != 0) return;
    if (doc_.state() != doc_.editBefore_) emit doc_.edited(doc_.editBefore_, name_, mergeKey_);
}

int Document::FindChannel(int number) const {
    for (int p = 1; p <= Image.channelCount(); ++p)
        if (Image.channel(p).ChannelNo == number) return p;
    return 0;
}

namespace {
template <class List, class Key> int findIn(const List& list, int count, Key key) {
    // Position p is element p - 1 of the list, and only the first count entries are searched.
    for (int p = 1; p <= count; ++p)
        if (key(list[std::size_t(p - 1)])) return p;
    return 0;
}
} // namespace

int Document::FindDtmfMem(int no) const {
    return findIn(Image.DtmfMem, Image.dtmfMemCount(), [no](auto& r) { return r.No == no; });
}
int Document::FindFleet(int no) const {
    return findIn(Image.FleetList, Image.fleetListCount(), [no](auto& r) { return r.No == no; });
}
int Document::FindSpare(int key) const {
    return findIn(Image.SpareList, Image.spareCount(), [key](auto& r) { return r.Key == key; });
}

void setModelRecord(RadioImage& image, const QString& modelTagText, const QString& bandText) {
    image.ModelTag.setTerminated(modelTagText);
    image.BandIndex = int16_t(BandCode(bandText));
}

void Document::CommitImage() {
    if (TestDataEnabled) SavedTestData = TestData;
    SavedLockFlags = LockFlags;
    // The model record is written into the working image first, so the saved copy carries the
    // current model tag and band code.
    setModelRecord(Image, ModelTagText, BandText);
    SavedImage = Image;
}

void Document::RestoreImage() {
    if (TestDataEnabled) TestData = SavedTestData;
    LockFlags = SavedLockFlags;
    Image = SavedImage;
    // The tag is trimmed for display and written back padded. BandTextOf turns any band index
    // other than 0 and 1 into the 400 MHz text.
    ModelTagText = Image.ModelTag.shown().trimmed();
    Image.ModelTag.setPadded(ModelTagText);
    BandText = BandTextOf(Image.BandIndex);
    UpdateBandLimits();
}

void Document::UpdateBandLimits() {
    BandLow = BandLowOf(BandText);
    BandHigh = BandHighOf(BandText);
}

bool Document::ImageUnchanged() const {
    const RadioImage& saved = SavedImage;
    const RadioImage& work = Image;

    // Lists are matched entry by entry through their key, so their order does not count.
    const auto sameList = [](const auto& savedList, const auto& workList, int count, auto sameKey,
                             auto sameRest) {
        // For each saved entry, the work entry at the same position is used when its key matches;
        // otherwise the whole work list is searched, and no match means a change. Saved channels
        // 3, 5 and work channels 5, 3 therefore count as the same.
        for (int p = 0; p < count; ++p) {
            const auto& s = savedList[std::size_t(p)];
            const auto* w = &workList[std::size_t(p)];
            if (!sameKey(s, *w)) {
                w = nullptr;
                for (int q = 0; q < count; ++q)
                    if (sameKey(s, workList[std::size_t(q)])) {
                        w = &workList[std::size_t(q)];
                        break;
                    }
                if (!w) return false;
            }
            if (!sameRest(s, *w)) return false;
        }
        return true;
    };
    const auto sameNo = [](const auto& a, const auto& b) { return a.No == b.No; };

    // The counts are compared first, so both lists are searched over the same length.
    if (saved.ChannelCount != work.ChannelCount) return false;
    if (!sameList(
            saved.Channels, work.Channels, saved.channelCount(),
            [](const ChannelRecord& a, const ChannelRecord& b) {
                return a.ChannelNo == b.ChannelNo;
            },
            [](const ChannelRecord& a, const ChannelRecord& b) { return a == b; }))
        return false;
    if (saved.DtmfMemCount != work.DtmfMemCount ||
        !sameList(
            saved.DtmfMem, work.DtmfMem, saved.dtmfMemCount(), sameNo,
            [](const DtmfMemRecord& a, const DtmfMemRecord& b) { return a.Digits == b.Digits; }))
        return false;
    if (saved.FleetListCount != work.FleetListCount ||
        !sameList(saved.FleetList, work.FleetList, saved.fleetListCount(), sameNo,
                  [](const FleetListRecord& a, const FleetListRecord& b) { return a == b; }))
        return false;
    if (saved.SpareCount != work.SpareCount ||
        !sameList(
            saved.SpareList, work.SpareList, saved.spareCount(),
            [](const SpareRecord& a, const SpareRecord& b) { return a.Key == b.Key; },
            [](const SpareRecord& a, const SpareRecord& b) { return a == b; }))
        return false;
    if (saved.ModelTag != work.ModelTag || saved.BandIndex != work.BandIndex) return false;
    if (saved.EmbMessage != work.EmbMessage) return false;
    if (saved.DtmfSetup != work.DtmfSetup || saved.FleetSetup != work.FleetSetup) return false;
    // Only the short-press assignments of the two keys are compared.
    if (saved.KeyAssign.Pf1Short != work.KeyAssign.Pf1Short ||
        saved.KeyAssign.Pf2Short != work.KeyAssign.Pf2Short)
        return false;
    // SquelchTailElim and CallResponse take no part in the check.
    OptFeaturesRecord savedFeatures = saved.OptFeatures;
    // The copy takes over the work values of these two fields, so they can never make the records
    // differ.
    savedFeatures.SquelchTailElim = work.OptFeatures.SquelchTailElim;
    savedFeatures.CallResponse = work.OptFeatures.CallResponse;
    if (savedFeatures != work.OptFeatures) return false;
    if (SavedLockFlags != LockFlags) return false;
    if (saved.ScanInfo != work.ScanInfo) return false;
    if (TestDataEnabled && SavedTestData != TestData) return false;
    return true;
}

void Document::RecheckPriorityChannels() {
    // When a callback is set, it does the recheck instead of the image-only one.
    if (reshowPriorityChannels) {
        reshowPriorityChannels();
        return;
    }
    zrp::RecheckPriorityChannels(Image);
}

// Copies the data and file fields only. The prompter, parent, callback and edit bracket state of
// `to` stay its own.
void CopyDocument(const Document& from, Document& to) {
    to.Image = from.Image;
    to.SavedImage = from.SavedImage;
    to.LockFlags = from.LockFlags;
    to.SavedLockFlags = from.SavedLockFlags;
    to.TestData = from.TestData;
    to.SavedTestData = from.SavedTestData;
    to.TestDataEnabled = from.TestDataEnabled;
    to.ModelName = from.ModelName;
    to.ModelTagText = from.ModelTagText;
    to.BandText = from.BandText;
    to.BandLow = from.BandLow;
    to.BandHigh = from.BandHigh;
    to.CurFilePath = from.CurFilePath;
    to.Untitled = from.Untitled;
    to.radioInfo = from.radioInfo;
    to.radioInfoRead = from.radioInfoRead;
}

void RecheckPriorityChannels(RadioImage& image) {
    for (int g = 1; g <= GroupCount; ++g) {
        int16_t& priority = image.ScanInfo.PriorityChannel[std::size_t(g - 1)];
        // Channel numbers first..last make up group g. The priority is a row within the group, so
        // its channel number is (g - 1) * ChannelsPerGroup + priority.
        const int first = (g - 1) * ChannelsPerGroup + 1;
        const int last = g * ChannelsPerGroup;
        int16_t lastRow = NoPriorityChannel;
        bool keep = false;
        for (int p = 1; p <= image.channelCount(); ++p) {
            const int no = image.channel(p).ChannelNo;
            if (no == (g - 1) * ChannelsPerGroup + priority) keep = true;
            // Records the row of the last channel of the group in list order, not of the
            // highest-numbered one. It stays NoPriorityChannel when the group has no channels.
            if (no >= first && no <= last) lastRow = int16_t((no - 1) % ChannelsPerGroup + 1);
        }
        // A priority whose channel still exists is kept; otherwise it moves to that row.
        if (!keep) priority = lastRow;
    }
}

} // namespace zrp
