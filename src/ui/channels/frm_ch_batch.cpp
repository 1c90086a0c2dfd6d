#include "ui/channels/frm_ch_batch.h"

#include "core/image/codecs.h"
#include "core/image/document.h"
#include "core/lang/captions_channels.h"
#include "ui/channels/number_field.h"
#include "ui/common/dialog_buttons.h"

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

constexpr int StepLength = 6;
constexpr int OffsetLength = 8;
constexpr int IntervalLength = 2;
constexpr int RangeLength = 3;

QString TextOf(int id) {
    return id == DefineCtcssText ? Caption(ChannelText::DefineCtcss) : LangText(id);
}

StepDirection DirectionOf(const QRadioButton* decrease) {
    return decrease->isChecked() ? StepDirection::Decrease : StepDirection::Increase;
}

} // namespace

FrmCHBatch::FrmCHBatch(Document& doc, QWidget* parent)
    : QDialog(parent), doc_(doc), pages_(new QStackedWidget), fun_(new QPushButton) {
    setObjectName(QStringLiteral("FrmCHBatch"));
    fun_->setObjectName(QStringLiteral("CommandFun"));
    fun_->setAutoDefault(false);
    PressOnEnter(fun_);
    auto* apply = new QPushButton;
    apply->setObjectName(QStringLiteral("CommandApply"));
    apply->setAutoDefault(false);
    PressOnEnter(apply);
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
    pages_->addWidget(buildValuePage());
    pages_->addWidget(buildItemPage());
    layout->addWidget(pages_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(fun_);
    buttons->addStretch();
    buttons->addWidget(apply);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    InitShowList();
    ChangShowByLanguage();
    SetShowData();

    connect(fun_, &QPushButton::clicked, this, &FrmCHBatch::switchPage);
    connect(apply, &QPushButton::clicked, this, &FrmCHBatch::Apply);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    for (const Item& item : std::as_const(items_))
        connect(item.check, &QCheckBox::toggled, this, [this, item](bool on) {
            SetBatchItem(item.item, on);
            ShowBatchFun();
        });
    const auto tickAll = [this](bool on) {
        BatchItemFlags flags = BatchItems();
        for (const Item& item : std::as_const(items_)) {
            const QSignalBlocker quiet(item.check); // one file write for all of them
            item.check->setChecked(on);
            flags.setOn(item.item, on);
        }
        SetBatchItems(flags);
        ShowBatchFun();
    };
    connect(control<QPushButton>(QStringLiteral("CommandSelAll")), &QPushButton::clicked, this,
            [tickAll] { tickAll(true); });
    connect(control<QPushButton>(QStringLiteral("CommandSelNone")), &QPushButton::clicked, this,
            [tickAll] { tickAll(false); });
    // Talk around and reverse exclude each other.
    auto* talkAround = control<QCheckBox>(QStringLiteral("Check1_3"));
    auto* reverse = control<QCheckBox>(QStringLiteral("Check1_4"));
    connect(talkAround, &QCheckBox::toggled, this, [reverse](bool on) {
        if (on) reverse->setChecked(false);
    });
    connect(reverse, &QCheckBox::toggled, this, [talkAround](bool on) {
        if (on) talkAround->setChecked(false);
    });
}

FrmCHBatch::~FrmCHBatch() {
    // ~QDialog hides the window and takes the focus from a field; its
    // editingFinished must not reach this window's members, gone by then.
    for (QWidget* control : std::as_const(controls_))
        control->disconnect(this);
}

// ---- building ---------------------------------------------------------------

QLineEdit* FrmCHBatch::addField(const QString& name, int maxLength, bool allowPoint) {
    auto* field = new QLineEdit;
    field->setObjectName(name);
    MakeNumberField(field, maxLength, allowPoint);
    connect(field, &QLineEdit::editingFinished, this, [this, field] { normalise(field); });
    controls_.insert(name, field);
    return field;
}

QRadioButton* FrmCHBatch::addOption(const QString& name, QButtonGroup* group, int id) {
    auto* option = new QRadioButton;
    option->setObjectName(name);
    group->addButton(option, id);
    connect(option, &QRadioButton::toggled, this, &FrmCHBatch::updateDependencies);
    controls_.insert(name, option);
    return option;
}

QCheckBox* FrmCHBatch::addCheck(const QString& name) {
    auto* check = new QCheckBox;
    check->setObjectName(name);
    connect(check, &QCheckBox::toggled, this, &FrmCHBatch::updateDependencies);
    controls_.insert(name, check);
    return check;
}

QLabel* FrmCHBatch::addLabel(int textId) {
    auto* label = new QLabel;
    numbered_.append({label, textId});
    return label;
}

QGroupBox* FrmCHBatch::addBox(int textId) {
    auto* box = new QGroupBox;
    numbered_.append({box, textId});
    return box;
}

void FrmCHBatch::buildRangeControls(QWidget* page) {
    auto* options = new QButtonGroup(page);
    auto* all = addOption(QStringLiteral("Option1_0"), options, 0);
    auto* from = addOption(QStringLiteral("Option1_1"), options, 1);
    numbered_.append({all, AllChannels});
    numbered_.append({from, FromChannel});
    auto* clear = addCheck(QStringLiteral("Check4"));
    numbered_.append({clear, ClearOutside});
    auto* grid = new QGridLayout(page);
    grid->addWidget(all, 0, 0);
    grid->addWidget(from, 1, 0);
    grid->addWidget(addField(QStringLiteral("Text1_0"), RangeLength, false), 1, 1);
    grid->addWidget(addLabel(RangeTo), 1, 2);
    grid->addWidget(addField(QStringLiteral("Text1_1"), RangeLength, false), 1, 3);
    grid->addWidget(addLabel(Numbering), 2, 0, 1, 4);
    grid->addWidget(clear, 3, 0, 1, 4);
    for (const char* name : {"Text1_0", "Text1_1"}) {
        auto* field = control<QLineEdit>(QLatin1String(name));
        // An emptied box waits for the new number; leaving it empty gives "1".
        connect(field, &QLineEdit::textEdited, this, [field](const QString& text) {
            const QString typed = text.isEmpty() ? text : TypedChannelText(text);
            if (typed != text) field->setText(typed);
        });
    }
}

QWidget* FrmCHBatch::buildValuePage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    const auto row = [](QGridLayout* box, int r, QWidget* a, QWidget* b = nullptr,
                        QWidget* c = nullptr) {
        box->addWidget(a, r, 0);
        if (b) box->addWidget(b, r, 1);
        if (c) box->addWidget(c, r, 2);
    };
    const auto directions = [this](const QString& name) {
        auto* group = new QButtonGroup(this);
        auto* up = addOption(name + QStringLiteral("_0"), group, 0);
        auto* down = addOption(name + QStringLiteral("_1"), group, 1);
        numbered_.append({up, Increase});
        numbered_.append({down, Decrease});
        return std::pair{up, down};
    };

    // RX frequency
    auto* rx = addBox(ItemLabel + 0);
    auto* rxGrid = new QGridLayout(rx);
    row(rxGrid, 0, addLabel(StartFrequency),
        addField(QStringLiteral("Text2_0"), FrequencyMaxLength, true));
    row(rxGrid, 1, addLabel(RxStep), addField(QStringLiteral("Text2_1"), StepLength, true));
    const auto [rxUp, rxDown] = directions(QStringLiteral("Option2"));
    row(rxGrid, 2, rxUp, rxDown);
    addItem(0, BatchItem::RxFreq, rx);

    // TX frequency
    auto* tx = addBox(ItemLabel + 1);
    auto* txGrid = new QGridLayout(tx);
    auto* modes = new QButtonGroup(this);
    auto* same = addOption(QStringLiteral("Option3_0"), modes, 0);
    auto* offset = addOption(QStringLiteral("Option3_1"), modes, 1);
    auto* start = addOption(QStringLiteral("Option3_2"), modes, 2);
    numbered_.append({same, SameAs});
    numbered_.append({offset, Offset});
    numbered_.append({start, StartFrequency});
    auto* signs = new QButtonGroup(this);
    auto* plus = addOption(QStringLiteral("Option4_0"), signs, 0);
    auto* minus = addOption(QStringLiteral("Option4_1"), signs, 1);
    numbered_.append({plus, OffsetPlus});
    numbered_.append({minus, OffsetMinus});
    row(txGrid, 0, same);
    row(txGrid, 1, offset, addField(QStringLiteral("Text2_2"), OffsetLength, true));
    row(txGrid, 2, plus, minus);
    row(txGrid, 3, start, addField(QStringLiteral("Text2_3"), FrequencyMaxLength, true));
    row(txGrid, 4, addLabel(TxStep), addField(QStringLiteral("Text2_4"), StepLength, true));
    const auto [txUp, txDown] = directions(QStringLiteral("Option5"));
    row(txGrid, 5, txUp, txDown);
    addItem(1, BatchItem::TxFreq, tx);
    for (const char* name : {"Text2_1", "Text2_4"}) {
        auto* field = control<QLineEdit>(QLatin1String(name));
        connect(field, &QLineEdit::textEdited, this, [field](const QString& text) {
            const QString typed = TypedStepText(text);
            if (typed != text) field->setText(typed);
        });
    }

    // Decode and encode tones
    const auto toneBox = [&](int index, BatchItem item, const QString& interval,
                             const QString& options) {
        auto* box = addBox(ItemLabel + index);
        auto* boxGrid = new QGridLayout(box);
        auto* list = new QComboBox;
        list->setObjectName(QStringLiteral("Combo1_%1").arg(index - 2));
        list->setMaxVisibleItems(16);
        controls_.insert(list->objectName(), list);
        auto* random = addCheck(QStringLiteral("Check3_%1").arg(index - 2));
        numbered_.append({random, Random});
        row(boxGrid, 0, addLabel(StartTone), list, random);
        row(boxGrid, 1, addLabel(Interval), addField(interval, IntervalLength, false));
        const auto [up, down] = directions(options);
        row(boxGrid, 2, up, down);
        addItem(index, item, box);
        return boxGrid;
    };
    toneBox(2, BatchItem::DecodeTone, QStringLiteral("Text2_5"), QStringLiteral("Option9"));
    QGridLayout* encode =
        toneBox(3, BatchItem::EncodeTone, QStringLiteral("Text2_6"), QStringLiteral("Option10"));
    auto* sameAsDecode = addCheck(QStringLiteral("Check3_2"));
    numbered_.append({sameAsDecode, SameAs});
    encode->addWidget(sameAsDecode, 3, 0, 1, 3);

    // Fixed values
    const auto listBox = [&](int index, BatchItem item, int listIndex) {
        auto* box = addBox(ItemLabel + index);
        auto* list = new QComboBox;
        list->setObjectName(QStringLiteral("Combo1_%1").arg(listIndex));
        controls_.insert(list->objectName(), list);
        (new QHBoxLayout(box))->addWidget(list);
        addItem(index, item, box);
        return box;
    };
    auto* power = listBox(6, BatchItem::TxPower, 2);
    auto* spacing = listBox(9, BatchItem::Spacing, 5);
    auto* lockout = listBox(10, BatchItem::BusyLockout, 6);

    const auto onOff = [&](int index, int checkIndex, BatchItem item) {
        auto* check = addCheck(QStringLiteral("Check1_%1").arg(index));
        numbered_.append({check, OnOffLabel + index});
        addItem(checkIndex, item, check);
        return check;
    };
    auto* scanAdd = onOff(0, 14, BatchItem::ScanAdd);
    auto* talkAround = onOff(3, 17, BatchItem::TalkAround);
    auto* reverse = onOff(4, 18, BatchItem::Reverse);

    auto* ctcss = addBox(DefineCtcssText);
    (new QHBoxLayout(ctcss))->addWidget(addField(QStringLiteral("Text3"), CtcssMaxLength, true));
    addItem(22, BatchItem::CustomCtcss, ctcss);

    grid->addWidget(rx, 0, 0);
    grid->addWidget(tx, 0, 1, 2, 1);
    grid->addWidget(power, 1, 0);
    grid->addWidget(items_[2].controls, 2, 0);
    grid->addWidget(items_[3].controls, 2, 1);
    grid->addWidget(spacing, 3, 0);
    grid->addWidget(lockout, 3, 1);
    auto* checks = new QHBoxLayout;
    checks->addWidget(scanAdd);
    checks->addWidget(talkAround);
    checks->addWidget(reverse);
    grid->addLayout(checks, 4, 0);
    grid->addWidget(ctcss, 4, 1);
    grid->setRowStretch(5, 1);
    return page;
}

