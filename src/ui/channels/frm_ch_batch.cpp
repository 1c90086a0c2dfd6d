/*
 * Batch edit dialog: a channel range above two stacked pages, one holding the value controls of
 * each batch item and one holding the check boxes that choose which items take part. items_ pairs
 * each item with its check box and its controls; ticking a box stores the choice in
 * BatchItemSettings at once and shows or hides the controls. Captions come from numbered_, a list
 * of widgets and text numbers, so ChangShowByLanguage alone relabels everything. Apply normalises
 * the fields of the ticked items, gathers every control into a BatchEdit and hands it to
 * ApplyBatchEdit.
 */
#include "ui/channels/frm_ch_batch.h"

#include "core/image/codecs.h"
#include "core/image/document.h"
#include "core/lang/captions_channels.h"
#include "ui/channels/number_field.h"
#include "ui/common/dialog_buttons.h"
#include "ui/common/window_names.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace zrp::ui {

namespace {

// Text numbers of the language files.
enum TextId {
    Title = 29000,
    RangeLabel = 29001,
    AllChannels = 29002,
    FromChannel = 29003,
    RangeTo = 29004,
    ItemsButton = 29005, // shown while the value page is up
    ValuesButton = 29006,
    ApplyButton = 29007,
    CloseButton = 29008,
    Numbering = 29009,
    // ItemLabel and OnOffLabel are bases to which an index is added. ItemLabel + 2 names the
    // decode tone box and its check box, and OnOffLabel + 3 names the talk around check box.
    ItemLabel = 29010,  // + item label or check box index
    OnOffLabel = 29024, // + Check1 index
    Increase = 29040,
    Decrease = 29041,
    OffsetPlus = 29042,
    OffsetMinus = 29043,
    Random = 29044,
    SelectAll = 29045,
    SelectNone = 29046,
    StartFrequency = 29050,
    RxStep = 29051,
    SameAs = 29052,
    Offset = 29053,
    TxStep = 29054,
    StartTone = 29055,
    Interval = 29056,
    ClearOutside = 29099,
    // The fixed lists are filled with these numbers in list order, so an entry's index is the
    // value passed on for that item.
    PowerLow = 15044,
    PowerHigh = 15046,
    SpacingNarrow = 15042,
    SpacingWide = 15040,
    LockoutOff = 15030,
    LockoutCarrier = 15031,
    LockoutRepeater = 15032,
};
// The user-defined CTCSS item has no number: it shows the caption of the channel windows.
constexpr int DefineCtcssText = 0;

// Maximum lengths of the batch dialog's own number fields.
constexpr int StepLength = 6;
constexpr int OffsetLength = 8;
constexpr int IntervalLength = 2;
constexpr int RangeLength = 3;

QString TextOf(int id) {
    // Id 0 never reaches LangText: it takes the caption of the channel windows instead.
    return id == DefineCtcssText ? Caption(ChannelText::DefineCtcss) : LangText(id);
}

StepDirection DirectionOf(const QRadioButton* decrease) {
    // Only the decrease button is asked, so a pair with neither button checked counts as increase.
    return decrease->isChecked() ? StepDirection::Decrease : StepDirection::Increase;
}

} // namespace

