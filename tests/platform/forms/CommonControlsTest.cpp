// The list view, tab strip, toolbar, up-down control and image list.
#include "FormsTestSupport.h"
#include "tests/support/Settle.h"

#include "platform/forms/Form.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Toolbar.h"
#include "platform/forms/UpDown.h"
#include "platform/runtime/Error.h"

#include <QAbstractItemView>
#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QStandardItem>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace vbf;
using formstest::errorNumberOf;

namespace {

// A solid blue square, used as the image for each key in the image lists.
QPixmap square(int side) {
    QPixmap pm(side, side);
    pm.fill(Qt::blue);
    return pm;
}

// Three accounts in a list view on a form, with 32- and 16-pixel image lists keyed Savings and
// Cash, a right-aligned balance column and a recorder of ItemClick texts.
struct AccountList {
    Form form;
    ImageList* large = new ImageList(&form, 32, 32);
    ImageList* small = new ImageList(&form, 16, 16);
    ListView* lvw = new ListView(&form);
    // The texts of the items passed to ItemClick, in order, so tests can tell which actions raised
    // it.
    QStringList clicked;

    AccountList() {
        for (const char* key : {"Savings", "Cash"}) {
            large->Add(key, square(32));
            small->Add(key, square(16));
        }
        lvw->setIcons(large);
        lvw->setSmallIcons(small);
        lvw->AddColumn("name", "账户", 2000);
        lvw->AddColumn("balance", "余额", 1500, lvwColumnRight);
        lvw->Move(0, 0, 6000, 3000);
        form.resize(500, 300);
        struct Row { const char* key; const char* name; const char* balance; const char* icon; };
        // Keys a1 to a3 in insertion order. The pinyin order of the names (li, xian, zhang) and
        // the balance order both differ from this order.
        for (const Row r : {Row{"a1", "张家存款", "100.00", "Savings"}, Row{"a2", "现金", "20.00", "Cash"},
                            Row{"a3", "李家存款", "5.00", "Savings"}}) {
            ListItem* it = lvw->Add(r.key, QString::fromUtf8(r.name), r.icon, r.icon);
            // The balance goes into subitem 1 as text, so it sorts as a string unless a sort value
            // is set.
            it->setSubItems(1, r.balance);
            // The key is also stored as the tag, so tests can identify the selected item through
            // Tag.
            it->setTag(r.key);
        }
        QObject::connect(lvw, &ListView::ItemClick, [this](ListItem* i) { clicked << i->Text(); });
    }

    // Item texts from index 1 upwards, which is the displayed order after any sort.
    QStringList order() const {
        QStringList out;
        for (int i = 1; i <= lvw->ListItemsCount(); ++i)
            out << lvw->ListItems(i)->Text();
        return out;
    }
};
} // namespace

TEST(ListView, SubItemsWithSortValuesSortByNumberNotByText) {
    AccountList f;
    f.lvw->setView(lvwReport);
    // Numbers matching the balance texts of a1 to a3, so numeric order 5 < 20 < 100 gives a3, a2,
    // a1.
    const double values[] = {100, 20, 5};
    for (int i = 1; i <= 3; ++i)
        f.lvw->ListItems(QStringLiteral("a%1").arg(i))->setSubItemSortValue(1, values[i - 1]);
    f.lvw->setSortKey(1);
    f.lvw->setSorted(true);
    EXPECT_EQ(f.order(), QStringList({"李家存款", "现金", "张家存款"})) << "5 < 20 < 100";
    f.lvw->setSortOrder(lvwDescending);
    EXPECT_EQ(f.order(), QStringList({"张家存款", "现金", "李家存款"}));
    // A row without a sort value falls back to the text comparison against its neighbours.
    ListItem* added = f.lvw->Add("a4", "新户");
    // The new row also gets the sort value 7, which places it between 20 and 5 in descending
    // order.
    added->setSubItems(1, "7.00");
    added->setSubItemSortValue(1, 7);
    EXPECT_EQ(f.order(), QStringList({"张家存款", "现金", "新户", "李家存款"}));
    // Subitem 3 lies past the columns defined, so setting its sort value raises error 380.
    EXPECT_EQ(errorNumberOf([&] { added->setSubItemSortValue(3, 1); }), 380);
}

