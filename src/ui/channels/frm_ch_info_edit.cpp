/*
 * Shows and edits every setting of one channel in the table's current group, and commits each
 * change at once. The constructor builds a row selector, RX and TX fields, nine lists, a custom
 * CTCSS field and three checks, then shows the row held in ChannelEditState. SetGridEditData picks
 * the row and calls showChannel or showEmptyChannel. It clears ready_ while it fills the controls,
 * so the fill commits nothing. User edits reach the document through SaveChannelCell, and the
 * document's change signals redisplay the channel. state_.dialog points at this widget from the
 * end of construction until it closes.
 */
#include "ui/channels/frm_ch_info_edit.h"

#include "core/channels/channel_captions.h"
#include "core/channels/channel_edits.h"
#include "core/channels/channel_ops.h"
#include "core/image/codecs.h"
#include "core/image/document.h"
#include "core/lang/captions_channels.h"
#include "ui/channels/channel_edit_state.h"
#include "ui/channels/number_field.h"
#include "ui/common/captions.h"
#include "ui/common/content_width.h"
#include "ui/common/dialog_buttons.h"
#include "ui/common/help.h"
#include "ui/common/text_field.h"
#include "ui/common/twips.h"
#include "ui/common/window_names.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zrp::ui {

namespace {

// Between a label and its control.
constexpr int LabelGap = twipsToPixels(100);

// The field each list commits, by list index.
constexpr ChannelField ListFields[FrmCHInfoEdit::ListCount] = {
    ChannelField::RxTone,      ChannelField::TxTone,  ChannelField::OptSignal,
    ChannelField::SpUnmute,    ChannelField::TxPower, ChannelField::Spacing,
    ChannelField::BusyLockout, ChannelField::PttId,   ChannelField::AutodialMemory};
// CheckFields follows the Check enum order (ScanAdd, Reverse, TalkAround), and ListFields follows
// the List enum order; the handlers index both arrays with those enum values.
constexpr ChannelField CheckFields[3] = {ChannelField::ScanAddFlag, ChannelField::Reverse,
                                         ChannelField::TalkAround};

// Gives fillList the current entries, so it can compare them with the wanted ones before
// rebuilding a list.
QStringList ListItems(const QComboBox* list) {
    QStringList items;
    items.reserve(list->count());
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

// What a list of a channel without record shows.
const QString BlankItem = QStringLiteral(" ");

} // namespace

// ready_ stays false until the last line, so the first caption pass and the first display cannot
// commit anything.
FrmCHInfoEdit::FrmCHInfoEdit(Document& doc, ChannelEditState& state, QWidget* parent)
    : QWidget(parent), doc_(doc), state_(state), channel_(new QComboBox), rx_(new QLineEdit),
      tx_(new QLineEdit), ctcss_(new QLineEdit) {
    setObjectName(WindowName::FrmCHInfoEdit);
    channel_->setObjectName(QStringLiteral("Combo1"));
    rx_->setObjectName(QStringLiteral("Text1"));
    tx_->setObjectName(QStringLiteral("Text2"));
    ctcss_->setObjectName(QStringLiteral("Text3"));
    MakeNumberField(rx_, FrequencyMaxLength);
    MakeNumberField(tx_, FrequencyMaxLength);
    MakeNumberField(ctcss_, CtcssMaxLength);
    // Selector index 0 is row 1, so selectedRow() is the current index plus one.
    channel_->addItems(ChannelRowTexts());
    MoveFocusOnEnter(channel_);

    auto* form = new QFormLayout;
    form->setHorizontalSpacing(LabelGap);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The labels are appended in row order (channel, RX, TX, nine lists, CTCSS: thirteen in all),
    // and ChangShowByLanguage assigns its texts by that same order.
    const auto addRow = [this, form](QWidget* control) {
        auto* label = new QLabel;
        label->setBuddy(control);
        labels_.append(label);
        form->addRow(label, control);
    };
    addRow(channel_);
    addRow(rx_);
    addRow(tx_);
    for (int i = 0; i < ListCount; ++i) {
        lists_[i] = new QComboBox;
        lists_[i]->setObjectName(QStringLiteral("Combo2_%1").arg(i));
        lists_[i]->setMaxVisibleItems(16);
        MoveFocusOnEnter(lists_[i]);
        addRow(lists_[i]);
        // activated is emitted only for a choice the user makes, not for setCurrentIndex, so
        // fillList never triggers a commit.
        connect(lists_[i], &QComboBox::activated, this, [this, i] { onListChosen(i); });
    }
    addRow(ctcss_);
    auto* checks = new QHBoxLayout;
    for (int i = 0; i < int(checks_.size()); ++i) {
        checks_[i] = new QCheckBox;
        checks_[i]->setObjectName(QStringLiteral("Check1_%1").arg(i));
        MoveFocusOnEnter(checks_[i]);
        checks->addWidget(checks_[i]);
        // clicked is emitted only by the user, not by setChecked, so showChannel ticking boxes
        // commits nothing.
        connect(checks_[i], &QCheckBox::clicked, this, [this, i] { onCheckClicked(i); });
    }
    auto* close = new QPushButton;
    close->setObjectName(QStringLiteral("CommandClose"));
    auto* help = new QPushButton;
    help->setObjectName(QStringLiteral("CommandHelp"));
    PressOnEnter(close);
    PressOnEnter(help);
    CloseOnEscape(this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    buttons->addWidget(help);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(checks);
    layout->addLayout(buttons);

    // These fields commit on Enter and on losing focus through eventFilter, not on each keystroke.
    for (QLineEdit* field : {rx_, tx_, ctcss_})
        field->installEventFilter(this);
    // A row picked in the selector becomes the new EditRow (fromTable is false).
    connect(channel_, &QComboBox::activated, this, [this] { SetGridEditData(false); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(help, &QPushButton::clicked, this, [] { openHelp(HelpContext); });
    // Every commit, from here or from the table, shows the channel again.
    connect(&doc_, &Document::channelChanged, this, [this] { SetGridEditData(true); });
    connect(&doc_, &Document::channelsChanged, this, [this] { SetGridEditData(true); });

    ChangShowByLanguage();
    SetGridEditData(true);
    // Marks this widget as the open edit dialog; closeEvent clears the mark again.
    state_.dialog = this;
    ready_ = true;
}

FrmCHInfoEdit::~FrmCHInfoEdit() = default;

void FrmCHInfoEdit::ChangShowByLanguage() {
    setWindowTitle(Caption(ChannelEditText::Title));
    QStringList texts{Caption(ChannelEditText::Channel), Caption(ChannelEditText::RxFrequency),
                      Caption(ChannelEditText::TxFrequency)};
    texts += Captions(ChannelEditText::ListLabels);
    texts += Caption(ChannelEditText::DefineCtcss);
    // value() gives an empty string past the end, so a short caption list leaves the remaining
    // labels blank and does not crash.
    for (int i = 0; i < labels_.size(); ++i)
        labels_[i]->setText(texts.value(i));
    const QStringList checkTexts = Captions(ChannelEditText::CheckLabels);
    for (int i = 0; i < int(checks_.size()); ++i)
        checks_[i]->setText(checkTexts.value(i));
    SetCloseHelpCaptions(this);
    // The lists are rebuilt for every channel: they are as wide as the widest
    // entry any channel can show in this language.
    namespace C = ChannelCaptions;
    QStringList entries = ToneList() + AutodialMemoryTexts();
    for (const TrList* list : {&C::OptSignal, &C::UnmuteCarrier, &C::UnmuteTone, &C::TxPower,
                               &C::Spacing, &C::BusyLockout, &C::PttId})
        entries += Captions(*list);
    // One width, measured over every entry any list can hold, is given to all nine lists, so they
    // line up and do not resize when they are rebuilt.
    const int width = ListWidth(lists_[0], entries);
    for (QComboBox* list : lists_)
        list->setMinimumWidth(width);
}

int FrmCHInfoEdit::selectedRow() const {
    return channel_->currentIndex() + 1;
}

void FrmCHInfoEdit::SetGridEditData(bool fromTable) {
    // EditRow is 1-based, so EditRow 5 selects index 4.
    if (fromTable)
        channel_->setCurrentIndex(state_.EditRow - 1);
    else
        state_.EditRow = selectedRow();
    // The previous ready_ is restored rather than set to true, so the call made during
    // construction leaves the widget not ready.
    const bool wasReady = ready_;
    ready_ = false;
    // FindChannel returns 0 when the group and row have no record, and that 0 selects the empty
    // display.
    if (const int position = doc_.FindChannel(ChannelNumber(state_.CurrentGroup, selectedRow())))
        showChannel(position);
    else
        showEmptyChannel();
    ready_ = wasReady;
}

void FrmCHInfoEdit::fillList(int index, const QStringList& items, const QString& text,
                             bool enabled) {
    QComboBox* list = lists_[index];
    // Every commit shows the channel again; the long tone lists are rebuilt
    // only when their entries differ.
    if (ListItems(list) != items) {
        list->clear();
        list->addItems(items);
    }
    // findText returns -1 for text that is not among the entries, which leaves the list with no
    // selection.
    list->setCurrentIndex(list->findText(text));
    list->setEnabled(enabled);
}

void FrmCHInfoEdit::showEmptyChannel() {
    // Only an RX frequency can be given here: it creates the channel.
    rx_->clear();
    rx_->setEnabled(true);
    tx_->clear();
    tx_->setEnabled(false);
    for (int i = 0; i < ListCount; ++i)
        fillList(i, {BlankItem}, BlankItem, false);
    for (QCheckBox* check : checks_) {
        check->setChecked(false);
        check->setEnabled(false);
    }
    ctcss_->clear();
    ctcss_->setEnabled(false);
}

void FrmCHInfoEdit::showChannel(int position) {
    namespace C = ChannelCaptions;
    const ChannelRecord r = doc_.Image.channel(position);
    rx_->setEnabled(true);
    rx_->setText(CodeToFreq(doc_, r.RxFreq.text(), false));
    tx_->setEnabled(true);
    tx_->setText(CodeToFreq(doc_, r.TxFreq.text(), false));

    const QStringList tones = ToneList();
    fillList(Decode, tones, ChannelFieldText(r, ChannelField::RxTone), true);
    // Without a TX frequency, the encode tone cannot be chosen and its list shows only the blank
    // entry.
    if (HasTxFreq(r))
        fillList(Encode, tones, ChannelFieldText(r, ChannelField::TxTone), true);
    else
        fillList(Encode, {BlankItem}, BlankItem, false);
    fillList(OptSignal, Captions(C::OptSignal), ChannelFieldText(r, ChannelField::OptSignal), true);

    const QString none = Caption(NoneText);
    // These two tests decide which entries the unmute and busy-lockout lists offer below.
    const bool decodeTone = lists_[Decode]->currentText() != none;
    const bool signalling = lists_[OptSignal]->currentText() != none;

    QStringList unmute = Captions(decodeTone ? C::UnmuteTone : C::UnmuteCarrier);
    // Without optional signalling, only the first unmute caption is offered, e.g. a four-entry
    // list shrinks to one entry.
    if (!signalling) unmute = unmute.mid(0, 1);
    fillList(SpUnmute, unmute, ChannelFieldText(r, ChannelField::SpUnmute), true);
    fillList(TxPower, Captions(C::TxPower), ChannelFieldText(r, ChannelField::TxPower), true);
    fillList(Spacing, Captions(C::Spacing), ChannelFieldText(r, ChannelField::Spacing), true);

    const QStringList lockouts = Captions(C::BusyLockout);
    // The first two lockout captions are always offered, the third only with a decode tone, the
    // fourth only with signalling. A decode tone without signalling therefore offers entries 0, 1
    // and 2.
    QStringList offered = lockouts.mid(0, 2);
    if (decodeTone) offered += lockouts[2];
    if (signalling) offered += lockouts[3];
    // An entry not offered shows as "Off"; the record keeps it until the user picks one.
    const QString lockout = ChannelFieldText(r, ChannelField::BusyLockout);
    fillList(BusyLockout, offered, offered.contains(lockout) ? lockout : offered[0], true);

    fillList(PttId, Captions(C::PttId), ChannelFieldText(r, ChannelField::PttId), true);
    fillList(Autodial, AutodialMemoryTexts(), ChannelFieldText(r, ChannelField::AutodialMemory),
             true);

    // The flags follow the Check enum order; only the value 1 ticks a box, so any other stored
    // value shows unticked.
    const int16_t flags[3] = {r.ScanAdd, r.Reverse, r.TalkAround};
    for (int i = 0; i < int(checks_.size()); ++i) {
        checks_[i]->setEnabled(true);
        checks_[i]->setChecked(flags[i] == 1);
    }
    // Reverse needs a TX frequency: an empty TX field unticks it and disables it.
    if (tx_->text().isEmpty()) {
        checks_[Reverse]->setChecked(false);
        checks_[Reverse]->setEnabled(false);
    }
    ctcss_->setEnabled(true);
    ctcss_->setText(ChannelFieldText(r, ChannelField::CustomCtcss));
}

void FrmCHInfoEdit::commit(ChannelField code, const QString& value) {
    SaveChannelCell(doc_, state_.CurrentGroup, selectedRow(), code, value);
}

void FrmCHInfoEdit::commitText(QLineEdit* field) {
    if (!ready_ || !field->isEnabled()) return;
    const int position = doc_.FindChannel(ChannelNumber(state_.CurrentGroup, selectedRow()));
    const ChannelRecord* record = position ? &doc_.Image.channel(position) : nullptr;
    if (field == ctcss_) {
        // The typed CTCSS text is normalised before the comparison, and is committed only when a
        // record exists and the value differs. On a channel without a record, nothing is saved.
        field->setText(CtcssText(field->text(), CustomCtcssDefault / 10.0));
        if (record && field->text() != ChannelFieldText(*record, ChannelField::CustomCtcss))
            commit(ChannelField::CustomCtcss, field->text());
        return;
    }
    const bool isRx = field == rx_;
    // Without a record the stored text is empty, so any non-empty RX entry is committed; an empty
    // one is not.
    const QString stored =
        record ? CodeToFreq(doc_, (isRx ? record->RxFreq : record->TxFreq).text(), false)
               : QString();
    // Passing through a field changes nothing.
    if (field->text() == stored) return;
    commit(isRx ? ChannelField::RxFreq : ChannelField::TxFreq, field->text());
}

void FrmCHInfoEdit::onListChosen(int index) {
    const QString text = lists_[index]->currentText();
    // The blank entry of an empty channel trims to nothing and is never committed.
    if (ready_ && !text.trimmed().isEmpty()) commit(ListFields[index], text);
}

void FrmCHInfoEdit::onCheckClicked(int index) {
    if (!ready_) return;
    const bool ticked = checks_[index]->isChecked();
    const int channelNo = ChannelNumber(state_.CurrentGroup, selectedRow());
    // edit lives until return, so it spans both SaveChannelCell calls; its name and merge key come
    // from the channel number and the clicked field.
    const DocumentEdit edit(doc_, ChannelEditName(channelNo, CheckFields[index]),
                            ChannelEditMergeKey(channelNo, CheckFields[index]));
    SaveChannelCell(doc_, state_.CurrentGroup, selectedRow(), CheckFields[index], ticked ? 1 : 0);
    // Reverse and talk around exclude each other.
    const int other = index == Reverse ? TalkAround : index == TalkAround ? Reverse : -1;
    if (ticked && other >= 0 && checks_[other]->isChecked())
        SaveChannelCell(doc_, state_.CurrentGroup, selectedRow(), CheckFields[other], 0);
}

bool FrmCHInfoEdit::eventFilter(QObject* watched, QEvent* event) {
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (field && event->type() == QEvent::KeyPress) {
        // Enter commits before the field's own filter moves on, so the move
        // finds the controls the commit enabled (TX after a new channel's RX).
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The key event is not consumed: after the commit it still goes on to the base filter.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) commitText(field);
    } else if (field && event->type() == QEvent::FocusOut) {
        commitText(field);
    } else if (field && event->type() == QEvent::FocusIn) {
        // An empty TX field is prefilled with the RX text on entry. Leaving it unchanged commits
        // that copy, since it differs from the stored empty value.
        if (field == tx_ && tx_->text().isEmpty()) tx_->setText(rx_->text());
        // After the click that gave the focus has placed the cursor.
        if (!field->text().isEmpty())
            QMetaObject::invokeMethod(field, &QLineEdit::selectAll, Qt::QueuedConnection);
    }
    // The base filter returns false here, so the fields still receive every event they were given.
    return QWidget::eventFilter(watched, event);
}

void FrmCHInfoEdit::closeEvent(QCloseEvent* event) {
    // A value typed into the focused field is committed before the window goes away.
    if (auto* field = qobject_cast<QLineEdit*>(focusWidget())) commitText(field);
    // The mark is cleared only if it still refers to this widget, so a mark that points elsewhere
    // is left alone.
    if (state_.dialog == this) state_.dialog = nullptr;
    QWidget::closeEvent(event);
}

} // namespace zrp::ui
