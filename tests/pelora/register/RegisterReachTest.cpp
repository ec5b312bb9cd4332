// The register's commands reached the way a user reaches them: the main window's Edit menu
// opened in the menu bar (cut, copy, paste, find) and its shortcuts, the right button over the
// entry row, the mouse released over OK and Cancel, and the change of an investment purchase
// from the register of the fund account that paid for it.
#include "RegisterTestSupport.h"
#include "tests/support/Settle.h"
#include "tests/pelora/menus/MenuHands.h"
#include "tests/pelora/menus/PopupSupport.h"

#include "pelora/menus/modEditMenuApply.h"
#include "pelora/register/EntryRowDispatcher.h"
#include "pelora/register/frmFindFundTransactions.h"
#include "pelora/register/modAccountRegister_Entry.h"
#include "pelora/views/frmBuyInvestment.h"
#include "platform/forms/Clipboard.h"
#include "zel/ZelEnums.h"

#include <QLineEdit>

using namespace registertest;

namespace {

template <class Dialog>
Dialog* shownDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<Dialog*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

class RegisterReachTest : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        ASSERT_TRUE(activateMain());
    }
    vbf::Menu* item(const char* name, int index) {
        return qobject_cast<vbf::Menu*>(main().objectByName(QString::fromLatin1(name), index));
    }
    QLineEdit* editorOf(vbf::TextBox* box) {
        auto* e = qobject_cast<QLineEdit*>(static_cast<QWidget*>(box));
        return e ? e : static_cast<QWidget*>(box)->findChild<QLineEdit*>();
    }
    // "新交易" clicked: a new transaction begins on the blank row.
    void beginNew() {
        QTest::mouseClick(main().cmdARTE(0), Qt::LeftButton);
        testsupport::settle();
        ASSERT_EQ(gEditState, 1);
    }
    // The right button pressed and released at a point of a control, delivered to its window as
    // the window system delivers it: whichever control lies under the mouse there gets it.
    static void rightClickThroughTheWindow(QWidget* w, QPoint at) {
        QWidget* top = w->window();
        QTest::mouseClick(top->windowHandle(), Qt::RightButton, {}, w->mapTo(top, at));
    }
    long storedCount() { return rt::CLng(scalarOf(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord"))); }
};

TEST_F(RegisterReachTest, EditMenuCutCopyAndPasteWorkOnTheFocusedBoxByMouseAndByAccessKeys) {
    showRegister(h.largestAccount);
    beginNew();
    vbf::TextBox* comment = main().txtARTE(1);
    peloratest::hands::typeInto(comment, QStringLiteral("早餐牛奶"));
    QLineEdit* editor = editorOf(comment);
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    editor->setSelection(2, 2);  // "牛奶"
    vbf::Clipboard::SetText(QStringLiteral("旧的"));

    const auto cut = menuhands::chooseByMouse(main(), item("mnuWDE", 1));
    ASSERT_TRUE(cut) << cut.failure.toStdString();
    EXPECT_EQ(comment->Text(), "早餐");
    EXPECT_EQ(vbf::Clipboard::GetText(), "牛奶");

    editor->setSelection(0, 2);
    const auto copy = menuhands::chooseByAccessKeys(main(), item("mnuWDE", 2));
    ASSERT_TRUE(copy) << copy.failure.toStdString();
    EXPECT_EQ(vbf::Clipboard::GetText(), "早餐");
    EXPECT_EQ(comment->Text(), "早餐");

    editor->setCursorPosition(2);
    const auto paste = menuhands::chooseByAccessKeys(main(), item("mnuWDE", 3));
    ASSERT_TRUE(paste) << paste.failure.toStdString();
    EXPECT_EQ(comment->Text(), "早餐早餐");
    EXPECT_EQ(gEditState, 1) << "the edit stays open";
}

TEST_F(RegisterReachTest, CtrlFOpensTheFindDialogAndF3ContinuesItsSearchWithTheDialogClosed) {
    showRegister(h.largestAccount);
    main().msgAR(0)->SetFocus();
    menuhands::press(main(), Qt::Key_F, Qt::ControlModifier);
    auto* dialog = shownDialog<frmFindFundTransactions>();
    ASSERT_NE(dialog, nullptr) << "Ctrl+F opened no find dialog";

    // A memo text several listed rows carry, searched in the dialog.
    QString memo;
    std::vector<int32_t> expected;
    for (int r = grid()->FixedRows(); r < grid()->Rows() - 1; ++r) {
        const auto rec = RegisterRecordOf(grid()->RowData(r));
        if (memo.isEmpty() && !rec->comment.isNull() && rec->comment.toString().size() >= 3)
            memo = rec->comment.toString().left(3);
    }
    ASSERT_FALSE(memo.isEmpty());
    for (int r = grid()->FixedRows(); r < grid()->Rows() - 1; ++r) {
        const auto rec = RegisterRecordOf(grid()->RowData(r));
        if (!rec->comment.isNull() && rec->comment.toString().contains(memo))
            expected.push_back(int32_t(rec->transactionRecordNumber));
    }
    ASSERT_GT(expected.size(), 2u);
    dialog->optMemoContains->setValue(true);
    dialog->txtMemo->setText(memo);
    QTest::mouseClick(dialog->cmdFind, Qt::LeftButton);
    EXPECT_EQ(*RegisterSelectedRecordNumber(), expected[0]);
    QTest::mouseClick(dialog->cmdClose, Qt::LeftButton);
    testsupport::settle();
    EXPECT_EQ(shownDialog<frmFindFundTransactions>(), nullptr);

    // F3 on the main window continues after the selected row, then the menu item does.
    main().activateWindow();
    QApplication::setActiveWindow(&main());
    main().msgAR(0)->SetFocus();
    menuhands::press(main(), Qt::Key_F3);
    EXPECT_EQ(*RegisterSelectedRecordNumber(), expected[1]);
    const auto next = menuhands::chooseByMouse(main(), item("mnuWDE", 6));
    ASSERT_TRUE(next) << next.failure.toStdString();
    EXPECT_EQ(*RegisterSelectedRecordNumber(), expected[2]);

    // 查找 chosen in the menu opens the dialog again.
    const auto find = menuhands::chooseByMouse(main(), item("mnuWDE", 5));
    ASSERT_TRUE(find) << find.failure.toStdString();
    EXPECT_NE(shownDialog<frmFindFundTransactions>(), nullptr);
}

TEST_F(RegisterReachTest, RightButtonOverTheEditAreaPopsUpTheEditMenuWhoseOkSavesTheNewTransaction) {
    showRegister(h.largestAccount);
    const long before = storedCount();
    beginNew();
    peloratest::hands::typeInto(main().txtARTE(5), QStringLiteral("123.45"));
    peloratest::hands::typeInto(main().txtARTE(1), QStringLiteral("右键确定"));

    // A point of the frame that no control covers: its bottom right corner.
    vbf::Frame* frame = main().fraAR(0);
    const QPoint corner(frame->width() - 4, frame->height() - 4);
    ASSERT_EQ(frame->childAt(corner), nullptr);
    const popuptest::Popup shown =
        popuptest::popUpAndChoose([&] { menuhands::rightClick(frame, corner); }, QStringLiteral("确定(&O)"));
    ASSERT_TRUE(shown.opened) << "no pop-up over the edit area";
    EXPECT_TRUE(shown.shown.contains(QStringLiteral("取消(&L)")));
    EXPECT_FALSE(shown.shown.contains(QStringLiteral("剪切(&T)"))) << "the pop-up holds the register's items only";
    EXPECT_EQ(gEditState, 0);
    ASSERT_EQ(storedCount(), before + 1);
    const int32_t n = rt::CLng(scalarOf(QStringLiteral("SELECT MAX(TransactionRecordNumber) FROM TransactionRecord")));
    EXPECT_EQ(scalarOf(QStringLiteral("SELECT Comment FROM TransactionRecord WHERE TransactionRecordNumber=%1").arg(n)).toString(),
              "右键确定");
    EXPECT_EQ(rt::CCur(scalarOf(QStringLiteral("SELECT Total FROM TransactionRecord WHERE TransactionRecordNumber=%1").arg(n))),
              rt::CCur(rt::Variant(QStringLiteral("123.45"))));
    EXPECT_NE(rowOf(n), -1);
    expectBalancesFollowTheRows();

    // With the left button, nothing pops up.
    const popuptest::Popup left = popuptest::popUpAndChoose([&] { QTest::mouseClick(frame, Qt::LeftButton, {}, corner); });
    EXPECT_FALSE(left.opened);
}

TEST_F(RegisterReachTest, RightButtonOverAnInGridCellPopsUpTheEditMenuWhoseCancelDropsTheEdit) {
    showRegister(h.largestAccount);
    choose(main().mnuTransactionViewShowTransactionEditArea);  // the row over the grid
    ASSERT_FALSE(gShowTransactionEditArea);
    const long before = storedCount();
    vbf::FlexGrid* g = grid();
    // A double-click on the blank last row begins a new transaction there.
    const QPoint blank = menuhands::pointOfRow(g, g->Rows() - 1);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, blank);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, blank);
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, blank);  // a double-click ends with its release
    testsupport::settle();
    ASSERT_EQ(gEditState, 1);
    // A point of a shown cell where its overlay label, not the field in it, is under the mouse.
    vbf::PictureBox* cell = nullptr;
    QPoint free;
    for (int c = 0; c < 8 && !cell; ++c) {
        vbf::PictureBox* candidate = EntryRowDispatcher::of(main()).cell(c);
        auto* overlay = qobject_cast<vbf::Label*>(main().objectByName(QStringLiteral("lblARTransactionEditCellOverlay"), c));
        if (!candidate->isVisible() || !overlay) continue;
        EXPECT_GE(overlay->width(), candidate->width()) << "cell " << c;
        EXPECT_GE(overlay->height(), candidate->height()) << "cell " << c;
        for (int y = 1; y < candidate->height() && !cell; y += 2)
            for (int x = 1; x < candidate->width() && !cell; x += 2)
                if (candidate->childAt(x, y) == overlay) {
                    cell = candidate;
                    free = QPoint(x, y);
                }
    }
    ASSERT_NE(cell, nullptr) << "no shown cell with its overlay label free";
    const popuptest::Popup shown =
        popuptest::popUpAndChoose([&] { rightClickThroughTheWindow(cell, free); }, QStringLiteral("取消(&L)"));
    ASSERT_TRUE(shown.opened) << "no pop-up over the in-grid cell";
    EXPECT_EQ(gEditState, 0);
    EXPECT_EQ(storedCount(), before);
    EXPECT_FALSE(cell->isVisible());
}