void FrmCHBatch::addItem(int checkIndex, BatchItem item, QWidget* controls) {
    auto* check = new QCheckBox;
    check->setObjectName(QStringLiteral("Check2_%1").arg(checkIndex));
    numbered_.append(
        {check, item == BatchItem::CustomCtcss ? DefineCtcssText : ItemLabel + checkIndex});
    controls_.insert(check->objectName(), check);
    items_.append({item, check, controls});
}

QWidget* FrmCHBatch::buildItemPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    int i = 0;
    for (const Item& item : std::as_const(items_)) {
        grid->addWidget(item.check, i % 6, i / 6);
        ++i;
    }
    for (const auto& [name, id] : {std::pair{"CommandSelAll", int(SelectAll)},
                                   std::pair{"CommandSelNone", int(SelectNone)}}) {
        auto* button = new QPushButton;
        button->setObjectName(QLatin1String(name));
        button->setAutoDefault(false);
        PressOnEnter(button);
        numbered_.append({button, id});
        controls_.insert(button->objectName(), button);
        grid->addWidget(button, 6, id == SelectAll ? 0 : 1);
    }
    grid->setRowStretch(7, 1);
    return page;
}

// ---- showing ----------------------------------------------------------------

void FrmCHBatch::InitShowList() {
    const QStringList tones = ToneList();
    control<QComboBox>(QStringLiteral("Combo1_0"))->addItems(tones);
    control<QComboBox>(QStringLiteral("Combo1_1"))->addItems(tones);
    const auto fill = [this](const QString& name, std::initializer_list<int> ids) {
        for (int id : ids)
            control<QComboBox>(name)->addItem(LangText(id));
    };
    fill(QStringLiteral("Combo1_2"), {PowerLow, PowerHigh});
    fill(QStringLiteral("Combo1_5"), {SpacingNarrow, SpacingWide});
    fill(QStringLiteral("Combo1_6"), {LockoutOff, LockoutCarrier, LockoutRepeater});
}

