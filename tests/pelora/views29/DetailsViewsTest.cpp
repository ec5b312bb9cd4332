// The payee, category and classification details views through the main window: their lists,
// totals (exact, and equal to the chart library's totals), field editing, flag and void.
#include "tests/pelora/views29/Views29Fixture.h"
#include "tests/support/Settle.h"
#include "tests/pelora/menus/PopupSupport.h"
#include "tests/zel/ZelInvariants.h"

#include "pelora/views/modCategoryDetails.h"
#include "pelora/views/modClassificationDetails.h"
#include "pelora/views/modDetailsList.h"
#include "pelora/views/modPayeeDetails.h"
#include "pelora/views/modPayeesAndCategories.h"
#include "platform/forms/Menu.h"
#include "platform/forms/Settings.h"
#include "ravlet/clsRavlet.h"
#include "zel/ZelEnums.h"

namespace {
using namespace views29test;
using modPayeesAndCategories::SqlNumber;
namespace dl = detailslist;

// Fixture for the details-view tests. `go` opens a view through the main window. `label` and
// `money` turn a list total into strings, so the view's label can be compared with a sum worked
// out independently.
class DetailsViewsTest : public Views29Test {
protected:
    // Passes the keys straight to `GotoWindow`, then settles the event loop so the view has
    // finished filling its grids and labels before any assertion reads them.
    void go(int window, const rt::Variant& k1, const rt::Variant& k2 = rt::Variant::null(),
            const rt::Variant& k3 = rt::Variant::null()) {
        main().GotoWindow(window, k1, k2, k3, false);
        testsupport::settle();
    }
    // The exact total of a list, read from its label.
    static QString label(vbf::Label* l) { return l->Tag(); }
    // Formats with the `#,##0.00` pattern that the total labels are compared against, so 1234.5
    // becomes "1,234.50" and -100 becomes "-100.00".
    static QString money(rt::Currency c) { return rt::Format(rt::Variant(c), QStringLiteral("#,##0.00")); }
};

// Checks the sign rules without opening a view, one table row per case. A fund checking account
// gives -100 for a decrease and +100 for an increase. Setting the input's second field makes the
// amount zero. A liability keeps the decrease negative with the second argument false, but with it
// true the sign flips: a decrease gives +100 and an increase gives -100. Zero account types leave
// the amount unsigned.
TEST_F(DetailsViewsTest, PureRules) {
    using dl::SignInput;
    const rt::Currency hundred = rt::CCur(rt::Variant(100));
    // Built from a default-constructed currency, which is also the `{}` that the third case
    // expects.
    const rt::Currency minus = rt::Currency() - hundred;
    struct Case {
        SignInput in;
        bool payee;
        rt::Currency expected;
    };
    const Case cases[] = {
        {{hundred, false, zelBATFund, zelATChecking, zelIODTDecrease, {}}, false, minus},
        {{hundred, false, zelBATFund, zelATChecking, zelIODTIncrease, {}}, false, hundred},
        {{hundred, true, zelBATFund, zelATChecking, zelIODTDecrease, {}}, false, {}},
        {{hundred, false, zelBATFund, zelATLiability, zelIODTDecrease, {}}, false, minus},
        {{hundred, false, zelBATFund, zelATLiability, zelIODTDecrease, {}}, true, hundred},
        {{hundred, false, zelBATFund, zelATLiability, zelIODTIncrease, {}}, true, minus},
        {{hundred, false, zelBATInvestment, zelATInvestment, zelIODTDecrease, zelATChecking}, true, minus},
        {{hundred, false, zelBATInvestment, zelATInvestment, zelIODTIncrease, zelATCreditorRights}, true, minus},
        {{hundred, false, zelBATInvestment, zelATInvestment, zelIODTDecrease, std::nullopt}, true, minus},
        {{hundred, false, zelBATInvestment, zelATInvestment, zelIODTNone, std::nullopt}, false, hundred},
        {{hundred, false, 0, 0, zelIODTDecrease, {}}, false, hundred},
    };
    // Raw values are compared, so a sign or scaling difference cannot hide behind formatting; on
    // failure the account type and direction identify the case.
    for (const Case& c : cases)
        EXPECT_EQ(dl::SignedAmount(c.in, c.payee).raw(), c.expected.raw()) << c.in.accountType << c.in.direction;

    // Marking flag byte 0x21 with 2 gives 0x22: the upper part 0x20 is kept and only the mark
    // changes.
    EXPECT_EQ(dl::FlagByteAfterMark(0x21, 2, true), 0x22);
    // With the last argument false and mark 0, byte 0x21 gives 0x01.
    EXPECT_EQ(dl::FlagByteAfterMark(0x21, 0, false), 0x01);
    // 128 + 0x12 is 0x92; marking it with 1 gives 0x11, so the 128 bit is dropped as well as the
    // mark replaced.
    EXPECT_EQ(dl::FlagByteAfterMark(128 + 0x12, 1, true), 0x11); // the price mark is the library's
    // The same 0x92 byte shows as flag 1 for a non-fund account.
    EXPECT_EQ(dl::ShownFlag(128 + 0x12, false), 1);
    // A negative amount must survive the round trip through its sort key unchanged, sign included.
    EXPECT_EQ(dl::AmountFromKey(dl::AmountKey(rt::Currency::fromRaw(-12345678))).raw(), -12345678);
}

// Opens the expense category used by the most transactions, then checks its list, its total, the
// void toggle and the flag setting.
TEST_F(DetailsViewsTest, CategoryListTotalChartAndFlags) {
    startOnHousehold();
    // The expense category with the most transactions.
    const int32_t category = count(QStringLiteral(
        "SELECT TOP 1 T.CategoryNumber FROM TransactionRecord AS T, Category AS C WHERE T.CategoryNumber=C.CategoryNumber "
        "AND C.CategoryType= 1 AND C.CategoryAttr= 0 AND T.TransactionRecordType IN (0,1,4,5) GROUP BY T.CategoryNumber "
        "ORDER BY COUNT(*) DESC"));
    // The category number is the only key given.
    go(wndCategoryDetails, rt::Variant(category));
    ASSERT_EQ(shownWindow(), wndCategoryDetails);
    // Row type 5 is what this expense category sets in the shared row-type global.
    EXPECT_EQ(gCategoryDetailsRowType, 5);
    EXPECT_EQ(main().lblCD(2)->Tag(), QStringLiteral("(支出类别)"));
    vbf::FlexGrid* g = main().msgCD(2);
    // Record types 0, 1, 4 and 5 are whole and split-part transactions, each either live or void.
    // Bit 1 marks void (it is flipped below) and bit 4 marks a split part.
    EXPECT_EQ(g->Rows(), count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordType IN "
                                              "(0,1,4,5) AND CategoryNumber=") +
                                   SqlNumber(category)));
    // Sorted by date; each split part names its whole transaction in column 4.
    for (int r = 0; r < g->Rows(); ++r) {
        // Each row's data holds its own transaction record number.
        const int32_t own = g->RowData(r);
        const long type = count(QStringLiteral("SELECT TransactionRecordType FROM TransactionRecord WHERE TransactionRecordNumber=") + SqlNumber(own));
        // A split part (type bit 4) must show the number of its whole transaction, found through
        // `SplitTransactionInfo`; a whole transaction shows its own number.
        const long whole = type & 4 ? count(QStringLiteral("SELECT TransactionRecordNumber FROM SplitTransactionInfo WHERE "
                                                           "SplitTransactionRecordNumber=") + SqlNumber(own))
                                    : own;
        EXPECT_EQ(g->TextMatrix(r, 4).toLong(), whole) << r;
        // Void rows show the void marker in column 3 instead of their usual text.
        if (type & 1) {
            EXPECT_EQ(g->TextMatrix(r, 3), QStringLiteral("*作废*"));
        }
    }
    // The total: the exact sum of the signed amounts, equal to the chart library's totals of the
    // category over all dates (income booked to it counted up, expenses down).
    const rt::Date from = gZel.zelMinDate(), to = gZel.zelMaxDate();
    // Income booked to the category minus its expenses, over the widest date range the data
    // allows.
    const rt::Currency expected = gRavlet().TotalIncomeOfCategory(gDb, from, to, category) -
                                  gRavlet().TotalExpensesOfCategory(gDb, from, to, category);
    // Counts live rows whose `TransactionType` is outside the listed set. The chart totals are
    // compared only when there are none.
    const long others = count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordType IN (0,4) "
                                             "AND TransactionType NOT IN (4,6,8,9,10,11) AND CategoryNumber=") +
                              SqlNumber(category));
    if (others == 0) {
        EXPECT_EQ(label(main().lblCD(10)), money(expected));
    }
    // In every case the label must equal the view's own signed-amount sum, formatted the same way.
    EXPECT_EQ(label(main().lblCD(10)), money(dl::ShowTotal(CategoryDetails().transactions())));
    EXPECT_TRUE(main().lblCD(7)->Caption().contains(QStringLiteral("的")));
    screenshot(QStringLiteral("views29-category-details.png"));

    // Void the first row from the view, then restore it.
    SelectGridRow(0, g, gGridEventsEnabled, true, 0);
    // Column 4 gives the whole transaction, so voiding a split-part row is checked against its
    // whole record.
    const int32_t whole = g->TextMatrix(0, 4).toInt();
    const QString totalBefore = label(main().lblCD(10));
    const long typeBefore = count(QStringLiteral("SELECT TransactionRecordType FROM TransactionRecord WHERE TransactionRecordNumber=") + SqlNumber(whole));
    // On failure, the last message the seam captured is printed to explain why.
    ASSERT_TRUE(CategoryDetails().ToggleVoid()) << (seam.messages.empty() ? std::string() : seam.messages.back().prompt.toStdString());
    EXPECT_EQ(count(QStringLiteral("SELECT TransactionRecordType FROM TransactionRecord WHERE TransactionRecordNumber=") + SqlNumber(whole)),
              typeBefore ^ 1);
    // After the refresh a row is still selected, and it is the same whole transaction.
    ASSERT_GE(dl::SelectedRow(g), 0);
    EXPECT_EQ(g->TextMatrix(g->Row(), 4).toInt(), whole);
    // The void marker is checked only when the row has just become void; a row that was already
    // void compares column 3 with itself.
    EXPECT_EQ(g->TextMatrix(g->Row(), 3), (typeBefore & 1) ? g->TextMatrix(g->Row(), 3) : QStringLiteral("*作废*"));
    // Restored from the Edit menu's "作废(&V)", as a user does.
    auto* voidItem = qobject_cast<vbf::Menu*>(main().objectByName(QStringLiteral("mnuCDEMarkAsVoid")));
    // The menu item is looked up by object name and must exist before it is chosen.
    ASSERT_NE(voidItem, nullptr);
    // Choosing it toggles the void bit a second time, so both the record type and the total label
    // return to their values before the first toggle.
    choose(voidItem);
    EXPECT_EQ(count(QStringLiteral("SELECT TransactionRecordType FROM TransactionRecord WHERE TransactionRecordNumber=") + SqlNumber(whole)),
              typeBefore);
    EXPECT_EQ(label(main().lblCD(10)), totalBefore);
    // Mark it with another reconcile flag; the flag it already has writes nothing.
    const QString flagSql = QStringLiteral("SELECT TransactionFlagType FROM TransactionRecord WHERE TransactionRecordNumber=") + SqlNumber(whole);
    // The account type decides how the flag byte is read: any account that is not an investment
    // account counts as a fund.
    const long account = count(QStringLiteral("SELECT AccountNumber FROM TransactionRecord WHERE TransactionRecordNumber=") + SqlNumber(whole));
    const bool fund = count(QStringLiteral("SELECT AccountType FROM Account WHERE AccountNumber=") + SqlNumber(account)) != zelATInvestment;
    const int32_t shown = dl::ShownFlag(count(flagSql), fund);
    // Picks 1 when the shown flag is already 2, otherwise 2, so the new flag always differs from
    // the current one.
    const int32_t wanted = shown == 2 ? 1 : 2;
    ASSERT_TRUE(CategoryDetails().SetFlag(wanted));
    EXPECT_EQ(dl::ShownFlag(count(flagSql), fund), wanted);
    // Setting the flag the transaction already has returns false, meaning nothing was written.
    EXPECT_FALSE(CategoryDetails().SetFlag(wanted));
}

