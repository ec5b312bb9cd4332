// The Edit-menu model: for each view, which items show in the menu bar and in the pop-up, how
// the go-to items are captioned and tagged, which items are enabled, and what a record that
// cannot be read leaves out.
#include "pelora/menus/modEditMenu.h"

#include "zel/ZelEnums.h"

#include <gtest/gtest.h>

using namespace menus;

namespace {

// Returns the indices of the visible items of one family in ascending order, so a whole visibility
// pattern can be compared against a single vector.
std::vector<int> visible(const MenuArray& family) {
    std::vector<int> out;
    for (std::size_t i = 0; i < family.size(); ++i)
        if (family[i].Visible)
            out.push_back(static_cast<int>(i));
    return out;
}

std::vector<int> visibleWDE(const EditMenu& m) { return visible(m.mnuWDE); }

// Collects the Tag of each checked flag item as an int. The tags run "0" to "2", so a result of
// {1} means only the second flag is checked.
std::vector<int> checkedFlags(const MarkAsMenu& markAs) {
    std::vector<int> out;
    for (const MenuItem& item : markAs.Flags)
        if (item.Checked)
            out.push_back(item.Tag.toInt());
    return out;
}

// A small household: a savings and a checking account, an investment account, a payee, a
// common and a reserved category with a subcategory, a classification with an item and a
// subitem, an account item of a share type.
MenuRecords household() {
    // The numbers are spread apart (1–3, 5, 10–11, 20–21, 30–32, 40, 50, 60) so that a wrong tag
    // or caption points at an obviously different record.
    MenuRecords r;
    r.Account[1] = {zelATSavings, QStringLiteral("工资卡")};
    r.Account[2] = {zelATChecking, QStringLiteral("日常")};
    r.Account[3] = {zelATInvestment, QStringLiteral("股票帐户")};
    r.Payee[5] = {QStringLiteral("超市")};
    r.Category[10] = {1, 0, QStringLiteral("餐饮")};
    // Category 11 is reserved and is the parent of subcategory 21. The tests use this pair to show
    // that a reserved category loses its go-to item while its subcategory keeps one.
    r.Category[11] = {zelCTReserved, 9, QStringLiteral("分解")};
    r.SubCategory[20] = {10, QStringLiteral("午餐")};
    r.SubCategory[21] = {11, QStringLiteral("其他")};
    r.Classification[40] = {QStringLiteral("家庭成员")};
    // Classification 40 has two items (30 and 32), so a details view that leaves out the item it
    // shows can still list the other one.
    r.ClassificationItem[30] = {40, QStringLiteral("爸爸")};
    r.ClassificationItem[32] = {40, QStringLiteral("妈妈")};
    r.ClassificationSubItem[31] = {30, QStringLiteral("零花")};
    r.AccountItemType[60] = {QStringLiteral("股票")};
    // Account item 50 belongs to type 60. The investment-manager test hangs its transaction-type
    // pairs on that type number.
    r.AccountItem[50] = {60, QStringLiteral("工商银行")};
    return r;
}

// SetUp builds the menu from the form, adds the flag submenus and loads the household records.
// rebuild feeds the previous menu back into UpdateViewEditMenu, so a test can check what one
// rebuild leaves for the next.
class EditMenuTest : public ::testing::Test {
protected:
    clsZel zel;
    EditMenu menu;
    EditMenuInput in;