FrmCHBatch::FrmCHBatch(Document& doc, BatchItemSettings& items, QWidget* parent)
    : QDialog(parent), doc_(doc), batchItems_(items), pages_(new QStackedWidget),
      fun_(new QPushButton) {
    setObjectName(WindowName::FrmCHBatch);
    fun_->setObjectName(QStringLiteral("CommandFun"));
    // Auto-default is off, so a focused button does not become the dialog's default for Enter; the
    // same is done for every button below.
    fun_->setAutoDefault(false);
    PressOnEnter(fun_);
    auto* apply = new QPushButton;
    apply->setObjectName(QStringLiteral("CommandApply"));
    apply->setAutoDefault(false);
    PressOnEnter(apply);
    // The apply and close captions come through numbered_. fun_ is left out because its text
    // depends on the page shown.
    numbered_.append({apply, ApplyButton});
    auto* close = new QPushButton;
    close->setObjectName(QStringLiteral("CommandClose"));
    close->setAutoDefault(false);
    PressOnEnter(close);
    numbered_.append({close, CloseButton});

    auto* layout = new QVBoxLayout(this);
    auto* range = addBox(RangeLabel);
    buildRangeControls(range);
    layout->addWidget(range);
    // The value page is index 0 and the item page is index 1; switchPage and the caption of fun_
    // rely on this order.
    pages_->addWidget(buildValuePage());
    pages_->addWidget(buildItemPage());
    layout->addWidget(pages_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(fun_);
    buttons->addStretch();
    buttons->addWidget(apply);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    // Order matters here. The lists are filled, numbered_ is complete before captions are set, and
    // the start values are shown before the check box handlers exist.
    InitShowList();
    ChangShowByLanguage();
    SetShowData();

    // These connections come after SetShowData, so setting the initial ticks neither writes to the
    // settings nor runs tickAll.
    connect(fun_, &QPushButton::clicked, this, &FrmCHBatch::switchPage);
    connect(apply, &QPushButton::clicked, this, &FrmCHBatch::Apply);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Each tick is stored at once, and then the controls of every item are shown or hidden again.
    for (const Item& item : std::as_const(items_))
        connect(item.check, &QCheckBox::toggled, this, [this, item](bool on) {
            batchItems_.SetBatchItem(item.item, on);
            ShowBatchFun();
        });
    // The item checks are silenced below, so their per-item handlers do not run. The flags are
    // gathered and stored in one call, and visibility is updated here instead.
    const auto tickAll = [this](bool on) {
        BatchItemFlags flags = batchItems_.BatchItems();
        for (const Item& item : std::as_const(items_)) {
            const QSignalBlocker quiet(item.check); // one file write for all of them
            item.check->setChecked(on);
            flags.setOn(item.item, on);
        }
        batchItems_.SetBatchItems(flags);
        ShowBatchFun();
    };
    connect(selectAll_, &QPushButton::clicked, this, [tickAll] { tickAll(true); });
    connect(selectNone_, &QPushButton::clicked, this, [tickAll] { tickAll(false); });
    // Talk around and reverse exclude each other.
    connect(talkAround_, &QCheckBox::toggled, this, [this](bool on) {
        if (on) reverse_->setChecked(false);
    });
    connect(reverse_, &QCheckBox::toggled, this, [this](bool on) {
        if (on) talkAround_->setChecked(false);
    });
}

FrmCHBatch::~FrmCHBatch() {
    // ~QDialog hides the window and takes the focus from a field; its
    // editingFinished must not reach this window's members, gone by then.
    for (QLineEdit* field : findChildren<QLineEdit*>())
        field->disconnect(this);
}

// ---- building ---------------------------------------------------------------

QLineEdit* FrmCHBatch::addField(const QString& name, int maxLength, bool allowPoint,
                                FieldRule rule) {
    // Every number field is normalised by its rule when editing finishes, that is on Enter or when
    // the field loses the focus.
    auto* field = new QLineEdit;
    field->setObjectName(name);
    MakeNumberField(field, maxLength, allowPoint);
    connect(field, &QLineEdit::editingFinished, this,
            [this, field, rule] { normalise(field, rule); });
    return field;
}

QRadioButton* FrmCHBatch::addOption(const QString& name, QButtonGroup* group, int id) {
    auto* option = new QRadioButton;
    option->setObjectName(name);
    group->addButton(option, id);
    // Every toggle of an option or check box reruns updateDependencies, so the enabled states
    // follow any click.
    connect(option, &QRadioButton::toggled, this, &FrmCHBatch::updateDependencies);
    return option;
}

QCheckBox* FrmCHBatch::addCheck(const QString& name) {
    auto* check = new QCheckBox;
    check->setObjectName(name);
    connect(check, &QCheckBox::toggled, this, &FrmCHBatch::updateDependencies);
    return check;
}

QLabel* FrmCHBatch::addLabel(int textId) {
    auto* label = new QLabel;
    // Labels get no object name; their text comes only from numbered_.
    numbered_.append({label, textId});
    return label;
}

QGroupBox* FrmCHBatch::addBox(int textId) {
    auto* box = new QGroupBox;
    numbered_.append({box, textId});
    return box;
}

void FrmCHBatch::buildRangeControls(QWidget* page) {
    // The group is parented to the range box, and it makes the two options exclude each other.
    auto* options = new QButtonGroup(page);
    allChannels_ = addOption(QStringLiteral("Option1_0"), options, 0);
    auto* from = addOption(QStringLiteral("Option1_1"), options, 1);
    numbered_.append({allChannels_, AllChannels});
    numbered_.append({from, FromChannel});
    clearOutside_ = addCheck(QStringLiteral("Check4"));
    numbered_.append({clearOutside_, ClearOutside});
    firstChannel_ = addField(QStringLiteral("Text1_0"), RangeLength, false, FieldRule::Channel);
    lastChannel_ = addField(QStringLiteral("Text1_1"), RangeLength, false, FieldRule::Channel);
    auto* grid = new QGridLayout(page);
    grid->addWidget(allChannels_, 0, 0);
    grid->addWidget(from, 1, 0);
    grid->addWidget(firstChannel_, 1, 1);
    grid->addWidget(addLabel(RangeTo), 1, 2);
    grid->addWidget(lastChannel_, 1, 3);
    grid->addWidget(addLabel(Numbering), 2, 0, 1, 4);
    grid->addWidget(clearOutside_, 3, 0, 1, 4);
    for (QLineEdit* field : {firstChannel_, lastChannel_}) {
        // An emptied box waits for the new number; leaving it empty gives "1".
        connect(field, &QLineEdit::textEdited, this, [field](const QString& text) {
            // Empty text is left alone while typing. Any other text goes through TypedChannelText,
            // and the box is rewritten only when that changes the text.
            const QString typed = text.isEmpty() ? text : TypedChannelText(text);
            if (typed != text) field->setText(typed);
        });
    }
}

QWidget* FrmCHBatch::buildValuePage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    // Puts up to three widgets into columns 0..2 of one row of a box's grid.
    const auto row = [](QGridLayout* box, int r, QWidget* a, QWidget* b = nullptr,
                        QWidget* c = nullptr) {
        box->addWidget(a, r, 0);
        if (b) box->addWidget(b, r, 1);
        if (c) box->addWidget(c, r, 2);
    };
    // Each up/down pair gets its own group, named "<name>_0" for increase and "<name>_1" for
    // decrease, with ids 0 and 1.
    const auto directions = [this](const QString& name, QRadioButton*& up, QRadioButton*& down) {
        auto* group = new QButtonGroup(this);
        up = addOption(name + QStringLiteral("_0"), group, 0);
        down = addOption(name + QStringLiteral("_1"), group, 1);
        numbered_.append({up, Increase});
        numbered_.append({down, Decrease});
    };

    // RX frequency
    auto* rx = addBox(ItemLabel + 0);
    // The RX box and its check box on the item page share the caption ItemLabel + 0.
    auto* rxGrid = new QGridLayout(rx);
    rxStart_ =
        addField(QStringLiteral("Text2_0"), FrequencyMaxLength, true, FieldRule::RxFrequency);
    rxStep_ = addField(QStringLiteral("Text2_1"), StepLength, true, FieldRule::Step);
    row(rxGrid, 0, addLabel(StartFrequency), rxStart_);
    row(rxGrid, 1, addLabel(RxStep), rxStep_);
    directions(QStringLiteral("Option2"), rxIncrease_, rxDecrease_);
    row(rxGrid, 2, rxIncrease_, rxDecrease_);
    // The order of the addItem calls fixes the positions in items_: RX 0, TX 1, decode 2, encode
    // 3, power 4, spacing 5, lockout 6, scan add 7, talk around 8, reverse 9, CTCSS 10. The first
    // argument numbers only the check box's name and caption.
    addItem(0, BatchItem::RxFreq, rx);
    // Fields listed in itemFields_ are normalised by Apply only while their item is ticked.
    itemFields_.append({BatchItem::RxFreq, rxStart_, FieldRule::RxFrequency});
    itemFields_.append({BatchItem::RxFreq, rxStep_, FieldRule::Step});

    // TX frequency
    auto* tx = addBox(ItemLabel + 1);
    auto* txGrid = new QGridLayout(tx);
    auto* modes = new QButtonGroup(this);
    txSameAsRx_ = addOption(QStringLiteral("Option3_0"), modes, 0);
    txByOffset_ = addOption(QStringLiteral("Option3_1"), modes, 1);
    txFromStart_ = addOption(QStringLiteral("Option3_2"), modes, 2);
    numbered_.append({txSameAsRx_, SameAs});
    numbered_.append({txByOffset_, Offset});
    numbered_.append({txFromStart_, StartFrequency});
    auto* signs = new QButtonGroup(this);
    offsetPlus_ = addOption(QStringLiteral("Option4_0"), signs, 0);
    offsetMinus_ = addOption(QStringLiteral("Option4_1"), signs, 1);
    numbered_.append({offsetPlus_, OffsetPlus});
    numbered_.append({offsetMinus_, OffsetMinus});
    // The offset is checked by the step rule but allows its own longer length.
    txOffset_ = addField(QStringLiteral("Text2_2"), OffsetLength, true, FieldRule::Step);
    txStart_ =
        addField(QStringLiteral("Text2_3"), FrequencyMaxLength, true, FieldRule::TxFrequency);
    txStep_ = addField(QStringLiteral("Text2_4"), StepLength, true, FieldRule::Step);
    row(txGrid, 0, txSameAsRx_);
    row(txGrid, 1, txByOffset_, txOffset_);
    row(txGrid, 2, offsetPlus_, offsetMinus_);
    row(txGrid, 3, txFromStart_, txStart_);
    row(txGrid, 4, addLabel(TxStep), txStep_);
    directions(QStringLiteral("Option5"), txIncrease_, txDecrease_);
    row(txGrid, 5, txIncrease_, txDecrease_);
    addItem(1, BatchItem::TxFreq, tx);
    itemFields_.append({BatchItem::TxFreq, txOffset_, FieldRule::Step});
    itemFields_.append({BatchItem::TxFreq, txStart_, FieldRule::TxFrequency});
    itemFields_.append({BatchItem::TxFreq, txStep_, FieldRule::Step});
    // The step fields are also shaped while typing, in addition to the rule applied when editing
    // finishes.
    for (QLineEdit* field : {rxStep_, txStep_}) {
        connect(field, &QLineEdit::textEdited, this, [field](const QString& text) {
            const QString typed = TypedStepText(text);
            if (typed != text) field->setText(typed);
        });
    }

    // Decode and encode tones
    const auto toneBox = [&](int index, BatchItem item, ToneControls& tone, const QString& interval,
                             const QString& options) {
        // Index 2 or 3 is both the item caption offset and, minus 2, the suffix of the list and
        // random check box names, for example Combo1_0 and Check3_0 for decode.
        auto* box = addBox(ItemLabel + index);
        auto* boxGrid = new QGridLayout(box);
        tone.list = new QComboBox;
        tone.list->setObjectName(QStringLiteral("Combo1_%1").arg(index - 2));
        tone.list->setMaxVisibleItems(16);
        tone.random = addCheck(QStringLiteral("Check3_%1").arg(index - 2));
        numbered_.append({tone.random, Random});
        tone.interval = addField(interval, IntervalLength, false, FieldRule::Count);
        row(boxGrid, 0, addLabel(StartTone), tone.list, tone.random);
        row(boxGrid, 1, addLabel(Interval), tone.interval);
        directions(options, tone.increase, tone.decrease);
        row(boxGrid, 2, tone.increase, tone.decrease);
        addItem(index, item, box);
        itemFields_.append({item, tone.interval, FieldRule::Count});
        return boxGrid;
    };
    // toneBox returns the box's grid, so the encode box can take the same-as-decode check box
    // under its rows.
    toneBox(2, BatchItem::DecodeTone, decode_, QStringLiteral("Text2_5"),
            QStringLiteral("Option9"));
    QGridLayout* encode = toneBox(3, BatchItem::EncodeTone, encode_, QStringLiteral("Text2_6"),
                                  QStringLiteral("Option10"));
    // This goes into row 3 of the encode box, under its direction buttons.
    encodeSameAsDecode_ = addCheck(QStringLiteral("Check3_2"));
    numbered_.append({encodeSameAsDecode_, SameAs});
    encode->addWidget(encodeSameAsDecode_, 3, 0, 1, 3);

    // Fixed values
    const auto listBox = [&](int index, BatchItem item, int listIndex, QComboBox*& list) {
        // index sets the box caption and the item check box; listIndex only numbers the list's
        // object name.
        auto* box = addBox(ItemLabel + index);
        list = new QComboBox;
        list->setObjectName(QStringLiteral("Combo1_%1").arg(listIndex));
        (new QHBoxLayout(box))->addWidget(list);
        addItem(index, item, box);
        return box;
    };
    auto* power = listBox(6, BatchItem::TxPower, 2, txPower_);
    auto* spacing = listBox(9, BatchItem::Spacing, 5, spacing_);
    auto* lockout = listBox(10, BatchItem::BusyLockout, 6, busyLockout_);

    // The check box is itself the item's controls, so unticking the item hides the check box on
    // the value page.
    const auto onOff = [&](int index, int checkIndex, BatchItem item) {
        auto* check = addCheck(QStringLiteral("Check1_%1").arg(index));
        numbered_.append({check, OnOffLabel + index});
        addItem(checkIndex, item, check);
        return check;
    };
    scanAdd_ = onOff(0, 14, BatchItem::ScanAdd);
    talkAround_ = onOff(3, 17, BatchItem::TalkAround);
    reverse_ = onOff(4, 18, BatchItem::Reverse);

    // Id 0 gives both the box and its item check box the channel windows' CTCSS caption.
    auto* ctcss = addBox(DefineCtcssText);
    customCtcss_ = addField(QStringLiteral("Text3"), CtcssMaxLength, true, FieldRule::Ctcss);
    (new QHBoxLayout(ctcss))->addWidget(customCtcss_);
    addItem(22, BatchItem::CustomCtcss, ctcss);
    itemFields_.append({BatchItem::CustomCtcss, customCtcss_, FieldRule::Ctcss});

    // TX spans two grid rows beside RX and power.
    grid->addWidget(rx, 0, 0);
    grid->addWidget(tx, 0, 1, 2, 1);
    grid->addWidget(power, 1, 0);
    // Positions 2 and 3 of items_ are the decode and encode boxes, by the order of the addItem
    // calls above.
    grid->addWidget(items_[2].controls, 2, 0);
    grid->addWidget(items_[3].controls, 2, 1);
    grid->addWidget(spacing, 3, 0);
    grid->addWidget(lockout, 3, 1);
    auto* checks = new QHBoxLayout;
    checks->addWidget(scanAdd_);
    checks->addWidget(talkAround_);
    checks->addWidget(reverse_);
    grid->addLayout(checks, 4, 0);
    grid->addWidget(ctcss, 4, 1);
    // The stretch row takes the spare height, so the boxes stay at the top.
    grid->setRowStretch(5, 1);
    return page;
}