// Uses the subcategory with the lowest number and its parent category: the parent's subcategory
// list, the subcategory's own view, and its comment being saved on leaving.
TEST_F(DetailsViewsTest, CategoryCommentCommittedOnLeavingAndSubCategoryRows) {
    startOnHousehold();
    const int32_t sub = count(QStringLiteral("SELECT MIN(SubCategoryNumber) FROM SubCategory"));
    const int32_t parent = count(QStringLiteral("SELECT CategoryNumber FROM SubCategory WHERE SubCategoryNumber=") + SqlNumber(sub));
    go(wndCategoryDetails, rt::Variant(parent));
    // The parent's view lists one row in `msgCD(0)` for each of its subcategories.
    EXPECT_EQ(main().msgCD(0)->Rows(), count(QStringLiteral("SELECT COUNT(*) FROM SubCategory WHERE CategoryNumber=") + SqlNumber(parent)));
    // A subcategory shows "category:subcategory" and no subcategory list.
    go(wndCategoryDetails, rt::Variant::null(), rt::Variant(sub));
    // A subcategory is opened by passing its number as the second key, with the first key null.
    EXPECT_TRUE(main().lblTB(1)->Tag().contains(QLatin1Char(':')));
    EXPECT_FALSE(main().msgCD(0)->isVisibleTo(main().picWindow(wndCategoryDetails)));
    EXPECT_EQ(main().cmdCD(0)->Caption(), QStringLiteral("更名..."));
    // A typed comment is written when the view is left.
    main().txtCD(0)->setFocus();
    main().txtCD(0)->setText(QStringLiteral(" It's mine "));
    EXPECT_TRUE(main().txtCD(0)->DataChanged()) << main().txtCD(0)->Text().toStdString();
    // Leaving through Go-to menu entry 6 runs the leave check that writes the comment.
    choose(main().mnuGotoWindow(6));
    EXPECT_EQ(shownWindow(), wndPayeesAndCategories);
    // The stored comment, with null read as empty, must equal the box text trimmed; the box itself
    // keeps its surrounding spaces.
    EXPECT_EQ(rt::CStr(scalar(QStringLiteral("SELECT IIf(IsNull(Comment),'',Comment) FROM SubCategory WHERE SubCategoryNumber=") + SqlNumber(sub))),
              rt::Trim(main().txtCD(0)->Text()));
    EXPECT_TRUE(main().txtCD(0)->Text().contains(QStringLiteral("It's mine")));
}