void FrmCHBatch::ChangShowByLanguage() {
    setWindowTitle(LangText(Title));
    for (const auto& [widget, id] : std::as_const(numbered_)) {
        const QString text = TextOf(id);
        if (auto* box = qobject_cast<QGroupBox*>(widget))
            box->setTitle(text);
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            button->setText(text);
        else if (auto* label = qobject_cast<QLabel*>(widget))
            label->setText(text);
    }
    fun_->setText(LangText(pages_->currentIndex() == 0 ? ItemsButton : ValuesButton));
}

void FrmCHBatch::SetShowData() {
    const BatchEdit edit = InitialBatchEdit(doc_);
    for (const Item& item : std::as_const(items_))
        item.check->setChecked(edit.items.isOn(item.item));
    const auto setText = [this](const char* name, const QString& text) {
        control<QLineEdit>(QLatin1String(name))->setText(text);
    };
    setText("Text1_0", edit.firstChannel);
    setText("Text1_1", edit.lastChannel);
    setText("Text2_0", edit.rxStart);
    setText("Text2_1", edit.rxStep);
    setText("Text2_2", edit.txOffset);
    setText("Text2_3", edit.txStart);
    setText("Text2_4", edit.txStep);
    setText("Text2_5", edit.decode.interval);
    setText("Text2_6", edit.encode.interval);
    setText("Text3", edit.customCtcss);
    for (const char* name : {"Option1_0", "Option2_0", "Option3_0", "Option4_0", "Option5_0",
                             "Option9_0", "Option10_0", "Check3_2"})
        control<QAbstractButton>(QLatin1String(name))->setChecked(true);
    ShowBatchFun();
    updateDependencies();
}