void FrmCHBatch::addItem(int checkIndex, BatchItem item, QWidget* controls) {
    // The check box is named Check2_<checkIndex> and takes the same caption number as its item's
    // box, except for the CTCSS item.
    auto* check = new QCheckBox;
    check->setObjectName(QStringLiteral("Check2_%1").arg(checkIndex));
    numbered_.append(
        {check, item == BatchItem::CustomCtcss ? DefineCtcssText : ItemLabel + checkIndex});
    items_.append({item, check, controls});
}

QWidget* FrmCHBatch::buildItemPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    int i = 0;
    for (const Item& item : std::as_const(items_)) {
        // Six check boxes per column: i = 7 goes to row 1 of column 1. The 11 items fill two
        // columns and leave row 6 free for the select buttons.
        grid->addWidget(item.check, i % 6, i / 6);
        ++i;
    }
    const auto addButton = [&](const QString& name, int textId, int column) {
        auto* button = new QPushButton;
        button->setObjectName(name);
        button->setAutoDefault(false);
        PressOnEnter(button);
        numbered_.append({button, textId});
        grid->addWidget(button, 6, column);
        return button;
    };
    selectAll_ = addButton(QStringLiteral("CommandSelAll"), SelectAll, 0);
    selectNone_ = addButton(QStringLiteral("CommandSelNone"), SelectNone, 1);
    grid->setRowStretch(7, 1);
    return page;
}

