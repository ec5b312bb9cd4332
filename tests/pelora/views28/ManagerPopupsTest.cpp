// The right-button menus of the account manager's list and the investment manager's grid, opened
// by a right click on the list as a user does, with the item chosen in them carried out.
#include "tests/pelora/views28/Views28Support.h"
#include "tests/support/Settle.h"

#include "pelora/register/frmEditTransaction.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/ListView.h"
#include "tests/pelora/ViewInput.h"
#include "tests/pelora/menus/PopupSupport.h"
#include "vosket/frmVosket.h"

#include <QLineEdit>
#include <QPointer>

using namespace views28test;
using popuptest::popUpAndChoose;

namespace {

class ManagerPopupsTest : public Views28Test {
protected:
    void showActive(int window) {
        ASSERT_TRUE(activateMain());
        show(window);
    }
    vbf::ListView* accounts() { return main().lvwAM(0); }
    vbf::ListItem* itemOf(int32_t account) { return accounts()->ListItems(QStringLiteral("a%1").arg(account)); }

    // The first grid row of a kind whose name is `name`, or -1.
    int investmentRow(const QString& name, int kind) {
        vbf::FlexGrid* g = main().msgIM(1);
        for (int r = g->FixedRows(); r < g->Rows(); ++r)
            if (g->TextMatrix(r, 0) == name && g->TextMatrix(r, g->Cols() - 1).toInt() == kind)
                return r;
        return -1;
    }
};

// Over an account the list's right-click menu is the view's Edit family; its items act on the
// account under the pointer.
TEST_F(ManagerPopupsTest, AccountManagerRightClickOnAnAccountPopsUpItsEditItems) {
    ASSERT_TRUE(startWith(false));
    showActive(wndAccountManager);
    accounts()->setView(vbf::lvwReport);
    testsupport::settle();

    const auto p = popUpAndChoose([&] { viewinput::rightClickItem(accounts(), itemOf(hh.card)); },
                                  QStringLiteral("帐户详细资料"));
    ASSERT_TRUE(p.opened) << "a right click on an account pops up a menu";
    EXPECT_EQ(p.shown, QStringList({"帐户登记薄(&G)", "帐户详细资料(&A)", "-", "更改帐户名称(&R)...", "删除帐户(&D)"}));
    EXPECT_EQ(gCurrentWindow, wndAccountDetails);
    EXPECT_EQ(gWindowKey1[wndAccountDetails].toLong(), hh.card) << "the account under the pointer";

    // Rename from the pop-up: the editor opens on the account, Esc leaves it as it was.
    show(wndAccountManager);
    const auto rename = popUpAndChoose([&] { viewinput::rightClickItem(accounts(), itemOf(hh.savings)); },
                                       QStringLiteral("更改帐户名称"));
    ASSERT_TRUE(rename.opened);
    // The editor opens from the event queue once the menu has gone; a busy machine may need more
    // than one pass of it.
    (void)QTest::qWaitFor([&] { return accounts()->currentView()->findChild<QLineEdit*>() != nullptr; }, 5000);
    auto* editor = accounts()->currentView()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr) << "the rename opened the label editor";
    EXPECT_EQ(editor->text(), "活期储蓄");
    const QPointer<QLineEdit> open(editor);
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !open || !open->isVisible(); }, 5000)) << "Esc ended the edit";
    EXPECT_EQ(itemOf(hh.savings)->Text(), "活期储蓄");
    EXPECT_EQ(gCurrentWindow, wndAccountManager);
    EXPECT_TRUE(seam.messages.empty());
}