    void SetUp() override {
        menu = EditMenuFromForm();
        BuildFlagTypeMenus(menu, zel);
        in.Records = household();
    }
    EditMenu rebuild(bool popup) {
        menu = UpdateViewEditMenu(menu, popup, in, zel);
        return menu;
    }
    // Selects the transaction t (record number 100) in the view's list, row 1 below one fixed row.
    void selectTransaction(const TransactionRow& t, int32_t rows = 3) {
        in.Records.TransactionRecord[100] = t;
        in.List = GridState{1, 1, rows, 100, 0};
    }
};

// ---------------------------------------------------------------------------------------------
// The frame and its helpers
// ---------------------------------------------------------------------------------------------

TEST_F(EditMenuTest, FlagMenusHoldTheThreeReconcileFlagsInEverySubmenu) {
    // Each of the five view families gets its own three-item flag submenu plus a Void item. The
    // flag tags "0" to "2" are what checkedFlags reads back.
    for (const MarkAsMenu* markAs : {&menu.mnuAREMarkAs, &menu.mnuAIDEMarkAs, &menu.mnuPDEMarkAs,
                                     &menu.mnuCDEMarkAs, &menu.mnuCLDEMarkAs}) {
        ASSERT_EQ(markAs->Flags.size(), 3u);
        EXPECT_EQ(markAs->Flags[0].Caption, "未对帐(&U)");
        EXPECT_EQ(markAs->Flags[1].Caption, "已结清(&C)");
        EXPECT_EQ(markAs->Flags[2].Caption, "已对帐(&R)");
        EXPECT_EQ(markAs->Flags[0].Tag, "0");
        EXPECT_EQ(markAs->Flags[1].Tag, "1");
        EXPECT_EQ(markAs->Flags[2].Tag, "2");
        EXPECT_EQ(markAs->Void.Caption, "作废(&V)");
    }
}

TEST_F(EditMenuTest, HelpersHideFamiliesAndTheTextItemsOnly) {
    // Element 0 is hidden first so the test can show that neither helper touches it.
    // HideViewEditMenus leaves text items 1 to 6 visible, and ShowWindowEditMenu with false hides
    // exactly those six.
    menu.mnuWDE[0].Visible = false;
    HideViewEditMenus(menu);
    for (const MenuArray* f : {&menu.mnuARE, &menu.mnuPCE, &menu.mnuAME, &menu.mnuIME, &menu.mnuCRE,
                               &menu.mnuPACE, &menu.mnuAIDE, &menu.mnuPDE, &menu.mnuCDE, &menu.mnuCLDE,
                               &menu.mnuBUDE})
        EXPECT_TRUE(visible(*f).empty());
    EXPECT_EQ(visibleWDE(menu), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(menu.mnuCDEMarkAs.Flags[0].Visible) << "submenu items are not touched";
    ShowWindowEditMenu(menu, false);
    EXPECT_TRUE(visibleWDE(menu).empty()) << "element 0 is left as it was";
}

TEST_F(EditMenuTest, WindowsWithoutFamilyHoldTheTextItemsAlone) {
    // These windows have no family of their own. The menu bar keeps text items 1 to 6, while the
    // pop-up gets neither a placeholder nor the text items.
    for (int window : {0, 7, 8, 9, 14}) {
        in.CurrentWindow = window;
        rebuild(false);
        EXPECT_EQ(visibleWDE(menu), (std::vector<int>{1, 2, 3, 4, 5, 6})) << window;
        rebuild(true);
        EXPECT_TRUE(visibleWDE(menu).empty()) << "no placeholder, no text items in the pop-up";
    }
}

TEST_F(EditMenuTest, SwitchingViewsHidesThePreviousFamily) {
    in.CurrentWindow = 3;
    in.HasSelectedAccount = true;
    rebuild(false);
    EXPECT_FALSE(visible(menu.mnuAME).empty());
    in.CurrentWindow = 0;
    rebuild(false);
    // The rebuild for window 0 must hide the account-manager items that the earlier rebuild for
    // window 3 left visible.
    EXPECT_TRUE(visible(menu.mnuAME).empty());
}

// ---------------------------------------------------------------------------------------------
// Account register
// ---------------------------------------------------------------------------------------------

TEST_F(EditMenuTest, RegisterWithoutTransactionRowOffersNewTransactionOnly) {
    in.CurrentWindow = 1;
    in.CurrentAccountNumber = 1;
    in.List = GridState{2, 2, 3, 0, 0};  // the blank new-transaction row
    // Without a transaction row, the menu bar keeps items 21 and 23 and the pop-up keeps only 23.
    // This holds both for the blank entry row (row 2 of 3) and for a heading row (row 0, above the
    // two fixed rows).
    EXPECT_EQ(visible(rebuild(false).mnuARE), (std::vector<int>{21, 23}));
    EXPECT_EQ(visible(rebuild(true).mnuARE), (std::vector<int>{23}));
    in.List = GridState{0, 2, 3, 0, 0};  // a heading row
    EXPECT_EQ(visible(rebuild(true).mnuARE), (std::vector<int>{23}));
}

TEST_F(EditMenuTest, RegisterPaymentWithPayeeCategoryAndClassification) {
    in.CurrentWindow = 1;
    in.CurrentAccountNumber = 1;
    in.CurrentAccountType = zelATSavings;
    TransactionRow t;
    t.AccountNumber = 1;
    t.TransactionType = 1;
    t.TransactionFlagType = 1;
    t.PayeeNumber = 5;
    t.CategoryNumber = 10;
    t.SubCategoryNumber = 20;
    t.Classification2SubItemNumber = 31;
    selectTransaction(t);
    rebuild(false);
    // Flag type 1 checks the tag-1 flag. The subitem caption for 31 runs classification 40, item
    // 30 and subitem 31, and the subcategory caption joins category 10 with subcategory 20.
    EXPECT_EQ(visible(menu.mnuARE), (std::vector<int>{3, 4, 5, 6, 9, 10, 11, 15, 16, 17, 18, 19, 20, 21, 22, 23}));
    EXPECT_EQ(menu.mnuARE[9].Caption, "收付人详细资料(&Y):超市");
    EXPECT_EQ(menu.mnuARE[9].Tag, "5");
    EXPECT_EQ(menu.mnuARE[10].Caption, "收支类别详细资料(&R):餐饮");
    EXPECT_EQ(menu.mnuARE[11].Caption, "收支子类别详细资料(&U):餐饮:午餐");
    EXPECT_EQ(menu.mnuARE[11].Tag, "20");
    EXPECT_EQ(menu.mnuARE[15].Caption, "分类子项目详细资料:家庭成员:爸爸:零花");
    EXPECT_EQ(checkedFlags(menu.mnuAREMarkAs), (std::vector<int>{1}));
    EXPECT_FALSE(menu.mnuAREMarkAs.Void.Checked);

    rebuild(true);
    // The pop-up drops item 3, so it starts at item 4 while the bar starts at item 3.
    EXPECT_EQ(visible(menu.mnuARE).front(), 4) << "the pop-up never begins with a separator";

    // Rebuilt for another transaction, a caption carries the form's prefix once.
    in.Records.Payee[6] = {QStringLiteral("书店")};
    in.Records.TransactionRecord[100].PayeeNumber = 6;
    rebuild(false);
    EXPECT_EQ(menu.mnuARE[9].Caption, "收付人详细资料(&Y):书店");
    EXPECT_EQ(menu.mnuARE[10].Caption, "收支类别详细资料(&R):餐饮");
}

TEST_F(EditMenuTest, RegisterTransferSeenFromEitherAccount) {
    in.CurrentWindow = 1;
    TransactionRow t;
    t.AccountNumber = 1;
    t.ToOrFundAccountNumber = 2;
    t.TransactionType = zelTTTransfer;
    // 33 is 16*2 + 1: the low part holds the own side's flag 1 and the multiple of 16 holds the
    // other side's flag 2. 161 adds 128 to that.
    t.TransactionFlagType = 33;  // cleared in the own account, reconciled in the other
    selectTransaction(t);
    struct Case { int32_t current; int32_t flagType; const char* target; const char* caption; int checked; };
    const Case cases[] = {
        {1, 33, "2", "转向帐户(&G):支票:日常", 1},
        {2, 33, "1", "转向帐户(&G):储蓄:工资卡", 2},
        {1, 161, "2", "转向帐户(&G):支票:日常", 1},
        {2, 161, "1", "转向帐户(&G):储蓄:工资卡", 2},
    };
    // Seen from account 1, item 7 points to account 2 and checks flag 1. Seen from account 2, it
    // points back to account 1 and checks flag 2, the other side's part. Adding 128 changes
    // neither result.
    for (const Case& c : cases) {
        in.CurrentAccountNumber = c.current;
        in.Records.TransactionRecord[100].TransactionFlagType = c.flagType;
        rebuild(false);
        EXPECT_FALSE(menu.mnuARE[5].Visible) << "no split for a transfer";
        EXPECT_TRUE(menu.mnuARE[7].Visible);
        EXPECT_EQ(menu.mnuARE[7].Tag, c.target);
        EXPECT_EQ(menu.mnuARE[7].Caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(checkedFlags(menu.mnuAREMarkAs), (std::vector<int>{c.checked})) << c.flagType;
    }
}

TEST_F(EditMenuTest, RegisterVoidAndReservedCategoryAndInvestmentRules) {
    in.CurrentWindow = 1;
    in.CurrentAccountNumber = 1;
    TransactionRow t;
    t.AccountNumber = 1;
    t.CategoryNumber = 11;
    t.SubCategoryNumber = 21;
    // Only record types 1 and 5 check Void. In every case the reserved category 11 hides item 10,
    // while item 11 stays for subcategory 21.
    for (int recordType : {0, 1, 2, 4, 5, 6}) {
        t.TransactionRecordType = recordType;
        selectTransaction(t);
        rebuild(false);
        EXPECT_EQ(menu.mnuAREMarkAs.Void.Checked, recordType == 1 || recordType == 5) << recordType;
        EXPECT_FALSE(menu.mnuARE[10].Visible) << "a reserved category has no link";
        EXPECT_TRUE(menu.mnuARE[11].Visible) << "its subcategory keeps one";
    }

    // An investment account: never Split; "加入收付日历" for a buy only.
    in.CurrentAccountNumber = 3;
    in.CurrentAccountType = zelATInvestment;
    TransactionRow buy;
    buy.AccountNumber = 3;
    buy.ToOrFundAccountNumber = 1;
    buy.AccountItemNumber = 50;
    buy.TransactionType = zelTTBuy;
    selectTransaction(buy);
    // Item 8 joins the type-60 name and the item-50 name, and is tagged with the account item
    // number. Turning the buy into a sell hides item 19.
    rebuild(false);
    EXPECT_FALSE(menu.mnuARE[5].Visible);
    EXPECT_TRUE(menu.mnuARE[19].Visible);
    EXPECT_EQ(menu.mnuARE[8].Caption, "投资项目详细资料(&I):股票:工商银行");
    EXPECT_EQ(menu.mnuARE[8].Tag, "50");
    in.Records.TransactionRecord[100].TransactionType = zelTTSell;
    rebuild(false);
    EXPECT_FALSE(menu.mnuARE[19].Visible);
}

TEST_F(EditMenuTest, RegisterWhileAnEditIsOpen) {
    in.CurrentWindow = 1;
    in.CurrentAccountNumber = 1;
    // EditState 1 with no selected row stands for an open edit in a register whose flags are 5.
    in.CurrentAccountFlags = 5;
    in.EditState = 1;
    in.EditTransactionType = 1;
    // During an edit, the bar shows entry items 0 to 3 and 5 with 16, 17, 21 and 22, and the
    // pop-up drops item 0. Each transfer type also hides items 3 and 5.
    EXPECT_EQ(visible(rebuild(false).mnuARE), (std::vector<int>{0, 1, 2, 3, 5, 16, 17, 21, 22}));
    EXPECT_EQ(visible(rebuild(true).mnuARE), (std::vector<int>{1, 2, 3, 5, 16, 17, 21, 22}));
    for (int type : {zelTTTransfer, zelTTTransferTo, zelTTTransferFrom}) {
        in.EditTransactionType = type;
        EXPECT_EQ(visible(rebuild(false).mnuARE), (std::vector<int>{0, 1, 2, 16, 17, 21, 22})) << type;
    }
}

TEST_F(EditMenuTest, RegisterRowThatCannotBeReadIsNotADataRow) {
    in.CurrentWindow = 1;
    in.CurrentAccountNumber = 1;
    // Row data 999 has no transaction record, so the row gets the same items (21 and 23) as the
    // blank row.
    in.List = GridState{1, 1, 3, 999, 0};  // no such transaction
    EXPECT_EQ(visible(rebuild(false).mnuARE), (std::vector<int>{21, 23}));
}

TEST_F(EditMenuTest, GotoWhoseTargetCannotBeReadIsHidden) {
    in.CurrentWindow = 1;
    in.CurrentAccountNumber = 1;
    TransactionRow t;
    t.AccountNumber = 1;
    // The account, payee and classification item numbers here have no records. Items 6, 7, 9 and
    // 12 must disappear, while item 4 stays.
    t.ToOrFundAccountNumber = 77;  // an account that cannot be read
    t.PayeeNumber = 78;
    t.Classification1ItemNumber = 79;
    selectTransaction(t);
    rebuild(false);
    for (int i : {6, 7, 9, 12})
        EXPECT_FALSE(menu.mnuARE[static_cast<std::size_t>(i)].Visible) << i;
    EXPECT_TRUE(menu.mnuARE[4].Visible);
}

// ---------------------------------------------------------------------------------------------
// Payment calendar
// ---------------------------------------------------------------------------------------------

TEST_F(EditMenuTest, PaymentCalendarOccurrenceList) {
    in.CurrentWindow = 2;
    // With the occurrence list focused, the calendar family follows the selected transaction. Item
    // 5 goes to account 1, and items 8 and 9 go to the payee and the category.
    in.Focus = FocusedGrid::OccurrenceList;
    TransactionRow payment;
    payment.AccountNumber = 1;
    payment.PayeeNumber = 5;
    payment.CategoryNumber = 10;
    selectTransaction(payment);
    EXPECT_EQ(visible(rebuild(false).mnuPCE), (std::vector<int>{0, 1, 2, 3, 4, 5, 8, 9, 16, 17}));
    EXPECT_EQ(menu.mnuPCE[5].Caption, "帐户登记薄(&A):储蓄:工资卡");
    EXPECT_EQ(menu.mnuPCE[5].Tag, "1");
    EXPECT_EQ(menu.mnuPCE[9].Caption, "收支类别详细资料(&G):餐饮");
    // The pop-up drops item 0, so it begins with item 1.
    EXPECT_EQ(visible(rebuild(true).mnuPCE).front(), 1);

    TransactionRow buy;
    buy.AccountNumber = 3;
    buy.ToOrFundAccountNumber = 1;
    buy.AccountItemNumber = 50;
    // For an investment transaction with a fund account, item 5 takes the fund account (1) and
    // item 6 the investment account (3). Clearing the fund account hides item 5 and keeps item 6.
    selectTransaction(buy);
    rebuild(false);
    EXPECT_EQ(menu.mnuPCE[5].Tag, "1") << "the fund account first";
    EXPECT_EQ(menu.mnuPCE[6].Tag, "3");
    EXPECT_EQ(menu.mnuPCE[6].Caption, "帐户登记薄(&U):投资:股票帐户");
    EXPECT_EQ(menu.mnuPCE[7].Caption, "投资项目详细资料(&I):工商银行");
    in.Records.TransactionRecord[100].ToOrFundAccountNumber.reset();
    rebuild(false);
    EXPECT_FALSE(menu.mnuPCE[5].Visible);
    EXPECT_TRUE(menu.mnuPCE[6].Visible);

    // Row 0 in a one-row list is not a data row, so nothing shows.
    in.List = GridState{0, 1, 1, 0, 0};
    EXPECT_TRUE(visible(rebuild(false).mnuPCE).empty());
}

TEST_F(EditMenuTest, PaymentCalendarBalancePreview) {
    in.CurrentWindow = 2;
    in.Focus = FocusedGrid::BalancePreview;
    // Row data 2 selects the checking account in the balance preview. Items 5, 15 and 19 all take
    // tag "2", and the pop-up drops item 4.
    in.BalancePreview = GridState{1, 1, 2, 2, 0};
    EXPECT_EQ(visible(rebuild(false).mnuPCE), (std::vector<int>{4, 5, 15, 18, 19}));
    EXPECT_EQ(visible(rebuild(true).mnuPCE), (std::vector<int>{5, 15, 18, 19}));
    EXPECT_EQ(menu.mnuPCE[15].Caption, "帐户详细资料(&D):支票:日常");
    EXPECT_EQ(menu.mnuPCE[19].Caption, "调整余额(&B)...:支票:日常");
    for (int i : {5, 15, 19})
        EXPECT_EQ(menu.mnuPCE[static_cast<std::size_t>(i)].Tag, "2");
}

TEST_F(EditMenuTest, PaymentCalendarMonthGridDays) {
    in.CurrentWindow = 2;
    in.Focus = FocusedGrid::MonthGrid;
    // With the month grid focused, the bar shows none of the family. The pop-up's items 21 to 24
    // carry the clicked cell's date in their tags and captions.
    in.MonthGrid = MonthGridState{1, 0, 1, 7, 7, 2002, 8, true};
    EXPECT_TRUE(visible(rebuild(false).mnuPCE).empty()) << "the month grid's items are for the pop-up";
    rebuild(true);
    EXPECT_EQ(visible(menu.mnuPCE), (std::vector<int>{21, 22, 23, 24}));
    // August 2002 begins on a Thursday: the first cell is Sunday 28 July 2002.
    const int32_t day = static_cast<int32_t>(rt::DateSerial(2002, 7, 28).serial);
    EXPECT_EQ(menu.mnuPCE[21].Tag, QString::number(day));
    EXPECT_EQ(menu.mnuPCE[21].Caption, "标记在2002年7月28日前到期的每次预期交易(&U)");
    EXPECT_EQ(menu.mnuPCE[22].Caption, "标记在2002年7月28日到期的每次预期交易(&O)");
    EXPECT_EQ(menu.mnuPCE[24].Caption, "新建下次到期日为2002年7月28日的预期交易(&C)...");
    // A second rebuild from the previous menu must give the same caption, so the date text is not
    // appended to what an earlier rebuild wrote.
    rebuild(true);
    EXPECT_EQ(menu.mnuPCE[24].Caption, "新建下次到期日为2002年7月28日的预期交易(&C)...") << "does not grow";

    in.MonthGrid = MonthGridState{1, 1, 1, 7, 7, 1900, 1, false};  // Monday, 1 January 1900
    EXPECT_EQ(visible(rebuild(true).mnuPCE), (std::vector<int>{21, 23, 24}));
    EXPECT_EQ(menu.mnuPCE[21].Tag, "2");
    // Row 0 is above the day cells, so the pop-up is empty.
    in.MonthGrid.Row = 0;
    EXPECT_TRUE(visible(rebuild(true).mnuPCE).empty());
}

// ---------------------------------------------------------------------------------------------
// Details views
// ---------------------------------------------------------------------------------------------

TEST_F(EditMenuTest, DetailsFamiliesFollowTheFocusedList) {
    in.CurrentWindow = 12;
    // A child-list row with data 20 shows items 0 to 4, and the pop-up drops item 0. With no
    // focus, or with the heading row selected, nothing shows.
    in.ChildList = GridState{1, 1, 2, 20, 0};
    in.Focus = FocusedGrid::ChildList;
    EXPECT_EQ(visible(rebuild(false).mnuCDE), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(visible(rebuild(true).mnuCDE), (std::vector<int>{1, 2, 3, 4}));
    in.Focus = FocusedGrid::None;
    EXPECT_TRUE(visible(rebuild(false).mnuCDE).empty());
    in.Focus = FocusedGrid::ChildList;
    in.ChildList.Row = 0;
    EXPECT_TRUE(visible(rebuild(false).mnuCDE).empty());
    // Windows 10 and 11 have no child-list items, so focusing a child list there leaves both
    // families hidden.
    for (int window : {10, 11}) {
        in.CurrentWindow = window;
        in.Focus = FocusedGrid::ChildList;
        rebuild(false);
        EXPECT_TRUE(visible(menu.mnuAIDE).empty() && visible(menu.mnuPDE).empty()) << window;
    }
}

TEST_F(EditMenuTest, DetailsTransactionItemsOfEachView) {
    TransactionRow t;
    t.AccountNumber = 3;  // an investment transaction paid from the savings account
    t.ToOrFundAccountNumber = 1;
    t.AccountItemNumber = 50;
    t.PayeeNumber = 5;
    t.CategoryNumber = 10;
    t.SubCategoryNumber = 20;
    t.TransactionFlagType = 128 + 16 * 2 + 1;  // price mark; fund side reconciled, own side cleared
    // Record type 1 checks Void in every details view.
    t.TransactionRecordType = 1;
    selectTransaction(t);
    in.Focus = FocusedGrid::TransactionList;
    in.CategoryDetailsRowType = 5;

    struct Case {
        int window;
        MenuArray EditMenu::*family;
        MarkAsMenu EditMenu::*markAs;
        std::vector<int> shown;
        int first;
        const char* firstTag;
        int checked;
    };
    // In window 10, the first go-to is tagged with the investment account 3 and the own-side flag
    // 1 is checked. In windows 11 to 13, it is tagged with the fund account 1 and the other-side
    // flag 2 is checked. Every item stays enabled.
    const Case cases[] = {
        {12, &EditMenu::mnuCDE, &EditMenu::mnuCDEMarkAs, {5, 6, 7, 8, 9, 10, 11, 13, 18, 19, 20, 21}, 8, "1", 2},
        {13, &EditMenu::mnuCLDE, &EditMenu::mnuCLDEMarkAs, {5, 6, 7, 8, 9, 10, 11, 12, 13, 18, 19, 20, 21}, 8, "1", 2},
        {11, &EditMenu::mnuPDE, &EditMenu::mnuPDEMarkAs, {0, 1, 2, 3, 4, 5, 6, 7, 12, 13, 14, 15}, 3, "1", 2},
        {10, &EditMenu::mnuAIDE, &EditMenu::mnuAIDEMarkAs, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 3, "3", 1},
    };
    for (const Case& c : cases) {
        in.CurrentWindow = c.window;
        rebuild(false);
        const MenuArray& f = menu.*c.family;
        EXPECT_EQ(visible(f), c.shown) << c.window;
        EXPECT_EQ(f[static_cast<std::size_t>(c.first)].Tag, c.firstTag) << c.window;
        EXPECT_EQ(checkedFlags(menu.*c.markAs), (std::vector<int>{c.checked})) << c.window;
        EXPECT_TRUE((menu.*c.markAs).Void.Checked);
        for (const MenuItem& item : f)
            EXPECT_TRUE(item.Enabled);
        rebuild(true);
        // The pop-up drops the first shown item, so it starts at the second.
        EXPECT_EQ(visible(menu.*c.family).front(), c.shown[1]) << "the pop-up begins with the edit item";
    }
    EXPECT_EQ(menu.mnuPDE[5].Caption, "投资项目详细资料(&I):工商银行");
    EXPECT_EQ(menu.mnuCDE[13].Caption, "收支子类别详细资料(&S):餐饮:午餐");
    EXPECT_EQ(menu.mnuAIDE[3].Caption, "帐户登记薄(&G):投资:股票帐户");
    EXPECT_EQ(menu.mnuAIDE[4].Caption, "帐户登记薄(&T):储蓄:工资卡");
}

TEST_F(EditMenuTest, CategoryDetailsShowingASubcategoryLeadsToItsCategory) {
    in.CurrentWindow = 12;
    in.Focus = FocusedGrid::TransactionList;
    // Row type 6 shows item 12 and hides item 13, and item 9 stays hidden because the transaction
    // has no fund account. Switching to category 11 hides item 12, because that parent is
    // reserved.
    in.CategoryDetailsRowType = 6;
    TransactionRow t;
    t.AccountNumber = 1;
    t.CategoryNumber = 10;
    t.SubCategoryNumber = 20;
    selectTransaction(t);
    rebuild(false);
    EXPECT_TRUE(menu.mnuCDE[12].Visible);
    EXPECT_FALSE(menu.mnuCDE[13].Visible);
    EXPECT_FALSE(menu.mnuCDE[9].Visible) << "no other account";
    in.Records.TransactionRecord[100].CategoryNumber = 11;
    rebuild(false);
    EXPECT_FALSE(menu.mnuCDE[12].Visible) << "a reserved parent category has no link";
}

TEST_F(EditMenuTest, ClassificationDetailsLeavesOutTheRecordItShows) {
    in.CurrentWindow = 13;
    in.Focus = FocusedGrid::TransactionList;
    TransactionRow t;
    t.AccountNumber = 1;
    t.Classification1ItemNumber = 30;
    t.Classification1SubItemNumber = 31;
    t.Classification2ItemNumber = 32;
    selectTransaction(t);
    // Row type 2 with number 30 hides item 30's own link (14) but keeps subitem 31 (15) and item
    // 32 (16). Row type 3 with number 31 hides 15 and brings 14 back.
    in.ClassificationDetailsRowType = 2;
    in.ClassificationDetailsNumber = 30;
    rebuild(false);
    EXPECT_FALSE(menu.mnuCLDE[14].Visible);
    EXPECT_TRUE(menu.mnuCLDE[15].Visible);
    EXPECT_EQ(menu.mnuCLDE[16].Caption, "分类项目详细资料:家庭成员:妈妈");
    in.ClassificationDetailsRowType = 3;
    in.ClassificationDetailsNumber = 31;
    rebuild(false);
    EXPECT_TRUE(menu.mnuCLDE[14].Visible) << "the shown subitem's parent item keeps its link";
    EXPECT_FALSE(menu.mnuCLDE[15].Visible);
}

TEST_F(EditMenuTest, DetailsRowThatCannotBeReadShowsNothing) {
    in.CurrentWindow = 11;
    in.Focus = FocusedGrid::TransactionList;
    // Row data 999 has no transaction, so the details family stays empty.
    in.List = GridState{1, 1, 2, 999, 0};
    EXPECT_TRUE(visible(rebuild(false).mnuPDE).empty());
}

// ---------------------------------------------------------------------------------------------
// Account manager, investment manager, chart-and-report list
// ---------------------------------------------------------------------------------------------

TEST_F(EditMenuTest, AccountManager) {
    in.CurrentWindow = 3;
    // A selected account shows items 0 to 7 in the bar and 1 to 5 in the pop-up. Without a
    // selection, the bar keeps 6 and 7 and the pop-up keeps only 7.
    struct Case { bool popup; bool selected; std::vector<int> shown; };
    const Case cases[] = {
        {false, true, {0, 1, 2, 3, 4, 5, 6, 7}},
        {false, false, {6, 7}},
        {true, true, {1, 2, 3, 4, 5}},
        {true, false, {7}},
    };
    for (const Case& c : cases) {
        in.HasSelectedAccount = c.selected;
        EXPECT_EQ(visible(rebuild(c.popup).mnuAME), c.shown) << c.popup << c.selected;
    }
}

TEST_F(EditMenuTest, InvestmentManagerRowKinds) {
    in.CurrentWindow = 4;
    // Type 60's pairs lack split shares, which disables item 17, and item 50 is marked as not
    // deletable, which disables item 20.
    in.Records.AccountItemTransactionType = {{60, zelTTBuy}, {60, zelTTSell}, {60, zelTTDivident}};
    in.Records.AccountItemCanDelete[50] = false;

    in.List = GridState{1, 1, 3, 50, 2};
    rebuild(false);
    EXPECT_EQ(visible(menu.mnuIME), (std::vector<int>{0, 2, 3, 4, 5, 6, 15, 16, 17, 18, 19, 20}));
    EXPECT_EQ(menu.mnuIME[19].Caption, "更名(&M)...");
    EXPECT_FALSE(menu.mnuIME[17].Enabled) << "the type does not allow split shares";
    EXPECT_FALSE(menu.mnuIME[20].Enabled) << "the item has transactions";

    // A missing delete entry also leaves item 20 disabled. An entry of true plus a split-shares
    // pair enables both items.
    in.Records.AccountItemCanDelete.clear();
    rebuild(false);
    EXPECT_FALSE(menu.mnuIME[20].Enabled) << "a delete check that could not be made refuses";
    in.Records.AccountItemCanDelete[50] = true;
    in.Records.AccountItemTransactionType.insert({60, zelTTSplitShares});
    rebuild(false);
    EXPECT_TRUE(menu.mnuIME[17].Enabled);
    EXPECT_TRUE(menu.mnuIME[20].Enabled);

    // Kinds 1 and 3 give the pop-up items 1, 2 and 18 to 20, with the "更改(&M)..." caption and
    // delete enabled. Kinds 4 and 5 show nothing, and neither does kind 2 with unreadable row data
    // 999.
    for (int kind : {1, 3}) {
        in.List = GridState{1, 1, 3, 3, kind};
        rebuild(true);
        EXPECT_EQ(visible(menu.mnuIME), (std::vector<int>{1, 2, 18, 19, 20})) << kind;
        EXPECT_EQ(menu.mnuIME[19].Caption, "更改(&M)...");
        EXPECT_TRUE(menu.mnuIME[20].Enabled);
    }
    for (int kind : {4, 5}) {
        in.List = GridState{1, 1, 3, 3, kind};
        EXPECT_TRUE(visible(rebuild(false).mnuIME).empty()) << kind;
    }
    in.List = GridState{1, 1, 3, 999, 2};
    EXPECT_TRUE(visible(rebuild(false).mnuIME).empty()) << "an item that cannot be read";
}

TEST_F(EditMenuTest, ChartReportList) {
    in.CurrentWindow = 5;
    // The subtype of type zelCRTMyFavorites shows items 0 to 4 in the bar. The type-0 subtype
    // gives the pop-up only item 1, and a heading row shows nothing.
    in.Records.ChartReportSubType[-32768] = {zelCRTMyFavorites};
    in.Records.ChartReportSubType[-32767] = {0};
    in.List = GridState{1, 1, 2, -32768, 0};
    EXPECT_EQ(visible(rebuild(false).mnuCRE), (std::vector<int>{0, 1, 2, 3, 4}));
    in.List.RowData = -32767;
    EXPECT_EQ(visible(rebuild(true).mnuCRE), (std::vector<int>{1}));
    in.List.Row = 0;
    EXPECT_TRUE(visible(rebuild(false).mnuCRE).empty());
}

// ---------------------------------------------------------------------------------------------
// Payees and categories, budget
// ---------------------------------------------------------------------------------------------

TEST_F(EditMenuTest, PayeesAndCategoriesRows) {
    in.CurrentWindow = 6;
    // A heading row keeps items 2 and 3 in the bar and item 3 in the pop-up.
    in.List = GridState{0, 1, 1, 0, 0};
    EXPECT_EQ(visible(rebuild(false).mnuPACE), (std::vector<int>{2, 3}));
    EXPECT_EQ(visible(rebuild(true).mnuPACE), (std::vector<int>{3}));

    in.Records.Category[12] = {1, 1, QStringLiteral("转到被删帐户")};
    struct Case { int tab; int kind; int32_t number; bool details; bool change; bool del; const char* caption; };
    const Case cases[] = {
        {0, 1, 5, true, true, true, "更名(&M)..."},
        {1, 1, 11, false, false, false, "更改(&M)..."},
        {1, 2, 10, true, true, true, "更改(&M)..."},
        {1, 6, 20, true, true, true, "更名(&M)..."},
        {1, 5, 12, true, false, false, "更改(&M)..."},  // a reserved category
        {1, 5, 999, true, false, false, "更改(&M)..."}, // a category that cannot be read
        {2, 1, 40, true, true, true, "更名(&M)..."},
        {3, 3, 31, true, true, true, "更名(&M)..."},
    };
    // Every data row shows items 0 to 5. Reserved category 11 disables details, change and delete,
    // while category 12 and unreadable number 999 keep details but disable change and delete. Tabs
    // 0, 2 and 3, and kind 6 on tab 1, use the "更名(&M)..." caption.
    for (const Case& c : cases) {
        in.PayeesAndCategoriesType = c.tab;
        in.List = GridState{1, 1, 2, c.number, c.kind};
        rebuild(false);
        EXPECT_EQ(visible(menu.mnuPACE), (std::vector<int>{0, 1, 2, 3, 4, 5}));
        EXPECT_EQ(menu.mnuPACE[1].Enabled, c.details) << c.tab << c.kind;
        EXPECT_TRUE(menu.mnuPACE[3].Enabled);
        EXPECT_EQ(menu.mnuPACE[4].Enabled, c.change) << c.tab << c.kind << c.number;
        EXPECT_EQ(menu.mnuPACE[5].Enabled, c.del) << c.tab << c.kind << c.number;
        EXPECT_EQ(menu.mnuPACE[4].Caption, QString::fromUtf8(c.caption)) << c.tab << c.kind;
    }
}

TEST_F(EditMenuTest, BudgetRows) {
    in.CurrentWindow = 15;
    // Kinds 3 and 7 show nothing. Every other kind gives the pop-up the twelve month items 1 to
    // 12.
    for (int kind : {3, 7}) {
        in.List = GridState{2, 1, 4, 10, kind};
        EXPECT_TRUE(visible(rebuild(false).mnuBUDE).empty()) << kind;
    }
    std::vector<int> months{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    for (int kind : {4, 5, 6, 8, 9, 10}) {
        in.List = GridState{2, 1, 4, 10, kind};
        EXPECT_EQ(visible(rebuild(true).mnuBUDE), months) << kind;
    }
    // The bar adds item 0 in front of the months, and item 12 carries the twelfth month.
    months.insert(months.begin(), 0);
    EXPECT_EQ(visible(rebuild(false).mnuBUDE), months);
    EXPECT_EQ(menu.mnuBUDE[12].Caption, "更改12月份预算(&C)");
    in.List = GridState{1, 1, 1, 0, 0};
    EXPECT_TRUE(visible(rebuild(false).mnuBUDE).empty());
}

// ---------------------------------------------------------------------------------------------
// Text-editing items when the menu drops down
// ---------------------------------------------------------------------------------------------

TEST_F(EditMenuTest, ClipboardItemsFollowTheFocusedControl) {
    struct Case {
        FocusedControlKind kind; bool dropDownList; bool sel; bool locked; bool clip; bool cut, copy, paste;
    };
    using K = FocusedControlKind;
    // A locked text box with a selection allows only copy, and an unlocked one with no selection
    // allows only paste. A drop-down list and an Other control allow nothing, and a locked rich
    // text box allows only copy. Find (5) and Find Next (6) stay off outside a register.
    const Case cases[] = {
        {K::TextBox, false, true, true, true, false, true, false},
        {K::TextBox, false, false, false, true, false, false, true},
        {K::TextBox, false, true, false, false, true, true, false},
        {K::ComboBox, true, true, false, true, false, false, false},
        {K::ComboBox, false, true, false, true, true, true, true},
        {K::RichTextBox, false, true, true, false, false, true, false},
        {K::Other, false, true, false, true, false, false, false},
    };
    in.CurrentWindow = 0;
    for (const Case& c : cases) {
        in.FocusKind = c.kind;
        in.FocusIsDropDownList = c.dropDownList;
        in.FocusHasSelText = c.sel;
        in.FocusLocked = c.locked;
        in.ClipboardHasText = c.clip;
        menu = UpdateClipboardAndFindItems(menu, in, zel);
        EXPECT_EQ(menu.mnuWDE[1].Enabled, c.cut);
        EXPECT_EQ(menu.mnuWDE[2].Enabled, c.copy);
        EXPECT_EQ(menu.mnuWDE[3].Enabled, c.paste);
        EXPECT_FALSE(menu.mnuWDE[5].Enabled);
        EXPECT_FALSE(menu.mnuWDE[6].Enabled);
    }
}

TEST_F(EditMenuTest, FindItemsOnlyInARegisterWithTransactions) {
    struct Case { int window; int rows; int flags; const char* fund; const char* invest; bool find; bool next; };
    const Case cases[] = {
        {1, 2, 5, "x", "", false, false},   // only the blank row
        {1, 3, 5, "", "", true, false},     // no search yet
        {1, 3, 5, "x", "", true, true},
        {1, 3, 6, "x", "", true, false},    // a fund search does not serve an investment register
        {1, 3, 6, "", "y", true, true},
        {1, 3, 0, "x", "y", true, false},   // no current account
        {2, 3, 5, "x", "y", false, false},  // not the register
    };
    // Find needs register window 1, more than the blank row, and a current account. Find Next also
    // needs a condition: flags 5 read the fund condition and flags 6 read the investment one.
    for (const Case& c : cases) {
        in.CurrentWindow = c.window;
        in.List = GridState{1, 1, c.rows, 0, 0};
        in.CurrentAccountFlags = c.flags;
        in.FundFindCondition = QString::fromUtf8(c.fund);
        in.InvestmentFindCondition = QString::fromUtf8(c.invest);
        menu = UpdateClipboardAndFindItems(menu, in, zel);
        EXPECT_EQ(menu.mnuWDE[5].Enabled, c.find) << c.window << c.rows << c.flags;
        EXPECT_EQ(menu.mnuWDE[6].Enabled, c.next) << c.window << c.rows << c.flags;
    }
}

TEST_F(EditMenuTest, RegisterOkItemFollowsTheEntryRow) {
    in.CurrentWindow = 1;
    in.CurrentAccountNumber = 1;
    in.List = GridState{1, 1, 2, 0, 0};
    struct Case { int state; int flags; int type; bool item; bool enabled; };
    const Case cases[] = {
        {1, 5, 1, false, true},
        {0, 5, 1, false, false},  // the edit has ended, the item still visible from the last rebuild
        {2, 6, zelTTBuy, false, false},  // an investment transaction without an account item
        {2, 6, zelTTBuy, true, true},
        {2, 6, zelTTOtherIncome, false, true},
    };
    for (const Case& c : cases) {
        in.EditState = c.state;
        in.CurrentAccountFlags = c.flags;
        in.EditTransactionType = c.type;
        in.EditHasAccountItem = c.item;
        // With state 0 the rebuild is skipped, so item 1 stays visible from the last rebuild and
        // UpdateClipboardAndFindItems alone must disable it. For flags 6, a buy needs an account
        // item, while other income does not.
        if (c.state != 0)
            rebuild(false);
        ASSERT_TRUE(menu.mnuARE[1].Visible);
        menu = UpdateClipboardAndFindItems(menu, in, zel);
        EXPECT_EQ(menu.mnuARE[1].Enabled, c.enabled) << c.state << c.flags << c.type << c.item;
    }
}

} // namespace

namespace {

TEST(MarkAsFlag, MarkingOneSideKeepsTheOtherAndThePriceRecordMark) {
    struct Case { int32_t old; int32_t flag; bool other; int32_t expected; };
    // Marking the own side replaces the low part; marking the other side replaces the multiple of
    // 16, and 128 is kept. For example, 161 marked 1 on the other side gives 128 + 16*1 + 1 = 145.
    const Case cases[] = {
        {0, 2, false, 2},
        {33, 0, false, 32},     // cleared own side unmarked; the other side stays reconciled
        {33, 0, true, 1},
        {161, 2, false, 162},   // the price-record mark is carried over
        {161, 1, true, 145},
        {128, 0, false, 128},
    };
    for (const Case& c : cases)
        EXPECT_EQ(menus::MarkedTransactionFlagType(c.old, c.flag, c.other), c.expected) << c.old << " " << c.flag;
}

} // namespace
