// The investment manager driven through the main window: the rows and their values in each view
// type, the total, the buttons, deleting accounts and items, and the price update and share split
// dialogs opened from it, with the stored figures checked against a recomputation after each write.
#include "tests/pelora/views28/Views28Support.h"
#include "tests/support/Settle.h"

#include "pelora/register/frmEditTransaction.h"
#include "pelora/dialogs/frmNewAccountItem.h"
#include "pelora/views/frmNewAccountItemOrAccount.h"
#include "pelora/views/frmSplitShares.h"
#include "pelora/views/frmUpdatePrice.h"
#include "pelora/views/modInvestmentManager.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/TextBox.h"
#include "ravlet/builders/InvestmentValues.h"

using namespace views28test;
using namespace modInvestmentManager;

namespace {

// One data row of the investment grid as text: name, price, quantity and value come from columns 0
// to 3, and kind is column 5 read as an integer. In the default view the tests expect 1 for an
// account, 2 for an item, 3 for a fund account and 4 for a group total.
struct Row {
    QString name, price, quantity, value;
    int kind;
};

// Reads every row below the grid's fixed rows in display order, so header rows are never returned.
// The result is a copy of the grid as last filled, which is why the tests read it again after each
// action.
std::vector<Row> rows(frmMain& f) {
    std::vector<Row> out;
    vbf::FlexGrid* g = f.msgIM(1);
    for (int r = g->FixedRows(); r < g->Rows(); ++r)
        out.push_back({g->TextMatrix(r, 0), g->TextMatrix(r, 1), g->TextMatrix(r, 2), g->TextMatrix(r, 3),
                       g->TextMatrix(r, 5).toInt()});
    return out;
}

// Selects the first row of a kind whose name is `name`.
void selectRow(frmMain& f, const QString& name, int kind) {
    // Only the first match is selected, and the name must match exactly. The same item name
    // appears once per account group, so the group that sorts first wins: in the default view
    // "长江电力" resolves to the bond account's row.
    vbf::FlexGrid* g = f.msgIM(1);
    for (int r = g->FixedRows(); r < g->Rows(); ++r)
        if (g->TextMatrix(r, 0) == name && g->TextMatrix(r, 5).toInt() == kind) {
            g->setRow(r);
            return;
        }
    // This is reached only when no row matched. Every name/kind pair is listed in the failure
    // message. The failure is non-fatal, so the test goes on with whatever row was selected
    // before.
    QStringList seen;
    for (int r = g->FixedRows(); r < g->Rows(); ++r)
        seen << g->TextMatrix(r, 0) + "/" + g->TextMatrix(r, 5);
    ADD_FAILURE() << "no row " << name.toStdString() << " in " << seen.join(' ').toStdString();
}

double balanceOf(Views28Test& t, int32_t account) {
    (void)t;
    // Seek searches on the recordset's current index, so the primary index is set first. The "="
    // seek then positions on the account whose key equals the given number, and its stored Balance
    // is returned as a double.
    rsAccount->setIndex(QStringLiteral("PrimaryIndex"));
    rsAccount->Seek(u"=", rt::Variant(account));
    return rt::CDbl(rsAccount->Fields("Balance"));
}

// Drives a dialog inside the seam once it is shown and active.
template <class D>
void onDialog(rt::test::ScriptedSeam& seam, std::function<void(D&)> drive) {
    // Registers a handler that runs when the next dialog opens. The handler makes the dialog
    // active, waits until it really is, and then casts it to D without a check. So D must be the
    // type of the dialog that the following click opens, and the handler must be registered before
    // that click.
    seam.onDialog([drive](QDialog& dialog) {
        dialog.activateWindow();
        QApplication::setActiveWindow(&dialog);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        drive(static_cast<D&>(dialog));
    });
}

// Collects a combo box's list texts in list order, so a test can compare the whole offered list in
// one expectation.
QStringList entries(vbf::ComboBox* list) {
    QStringList out;
    for (int i = 0; i < list->ListCount(); ++i)
        out << list->List(i);
    return out;
}

} // namespace

