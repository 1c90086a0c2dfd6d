#include "core/channels/channel_ops.h"
#include "core/lang/captions_common.h"
#include "main_fixture.h"
#include "ui/app/program_windows.h"
#include "ui/common/captions.h"
#include "ui/common/content_width.h"
#include "ui/common/window_names.h"
#include "ui/common/window_registry.h"
#include "ui/link/frm_progress.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>

using namespace zrp;

namespace {

QString nameOf(const QWidget* widget) {
    return QStringLiteral("%1 (%2)").arg(widget->objectName(),
                                         QLatin1String(widget->metaObject()->className()));
}

// Content of a scroll area (the window area's child windows, a table's cell
// editors) is walked on its own or scrolled to.
bool insideScrolledContent(const QWidget* widget, const QWidget* window) {
    for (const QWidget* w = widget->parentWidget(); w && w != window; w = w->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(w)) return true;
    return false;
}

QList<QWidget*> shownControls(QWidget* window) {
    QList<QWidget*> shown;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->isVisibleTo(window) && !w->isWindow() && !insideScrolledContent(w, window))
            shown.append(w);
    return shown;
}

QString shownText(const QString& caption) {
    QString text = caption;
    return text.replace(QLatin1String("&&"), QLatin1String("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// A fault when a control shows its caption (or, for a text field, the
// characters it takes) in less room than the caption needs.
QString cutCaption(QWidget* control) {
    const QFontMetrics metrics(control->font());
    int needed = 0;
    int room = control->width();
    if (auto* list = qobject_cast<QComboBox*>(control)) return test::cutListEntry(list);
    if (auto* label = qobject_cast<QLabel*>(control)) {
        if (label->wordWrap() || label->text().isEmpty()) return {};
        needed = label->sizeHint().width();
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        if (qobject_cast<QToolButton*>(control) || button->text().isEmpty()) return {};
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QStyle::SubElement contents =
            qobject_cast<QCheckBox*>(button)      ? QStyle::SE_CheckBoxContents
            : qobject_cast<QRadioButton*>(button) ? QStyle::SE_RadioButtonContents
                                                  : QStyle::SE_PushButtonContents;
        room = button->style()->subElementRect(contents, &option, button).width();
        needed = metrics.horizontalAdvance(shownText(button->text())) +
                 (button->icon().isNull() ? 0 : button->iconSize().width() + 4);
    } else if (auto* box = qobject_cast<QGroupBox*>(control)) {
        if (box->title().isEmpty()) return {};
        needed = box->minimumSizeHint().width();
    } else if (auto* field = qobject_cast<QLineEdit*>(control)) {
        // A field of limited length shows all of it: digits where it takes
        // numbers, wide letters where it takes any text.
        if (field->maxLength() > 64 || field->isReadOnly()) return {};
        const QChar widest = field->validator() ? QLatin1Char('0') : QLatin1Char('W');
        QStyleOptionFrame option;
        option.initFrom(field);
        room = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field).width() -
               field->textMargins().left() - field->textMargins().right() - 4;
        needed = metrics.horizontalAdvance(QString(field->maxLength(), widest));
    } else {
        return {};
    }
    if (needed <= room) return {};
    return QStringLiteral("%1 cuts its caption: %2 pixels of %3")
        .arg(nameOf(control))
        .arg(room)
        .arg(needed);
}

bool isInputControl(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w);
}

// Tab enters a group of exclusive option buttons at its chosen one; the
// arrow keys move inside it. Any button of the group stands for all of them.
QList<QWidget*> tabStopsOf(QWidget* input) {
    auto* option = qobject_cast<QRadioButton*>(input);
    if (!option) return {input};
    QList<QWidget*> group;
    if (option->group()) {
        for (QAbstractButton* other : option->group()->buttons())
            group.append(other);
        return group;
    }
    if (!option->autoExclusive()) return {input};
    for (QRadioButton* other :
         option->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        if (other->autoExclusive()) group.append(other);
    return group;
}

// Headers and cells fit their columns, and so does each column's list, which
// opens over the cell: every entry of it.
QStringList gridFaults(QTableView* grid) {
    QStringList faults;
    QAbstractItemModel* model = grid->model();
    if (!model) return faults;
    QHeaderView* header = grid->horizontalHeader();
    const QAbstractItemView* view = grid;
    for (int column = 0; column < model->columnCount(); ++column) {
        if (grid->isColumnHidden(column)) continue;
        const int width = grid->columnWidth(column);
        const QString caption = model->headerData(column, Qt::Horizontal).toString();
        if (header->isVisible() && header->sectionSizeHint(column) > width)
            faults << QStringLiteral("header \"%1\" cut off: %2 pixels of %3")
                          .arg(caption)
                          .arg(width)
                          .arg(header->sectionSizeHint(column));
        if (model->rowCount() > 0 && view->sizeHintForColumn(column) > width)
            faults << QStringLiteral("a cell of \"%1\" cut off: %2 pixels of %3")
                          .arg(caption)
                          .arg(width)
                          .arg(view->sizeHintForColumn(column));
        const QModelIndex cell = model->index(0, column);
        if (!(model->flags(cell) & Qt::ItemIsEditable)) continue;
        grid->setCurrentIndex(cell);
        grid->edit(cell);
        for (QComboBox* list : grid->viewport()->findChildren<QComboBox*>())
            if (list->isVisible())
                if (const QString cut = test::cutListEntry(list); !cut.isEmpty())
                    faults << QStringLiteral("column \"%1\": %2").arg(caption, cut);
        if (QWidget* editor = QApplication::focusWidget(); editor && grid->isAncestorOf(editor))
            QTest::keyClick(editor, Qt::Key_Escape);
    }
    return faults;
}

// Tab, from the first input control on, visits every input control.
QStringList tabFaults(QWidget* window, const QList<QWidget*>& controls) {
    QList<QWidget*> inputs;
    for (QWidget* control : controls)
        if (isInputControl(control) && control->isEnabled() &&
            (control->focusPolicy() & Qt::TabFocus))
            inputs.append(control);
    if (inputs.isEmpty()) return {};
    window->activateWindow();
    if (!QTest::qWaitFor([window] { return QApplication::activeWindow() == window->window(); }))
        return {QStringLiteral("the window never became active")};
    inputs.first()->setFocus(Qt::TabFocusReason);
    QSet<QWidget*> visited;
    for (qsizetype step = 0; step < 3 * controls.size() && QApplication::focusWidget(); ++step) {
        QWidget* focus = QApplication::focusWidget();
        for (QWidget* w = focus; w; w = w->parentWidget())
            visited.insert(w);
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    QStringList faults;
    for (QWidget* input : std::as_const(inputs)) {
        const QList<QWidget*> stops = tabStopsOf(input);
        if (std::none_of(stops.begin(), stops.end(),
                         [&visited](QWidget* stop) { return visited.contains(stop); }))
            faults << QStringLiteral("%1 is not reached by Tab").arg(nameOf(input));
    }
    return faults;
}

// Every fault of one window: captions cut off, controls outside it, input
// controls that Tab never reaches.
QStringList faultsOf(QWidget* window) {
    QStringList faults;
    const QList<QWidget*> controls = shownControls(window);
    for (QWidget* control : controls) {
        const QRect place(control->mapTo(window, QPoint(0, 0)), control->size());
        if (!window->rect().contains(place))
            faults << QStringLiteral("%1 lies outside the window").arg(nameOf(control));
        if (const QString cut = cutCaption(control); !cut.isEmpty()) faults << cut;
    }
    for (QWidget* control : controls)
        if (auto* grid = qobject_cast<QTableView*>(control)) faults << gridFaults(grid);
    return faults + tabFaults(window, controls);
}

// A child window lies in the window area, or the area scrolls to all of it,
// and its title bar shows its title.
QStringList placeFaults(QMdiArea* area, QMdiSubWindow* sub) {
    const auto overhang = [](const QScrollBar* bar, int past) {
        return past > 0 && !(bar->isVisible() && bar->maximum() - bar->value() >= past);
    };
    const auto right = [area, sub] {
        return sub->geometry().right() - area->viewport()->rect().right();
    };
    const auto bottom = [area, sub] {
        return sub->geometry().bottom() - area->viewport()->rect().bottom();
    };
    // The area sets its scroll bars after the window has settled.
    (void)QTest::qWaitFor(
        [&] {
            return !overhang(area->horizontalScrollBar(), right()) &&
                   !overhang(area->verticalScrollBar(), bottom());
        },
        1000);
    QStringList faults;
    if (overhang(area->horizontalScrollBar(), right()))
        faults << QStringLiteral("the window reaches %1 pixels past the area's right edge")
                      .arg(right());
    if (overhang(area->verticalScrollBar(), bottom()))
        faults << QStringLiteral("the window reaches %1 pixels below the area").arg(bottom());
    if (ui::TitleBarWidth(sub, sub->widget()->windowTitle()) > sub->width())
        faults << QStringLiteral("the title \"%1\" is cut off").arg(sub->widget()->windowTitle());
    return faults;
}

bool isCancelOrClose(const QPushButton* button) {
    const QString text = ui::TitleOf(button->text());
    return text == ui::TitleOf(Caption(ButtonText::Cancel)) ||
           text == ui::TitleOf(Caption(ButtonText::Close));
}

// Escape closes a dialog that has a Cancel or a Close button.
QStringList escapeFaults(QWidget* dialog) {
    const QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
    if (std::none_of(buttons.begin(), buttons.end(), [dialog](const QPushButton* b) {
            return b->isVisibleTo(dialog) && isCancelOrClose(b);
        }))
        return {};
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && dialog->isAncestorOf(focus) ? focus : dialog, Qt::Key_Escape);
    if (QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 1000)) return {};
    return {QStringLiteral("Escape does not close it")};
}

// Dialogs of the menu that the window registry does not hold.
const char* const MenuDialogs[] = {"mnuFilePrint", "mnuModelInfo", "mnuLanguage", "mnuHelpAbout"};

} // namespace

