#pragma once

#include "core/image/radio_image.h"
#include "core/image/radio_info.h"

#include <QObject>
#include <QString>
#include <functional>

namespace zrp {

class Prompter;

// Everything an edit can change, captured whole so that undo and redo put the
// document back exactly: the image, the values beside it and the model and
// band a read from the radio brings.
struct DocumentState {
    RadioImage Image;
    LockFlagsRecord LockFlags;
    TestDataValues TestData{};
    QString ModelTagText;
    QString BandText;
    double BandLow = 0;
    double BandHigh = 0;
    friend bool operator==(const DocumentState&, const DocumentState&) = default;
};

// The program-wide document: the working image, its last loaded or saved state,
// the values kept beside the record, and the current model and band. Editors
// hold a reference to it and keep no copies.
class Document : public QObject {
    Q_OBJECT
public:
    explicit Document(Prompter& prompter, QObject* parent = nullptr);

    RadioImage Image;
    RadioImage SavedImage;
    LockFlagsRecord LockFlags;
    LockFlagsRecord SavedLockFlags;
    TestDataValues TestData{};
    TestDataValues SavedTestData{};
    bool TestDataEnabled = false;

    QString ModelName = QStringLiteral("ZE614T");
    QString ModelTagText = QStringLiteral("Z614T");
    QString BandText = QStringLiteral("400 - 480 MHz");
    double BandLow = 400;
    double BandHigh = 480;
    QString CurFilePath = QStringLiteral("new.dat");
    bool Untitled = true;
    // The last radio information read (display only, never saved).
    RadioInfo radioInfo = RadioInfo::startValues(QDate::currentDate());
    bool radioInfoRead = false; // radioInfo holds what a radio reported

    Prompter& prompter() const { return *prompter_; }
    void setPrompter(Prompter& prompter) { prompter_ = &prompter; }

    // Lookups: the 1-based list position, 0 when absent.
    int FindChannel(int number) const;
    int FindDtmfMem(int no) const;
    int FindFleet(int no) const;
    int FindSpare(int key) const;

    void CommitImage();
    void RestoreImage();
    bool ImageUnchanged() const;
    void RecheckPriorityChannels();
    void UpdateBandLimits();

    DocumentState state() const;
    // Puts a captured state back, or a whole new one (an import), and tells
    // every open window.
    void setState(const DocumentState& state);

    // Set while the scan window is open: it then re-validates the priority
    // channels itself instead of the rule above.
    std::function<void()> reshowPriorityChannels;

    // Open windows follow the document through these.
    void notifyChannelChanged(int channelNo) { emit channelChanged(channelNo); }
    void notifyChannelsChanged() { emit channelsChanged(); }

signals:
    void channelChanged(int channelNo); // one channel's record or its absence changed
    void channelsChanged();             // any number of channels changed
    // A whole state was put back: windows that show more than channels show it again.
    void stateRestored();
    // One user's edit ended and changed the document from `before` to the
    // current state. Edits with the same non-empty merge key in a row are one step.
    void edited(const zrp::DocumentState& before, const QString& name, const QString& mergeKey);

private:
    friend class DocumentEdit;
    Prompter* prompter_;
    int editDepth_ = 0;
    DocumentState editBefore_;
};

// One user's edit of the document, from construction to destruction: it
// becomes one undoable step named `name` if it changed anything. Edits inside
// an edit belong to the outer one (a paste of rows is one step, not one per cell).
class DocumentEdit {
public:
    DocumentEdit(Document& doc, QString name, QString mergeKey = {});
    ~DocumentEdit();
    DocumentEdit(const DocumentEdit&) = delete;
    DocumentEdit& operator=(const DocumentEdit&) = delete;

private:
    Document& doc_;
    QString name_;
    QString mergeKey_;
};

// Makes `to` hold the same document as `from` (images, side values, model,
// band, file), e.g. to try a change on a copy; windows and prompter stay.
void CopyDocument(const Document& from, Document& to);

// The priority channel rule on an image of its own: a group keeps a priority
// row that holds a channel, else takes the row of its last-listed channel, or
// none without channels.
void RecheckPriorityChannels(RadioImage& image);

// The band-dependent text fields as CommitImage writes them.
void setModelRecord(RadioImage& image, const QString& modelTagText, const QString& bandText);

} // namespace zrp
