// Behaviour the main window relies on: window shortcuts against the editing keys of a focused
// control, and picture boxes that never take the focus (their GotFocus handlers never run).
#include "FormsTestSupport.h"

#include "platform/forms/FlexGrid.h"
#include "platform/forms/Form.h"
#include "platform/forms/Menu.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Screen.h"
#include "platform/forms/TextBox.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace vbf;

namespace {
// A form with an Edit menu whose four items count their Click events, and a picture box that holds
// a text box and a grid; both tests below use it.
struct EditForm {
    Form form;
    Menu* mnuEdit = new Menu(&form, "编辑(&E)");
    Menu* mnuCut = new Menu(mnuEdit, "剪切(&T)");
    Menu* mnuCopy = new Menu(mnuEdit, "复制(&C)");
    Menu* mnuFind = new Menu(mnuEdit, "查找(&F)...");
    Menu* mnuFindNext = new Menu(mnuEdit, "查找下一个(&N)");
    PictureBox* picWindow = new PictureBox(&form);
    TextBox* txtMemo = new TextBox(picWindow);
    FlexGrid* msgAR = new FlexGrid(picWindow);
    // The counters the tests read: Click counts for each menu item, and how often the picture
    // box's GotFocus fired.
    int cuts = 0, copies = 0, finds = 0, nexts = 0, panelFocus = 0;

    EditForm() {
        mnuCut->setShortcut(QKeySequence::Cut);
        mnuCopy->setShortcut(QKeySequence::Copy);
        mnuFind->setShortcut(QKeySequence("Ctrl+F"));
        mnuFindNext->setShortcut(QKeySequence(Qt::Key_F3));
        QObject::connect(mnuCut, &Menu::Click, [this] { ++cuts; });
        QObject::connect(mnuCopy, &Menu::Click, [this] { ++copies; });
        QObject::connect(mnuFind, &Menu::Click, [this] { ++finds; });
        QObject::connect(mnuFindNext, &Menu::Click, [this] { ++nexts; });
        QObject::connect(picWindow, &PictureBox::GotFocus, [this] { ++panelFocus; });
        // The text box and the grid both lie inside the picture box, so a click elsewhere on the
        // picture box lands on the box itself.
        picWindow->Move(0, 0, 6000, 4000);
        txtMemo->Move(100, 100, 2000, 300);
        msgAR->Move(100, 600, 4000, 2000);
        msgAR->setRows(3);
        msgAR->setCols(2);
        // A cell text that the first test checks again after Ctrl+X on the grid, to show that
        // nothing was cut.
        msgAR->setTextMatrix(1, 1, "工资");
        form.resize(420, 300);
    }
};
} // namespace

TEST(BehaviourChecks, EditingKeysStayWithATextBoxOtherShortcutsReachTheMenu) {
    EditForm f;
    ASSERT_TRUE(formstest::showActive(&f.form));
    f.txtMemo->setText("早餐费用");
    f.txtMemo->SetFocus();
    f.txtMemo->setSelStart(2);
    f.txtMemo->setSelLength(2);
    // SelStart 2 and SelLength 2 select the last two of the four characters, 费用. Ctrl+X therefore
    // leaves 早餐, puts 费用 on the clipboard, and must not fire the Cut item.
    QTest::keyClick(f.txtMemo->lineEdit(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(f.cuts, 0) << "the text box cuts by itself";
    EXPECT_EQ(f.txtMemo->Text(), "早餐");
    EXPECT_EQ(QApplication::clipboard()->text(), "费用");
    // F3 and Ctrl+F are not editing keys of the text box, so each must reach its menu shortcut
    // once.
    QTest::keyClick(f.txtMemo->lineEdit(), Qt::Key_F3);
    QTest::keyClick(f.txtMemo->lineEdit(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(f.nexts, 1);
    EXPECT_EQ(f.finds, 1);

    // A grid has no editing keys of its own: the window's commands get them, and the grid's
    // contents stay as they are.
    f.msgAR->SetFocus();
    // The keys go to whatever widget actually holds the focus after the grid's SetFocus.
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(focused, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(focused, Qt::Key_F3);
    EXPECT_EQ(f.copies, 1);
    EXPECT_EQ(f.cuts, 1);
    EXPECT_EQ(f.nexts, 2);
    EXPECT_EQ(f.msgAR->TextMatrix(1, 1), "工资");
}

TEST(BehaviourChecks, PictureBoxesNeverTakeTheFocus) {
    EditForm f;
    ASSERT_TRUE(formstest::showActive(&f.form));
    f.txtMemo->SetFocus();
    // The click lands on the picture box outside both of its children, and the focus has to stay
    // in the text box.
    QTest::mouseClick(f.picWindow, Qt::LeftButton, {}, QPoint(350, 250));
    EXPECT_EQ(Screen::ActiveControl(), static_cast<Control*>(f.txtMemo));
    // Two Tab presses move the focus along the tab order, and neither may stop on the picture box.
    QTest::keyClick(f.txtMemo->lineEdit(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(f.panelFocus, 0) << "a panel's GotFocus handler never runs";
    EXPECT_EQ(f.picWindow->focusPolicy(), Qt::NoFocus);
}
