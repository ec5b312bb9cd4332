// The register shown, filled, ordered and ranged as a user does it through the main window.
#include "RegisterTestSupport.h"

#include "pelora/register/modAccountRegister_Order.h"
#include "zel/ZelEnums.h"

using namespace registertest;

namespace {

// The rows the register of an account must list: its own and other-side rows of the common and
// void kinds, and the split parts of other accounts' transactions that name it.
long expectedRows(RegisterTest& t, int32_t account, const QString& dates = {}) {
    const QString a = QString::number(account);
    const long plain = rt::CLng(t.scalarOf(QStringLiteral(
        "SELECT COUNT(*) FROM TransactionRecord WHERE (AccountNumber=%1 OR ToOrFundAccountNumber=%1) AND TransactionType<>1 "
        "AND (TransactionRecordType=0 OR TransactionRecordType=1)%2").arg(a, dates)));
    const long parts = rt::CLng(t.scalarOf(QStringLiteral(
        "SELECT COUNT(*) FROM TransactionRecord AS T, SplitTransactionInfo AS S, TransactionRecord AS P WHERE "
        "S.SplitTransactionRecordNumber=T.TransactionRecordNumber AND P.TransactionRecordNumber=S.TransactionRecordNumber "
        "AND (T.AccountNumber=%1 OR T.ToOrFundAccountNumber=%1) AND (T.TransactionRecordType=4 OR T.TransactionRecordType=5) "
        "AND P.AccountNumber<>%1%2").arg(a, QString(dates).replace(QStringLiteral("TransactionDate"), QStringLiteral("T.TransactionDate")))));
    return plain + parts;
}

} // namespace

TEST_F(RegisterTest, ShowsAnAccountsRowsWithTheStoredRunningBalancesInEachOrder) {
    showRegister(h.largestAccount);
    EXPECT_EQ(shownWindow(), wndAccountRegister);
    EXPECT_EQ(gCurrentAccountNumber, h.largestAccount);
    EXPECT_EQ(dataRows(), expectedRows(*this, h.largestAccount));
    EXPECT_EQ(main().lblTB(1)->Tag(), gCurrentAccountName);
    // The new-transaction row is last, empty and selected (no remembered row yet).
    EXPECT_EQ(grid()->Row(), grid()->Rows() - 1);
    EXPECT_TRUE(grid()->TextMatrix(grid()->Rows() - 1, 1).isEmpty());
    EXPECT_EQ(grid()->TextMatrix(0, 0), "号码");
    EXPECT_EQ(main().lblAR(4)->Caption(),
              money(rt::CCur(scalarOf(QStringLiteral("SELECT Balance FROM Account WHERE AccountNumber=%1").arg(h.largestAccount)))));
    expectBalancesFollowTheRows();

    for (int order : {1, 2, 0}) {
        choose(main().mnuTransactionViewFundOrderType(order));
        EXPECT_EQ(gFundOrderType, order);
        EXPECT_TRUE(main().txcAR(0)->Caption().startsWith(QStringLiteral("交易显示(&V):") +
                                                          main().mnuTransactionViewFundOrderType(order)->Caption().chopped(4)));
        SCOPED_TRACE(order);
        expectBalancesFollowTheRows();
        if (order == 2) {
            for (int r = grid()->FixedRows() + 1; r < grid()->Rows() - 1; ++r)
                EXPECT_LT(grid()->RowData(r - 1), grid()->RowData(r));
        }
    }
}

TEST_F(RegisterTest, ADateRangeListsOnlyItsDaysAndKeepsTheSelectedTransaction) {
    showRegister(h.largestAccount);
    // A transaction of last year stays selected when the range narrows to last year.
    const int year = QDate::currentDate().year() - 1;
    int keep = -1;
    for (int r = grid()->FixedRows(); r < grid()->Rows() - 1 && keep < 0; ++r)
        if (grid()->TextMatrix(r, 1).startsWith(QString::number(year))) keep = r;
    ASSERT_GE(keep, 0);
    const int32_t kept = grid()->RowData(keep);
    grid()->setRow(keep);
    choose(main().mnuTransactionViewDateRangeType(9));
    EXPECT_EQ(gDateRangeType, 9);
    EXPECT_EQ(dataRows(), expectedRows(*this, h.largestAccount,
                                       QStringLiteral(" AND TransactionDate>=#1/1/%1# AND TransactionDate<=#12/31/%1#").arg(year)));
    for (int r = grid()->FixedRows(); r < grid()->Rows() - 1; ++r)
        EXPECT_TRUE(grid()->TextMatrix(r, 1).startsWith(QString::number(year))) << grid()->TextMatrix(r, 1).toStdString();
    ASSERT_TRUE(RegisterSelectedRecordNumber());
    EXPECT_EQ(*RegisterSelectedRecordNumber(), kept);
    EXPECT_TRUE(gRegisterQuery.contains(QStringLiteral("TransactionDate>=#1/1/%1#").arg(year)));

    // This month of a year without transactions: only the new-transaction row, selected.
    choose(main().mnuTransactionViewDateRangeType(6));
    EXPECT_EQ(dataRows(), 0);
    EXPECT_EQ(grid()->Row(), grid()->Rows() - 1);
    EXPECT_FALSE(RegisterSelectedRecordNumber());
}