TEST(ListView, ItemClickComesFromTheUserOnlyAndSortingFollowsSortKey) {
    AccountList f;
    f.lvw->setView(lvwReport);
    ASSERT_TRUE(formstest::showActive(&f.form));
    // The selection is set from code, and ItemClick must not be raised for it.
    f.lvw->ListItems("a2")->setSelected(true);
    EXPECT_EQ(f.lvw->SelectedItem()->Tag(), "a2");
    EXPECT_TRUE(f.clicked.isEmpty()) << "selection by code raises no ItemClick";

    QAbstractItemView* view = f.lvw->currentView();
    // Clicks the centre of a3's row in the current view; this is the first user action, and it
    // should raise ItemClick.
    const QRect r = view->visualRect(f.lvw->ListItems("a3")->item()->index());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(f.clicked, QStringList({"李家存款"}));
    // Up from a3, the third row, moves to a2, and a keyboard move raises ItemClick just as a click
    // does.
    QTest::keyClick(view, Qt::Key_Up);
    EXPECT_EQ(f.clicked, QStringList({"李家存款", "现金"}));

    f.lvw->setSorted(true);
    EXPECT_EQ(f.order(), QStringList({"李家存款", "现金", "张家存款"})) << "pinyin order: li, xian, zhang";
    f.lvw->setSortKey(1);
    f.lvw->setSortOrder(lvwDescending);
    // Sorted as text in descending order, '5.00', '20.00', '100.00' compare by their first
    // characters 5 > 2 > 1, which happens to equal the name order.
    EXPECT_EQ(f.order(), QStringList({"李家存款", "现金", "张家存款"})) << "as text: 5.00 > 20.00 > 100.00";
    EXPECT_EQ(f.lvw->SelectedItem()->Tag(), "a2") << "the selection stayed on its item";
    // a1, whose text is 100.00, sorts last in descending text order, so its Index is 3.
    EXPECT_EQ(f.lvw->ListItems("a1")->Index(), 3);
    f.lvw->setView(lvwIcon);
    EXPECT_EQ(f.lvw->SelectedItem()->Tag(), "a2") << "all views share one selection";
    EXPECT_EQ(f.clicked.size(), 2);

    // A width set in twips can round to whole pixels, so one pixel's worth of twips is tolerated.
    EXPECT_NEAR(f.lvw->ColumnHeaders(1).Width, 2000, twipsPerPixelX(f.lvw));
    // 35602 is raised for a duplicate key and 35601 for a key not found; the same pair recurs
    // below for tabs, toolbar buttons and images.
    EXPECT_EQ(errorNumberOf([&] { f.lvw->Add("a1", "重复"); }), 35602);
    EXPECT_EQ(errorNumberOf([&] { (void)f.lvw->ListItems("zz"); }), 35601);
    // Remove takes an index from 1, and the count drops from three to two.
    f.lvw->Remove(1);
    EXPECT_EQ(f.lvw->ListItemsCount(), 2);
}