// With no account selected (an empty file) the right-click menu is the style menu with its
// "新帐户(&N)", which runs the wizard.
TEST_F(ManagerPopupsTest, AccountManagerRightClickOnTheEmptyListPopsUpTheStyleMenu) {
    peloratest::makeDataFile(path());
    ASSERT_TRUE(start(path()));
    showActive(wndAccountManager);
    ASSERT_EQ(accounts()->ListItemsCount(), 0);

    const auto styles = popUpAndChoose([&] { viewinput::rightClickEmpty(accounts()); }, QStringLiteral("小图标"));
    ASSERT_TRUE(styles.opened);
    EXPECT_EQ(styles.shown, QStringList({"大图标(&L)", "小图标(&S)", "列表(&I)", "详细资料(&D)", "-", "新帐户(&N)"}));
    EXPECT_EQ(accounts()->View(), vbf::lvwSmallIcon) << "the style chosen in the pop-up";
    EXPECT_TRUE(main().mnuAccountViewType(1)->Checked());

    bool wizard = false;
    seam.onDialog([&](QDialog& d) {
        wizard = dynamic_cast<frmVosket*>(&d) != nullptr;
        d.reject();
    });
    const auto fresh = popUpAndChoose([&] { viewinput::rightClickEmpty(accounts()); }, QStringLiteral("新帐户"));
    ASSERT_TRUE(fresh.opened);
    EXPECT_TRUE(wizard) << "新帐户(&N) opens the new-account wizard";
}

// Over the investment grid: an item row's menu offers the transactions, whose dialog opens once
// the menu has closed with the item proposed; an account row's menu acts at once; a total row
// is selected and shows no menu.
TEST_F(ManagerPopupsTest, InvestmentManagerRightClickOnARowPopsUpTheEditMenuForIt) {
    ASSERT_TRUE(startWith());
    showActive(wndInvestmentManager);
    vbf::FlexGrid* g = main().msgIM(1);

    const int item = investmentRow(QStringLiteral("长江电力"), 2);
    ASSERT_GE(item, g->FixedRows());
    bool menuClosedFirst = false;
    QString proposed;
    seam.onDialog([&](QDialog& d) {
        auto* edit = dynamic_cast<frmEditTransaction*>(&d);
        menuClosedFirst = QApplication::activePopupWidget() == nullptr;
        if (edit)
            proposed = edit->cboET(1)->Text();
        d.reject();
    });
    const auto p = popUpAndChoose([&] { viewinput::rightClickCell(g, item, 1); }, QStringLiteral("买入"));
    ASSERT_TRUE(p.opened) << "a right click on an item row pops up the Edit menu";
    EXPECT_TRUE(p.shown.contains("卖出(&E)"));
    EXPECT_TRUE(p.shown.contains("更新价格(&U)..."));
    EXPECT_EQ(g->Row(), item) << "the row under the pointer is selected";
    EXPECT_TRUE(menuClosedFirst) << "the transaction dialog opens after the menu has closed";
    EXPECT_EQ(proposed, "长江电力");

    int account = -1;
    for (int r = g->FixedRows(); r < g->Rows() && account < 0; ++r)
        if (g->TextMatrix(r, g->Cols() - 1).toInt() == 1)
            account = r;
    ASSERT_GE(account, g->FixedRows()) << "the grid's first data row may be its row 0: its header is a grid of its own";
    const auto details = popUpAndChoose([&] { viewinput::rightClickCell(g, account, 0); }, QStringLiteral("详细资料"));
    ASSERT_TRUE(details.opened);
    EXPECT_EQ(gCurrentWindow, wndAccountDetails) << "an account row's item acts at once";

    show(wndInvestmentManager);
    int total = -1;
    for (int r = g->FixedRows(); r < g->Rows() && total < 0; ++r)
        if (g->TextMatrix(r, g->Cols() - 1).toInt() == 4)
            total = r;
    ASSERT_GE(total, g->FixedRows());
    const auto none = popUpAndChoose([&] { viewinput::rightClickCell(g, total, 0); });
    EXPECT_FALSE(none.opened) << "a total row has no menu";
    EXPECT_EQ(g->Row(), total) << "but it is selected";
}

} // namespace