TEST_F(Views28Test, InvestmentManagerListsEachAccountsItemsFundAccountAndTotalsWithExactValues) {
    ASSERT_TRUE(startWith());
    show(wndInvestmentManager);
    const auto r = rows(main());
    // The balances come from the stored Account records. The grid cells and totals are therefore
    // checked against the same figures the file holds, not against recomputed ones.
    const double stocks = balanceOf(*this, hh.stocks), fund = balanceOf(*this, hh.stockFund),
                 bonds = balanceOf(*this, hh.bonds);
    // Accounts by the character codes of their names (债 before 股); inside a group the account,
    // its items by name, its fund account, its total.
    const std::vector<std::pair<QString, int>> expected = {
        {"债券帐户", 1}, {"国债2010", 2}, {"长江电力", 2}, {"投资及资金帐户合计价值", 4},
        {"股票帐户", 1}, {"招商银行", 2}, {"长江电力", 2}, {"证券资金", 3}, {"投资及资金帐户合计价值", 4}};
    // The assertion stops the test before the loop indexes r[i] past the end when the row count
    // differs.
    ASSERT_EQ(r.size(), expected.size());
    for (size_t i = 0; i < r.size(); ++i) {
        EXPECT_EQ(r[i].name, expected[i].first) << i;
        EXPECT_EQ(r[i].kind, expected[i].second) << i;
    }
    // Row 1 is 国债2010 in the bond account: a price of 101.25 times a quantity of 10 gives
    // 1,012.50, shown with a thousands separator and two decimals.
    EXPECT_EQ(r[1].price, "101.25");
    EXPECT_EQ(r[1].quantity, "10");
    EXPECT_EQ(r[1].value, "1,012.50");
    EXPECT_EQ(r[2].price, "12.345679") << "six decimals, the sixth rounded";
    // Row 2 is 长江电力 in the bond account, a holding of 100 units valued at the unrounded price.
    EXPECT_EQ(r[2].value, money(100 * 12.3456789));
    EXPECT_EQ(r[3].value, money(bonds)) << "without a fund account the total is the account's own value";
    EXPECT_EQ(r[5].quantity, "0") << "sold out: listed with quantity 0";
    EXPECT_EQ(r[5].value, "0.00");
    // Row 6 is 长江电力 in the stock account, where 1,500 units are held.
    EXPECT_EQ(r[6].quantity, "1,500");
    EXPECT_EQ(r[6].value, money(1500 * 12.3456789));
    EXPECT_EQ(r[7].value, money(fund));
    // The stock group's total adds the fund account's balance to the account's own value, unlike
    // the bond group at row 3.
    EXPECT_EQ(r[8].value, money(stocks + fund));
    // The stored values agree with a recomputation, and the label with Ravlet's own figure.
    EXPECT_TRUE(derivedDataAgree());
    // The label sums all groups: stocks, their fund account and bonds.
    EXPECT_EQ(main().lblIM(2)->Caption(), money(stocks + fund + bonds));
    EXPECT_EQ(InvestmentTotal(), ravlet::totalBalanceWithAssociatedAccounts(gDb, gZel, zelBATInvestment));
    EXPECT_GT(main().mscIM(0)->RowCount(), 0) << "the portfolio chart is drawn";
    screenshot(QStringLiteral("investment-manager"));

    // Buttons by the selected row's kind; an item with transactions cannot be deleted.
    selectRow(main(), "长江电力", 2);
    // On an item row the register button (0) is off and button 1 is on. Delete (3) is off because
    // this item has transactions.
    EXPECT_FALSE(main().cmdIM(0)->isEnabled());
    EXPECT_TRUE(main().cmdIM(1)->isEnabled());
    EXPECT_FALSE(main().cmdIM(3)->isEnabled());
    // Button 1 turns off on a total row.
    selectRow(main(), "投资及资金帐户合计价值", 4);
    EXPECT_FALSE(main().cmdIM(1)->isEnabled());
    selectRow(main(), "证券资金", 3);
    // A fund account row enables the register, price update (4) and split (5) buttons.
    EXPECT_TRUE(main().cmdIM(0)->isEnabled());
    EXPECT_TRUE(main().cmdIM(4)->isEnabled());
    EXPECT_TRUE(main().cmdIM(5)->isEnabled());
    // The selection is found again when the view comes back.
    show(wndAccountManager);
    show(wndInvestmentManager);
    EXPECT_EQ(main().msgIM(1)->TextMatrix(main().msgIM(1)->Row(), 0), "证券资金");
    QTest::mouseClick(main().cmdIM(0), Qt::LeftButton);
    EXPECT_EQ(gCurrentWindow, wndAccountRegister);
    // gHistoryKey1 ends with the key of the latest navigation, which here must be the fund
    // account's number.
    EXPECT_EQ(rt::CLng(gHistoryKey1.back()), hh.stockFund) << "the fund account's register";
}