TEST_F(RegisterReachTest, ReleasingTheMouseOverCancelHandsTheFocusBackToTheRow) {
    showRegister(h.largestAccount);
    beginNew();
    QWidget* remembered = gWindowFocus[wndAccountRegister];
    ASSERT_NE(remembered, nullptr);
    // Pressed on Cancel, dragged off and released: no Click, yet the focus leaves the button.
    vbf::CommandButton* cancel = main().cmdARTE(3);
    QTest::mousePress(cancel, Qt::LeftButton, {}, QPoint(4, 4));
    testsupport::settle();
    QTest::mouseRelease(cancel, Qt::LeftButton, {}, QPoint(-30, -30));
    testsupport::settle();
    EXPECT_EQ(gEditState, 1) << "no Click: the edit stays";
    EXPECT_NE(QApplication::focusWidget(), static_cast<QWidget*>(cancel));
    QWidget* now = QApplication::focusWidget();
    EXPECT_TRUE(now && (now == remembered || remembered->isAncestorOf(now))) << "the focus is back in the row";

    // Released over OK: the save runs and the focus is the register's again.
    peloratest::hands::typeInto(main().txtARTE(5), QStringLiteral("8.00"));
    const long before = storedCount();
    QTest::mouseClick(main().cmdARTE(2), Qt::LeftButton);
    testsupport::settle();
    EXPECT_EQ(gEditState, 0);
    EXPECT_EQ(storedCount(), before + 1);
    EXPECT_NE(QApplication::focusWidget(), static_cast<QWidget*>(main().cmdARTE(2)));
    expectBalancesFollowTheRows();
}