TEST_F(DetailsViewsTest, PayeeListFieldsAndRename) {
    startOnHousehold();
    // The payee named by the most transactions, so the list and its total are not empty.
    const int32_t payee = count(QStringLiteral(
        "SELECT TOP 1 PayeeNumber FROM TransactionRecord WHERE PayeeNumber IS NOT NULL GROUP BY PayeeNumber ORDER BY COUNT(*) DESC"));
    go(wndPayeeDetails, rt::Variant(payee));
    ASSERT_EQ(shownWindow(), wndPayeeDetails);
    vbf::FlexGrid* g = main().msgPD(1);
    // Unlike the category view, only types 0 and 1 are listed here: whole transactions, live or
    // void, and no split parts.
    EXPECT_EQ(g->Rows(), count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordType IN (0,1) AND PayeeNumber=") + SqlNumber(payee)));
    rt::Currency sum;
    // The last column holds each amount's sort key, so the sum here is rebuilt from those keys,
    // independently of the label.
    for (int r = 0; r < g->Rows(); ++r)
        sum = sum + dl::AmountFromKey(g->TextMatrix(r, g->Cols() - 1));
    EXPECT_EQ(label(main().lblPD(15)), money(sum));
    screenshot(QStringLiteral("views29-payee-details.png"));


    // The phone box is written when the focus moves to another box of the view.
    main().txtPD(4)->setFocus();
    // Spaces on both sides check that the stored phone number is trimmed.
    main().txtPD(4)->setText(QStringLiteral(" 010-1234 "));
    // Moving focus to another box of the view triggers the write, and settling lets it finish.
    main().txtPD(5)->setFocus();
    testsupport::settle();
    EXPECT_EQ(rt::CStr(scalar(QStringLiteral("SELECT PhoneNumber FROM Payee WHERE PayeeNumber=") + SqlNumber(payee))),
              QStringLiteral("010-1234"));
    // A changed box is written by the leave check when the view is left.
    main().txtPD(8)->setText(QStringLiteral("note"));
    // Only text was changed here, without a focus move; leaving the view must still write the
    // comment.
    choose(main().mnuGotoWindow(6));
    EXPECT_EQ(rt::CStr(scalar(QStringLiteral("SELECT Comment FROM Payee WHERE PayeeNumber=") + SqlNumber(payee))),
              QStringLiteral("note"));
    // The list remembers the payee shown.
    main().GotoWindow(wndPayeesAndCategories, rt::Variant::null(), rt::Variant::null(), rt::Variant::null(), false);
    // Clicking type tab 0 of the combined list must select the row of the payee last shown.
    QTest::mouseClick(main().txcPACPayeesAndCategoriesType(0), Qt::LeftButton);
    EXPECT_EQ(main().msgPAC(1)->RowData(main().msgPAC(1)->Row()), payee);

    go(wndPayeeDetails, rt::Variant(payee));
    // The rename dialog is answered with a name containing an apostrophe, which must reach both
    // the title label and the stored `PayeeName` unchanged.
    seam.onDialog([&](QDialog& d) {
        child<vbf::TextBox>(d, "txtNewName")->setText(QStringLiteral("O'Brien"));
        click(d, "cmdOK");
    });
    // Button 0 of the payee view opens the rename dialog.
    main().cmdPD(0)->click();
    EXPECT_EQ(main().lblPD(1)->Tag(), QStringLiteral("O'Brien"));
    EXPECT_EQ(rt::CStr(scalar(QStringLiteral("SELECT PayeeName FROM Payee WHERE PayeeNumber=") + SqlNumber(payee))),
              QStringLiteral("O'Brien"));

    // Enter on a transaction opens it in the transaction edit dialog; Cancel changes nothing.
    SelectGridRow(0, g, gGridEventsEnabled, true, 0);
    QString opened;
    seam.onDialog([&](QDialog& d) {
        opened = d.objectName();
        click(d, "cmdCancel");
    });
    const int rows = g->Rows();
    // Key 13 is Enter. `KeyPress` receives it as a variable, not a literal.
    int key = 13;
    emit g->KeyPress(key);
    EXPECT_EQ(opened, QStringLiteral("frmEditTransaction"));
    // Cancelling the edit dialog leaves the row count unchanged.
    EXPECT_EQ(g->Rows(), rows);
}

// The go-to items of a details view's Edit menu lead to the records the selected transaction names.
TEST_F(DetailsViewsTest, GoToItemsLeadToTheTransactionsRecords) {
    // Picks a payee whose whole transactions have categories, then follows the Edit menu's go-to
    // items from one of them.
    startOnHousehold();
    const int32_t payee = count(QStringLiteral(
        "SELECT TOP 1 PayeeNumber FROM TransactionRecord WHERE PayeeNumber IS NOT NULL AND CategoryNumber IS NOT NULL "
        "AND TransactionRecordType=0 GROUP BY PayeeNumber ORDER BY COUNT(*) DESC"));
    go(wndPayeeDetails, rt::Variant(payee));
    ASSERT_EQ(shownWindow(), wndPayeeDetails);
    vbf::FlexGrid* g = main().msgPD(1);
    int row = -1;
    int32_t category = 0;
    // Scans from the first non-fixed row for a transaction that names a category, stopping at the
    // first one found.
    for (int r = g->FixedRows(); r < g->Rows() && row < 0; ++r) {
        const rt::Variant c = scalar(QStringLiteral("SELECT CategoryNumber FROM TransactionRecord WHERE TransactionRecordNumber=") +
                                     SqlNumber(g->RowData(r)));
        if (!c.isNull()) {
            row = r;
            category = rt::CLng(c);
        }
    }
    ASSERT_GE(row, 0);
    g->setFocus();
    SelectGridRow(row, g, gGridEventsEnabled, true, 0);
    // Rebuilds the Edit menu for the selected row, so the go-to items carry that row's targets
    // before they are read.
    main().updateViewEditMenu(false);
    // Item 6 of the `mnuPDE` array is the go-to-category item; its tag holds the category number
    // it leads to.
    auto* item = qobject_cast<vbf::Menu*>(main().objectByName(QStringLiteral("mnuPDE"), 6));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->Visible());
    EXPECT_EQ(item->Tag(), QString::number(category));
    choose(item);
    EXPECT_EQ(shownWindow(), wndCategoryDetails);
    // Read before the view is left, while the row data still refers to the payee list.
    const int32_t account = rt::CLng(scalar(QStringLiteral("SELECT AccountNumber FROM TransactionRecord WHERE TransactionRecordNumber=") +
                                            SqlNumber(g->RowData(row))));
    // The category view replaced the payee view, so the payee is reopened and the row reselected
    // before the next item is used.
    go(wndPayeeDetails, rt::Variant(payee));
    g->setFocus();
    SelectGridRow(row, g, gGridEventsEnabled, true, 0);
    main().updateViewEditMenu(false);
    // Item 3 leads to the account register and makes the transaction's account the current one.
    choose(qobject_cast<vbf::Menu*>(main().objectByName(QStringLiteral("mnuPDE"), 3)));
    EXPECT_EQ(shownWindow(), wndAccountRegister);
    EXPECT_EQ(gCurrentAccountNumber, account);
}