TEST_F(Views28Test, InvestmentManagerViewTypesShowItemsOverAllAccountsAndOneAccount) {
    ASSERT_TRUE(startWith());
    show(wndInvestmentManager);
    // View type 1 lists items over all accounts, and the caption of the view selector shows it.
    choose(main().mnuInvestmentViewType(1));
    EXPECT_EQ(main().txcIM(0)->Caption(), "显示(&V):显示所有投资项目");
    auto r = rows(main());
    // Five item rows and a final row of kind 5 that carries the fund account's balance.
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(r.back().kind, 5);
    EXPECT_EQ(r.back().value, money(balanceOf(*this, hh.stockFund)));
    for (const Row& row : r) {
        if (row.name == "长江电力") {
            // The quantities are summed across accounts: 100 in the bond account plus 1,500 in the
            // stock account gives 1,600, valued at 1,600 × 12.3456789.
            EXPECT_EQ(row.quantity, "1,600");
            EXPECT_EQ(row.value, money(1600 * 12.3456789));
        }
        if (row.name == "万科A") {
            // An item with no transactions and no price shows both placeholders and a zero value.
            EXPECT_EQ(row.quantity, "<无交易>");
            EXPECT_EQ(row.price, "<无价格>");
            EXPECT_EQ(row.value, "0.00");
        }
    }
    // One account through the submenu.
    ASSERT_TRUE(main().mnuInvestmentViewType(2)->Visible());
    int stocksItem = -1;
    // The submenu entries carry their account number in Tag. The stock account's entry is found
    // that way rather than by its position.
    for (int i : main().mnuInvestmentAccount.indices())
        if (main().mnuInvestmentAccount(i)->Tag().toInt() == hh.stocks)
            stocksItem = i;
    ASSERT_GE(stocksItem, 0);
    choose(main().mnuInvestmentAccount(stocksItem));
    EXPECT_EQ(gInvestmentViewType, 2);
    EXPECT_TRUE(main().mnuInvestmentAccount(stocksItem)->Checked());
    r = rows(main());
    // Only the stock group is left: the account, its two items, its fund account and its total.
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r.front().name, "股票帐户");

    // Deleting the account shown turns the view to all accounts; its fund account's balance and
    // running balances follow, and the current account moves on when it was the deleted one.
    ChangeRegisterAccount(hh.stocks);
    selectRow(main(), "股票帐户", 1);
    // The Yes answer is queued before the click, so the delete confirmation is answered when it
    // appears.
    seam.answerMessage(rt::vbYes);
    QTest::mouseClick(main().cmdIM(3), Qt::LeftButton);
    EXPECT_EQ(gInvestmentViewType, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Account WHERE AccountNumber=%1").arg(hh.stocks)), 0);
    EXPECT_NE(gCurrentAccountNumber, hh.stocks);
    EXPECT_NE(gCurrentAccountType, 255);
    EXPECT_TRUE(derivedDataAgree());
    r = rows(main());
    // The bond group is the account, 国债2010, 长江电力 and the total, four rows in all.
    ASSERT_EQ(r.size(), 4u) << "only the bond account's group is left";
    EXPECT_EQ(main().lblIM(2)->Caption(), money(balanceOf(*this, hh.bonds)));
}