// ---- showing ----------------------------------------------------------------

void FrmCHBatch::InitShowList() {
    // Both tone lists take the same entries, so an index means the same tone in either list.
    const QStringList tones = ToneList();
    decode_.list->addItems(tones);
    encode_.list->addItems(tones);
    const auto fill = [](QComboBox* list, std::initializer_list<int> ids) {
        for (int id : ids)
            list->addItem(LangText(id));
    };
    // Entry order sets the index passed on: Low 0 and High 1; Narrow 0 and Wide 1; lockout Off 0,
    // Carrier 1 and Repeater 2.
    fill(txPower_, {PowerLow, PowerHigh});
    fill(spacing_, {SpacingNarrow, SpacingWide});
    fill(busyLockout_, {LockoutOff, LockoutCarrier, LockoutRepeater});
}

void FrmCHBatch::ChangShowByLanguage() {
    setWindowTitle(LangText(Title));
    // Group boxes get a title, and push, radio and check buttons and labels get a text. The first
    // cast that matches decides which.
    for (const auto& [widget, id] : std::as_const(numbered_)) {
        const QString text = TextOf(id);
        if (auto* box = qobject_cast<QGroupBox*>(widget))
            box->setTitle(text);
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            button->setText(text);
        else if (auto* label = qobject_cast<QLabel*>(widget))
            label->setText(text);
    }
    // fun_ names the other page: it shows ItemsButton while the value page, index 0, is up.
    fun_->setText(LangText(pages_->currentIndex() == 0 ? ItemsButton : ValuesButton));
}