TEST_F(RegisterTest, RangeTypeHidesRowsReconciledOnThisAccountsSide) {
    showRegister(h.largestAccount);
    const long all = dataRows();
    const auto sideFlag = [&](int32_t n) {
        const auto r = RegisterRecordOf(n);
        const bool own = !r->accountNumber.isNull() && r->accountNumber.toLong() == gCurrentAccountNumber;
        return RegisterSideFlag(r->transactionFlagType, own);
    };
    long reconciled = 0;
    for (int r = grid()->FixedRows(); r < grid()->Rows() - 1; ++r)
        reconciled += sideFlag(grid()->RowData(r)) == zelTFTReconciled;
    ASSERT_GT(reconciled, 0);
    choose(main().mnuTransactionViewRangeType(1));
    EXPECT_EQ(gRangeType, 1);
    EXPECT_EQ(dataRows(), all - reconciled);
    for (int r = grid()->FixedRows(); r < grid()->Rows() - 1; ++r)
        EXPECT_NE(sideFlag(grid()->RowData(r)), zelTFTReconciled);
    choose(main().mnuTransactionViewRangeType(0));
    EXPECT_EQ(dataRows(), all);
}

TEST_F(RegisterTest, OneLineAndSeveralLineRows) {
    showRegister(h.largestAccount);
    ASSERT_GT(dataRows(), 0);
    const int r = grid()->FixedRows();
    // Several lines: payee, category, two classifications, comment.
    EXPECT_EQ(gAppearanceType, 1);
    EXPECT_EQ(grid()->TextMatrix(r, 2).count(u'\r'), 4);
    const double tall = grid()->RowHeight(r);
    choose(main().mnuTransactionViewAppearanceType(0));
    EXPECT_EQ(grid()->TextMatrix(r, 2).count(u'\r'), 0);
    EXPECT_LT(grid()->RowHeight(r), tall);
    EXPECT_DOUBLE_EQ(grid()->RowHeight(grid()->Rows() - 1), grid()->RowHeight(r));
    EXPECT_FALSE(grid()->TextMatrix(0, 2).contains(QStringLiteral("/类别/注释")));
    choose(main().mnuTransactionViewAppearanceType(1));
    EXPECT_DOUBLE_EQ(grid()->RowHeight(r), tall);
    EXPECT_TRUE(grid()->TextMatrix(0, 2).endsWith(QStringLiteral("/类别/注释")));
}

TEST_F(RegisterTest, AnInvestmentRegisterShowsItsOwnColumnsAndButtons) {
    const int32_t investment =
        rt::CLng(scalarOf(QStringLiteral("SELECT TOP 1 AccountNumber FROM Account WHERE AccountType=8 ORDER BY AccountNumber")));
    showRegister(investment);
    EXPECT_FALSE(gCurrentAccountFlags & zelBATFund);
    EXPECT_EQ(grid()->TextMatrix(0, 0), "日期");
    EXPECT_EQ(grid()->TextMatrix(0, 1), "项目/资金/注释");
    EXPECT_EQ(dataRows(), expectedRows(*this, investment));
    const auto shown = [&](QWidget* w) { return w->isVisibleTo(main().picWindow(1)); };
    EXPECT_TRUE(shown(main().cmdAR(2)));
    EXPECT_TRUE(shown(main().cmdAR(3)));
    EXPECT_FALSE(shown(main().cmdAR(1)));
    // Without an associated fund account: no fund balance and no related-account button; the
    // panel behind the buttons ends one gap below the last one.
    EXPECT_FALSE(gHasAssociatedAccount);
    EXPECT_FALSE(shown(main().cmdAR(4)));
    EXPECT_FALSE(shown(main().lblAR(2)));
    const double gap = main().cmdAR(0)->Top() - main().lblAR(6)->Top();
    EXPECT_DOUBLE_EQ(main().lblAR(6)->Top() + main().lblAR(6)->Height(), main().cmdAR(3)->Top() + main().cmdAR(3)->Height() + gap);
    ASSERT_GT(main().cboARTE(11)->ListCount(), 0);
    for (int i = 0; i < main().cboARTE(11)->ListCount(); ++i)
        EXPECT_NE(main().cboARTE(11)->ItemData(i), zelTTSplitShares);
    // Its rows show the item, the type and the total.
    ASSERT_GT(dataRows(), 0);
    EXPECT_FALSE(grid()->TextMatrix(1, 2).isEmpty());
    EXPECT_FALSE(grid()->TextMatrix(1, 6).isEmpty());

    // Back to a fund account: its own columns, and the adjust-balance button in place of the
    // investment ones.
    showRegister(h.largestAccount);
    EXPECT_EQ(grid()->TextMatrix(0, 0), "号码");
    EXPECT_TRUE(shown(main().cmdAR(1)));
    EXPECT_FALSE(shown(main().cmdAR(2)));
}