TEST_F(Views28Test, InvestmentManagerAsksBeforeDeletingAnItemOrAFundAccountAndNamesWhatGoes) {
    ASSERT_TRUE(startWith());
    show(wndInvestmentManager);
    choose(main().mnuInvestmentViewType(1));
    // 万科A is used because it has no transactions, which is the only case where delete is enabled
    // for an item.
    selectRow(main(), "万科A", 2);
    ASSERT_TRUE(main().cmdIM(3)->isEnabled());
    // With No the item stays, and exactly one question has been asked so far.
    seam.answerMessage(rt::vbNo);
    QTest::mouseClick(main().cmdIM(3), Qt::LeftButton);
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_TRUE(seam.messages[0].prompt.contains("价格记录")) << "the question says the price history goes too";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccountItem WHERE AccountItemNumber=%1").arg(hh.unused)), 1);
    // Each click asks again. The second click is answered Yes and removes the item.
    seam.answerMessage(rt::vbYes);
    QTest::mouseClick(main().cmdIM(3), Qt::LeftButton);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccountItem WHERE AccountItemNumber=%1").arg(hh.unused)), 0);
    for (const Row& row : rows(main()))
        EXPECT_NE(row.name, "万科A");

    // The test returns to the default view because fund account rows (kind 3) are found there.
    choose(main().mnuInvestmentViewType(0));
    selectRow(main(), "证券资金", 3);
    seam.answerMessage(rt::vbYes);
    QTest::mouseClick(main().cmdIM(3), Qt::LeftButton);
    EXPECT_TRUE(seam.messages.back().prompt.startsWith("若您删除资金帐户“证券资金”")) << seam.messages.back().prompt.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Account WHERE AccountNumber=%1").arg(hh.stockFund)), 0);
    EXPECT_TRUE(derivedDataAgree());
    for (const Row& row : rows(main()))
        EXPECT_NE(row.kind, 3);
    // Once the fund account is gone, the stock group's total no longer includes it, so the label
    // sums only the two accounts.
    EXPECT_EQ(main().lblIM(2)->Caption(), money(balanceOf(*this, hh.stocks) + balanceOf(*this, hh.bonds)));
}