// A press on the empty part selects nothing, and nothing comes back when the focus returns: the
// view then makes its first item current (a focus frame), which is no selection.
TEST(ListView, NoItemIsSelectedAgainWhenTheFocusComesBackAfterAnEmptyPress) {
    AccountList f;
    // A second control that takes the focus away from the list.
    auto* box = new TextBox(&f.form);
    box->Move(0, 3200, 1500, 300);
    for (int view : {int(lvwReport), int(lvwIcon)}) {
        SCOPED_TRACE(view);
        f.lvw->setView(view);
        ASSERT_TRUE(formstest::showActive(&f.form));
        f.lvw->ListItems("a2")->setSelected(true);
        QWidget* port = f.lvw->currentView()->viewport();
        // A click near the viewport's bottom-right corner is expected to hit no item and to clear
        // the selection.
        QTest::mouseClick(port, Qt::LeftButton, {}, QPoint(port->width() - 4, port->height() - 4));
        ASSERT_EQ(f.lvw->SelectedItem(), nullptr);
        // The focus comes back by Tab, by Shift+Tab and by window activation, and none of these
        // may bring a selection back.
        for (Qt::FocusReason back : {Qt::TabFocusReason, Qt::BacktabFocusReason, Qt::ActiveWindowFocusReason}) {
            box->setFocus();
            // Waits until the focus really sits in the text box or a child of it before handing it
            // back to the list.
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() && box->isAncestorOf(QApplication::focusWidget()); }));
            f.lvw->currentView()->setFocus(back);
            ASSERT_TRUE(QTest::qWaitFor([&] { return f.lvw->currentView()->hasFocus(); }));
            EXPECT_EQ(f.lvw->SelectedItem(), nullptr) << back;
            EXPECT_FALSE(f.lvw->ListItems("a1")->Selected()) << back;
        }
        // With no item selected, a request to edit a label must not open an editor.
        f.lvw->StartLabelEdit();
        EXPECT_FALSE(f.lvw->labelEditorHasFocus()) << "no rename without a selected item";
    }
    // A key the user presses selects as before, and says so.
    QTest::keyClick(f.lvw->currentView(), Qt::Key_Right);
    // After the loop the list is in icon view. Right makes an item current and selected, and
    // raises ItemClick for it.
    ASSERT_NE(f.lvw->SelectedItem(), nullptr);
    // The recorder holds exactly one entry, so neither the empty presses nor the focus returns
    // raised ItemClick.
    EXPECT_EQ(f.clicked, QStringList({f.lvw->SelectedItem()->Text()}));
}