void FrmCHBatch::SetShowData() {
    // InitialBatchEdit supplies the starting texts from the document and from the stored item
    // flags.
    const BatchEdit edit = InitialBatchEdit(doc_, batchItems_.BatchItems());
    // This runs from the constructor before the toggled handlers are connected, so these ticks are
    // not written back to the settings.
    for (const Item& item : std::as_const(items_))
        item.check->setChecked(edit.items.isOn(item.item));
    firstChannel_->setText(edit.firstChannel);
    lastChannel_->setText(edit.lastChannel);
    rxStart_->setText(edit.rxStart);
    rxStep_->setText(edit.rxStep);
    txOffset_->setText(edit.txOffset);
    txStart_->setText(edit.txStart);
    txStep_->setText(edit.txStep);
    decode_.interval->setText(edit.decode.interval);
    encode_.interval->setText(edit.encode.interval);
    customCtcss_->setText(edit.customCtcss);
    // The defaults are all channels, increase in every pair, TX same as RX, plus offset, and
    // encode same as decode. Checking one radio button of a group unchecks the others.
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
             allChannels_, rxIncrease_, txSameAsRx_, offsetPlus_, txIncrease_, decode_.increase,
             encode_.increase, encodeSameAsDecode_})
        button->setChecked(true);
    // Visibility follows the item ticks first, then the enabled states follow the default choices.
    ShowBatchFun();
    updateDependencies();
}