TEST_F(Views28Test, PriceUpdateWritesAndDeletesPricesByTheirOwnKeyAndTheValuesFollow) {
    ASSERT_TRUE(startWith());
    show(wndInvestmentManager);
    // The selected item becomes the dialog's proposed entry, which the check at the top of the
    // handler confirms.
    selectRow(main(), "长江电力", 2);
    QStringList items, firstRows;
    onDialog<frmUpdatePrice>(seam, [&](frmUpdatePrice& d) {
        // The entries read "type:item", and only three price-carrying types appear in the expected
        // list.
        items = entries(d.cboAccountItem);
        EXPECT_EQ(d.cboAccountItem->ItemData(d.cboAccountItem->ListIndex()), hh.yangtze) << "the selected item first";
        EXPECT_EQ(d.lblAccountItem->Caption(), "投资项目(&I):");
        // The rows are recorded before anything is written: date (column 0) and record kind
        // (column 2), in the grid's own order.
        for (int r = 0; r < d.msgPriceView->Rows(); ++r)
            firstRows << d.msgPriceView->TextMatrix(r, 0) + " " + d.msgPriceView->TextMatrix(r, 2);
        // An empty date is asked for.
        type(d.txtDate, QString());
        type(d.txtPrice, "13");
        QTest::mouseClick(d.cmdUpdate, Qt::LeftButton);
        // A new price on a new day.
        type(d.txtDate, "2024-7-1");
        type(d.txtPrice, "13.5");
        QTest::mouseClick(d.cmdUpdate, Qt::LeftButton);
        EXPECT_EQ(d.msgPriceView->TextMatrix(d.msgPriceView->Row(), 1), "13.50");
        EXPECT_EQ(d.msgPriceView->TextMatrix(d.msgPriceView->Row(), 2), "更新");
        EXPECT_TRUE(d.Updated);
        QTest::mouseClick(d.cmdClose, Qt::LeftButton);
    });
    QTest::mouseClick(main().cmdIM(4), Qt::LeftButton);
    EXPECT_EQ(items, QStringList({"股票:长江电力", "股票:万科A", "股票:招商银行", "邮票:猴票", "债券:国债2010"}));
    EXPECT_EQ(firstRows, QStringList({"2024-3-1 买入", "2024-5-2 买入", "2024-6-1 更新"}));
    ASSERT_GE(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].prompt, "请先输入一个日期。");
    // Three earlier price rows plus the single new one give four. The refused attempt added none.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PriceRecord WHERE AccountItemNumber=%1").arg(hh.yangtze)), 4);
    EXPECT_TRUE(derivedDataAgree()) << "latest price and account values follow the new price";
    // The grid was filled again with the new price.
    selectRow(main(), "长江电力", 2);
    // Column 1 of the main grid is the item's latest price, which is now the new one.
    EXPECT_EQ(main().msgIM(1)->TextMatrix(main().msgIM(1)->Row(), 1), "13.50");

    // A price row of another price type is shown and deleted by its own key, not the system price of that day.
    gDb->Execute(QStringLiteral("INSERT INTO PriceType VALUES (1,0,2,'估价','')"));
    gDb->Execute(QStringLiteral("INSERT INTO PriceRecord VALUES (%1,#7/1/2024#,1,2,99)").arg(hh.yangtze));
    int rowsSeen = 0;
    onDialog<frmUpdatePrice>(seam, [&](frmUpdatePrice& d) {
        // Five rows: the four system prices plus the inserted one.
        rowsSeen = d.msgPriceView->Rows();
        for (int r = 0; r < d.msgPriceView->Rows(); ++r)
            if (d.msgPriceView->TextMatrix(r, 1) == "99.00") {
                d.msgPriceView->setRow(r);
                testsupport::settle();
                EXPECT_EQ(d.txtPrice->Text(), "99.00");
            }
        seam.answerMessage(rt::vbYes);
        QTest::mouseClick(d.cmdDelete, Qt::LeftButton);
        QTest::mouseClick(d.cmdClose, Qt::LeftButton);
    });
    // The handler registered above runs when this click opens the dialog.
    selectRow(main(), "长江电力", 2);
    QTest::mouseClick(main().cmdIM(4), Qt::LeftButton);
    EXPECT_EQ(rowsSeen, 5);
    // Only the row of price type 1 is gone. The four system prices, including the one on 2024-7-1,
    // remain.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PriceRecord WHERE AccountItemNumber=%1 AND PriceTypeNumber=1")
                        .arg(hh.yangtze)),
              0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PriceRecord WHERE AccountItemNumber=%1 AND PriceTypeNumber=0")
                        .arg(hh.yangtze)),
              4)
        << "the system price of the same day stays";
    EXPECT_TRUE(derivedDataAgree());
}