TEST(ListView, AfterLabelEditMayRefuseOrChangeTheNewText) {
    AccountList f;
    f.lvw->setView(lvwReport);
    // Label edits in these tests are started from code through StartLabelEdit.
    f.lvw->setLabelEdit(lvwManual);
    ASSERT_TRUE(formstest::showActive(&f.form));
    QString proposed;
    // The handler refuses blank names by setting cancel, and otherwise trims the text. The list
    // then writes the text as the handler changed it.
    QObject::connect(f.lvw, &ListView::AfterLabelEdit, [&](int& cancel, QString& text) {
        proposed = text;
        if (text.trimmed().isEmpty())
            cancel = 1;
        else
            text = text.trimmed();
    });
    auto rename = [&](const QString& typed) {
        f.lvw->StartLabelEdit();
        // The editor is a QLineEdit child of the view, found after StartLabelEdit has opened it.
        auto* editor = f.lvw->currentView()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->setText(typed);
        QTest::keyClick(editor, Qt::Key_Return);
        testsupport::settle(); // the view commits the edit after the key
        // Deletes the closed editor at once, so the next rename's findChild cannot return the old
        // one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    f.lvw->ListItems("a1")->setSelected(true);
    // The handler trims the spaces, so '  家用存款 ' is written as '家用存款'.
    rename("  家用存款 ");
    EXPECT_EQ(f.lvw->ListItems("a1")->Text(), "家用存款");
    rename("   ");
    // The handler saw the untrimmed blanks before it cancelled.
    EXPECT_EQ(proposed, "   ");
    EXPECT_EQ(f.lvw->ListItems("a1")->Text(), "家用存款") << "a refused name is not written";
}

// The Enter (or Esc) that ends a label edit belongs to the edit: the list raises no key event for
// it, so a handler of the list's Enter (open the selected item) does not run while the editor is
// being closed. An Enter on the list itself still reaches the handler.
TEST(ListView, TheKeyThatEndsALabelEditIsNotTheListsKey) {
    AccountList f;
    f.lvw->setView(lvwReport);
    f.lvw->setLabelEdit(lvwManual);
    ASSERT_TRUE(formstest::showActive(&f.form));
    QList<int> pressed, downs;
    // Both key events are recorded, to show that the keys which end an edit never reach the list's
    // handlers.
    QObject::connect(f.lvw, &ListView::KeyPress, [&](int& key) { pressed << key; });
    QObject::connect(f.lvw, &ListView::KeyDown, [&](int& key, int) { downs << key; });
    QStringList refused;
    // Refuses blank names only. The Escape case has a non-blank text, yet it must still leave the
    // name unchanged.
    QObject::connect(f.lvw, &ListView::AfterLabelEdit, [&](int& cancel, QString& text) {
        if (text.trimmed().isEmpty()) {
            refused << text;
            cancel = 1;
        }
    });
    f.lvw->ListItems("a2")->setSelected(true);
    // Three edits: a good name ended by Enter, a blank name refused after Enter, and a name
    // dropped by Escape.
    for (const auto& [typed, key] : {std::pair<QString, Qt::Key>{"零钱", Qt::Key_Return}, {"", Qt::Key_Return},
                                     {"不要", Qt::Key_Escape}}) {
        f.lvw->StartLabelEdit();
        // The open editor holds the focus, so it is found as the focus widget.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->setText(typed);
        QTest::keyClick(editor, key);
        testsupport::settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(pressed.isEmpty()) << "no KeyPress for the keys that ended the edits";
    EXPECT_TRUE(downs.isEmpty());
    EXPECT_EQ(refused, QStringList({""}));
    EXPECT_EQ(f.lvw->ListItems("a2")->Text(), "零钱") << "the good name kept; the empty and the cancelled ones not";
    // Sorted is off, so a2 keeps its second place after the rename.
    EXPECT_EQ(f.order(), QStringList({"张家存款", "零钱", "李家存款"})) << "unsorted list: the item keeps its place";

    f.lvw->currentView()->setFocus();
    QTest::keyClick(f.lvw->currentView(), Qt::Key_Return);
    // An Enter on the view itself arrives as KeyPress with key code 13.
    EXPECT_EQ(pressed, QList<int>({13})) << "Enter on the list itself";
}

// In a sorted list a renamed item moves to its place once the edit has ended, stays selected, and
// the next edit, of another item, opens as the first did.
TEST(ListView, ARenamedItemOfASortedListTakesItsPlaceAndTheNextEditOpens) {
    AccountList f;
    f.lvw->setView(lvwReport);
    f.lvw->setLabelEdit(lvwManual);
    f.lvw->setSorted(true);
    ASSERT_TRUE(formstest::showActive(&f.form));
    // Sorted as text, in pinyin order, before any rename.
    ASSERT_EQ(f.order(), QStringList({"李家存款", "现金", "张家存款"}));
    // a2 renamed 阿姨 (pinyin a) moves to the top, and a3 renamed 赵家存款 (zhao) moves after 张家存款
    // (zhang). That gives the final order checked at the end.
    for (const auto& [key, typed] : {std::pair<QString, QString>{"a2", "阿姨"}, {"a3", "赵家存款"}}) {
        f.lvw->ListItems(key)->setSelected(true);
        f.lvw->StartLabelEdit();
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        // The second edit has to open just as the first did, after the first renamed item has
        // moved.
        ASSERT_NE(editor, nullptr) << "the edit of " << key.toStdString() << " opened";
        editor->setText(typed);
        QTest::keyClick(editor, Qt::Key_Return);
        testsupport::settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // After the move, the selection must still be the renamed item, identified by its key.
        EXPECT_EQ(f.lvw->SelectedItem()->Key(), key) << "the renamed item stays selected";
    }
    EXPECT_EQ(f.order(), QStringList({"阿姨", "张家存款", "赵家存款"}));
}

// The window losing its activation for a moment (a pop-up closing late, a busy window system)
// leaves the label editor open, and the focus comes back to it with the window. When the focus
// comes back to another control instead, the edit ends as a focus-out ends it: the text is written.
TEST(ListView, TheLabelEditorOutlivesADeactivationThatGivesItsWindowBack) {
    AccountList f;
    f.lvw->setView(lvwReport);
    f.lvw->setLabelEdit(lvwManual);
    auto* box = new TextBox(&f.form);
    box->Move(0, 3200, 1500, 300);
    ASSERT_TRUE(formstest::showActive(&f.form));
    // A second window, whose activation takes the activation away from the list's form.
    Form other;
    other.resize(200, 100);

    f.lvw->ListItems("a1")->setSelected(true);
    f.lvw->StartLabelEdit();
    // A QPointer turns null if the editor is deleted, so the later waits can accept either a
    // deleted or a hidden editor.
    QPointer<QLineEdit> editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->setText("家用存款");
    // Activating the other window deactivates the list's form while the edit is still open.
    ASSERT_TRUE(formstest::showActive(&other));
    ASSERT_TRUE(editor && editor->isVisible()) << "the edit is still open while the window is inactive";
    ASSERT_TRUE(formstest::showActive(&f.form));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == editor; })) << "the focus is back in the editor";
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !editor || !editor->isVisible(); }));
    EXPECT_EQ(f.lvw->ListItems("a1")->Text(), "家用存款");

    f.lvw->ListItems("a2")->setSelected(true);
    f.lvw->StartLabelEdit();
    editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->setText("零钱");
    ASSERT_TRUE(formstest::showActive(&other));
    box->setFocus(); // the focus of the inactive window moves on
    ASSERT_TRUE(formstest::showActive(&f.form));
    // The focus moved to the box while the form was inactive, so on reactivation the edit ends and
    // the typed text is written.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !editor || !editor->isVisible(); })) << "the edit ended";
    EXPECT_EQ(f.lvw->ListItems("a2")->Text(), "零钱") << "written as at any focus-out";
    EXPECT_FALSE(f.lvw->labelEditorHasFocus());
}