void FrmCHBatch::ShowBatchFun() {
    for (const Item& item : std::as_const(items_))
        item.controls->setVisible(item.check->isChecked());
}

void FrmCHBatch::switchPage() {
    pages_->setCurrentIndex(1 - pages_->currentIndex());
    fun_->setText(LangText(pages_->currentIndex() == 0 ? ItemsButton : ValuesButton));
}

void FrmCHBatch::updateDependencies() {
    const auto on = [this](const char* name) {
        return control<QAbstractButton>(QLatin1String(name))->isChecked();
    };
    const auto enable = [this](std::initializer_list<const char*> names, bool enabled) {
        for (const char* name : names)
            control<QWidget>(QLatin1String(name))->setEnabled(enabled);
    };
    enable({"Text1_0", "Text1_1", "Check4"}, !on("Option1_0"));
    enable({"Text2_2", "Option4_0", "Option4_1"}, on("Option3_1"));
    enable({"Text2_3", "Text2_4", "Option5_0", "Option5_1"}, on("Option3_2"));
    enable({"Combo1_0", "Text2_5", "Option9_0", "Option9_1"}, !on("Check3_0"));
    enable({"Check3_1"}, !on("Check3_2"));
    enable({"Combo1_1", "Text2_6", "Option10_0", "Option10_1"}, !on("Check3_2") && !on("Check3_1"));
}