TEST_F(Views28Test, ShareSplitOffersOnlySplittableItemsAndIsWrittenOnceOrReplacedAfterAsking) {
    ASSERT_TRUE(startWith());
    show(wndInvestmentManager);
    selectRow(main(), "长江电力", 2);
    QStringList items;
    onDialog<frmSplitShares>(seam, [&](frmSplitShares& d) {
        items = entries(d.cboAccountItem);
        EXPECT_EQ(d.lblTitle->Caption(), "请输入要进行拆细的投资项目的名称、拆细的日期、拆细的比例等信息。");
        type(d.txtDate, "2024-7-1");
        // The spaces around the 1 are trimmed, as the check after the refused OK shows.
        type(d.txtSourceShares, " 1 ");
        // A target of 0 is outside the 1 to 32767 range, so OK is refused with the range message
        // and the dialog stays open.
        type(d.txtTargetShares, "0");
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);  // refused: 0
        EXPECT_EQ(d.txtSourceShares->Text(), "1");
        type(d.txtTargetShares, "2.5");
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        EXPECT_TRUE(d.Success);
    });
    QTest::mouseClick(main().cmdIM(5), Qt::LeftButton);
    // Only items of the 股票 type are offered. 猴票 and 国债2010 are left out.
    EXPECT_EQ(items, QStringList({"股票:长江电力", "股票:万科A", "股票:招商银行"})) << "only items whose type allows a split";
    ASSERT_GE(seam.messages.size(), 1u);
    // Every message raised in the dialog was the range message; no other question was asked.
    for (const auto& m : seam.messages)
        EXPECT_EQ(m.prompt, "请输入一个有效的数字，输入的数字应在1至32767之间。请重新输入。");
    // The split is stored as one record of transaction type 1, with the source shares in Quantity
    // and the target shares in Price.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionType=1 AND Quantity=1 AND Price=2")), 1)
        << "2.5 is read as 2 (halves to even)";
    EXPECT_TRUE(derivedDataAgree());
    // Quantities doubled, prices halved: the value of the holding stays.
    selectRow(main(), "长江电力", 2);
    vbf::FlexGrid* g = main().msgIM(1);
    // The first 长江电力 row is the bond account's. Its value is the bond account's value minus
    // 国债2010's 1,012.50, and the split leaves it unchanged because quantity × price is the same.
    EXPECT_EQ(g->TextMatrix(g->Row(), 3), money(balanceOf(*this, hh.bonds) - 1012.5));

    // The same split again closes without writing; another ratio asks, and No keeps the dialog.
    onDialog<frmSplitShares>(seam, [&](frmSplitShares& d) {
        type(d.txtDate, "2024-7-1");
        type(d.txtSourceShares, "1");
        type(d.txtTargetShares, "2");
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        EXPECT_FALSE(d.Success);
    });
    QTest::mouseClick(main().cmdIM(5), Qt::LeftButton);
    bool stayedOpen = false;
    // A 1:3 ratio on the same day meets the existing split. No keeps the dialog with its typed
    // values, and Yes replaces the stored split.
    onDialog<frmSplitShares>(seam, [&](frmSplitShares& d) {
        type(d.txtDate, "2024-7-1");
        type(d.txtSourceShares, "1");
        type(d.txtTargetShares, "3");
        seam.answerMessage(rt::vbNo);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        stayedOpen = d.isVisible() && d.txtTargetShares->Text() == "3";
        seam.answerMessage(rt::vbYes);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        EXPECT_TRUE(d.Success);
    });
    QTest::mouseClick(main().cmdIM(5), Qt::LeftButton);
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(seam.messages.back().prompt.contains("已有一拆细交易（1拆2）")) << seam.messages.back().prompt.toStdString();
    // Still one split record, now with the target 3 in its Price column.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionType=1")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionType=1 AND Price=3")), 1);
    EXPECT_TRUE(derivedDataAgree());
}