TEST(CommonControls, TabStripBeforeClickCancelsUserAndCodeChanges) {
    Form form;
    // Three tabs keyed date, payee and memo; the log shows that date is selected at the start.
    TabStrip* tbs = new TabStrip(&form);
    tbs->Add("date", "日期");
    tbs->Add("payee", "收款人");
    tbs->Add("memo", "注释");
    tbs->resize(300, 30);
    bool refuse = true;
    QStringList log;
    // BeforeClick still sees the old tab selected and may cancel through refuse; Click sees the
    // new tab.
    QObject::connect(tbs, &TabStrip::BeforeClick, [&](int& cancel) { log << "Before " + tbs->SelectedItem().Key; cancel = refuse; });
    QObject::connect(tbs, &TabStrip::Click, [&] { log << "Click " + tbs->SelectedItem().Key; });
    ASSERT_TRUE(formstest::showActive(&form));
    // tabRect(1) is the second tab, payee. With refuse set, the click is only logged as Before
    // date, and the selection does not change.
    QTest::mouseClick(tbs, Qt::LeftButton, {}, tbs->tabRect(1).center());
    // A selection made from code is also cancelled by BeforeClick, and reports false.
    EXPECT_FALSE(tbs->setSelectedItem("memo"));
    EXPECT_EQ(tbs->SelectedItem().Key, "date");
    refuse = false;
    QTest::mouseClick(tbs, Qt::LeftButton, {}, tbs->tabRect(1).center());
    // setSelectedItem also takes an index from 1, so 3 selects memo.
    EXPECT_TRUE(tbs->setSelectedItem(3));
    // The log: three refused attempts (click, code, click) each name date, then the accepted click
    // logs Click payee, and the code change logs Before payee and Click memo.
    EXPECT_EQ(log, QStringList({"Before date", "Before date", "Before date", "Click payee", "Before payee", "Click memo"}));
    // Tab indexes count from 1, so payee, added second, has Index 2.
    EXPECT_EQ(tbs->Tabs("payee").Index, 2);
    EXPECT_EQ(errorNumberOf([&] { tbs->Add("memo", "x"); }), 35602);
}