TEST_F(RegisterReachTest, EditingABuyFromItsFundAccountsRegisterOpensTheBuyDialog) {
    const std::pair<int32_t, int32_t> buy = selectBuyPaidFromItsFund();
    const int32_t n = buy.first, fund = buy.second;
    ASSERT_NE(n, 0);

    // Cancel: nothing changes and no edit stays open.
    int opened = 0;
    seam.onDialog([&](QDialog& d) {
        auto& dialog = dynamic_cast<frmBuyInvestment&>(d);
        ++opened;
        EXPECT_EQ(dialog.TransactionRecordNumber, n);
        EXPECT_EQ(dialog.EditTransactionType, 2);
        QTest::mouseClick(dialog.cmdCancel, Qt::LeftButton);
    });
    QTest::mouseClick(main().cmdARTE(1), Qt::LeftButton);
    testsupport::settle();
    EXPECT_EQ(opened, 1) << "编辑 on a buy opened no buy dialog";
    EXPECT_TRUE(seam.messages.empty()) << "no question to go to the investment account: "
                                       << (seam.messages.empty() ? std::string() : seam.messages[0].prompt.toStdString());
    EXPECT_EQ(gEditState, 0);
    EXPECT_EQ(gCurrentAccountNumber, fund);

    // OK with a new comment: the buy is changed and the register shows it, balances kept.
    seam.onDialog([&](QDialog& d) {
        auto& dialog = dynamic_cast<frmBuyInvestment&>(d);
        ++opened;
        dialog.txtBI(4)->SetFocus();
        dialog.txtBI(4)->setText(QStringLiteral("从资金帐户改"));
        dialog.txtBI(0)->SetFocus();
        testsupport::settle();
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
    });
    SelectGridRow(0, grid(), gGridEventsEnabled, false, rowOf(n));
    OnRegisterSelectionChanged();
    QTest::mouseClick(main().cmdARTE(1), Qt::LeftButton);
    testsupport::settle();
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(gEditState, 0);
    EXPECT_EQ(scalarOf(QStringLiteral("SELECT Comment FROM TransactionRecord WHERE TransactionRecordNumber=%1").arg(n)).toString(),
              "从资金帐户改");
    EXPECT_EQ(*RegisterSelectedRecordNumber(), n);
    expectBalancesFollowTheRows();
}

} // namespace