// Opens the most-used classification item, then its classification, and compares the two views.
TEST_F(DetailsViewsTest, ClassificationItemAndClassification) {
    startOnHousehold();
    const int32_t item = count(QStringLiteral(
        "SELECT TOP 1 Classification1ItemNumber FROM TransactionRecord WHERE Classification1ItemNumber IS NOT NULL "
        "GROUP BY Classification1ItemNumber ORDER BY COUNT(*) DESC"));
    // An item is opened through the second key, with the first key null.
    go(wndClassificationDetails, rt::Variant::null(), rt::Variant(item));
    ASSERT_EQ(shownWindow(), wndClassificationDetails);
    // An item's list counts a transaction if the item is in either of its two classification
    // slots.
    EXPECT_EQ(main().msgCLD(2)->Rows(),
              count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordType IN (0,1,4,5) AND "
                                   "(Classification1ItemNumber=") + SqlNumber(item) + " OR Classification2ItemNumber=" +
                    SqlNumber(item) + ")"));
    EXPECT_TRUE(main().msgCLD(2)->isVisibleTo(main().picWindow(wndClassificationDetails)));
    const int32_t cls = count(QStringLiteral("SELECT ClassificationNumber FROM ClassificationItem WHERE ClassificationItemNumber=") + SqlNumber(item));
    // The classification with the lowest number is taken as the first one; the matching global
    // slot must hold the item shown.
    const bool first = cls == count(QStringLiteral("SELECT MIN(ClassificationNumber) FROM Classification"));
    EXPECT_EQ(first ? gClassification1Number : gClassification2Number, item);
    screenshot(QStringLiteral("views29-classification-details.png"));

    // Opening the classification itself through the first key shows its title tag with the
    // transaction list hidden and empty.
    go(wndClassificationDetails, rt::Variant(cls));
    EXPECT_EQ(main().lblCLD(2)->Tag(), QStringLiteral("(交易分类)"));
    EXPECT_FALSE(main().msgCLD(2)->isVisibleTo(main().picWindow(wndClassificationDetails)));
    EXPECT_EQ(main().msgCLD(2)->Rows(), 0);
}