void FrmCHBatch::ShowBatchFun() {
    for (const Item& item : std::as_const(items_))
        item.controls->setVisible(item.check->isChecked());
}

void FrmCHBatch::switchPage() {
    // The page index flips between 0 and 1: 1 - 0 = 1 and 1 - 1 = 0.
    pages_->setCurrentIndex(1 - pages_->currentIndex());
    fun_->setText(LangText(pages_->currentIndex() == 0 ? ItemsButton : ValuesButton));
}

void FrmCHBatch::updateDependencies() {
    const auto enable = [](std::initializer_list<QWidget*> controls, bool enabled) {
        for (QWidget* control : controls)
            control->setEnabled(enabled);
    };
    // The range fields and "clear outside" apply only when "from" is chosen; the offset controls
    // apply only in offset mode, and the TX start controls only in start frequency mode.
    enable({firstChannel_, lastChannel_, clearOutside_}, !allChannels_->isChecked());
    enable({txOffset_, offsetPlus_, offsetMinus_}, txByOffset_->isChecked());
    enable({txStart_, txStep_, txIncrease_, txDecrease_}, txFromStart_->isChecked());
    // A random decode tone disables the fixed decode tone choice.
    enable({decode_.list, decode_.interval, decode_.increase, decode_.decrease},
           !decode_.random->isChecked());
    // "Encode same as decode" disables all encode controls, including its random check box;
    // otherwise a random encode tone disables only the fixed encode tone choice.
    enable({encode_.random}, !encodeSameAsDecode_->isChecked());
    enable({encode_.list, encode_.interval, encode_.increase, encode_.decrease},
           !encodeSameAsDecode_->isChecked() && !encode_.random->isChecked());
}