// Every window and dialog in both languages, with the Chinese font installed:
// nothing cut off, nothing outside its window, every input reached by Tab,
// Escape closing every dialog that has Cancel or Close.
class TestWindowWalk : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        test::isolateSettingsStore();
        QVERIFY2(!QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty(),
                 "no Chinese font: install fonts-noto-cjk");
    }

    void everyWindowFits_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("window"); // "main", a menu item, or a registered window
        ui::WindowRegistry registry;
        ui::registerProgramWindows(registry);
        QStringList windows = registry.names();
        windows.sort();
        windows.prepend(QStringLiteral("main"));
        windows.append(ui::WindowName::FrmProgress);
        for (const char* item : MenuDialogs)
            windows.append(QLatin1String(item));
        for (const char* locale : {"en_US", "zh_CN"})
            for (const QString& window : std::as_const(windows))
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(window, locale)))
                    << QString::fromLatin1(locale) << window;
    }
    void everyWindowFits() {
        QFETCH(QString, locale);
        QFETCH(QString, window);
        test::Shell shell(locale, [](test::ProgramFolder& folder) {
            folder.write(QStringLiteral("TestData.ini"), QByteArray("[Test]\r\n"));
        });
        // A channel in the first row, so that its cells show their lists, with
        // a decode tone, which brings the longer unmute conditions.
        SaveChannelCell(shell.doc(), 1, 1, ChannelField::RxFreq, QStringLiteral("438.02500"));
        SaveChannelCell(shell.doc(), 1, 1, ChannelField::RxTone, QStringLiteral("67.0"));
        shell.main().resize(966, 700);
        shell.main().show();
        QVERIFY(QTest::qWaitForWindowActive(&shell.main()));

        QStringList faults;
        bool walked = false;
        const auto walkDialog = [&](QWidget* dialog) {
            faults << faultsOf(dialog) << escapeFaults(dialog);
            walked = true;
        };
        const ui::WindowEntry* entry = shell.program->windows().entry(window);
        if (window == QLatin1String("main")) {
            faults << faultsOf(&shell.main());
            walked = true;
        } else if (window == ui::WindowName::FrmProgress) {
            ui::FrmProgress progress(CloneEngine::Operation::WriteImage, &shell.main());
            // As the radio session does: a cancelled transfer ends and closes it.
            connect(&progress, &ui::FrmProgress::cancelRequested, &progress,
                    &ui::FrmProgress::transferEnded);
            progress.open();
            QVERIFY(QTest::qWaitForWindowExposed(&progress));
            walkDialog(&progress);
        } else if (!entry) {
            test::onNextDialog(walkDialog);
            shell.action(window)->trigger();
        } else if (entry->kind == ui::WindowKind::Modal) {
            test::onNextDialog(walkDialog);
            shell.main().openWindow(window);
        } else {
            QWidget* opened = shell.main().openWindow(window);
            QVERIFY(opened);
            if (auto* sub = qobject_cast<QMdiSubWindow*>(opened->parentWidget())) {
                faults << placeFaults(shell.main().mdiArea(), sub) << faultsOf(opened);
                walked = true;
            } else {
                QVERIFY(QTest::qWaitForWindowExposed(opened));
                walkDialog(opened);
            }
        }
        QVERIFY2(walked, "the window was never shown");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestWindowWalk)
#include "tst_window_walk.moc"