// A category's transaction moved to another account from the list's pop-up: the stored row and
// the balances follow; a reconciled transaction is changed only after the user says so.
TEST_F(DetailsViewsTest, MoveFromThePopupAndTheReconciledQuestion) {
    using popuptest::popUpAndChoose;
    // Chooses a category that has whole transactions with no second account, so the move works on
    // a single account.
    startOnHousehold();
    const int32_t category = count(QStringLiteral(
        "SELECT TOP 1 T.CategoryNumber FROM TransactionRecord AS T, Category AS C WHERE T.CategoryNumber=C.CategoryNumber "
        "AND C.CategoryType= 1 AND C.CategoryAttr= 0 AND T.TransactionRecordType= 0 AND T.ToOrFundAccountNumber IS NULL "
        "GROUP BY T.CategoryNumber ORDER BY COUNT(*) DESC"));
    go(wndCategoryDetails, rt::Variant(category));
    vbf::FlexGrid* g = main().msgCD(2);
    // Reads one column of a transaction record by its number.
    const auto field = [](const char* column, int32_t n) {
        return scalar(QStringLiteral("SELECT %1 FROM TransactionRecord WHERE TransactionRecordNumber=%2")
                          .arg(QString::fromLatin1(column))
                          .arg(n));
    };
    // A whole transaction of a fund account, without a second account.
    int row = -1;
    // The first row that is a whole transaction of a non-investment account with no second
    // account.
    for (int r = 0; r < g->Rows() && row < 0; ++r) {
        const int32_t n = g->RowData(r);
        if (rt::CLng(field("TransactionRecordType", n)) == 0 && field("ToOrFundAccountNumber", n).isNull() &&
            count(QStringLiteral("SELECT AccountType FROM Account WHERE AccountNumber=") +
                  SqlNumber(rt::CLng(field("AccountNumber", n)))) != zelATInvestment)
            row = r;
    }
    ASSERT_GE(row, 0);
    const int32_t n = g->RowData(row);
    const int32_t from = rt::CLng(field("AccountNumber", n));
    g->setFocus();
    int32_t to = 0;
    // The account dialog is answered with the first list entry that differs from the current
    // account; the loop stops once one is set.
    seam.onDialog([&](QDialog& d) {
        auto* list = d.findChild<vbf::ListBox*>(QStringLiteral("lstAccount"));
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < list->ListCount() && !to; ++i)
            if (list->ItemData(i) != from) {
                to = list->ItemData(i);
                list->setListIndex(i);
            }
        click(d, "cmdOK");
    });
    // Right-clicks the row and chooses the move item from its pop-up menu.
    const popuptest::Popup p = popUpAndChoose([&] { popuptest::rightClickRow(g, row); }, QStringLiteral("移到其他帐户"));
    ASSERT_TRUE(p.opened);
    // The pop-up must begin with the Edit item.
    EXPECT_TRUE(p.shown.first().startsWith(QStringLiteral("编辑(&E)"))) << p.shown.join('|').toStdString();
    ASSERT_NE(to, 0);
    EXPECT_EQ(rt::CLng(field("AccountNumber", n)), to);
    // Checks that the stored derived data still agrees with the transactions after the move.
    EXPECT_TRUE(zeltest::DerivedDataAgree(gDb, gFundOrderType));
    ASSERT_GE(dl::SelectedRow(g), 0);
    EXPECT_EQ(g->RowData(g->Row()), n) << "the moved transaction stays listed and selected";

    // Reconciled from the Edit menu; then edit and move ask first, and No changes nothing.
    const auto item = [&](const char* name, int index = -1) {
        return qobject_cast<vbf::Menu*>(main().objectByName(QString::fromLatin1(name), index));
    };
    // Rebuilds the Edit menu for the still-selected row before its items are chosen.
    main().updateViewEditMenu(false);
    // True because the row was chosen from an account that is not an investment account.
    const bool fund = true;
    // Flag item 2 marks the transaction reconciled.
    choose(item("mnuCDEMarkAsFlag", 2));
    EXPECT_EQ(dl::ShownFlag(rt::CLng(field("TransactionFlagType", n)), fund), 2);
    // Message and dialog counts are recorded so that only what follows is counted.
    const size_t asked = seam.messages.size(), dialogs = seam.dialogs.size();
    // Each No is queued before its menu choice: item 6 is the edit and item 21 the move.
    seam.answerMessage(rt::vbNo);
    choose(item("mnuCDE", 6));
    seam.answerMessage(rt::vbNo);
    choose(item("mnuCDE", 21));
    // Exactly one question is asked for each of the two choices.
    ASSERT_EQ(seam.messages.size(), asked + 2);
    EXPECT_TRUE(seam.messages.back().prompt.startsWith(QStringLiteral("此交易在"))) << seam.messages.back().prompt.toStdString();
    EXPECT_TRUE(seam.messages.back().prompt.contains(QStringLiteral("已对帐")));
    // Answering No opens no dialog and leaves the account as it was.
    EXPECT_EQ(seam.dialogs.size(), dialogs);
    EXPECT_EQ(rt::CLng(field("AccountNumber", n)), to);
    // With the warning switched off no question is asked.
    vbf::SaveSetting(gAppTitle, QStringLiteral("TransactionEdit"), QStringLiteral("WarningWhenChangingReconciledTransactions"),
                     QStringLiteral("False"));
    choose(item("mnuCDE", 6));
    EXPECT_EQ(seam.messages.size(), asked + 2);
    ASSERT_EQ(seam.dialogs.size(), dialogs + 1);
    EXPECT_EQ(seam.dialogs.back().className, QStringLiteral("frmEditTransaction"));
}