TEST(InvestmentManagerRules, OrderOfRowsButtonsAndItemCells) {
    // A RowKey is a kind, an account name and an item name. Only item keys carry an item name.
    const RowKey account{rkAccount, "A", ""}, itemB{rkItem, "A", "b"}, itemA{rkItem, "A", "a"}, fund{rkFundAccount, "A", ""},
        total{rkAccountTotal, "A", ""}, other{rkAccount, "B", ""}, all{rkFundAccountsTotal, "", ""};
    // In view 0 a group orders account, then items by name, then fund account, then total, then
    // the next account. In view 2 a total sorts after a fund account. In view 1 the fund accounts
    // total sorts after items, items follow their names, and equal keys compare 0. View 3 ranks
    // two different items as equal.
    struct Case { int view; RowKey a, b; int expected; } cases[] = {
        {0, account, itemA, -1}, {0, itemA, itemB, -1}, {0, itemB, fund, -1}, {0, fund, total, -1},
        {0, total, other, -1}, {2, total, fund, 1}, {1, all, itemA, 1}, {1, itemB, itemA, 1}, {1, itemA, itemA, 0},
        {3, itemA, itemB, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompareRows(c.view, c.a, c.b), c.expected) << c.view << " " << c.a.kind << " " << c.b.kind;
    // The names are compared by character code, so 'Z' (0x5A) sorts before 'a' (0x61) rather than
    // case-insensitively.
    EXPECT_EQ(CompareRows(0, RowKey{rkAccount, "Z", ""}, RowKey{rkAccount, "a", ""}), -1) << "character codes: Z < a";

    // A fund account row gets the register button whatever the second argument. For an item that
    // argument alone decides whether delete is offered.
    EXPECT_TRUE(ButtonsFor(rkFundAccount, false).registerButton);
    EXPECT_FALSE(ButtonsFor(rkItem, true).registerButton);
    EXPECT_TRUE(ButtonsFor(rkItem, true).remove);
    EXPECT_FALSE(ButtonsFor(rkItem, false).remove);
    EXPECT_FALSE(ButtonsFor(rkAccountTotal, true).details);

    // 1,500 × 12.345 = 18,517.50. The raw Currency value 185175000 is the same amount at four
    // implied decimals.
    const ItemCells c = ItemCellsFor(1500, 12.345);
    EXPECT_EQ(c.quantity, "1,500");
    EXPECT_EQ(c.price, "12.345");
    EXPECT_EQ(c.amount, rt::Currency::fromRaw(185175000));
    EXPECT_EQ(c.value, "18,517.50");
    EXPECT_EQ(ItemCellsFor(1, 12.3456789).price, "12.345679") << "six decimals, the sixth rounded";
    // A fractional quantity keeps its fraction and gets no padding to fixed decimals.
    EXPECT_EQ(ItemCellsFor(12.5, 2).quantity, "12.5");
    // With no quantity the value is 0.00 even when a price exists.
    EXPECT_EQ(ItemCellsFor(std::nullopt, 3.0).value, "0.00");
    EXPECT_EQ(ItemCellsFor(1500, std::nullopt).price, "<无价格>");
}

namespace {
// Gives the combo focus, then selects the first entry whose text matches exactly. If nothing
// matches it records a non-fatal failure and leaves the selection as it was.
void pickEntry(vbf::ComboBox* list, const QString& text) {
    list->SetFocus();
    for (int i = 0; i < list->ListCount(); ++i)
        if (list->List(i) == text) {
            list->setListIndex(i);
            return;
        }
    ADD_FAILURE() << "no entry " << text.toStdString();
}
} // namespace

TEST_F(Views28Test, InvestmentTransactionsFromTheEditMenuGoThroughTheEditDialogAndTheValuesFollow) {
    ASSERT_TRUE(startWith());
    show(wndInvestmentManager);
    // Taken before the loop so the end of the test can check that exactly one record per case was
    // added.
    const long before = count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord"));
    // Each case gives the Edit menu entry index, the transaction type expected in the file and the
    // texts to type. An empty text leaves that box untouched: a sell of 500 at 13, a dividend of
    // 88, and a reinvestment of 10 at 12.5.
    struct Case { int entry; int type; QString quantity, price, total; } cases[] = {
        {5, zelTTSell, "500", "13", ""},
        {6, zelTTDivident, "", "", "88"},
        {7, zelTTReinvestDivident, "10", "12.5", ""},
    };
    int written = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        selectRow(main(), "长江电力", 2);
        onDialog<frmEditTransaction>(seam, [&](frmEditTransaction& d) {
            EXPECT_EQ(d.cboET(1)->Text(), "长江电力") << "the selected item is proposed";
            pickEntry(d.cboET(0), "股票帐户");
            // The fund account boxes 2 and 3 are filled only when the chosen transaction type
            // shows them.
            for (int i : {2, 3})
                if (d.cboET(i)->isVisibleTo(&d))
                    pickEntry(d.cboET(i), "证券资金");
            if (!c.quantity.isEmpty())
                type(d.txtET(3), c.quantity);
            if (!c.price.isEmpty())
                type(d.txtET(4), c.price);
            if (!c.total.isEmpty())
                type(d.txtET(5), c.total);
            // Focus leaves the last typed box before OK is clicked.
            d.txtET(1)->SetFocus();
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
            // Cancel is false only when OK wrote the transaction, so this counts the successful
            // writes.
            written += d.Cancel ? 0 : 1;
            // A dialog still shown after OK was refused. It is cancelled so the modal loop ends
            // and the loop can go on to the next case.
            if (d.isVisible())
                QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
        });
        choose(qobject_cast<vbf::Menu*>(main().objectByName(QStringLiteral("mnuIME"), c.entry)));
        // A sell already exists in the household for this account, so two sells are expected.
        // Every other type is expected once.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionType=%1 AND AccountNumber=%2")
                            .arg(c.type)
                            .arg(hh.stocks)),
                  c.type == zelTTSell ? 2 : 1) << "the household already sold once from this account";
        EXPECT_TRUE(derivedDataAgree());
    }
    EXPECT_EQ(written, 3) << prompts().join('\n').toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord")), before + 3);
    // 1,500 held, 500 sold, 10 reinvested: the grid is filled again with 1,010.
    selectRow(main(), "长江电力", 2);
    vbf::FlexGrid* g = main().msgIM(1);
    bool seen = false;
    for (int r = 0; r < g->Rows(); ++r)
        if (g->TextMatrix(r, 0) == "长江电力" && g->TextMatrix(r, 4).toInt() == hh.stocks) {
            EXPECT_EQ(g->TextMatrix(r, 2), "1,010");
            seen = true;
        }
    EXPECT_TRUE(seen);
}