void FrmCHBatch::normalise(QLineEdit* field) {
    const QString name = field->objectName();
    QString text = field->text();
    if (name == QLatin1String("Text1_0") || name == QLatin1String("Text1_1"))
        text = TypedChannelText(text);
    else if (name == QLatin1String("Text2_0"))
        text = LimitFreq(doc_, text, FreqKind::Rx);
    else if (name == QLatin1String("Text2_3"))
        text = LimitFreq(doc_, text, FreqKind::Tx);
    else if (name == QLatin1String("Text2_1") || name == QLatin1String("Text2_2") ||
             name == QLatin1String("Text2_4"))
        text = StepData(text);
    else if (name == QLatin1String("Text2_5") || name == QLatin1String("Text2_6"))
        text = DefaultData(text, QStringLiteral("0"));
    else if (name == QLatin1String("Text3"))
        text = CtcssText(text, CustomCtcssDefault / 10.0);
    if (text != field->text()) field->setText(text);
}

// ---- applying ---------------------------------------------------------------

BatchEdit FrmCHBatch::currentEdit() const {
    const auto text = [this](const char* name) {
        return control<QLineEdit>(QLatin1String(name))->text();
    };
    const auto on = [this](const char* name) {
        return control<QAbstractButton>(QLatin1String(name))->isChecked();
    };
    const auto option = [this](const char* name) {
        return control<QRadioButton>(QLatin1String(name));
    };
    const auto index = [this](const char* name) {
        return std::max(0, control<QComboBox>(QLatin1String(name))->currentIndex());
    };
    BatchEdit e;
    e.items = BatchItems();
    e.allChannels = on("Option1_0");
    e.firstChannel = text("Text1_0");
    e.lastChannel = text("Text1_1");
    e.clearOutside = on("Check4");
    e.rxStart = text("Text2_0");
    e.rxStep = text("Text2_1");
    e.rxDirection = DirectionOf(option("Option2_1"));
    e.txMode = on("Option3_1")   ? TxFreqMode::Offset
               : on("Option3_2") ? TxFreqMode::StartFrequency
                                 : TxFreqMode::SameAsRx;
    e.txOffset = text("Text2_2");
    e.offsetPlus = on("Option4_0");
    e.txStart = text("Text2_3");
    e.txStep = text("Text2_4");
    e.txDirection = DirectionOf(option("Option5_1"));
    e.decode = {index("Combo1_0"), on("Check3_0"), text("Text2_5"),
                DirectionOf(option("Option9_1"))};
    e.encode = {index("Combo1_1"), on("Check3_1"), text("Text2_6"),
                DirectionOf(option("Option10_1"))};
    e.encodeSameAsDecode = on("Check3_2");
    e.txPower = index("Combo1_2");
    e.spacing = index("Combo1_5");
    e.busyLockout = index("Combo1_6");
    e.scanAdd = on("Check1_0");
    e.talkAround = on("Check1_3");
    e.reverse = on("Check1_4");
    e.customCtcss = text("Text3");
    return e;
}

void FrmCHBatch::Apply() {
    // The boxes of the items that take part show what is applied.
    const QMap<BatchItem, QStringList> boxes{
        {BatchItem::RxFreq, {"Text2_0", "Text2_1"}},
        {BatchItem::TxFreq, {"Text2_2", "Text2_3", "Text2_4"}},
        {BatchItem::DecodeTone, {"Text2_5"}},
        {BatchItem::EncodeTone, {"Text2_6"}},
        {BatchItem::CustomCtcss, {"Text3"}},
    };
    for (auto it = boxes.begin(); it != boxes.end(); ++it)
        if (BatchItems().isOn(it.key()))
            for (const QString& name : it.value())
                normalise(control<QLineEdit>(name));
    // The table and the channel edit dialog follow through the document.
    ApplyBatchEdit(doc_, currentEdit());
}

} // namespace zrp::ui