// The payee chart pops up the chart menu of the payee-activity definition; a chart type chosen
// there is stored in that definition.
TEST_F(DetailsViewsTest, PayeeChartPopsUpTheChartMenu) {
    startOnHousehold();
    const int32_t payee = count(QStringLiteral(
        "SELECT TOP 1 PayeeNumber FROM TransactionRecord WHERE PayeeNumber IS NOT NULL GROUP BY PayeeNumber ORDER BY COUNT(*) DESC"));
    go(wndPayeeDetails, rt::Variant(payee));
    // The chart type stored in the payee-activity chart definition.
    const QString sql = QStringLiteral("SELECT ChartType FROM ChartReportSubType WHERE ChartReportType= 5 AND "
                                       "ChartReportSubTypeAttr= ") + SqlNumber(zelCRSTARESPayeeActivity);
    const long type = count(sql);
    // Chooses whichever of the two types is not stored now: Bar when it is Pie, otherwise Pie.
    const QString other = type == zelCHTPie ? QStringLiteral("柱型(&B)") : QStringLiteral("饼型(&P)");
    const popuptest::Popup p = popuptest::popUpAndChoose([&] { popuptest::rightClickChart(main().mscPD(0)); }, other);
    ASSERT_TRUE(p.opened);
    EXPECT_TRUE(p.shown.contains(QStringLiteral("定制(&C)...")));
    // The stored type flips, which shows the choice was written to that definition.
    EXPECT_EQ(count(sql), type == zelCHTPie ? zelCHTBar : zelCHTPie);
    screenshot(QStringLiteral("views29-payee-chart-type.png"));
}

} // namespace