TEST(CommonControls, ToolbarButtonsByKeyAndUpDownWithBuddy) {
    Form form;
    ImageList* icons = new ImageList(&form);
    icons->Add("open", square(24));
    Toolbar* tlb = new Toolbar(&form);
    tlb->setImageList(icons);
    // The fourth argument names the button's image by its key in the image list.
    tlb->Add("open", "打开", tbrDefault, "open").setToolTipText("打开文件");
    tlb->Add("", "", tbrSeparator);
    tlb->Add("chart", "图表", tbrCheck);
    QStringList pressed;
    QObject::connect(tlb, &Toolbar::ButtonClick, [&](ToolbarButton* b) { pressed << b->Key(); });
    // Triggering a button's action raises ButtonClick with that button's key, in trigger order.
    tlb->Buttons("chart").action()->trigger();
    tlb->Buttons(1).action()->trigger();
    EXPECT_EQ(pressed, QStringList({"chart", "open"}));
    // A tbrCheck button toggles when pressed, so one press leaves its Value true.
    EXPECT_TRUE(tlb->Buttons("chart").Value());
    EXPECT_EQ(tlb->Buttons("open").ToolTipText(), "打开文件");
    // The open button took its icon from the image list through the key 'open'.
    EXPECT_FALSE(tlb->Buttons(1).action()->icon().isNull());
    EXPECT_EQ(errorNumberOf([&] { tlb->Buttons("print"); }), 35601);

    TextBox* txt = new TextBox(&form);
    UpDown* upd = new UpDown(&form);
    upd->setMin(1);
    upd->setMax(12);
    upd->setValue(5);
    // Binding the buddy writes the current value 5 into the text box.
    upd->setBuddyControl(txt);
    int changes = 0;
    QObject::connect(upd, &UpDown::Change, [&] { ++changes; });
    EXPECT_EQ(txt->Text(), "5");
    txt->setText("12"); // typed by the user: the next step starts there
    // The step starts from the typed 12, and with Wrap off it stays at Max 12.
    upd->stepUp();
    EXPECT_EQ(upd->Value(), 12) << "stops at Max without Wrap";
    upd->setWrap(true);
    // With Wrap on, a step up from Max 12 goes round to Min 1, and the buddy shows it.
    upd->stepUp();
    EXPECT_EQ(upd->Value(), 1);
    EXPECT_EQ(txt->Text(), "1");
    // Setting 40, beyond Max, is clamped to 12.
    upd->setValue(40);
    EXPECT_EQ(upd->Value(), 12) << "clamped";
    // Each change of the value counts once: 5 to 12 on the first step, 12 to 1 on the wrapped
    // step, and 1 to 12 on the clamped setValue.
    EXPECT_EQ(changes, 3);
}

TEST(CommonControls, ImageListSizesInHiMetricAndKeys) {
    // A fixed 96 DPI makes the HiMetric size below exact. The override is set back to 0 at the
    // end, so later tests run without it.
    setDpiOverride(96);
    ImageList ils(nullptr, 16, 16);
    ils.Add("Savings", square(40)); // scaled to the list's size
    // An inch is 2540 HiMetric units, so 16 pixels at 96 DPI are 16 × 2540 / 96 ≈ 423.33, whatever
    // the 40-pixel source was.
    EXPECT_NEAR(ils.ListImages("Savings").Picture.Width(), 16 * 2540.0 / 96, 0.01);
    EXPECT_EQ(ils.ListImages(1).Key, "Savings");
    EXPECT_EQ(errorNumberOf([&] { ils.ListImages("Loan"); }), 35601);
    // With one image, index 2 does not exist, and it raises the same not-found error 35601 as a
    // missing key.
    EXPECT_EQ(errorNumberOf([&] { ils.ListImages(2); }), 35601);
    // A second image under a key already used raises the duplicate-key error, whatever its size.
    EXPECT_EQ(errorNumberOf([&] { ils.Add("Savings", square(16)); }), 35602);
    setDpiOverride(0);
}
