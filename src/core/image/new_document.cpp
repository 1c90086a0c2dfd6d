/*
 * Makes a fresh document: ResetToStartValues writes the start values into the working image and
 * the side fields, DefaultFilePath names the band's data file, and NewDocument lays a loaded file
 * over those values and then tells open windows.
 */
#include "core/image/new_document.h"

#include "core/app/program_folder.h"
#include "core/image/bands.h"
#include "core/image/data_file.h"
#include "core/image/document.h"

#include <QFileInfo>

namespace zrp {

void ResetToStartValues(Document& doc) {
    RadioImage& image = doc.Image;
    // Only the count is cleared; the old channel records stay in the array and are still packed.
    // The same holds for the DTMF memory and fleet list entries below.
    image.ChannelCount = 0;

    OptFeaturesRecord& f = image.OptFeatures;
    f.TotTime = 4, f.TotWarning = 5, f.SquelchLevel = 4, f.MicSensitivity = 0, f.VoicePrompt = 0;
    f.BatterySave = 0, f.Beep = 1, f.ScramblerActivation = 0, f.ScramblerBackup = 0;
    f.PttIdSignal = 0, f.PttIdType = 0;
    // BotId becomes the five digits, one NUL and ten spaces; each empty terminated text below
    // becomes a NUL followed by spaces.
    f.BotId.setTerminated(QByteArrayView("12345"));
    f.EotId.setTerminated(QByteArrayView(""));
    f.VoxFunction = 0, f.VoxLevel = 3, f.VoxDelay = 17, f.CancelOperation = 0;
    f.VoxProceedTone = 0, f.FrequencyShow = 0, f.CloneMode = 0, f.Compander = 0;

    // In field order: Pf1Short 255, Pf2Short 1, Pf1Long 255, Pf2Long 255.
    image.KeyAssign = {255, 1, 255, 255};

    ScanInfoRecord& s = image.ScanInfo;
    s.PriorityMode = 0;
    s.PriorityChannel.fill(NoPriorityChannel);
    s.LookBackA = 20, s.LookBackB = 20, s.RevertChannel = 1, s.DropoutDelay = 30, s.TxDwell = 30;

    DtmfSetupRecord& d = image.DtmfSetup;
    d.DtmfSpeed = 0, d.FirstDigitTime = 0, d.FirstDigitDelay = 10, d.StarHashTone = 0;
    d.DCodeAssign = 0, d.DtmfSideTone = 1, d.GroupCode = 0, d.AutoResetTimer = 10;
    d.CallAlert = 0, d.Transpond = 0, d.ClearToTranspond = 0, d.StunType = 0;
    // Padded, not terminated: three '0' bytes, then seven spaces, with no NUL.
    d.IdCode.setPadded(QByteArrayView("000"));
    d.StunCode.setTerminated(QByteArrayView(""));
    image.DtmfMemCount = 0;

    // In field order: OwnFleet 255, OwnId 0, FleetBaudRate 0, DataTxDelay 400, MsgModeTimer 10,
    // PttIdSideTone 1.
    image.FleetSetup = {255, 0, 0, 400, 10, 1};
    image.FleetListCount = 0;

    image.EmbMessage.EmbMsgLine1.setTerminated(QByteArrayView(""));
    image.EmbMessage.EmbMsgLine2.setTerminated(QByteArrayView(""));

    doc.LockFlags = LockFlagsRecord{};
    doc.CurFilePath = QStringLiteral("new.dat");
    doc.Untitled = true;
    doc.radioInfo = RadioInfo::startValues(QDate::currentDate());
    doc.radioInfoRead = false;
}

QString DefaultFilePath(const Document& doc) {
    return programFile(
        QStringLiteral("Init/%1_%2.dat").arg(doc.ModelTagText).arg(BandCode(doc.BandText)));
}

void NewDocument(Document& doc) {
    ResetToStartValues(doc);
    const QString own = DefaultFilePath(doc);
    const QString fallback = programFile(QStringLiteral("Init/Z614T_2.dat"));
    bool loaded = false;
    if (QFileInfo::exists(own))
        loaded = LoadDefaultFile(doc, own);
    else if (QFileInfo::exists(fallback))
        loaded = LoadFallbackDefault(doc, fallback);
    // The start values are committed only when no file was loaded. Either way the channel list is
    // announced again so open windows redraw it.
    if (!loaded) doc.CommitImage();
    doc.notifyChannelsChanged();
}

} // namespace zrp