TEST_F(Views28Test, InvestmentManagerMakesANewItemThroughItsDialogs) {
    ASSERT_TRUE(startWith());
    show(wndInvestmentManager);
    choose(main().mnuInvestmentViewType(1));
    // Two handlers are queued and run in order: first the chooser between a new item and a new
    // account, then the item dialog it opens.
    seam.onDialog([](QDialog& d) {
        auto& chooser = static_cast<frmNewAccountItemOrAccount&>(d);
        EXPECT_TRUE(chooser.optNewAccountItem->Value());
        QTest::mouseClick(chooser.cmdNext, Qt::LeftButton);
    });
    seam.onDialog([](QDialog& d) {
        auto& item = static_cast<frmNewAccountItem&>(d);
        item.txtName->setText(QStringLiteral("新能源"));
        QTest::mouseClick(item.cmdOK, Qt::LeftButton);
    });
    QTest::mouseClick(main().cmdIM(2), Qt::LeftButton);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccountItem WHERE AccountItemName='新能源'")), 1);
    vbf::FlexGrid* g = main().msgIM(1);
    ASSERT_GE(g->Row(), 0);
    // After the write the grid is refilled with the new item's row selected.
    EXPECT_EQ(g->TextMatrix(g->Row(), 0), "新能源") << "the new item's row is selected";
    EXPECT_EQ(g->TextMatrix(g->Row(), 2), "<无交易>");
}