// Each rule brings the text into its valid form. The field is rewritten only when the text
// changes, so an unchanged field keeps its cursor.
void FrmCHBatch::normalise(QLineEdit* field, FieldRule rule) {
    QString text = field->text();
    switch (rule) {
    case FieldRule::Channel:
        text = TypedChannelText(text);
        break;
    case FieldRule::RxFrequency:
        text = LimitFreq(doc_, text, FreqKind::Rx);
        break;
    case FieldRule::TxFrequency:
        text = LimitFreq(doc_, text, FreqKind::Tx);
        break;
    case FieldRule::Step:
        text = StepData(text);
        break;
    case FieldRule::Count:
        text = DefaultData(text, QStringLiteral("0"));
        break;
    case FieldRule::Ctcss:
        text = CtcssText(text, CustomCtcssDefault / 10.0);
        break;
    }
    if (text != field->text()) field->setText(text);
}

// ---- applying ---------------------------------------------------------------

BatchEdit FrmCHBatch::currentEdit() const {
    // An empty list reports -1, which is raised to 0, so the edit never carries a negative index.
    const auto index = [](const QComboBox* list) { return std::max(0, list->currentIndex()); };
    const auto tone = [&](const ToneControls& c) {
        return BatchToneValues{index(c.list), c.random->isChecked(), c.interval->text(),
                               DirectionOf(c.decrease)};
    };
    BatchEdit e;
    // The item flags are read from the settings, which every tick has already updated.
    e.items = batchItems_.BatchItems();
    e.allChannels = allChannels_->isChecked();
    e.firstChannel = firstChannel_->text();
    e.lastChannel = lastChannel_->text();
    e.clearOutside = clearOutside_->isChecked();
    e.rxStart = rxStart_->text();
    e.rxStep = rxStep_->text();
    e.rxDirection = DirectionOf(rxDecrease_);
    // With neither TX option checked, the mode is same as RX, the same as the default set in
    // SetShowData.
    e.txMode = txByOffset_->isChecked()    ? TxFreqMode::Offset
               : txFromStart_->isChecked() ? TxFreqMode::StartFrequency
                                           : TxFreqMode::SameAsRx;
    e.txOffset = txOffset_->text();
    e.offsetPlus = offsetPlus_->isChecked();
    e.txStart = txStart_->text();
    e.txStep = txStep_->text();
    e.txDirection = DirectionOf(txDecrease_);
    e.decode = tone(decode_);
    e.encode = tone(encode_);
    e.encodeSameAsDecode = encodeSameAsDecode_->isChecked();
    e.txPower = index(txPower_);
    e.spacing = index(spacing_);
    e.busyLockout = index(busyLockout_);
    e.scanAdd = scanAdd_->isChecked();
    e.talkAround = talkAround_->isChecked();
    e.reverse = reverse_->isChecked();
    e.customCtcss = customCtcss_->text();
    return e;
}

void FrmCHBatch::Apply() {
    // The boxes of the items that take part show what is applied.
    const BatchItemFlags items = batchItems_.BatchItems();
    // Only the fields of ticked items are normalised again before reading; the fields of unticked
    // items are passed on as they stand.
    for (const ItemField& f : std::as_const(itemFields_))
        if (items.isOn(f.item)) normalise(f.field, f.rule);
    // The table and the channel edit dialog follow through the document.
    ApplyBatchEdit(doc_, currentEdit());
}

} // namespace zrp::ui
