// Income against spending and cash flow: both sides of a date range, their sections and signs.
#include "tests/ravlet/builders/BuilderFixture.h"

#include "ravlet/builders/CashFlow.h"
#include "ravlet/builders/IncomeVsSpending.h"

using namespace ravlettest;
using namespace ravlet;

namespace {

// Fixture for both sides of a date range: each helper hands one library builder to build() with a
// report or chart kind, and investments() adds cash-flow data on top of januaryHousehold().
class SidesTest : public BuilderTest {
protected:
    // The default range is January 2002, so a test passes from and to only to look at another
    // span; the lambda captures them by reference and is valid only while this call runs.
    Built incomeVsSpending(int32_t kind, rt::Date from = day(2002, 1, 1), rt::Date to = day(2002, 1, 31))
    {
        return build([&](rt::Variant& a, rt::Variant& l, rt::Variant* k) {
            return GetIncomeVsSpendingData(*ravlet, db, from, to, a, l, kind, k);
        });
    }
    // Same shape as incomeVsSpending, but routes the call to GetCashFlowData so the two builders
    // can be checked against the same data.
    Built cashFlow(int32_t kind, rt::Date from = day(2002, 1, 1), rt::Date to = day(2002, 1, 31))
    {
        return build([&](rt::Variant& a, rt::Variant& l, rt::Variant* k) {
            return GetCashFlowData(*ravlet, db, from, to, a, l, kind, k);
        });
    }
    // Money between the savings account and an investment account, with rows that moved none.
    void investments()
    {
        account(5, zelATInvestment, 0, QStringLiteral("证券"));
        item(1, 0, QStringLiteral("股票甲"));
        // This buy of 500 on Jan 10 and the sell of 200 below are the only investment rows inside
        // January that move money.
        tx({.type = zelTTBuy, .account = 5, .item = 1, .other = 1, .date = day(2002, 1, 10), .total = 500});
        // Dated on the last day of the range, so it also checks that the end date is inclusive.
        tx({.type = zelTTSell, .account = 5, .item = 1, .other = 1, .date = day(2002, 1, 31), .total = 200});
        // Each row from here on carries 999, so a stray 999 in any total shows which kind of row
        // leaked in: voided, scheduled, or dated one day after the range.
        tx({.type = zelTTDivident, .account = 5, .item = 1, .other = 1, .recordType = zelTRTVoid,
            .date = day(2002, 1, 12), .total = 999});
        tx({.type = zelTTBuy, .account = 5, .item = 1, .other = 1, .recordType = zelTRTPaymentCalendar,
            .date = day(2002, 1, 12), .total = 999});
        tx({.type = zelTTSell, .account = 5, .item = 1, .other = 1, .date = day(2002, 2, 1), .total = 999});
    }
};

// Headings and separators both carry -1 as their amount; a separator is told apart by its empty
// label and kind.
const Row kSep{-1, QString(), rvEKSeparator};

TEST_F(SidesTest, IncomeVsSpendingReportHasBothSidesWithHeadingsAndTotals)
{
    januaryHousehold();
    // The total is income minus spending: 2000 - 400 = 1600.
    const Built b = incomeVsSpending(rvReportMode);
    EXPECT_EQ(b.total, cur(1600));
    // The breakdown rows under 餐饮 (100 + 120 + 80 = 300) restate its 300 and are not added again.
    // The spending total is 300 + 10 + 40 + 50 = 400. Separators split the spending rows into
    // three groups here; the cash-flow report below lists the same rows without them.
    const std::vector<Row> expected{
        {-1, QStringLiteral("收入"), rvEKHeading},
        kSep,
        {2000, QStringLiteral("工资"), rvEKData},
        kSep,
        {2000, QStringLiteral("收入合计"), rvEKTotal},
        kSep,
        {-1, QStringLiteral("支出"), rvEKHeading},
        kSep,
        {300, QStringLiteral("餐饮"), rvEKData},
        {100, QStringLiteral("    晚餐"), rvEKBreakdown},
        {120, QStringLiteral("    午餐"), rvEKBreakdown},
        {80, QStringLiteral("    所有未指定子类别"), rvEKBreakdown},
        {10, QStringLiteral("交通"), rvEKData},
        kSep,
        {40, QStringLiteral("工资"), rvEKData},
        kSep,
        {50, QStringLiteral("所有无类别支出"), rvEKData},
        kSep,
        {400, QStringLiteral("支出合计"), rvEKTotal},
    };
    EXPECT_EQ(b.rows, expected);
}

TEST_F(SidesTest, IncomeVsSpendingChartShowsSpendingBelowZero)
{
    januaryHousehold();
    // No headings, separators, totals or breakdown rows in a chart, and spending is negated. 交通's
    // 10 comes back as the remainder row -10 instead of its own row.
    const std::vector<Row> expected{
        {2000, QStringLiteral("工资"), rvEKData},
        {-300, QStringLiteral("餐饮"), rvEKData},
        {-40, QStringLiteral("工资"), rvEKData},
        {-50, QStringLiteral("所有无类别支出"), rvEKData},
        {-10, QStringLiteral("所有其他支出"), rvEKRemainder},
    };
    EXPECT_EQ(incomeVsSpending(rvChartMode).rows, expected);
}

TEST_F(SidesTest, OnlySpendingGivesNoIncomeRowsAndANegativeResult)
{
    account(1, zelATSavings);
    category(10, zelCTExpense, QStringLiteral("甲"));
    tx({.account = 1, .date = day(2002, 1, 31), .total = 70, .category = 10});
    // With no income the total is 0 - 70 = -70.
    const Built b = incomeVsSpending(rvReportMode);
    EXPECT_EQ(b.total, cur(-70));
    // The list still opens with a separator where the income section would stand.
    const std::vector<Row> expected{kSep, {-1, QStringLiteral("支出"), rvEKHeading}, kSep, {70, QStringLiteral("甲"), rvEKData},
                                    kSep, {70, QStringLiteral("支出合计"), rvEKTotal}};
    EXPECT_EQ(b.rows, expected);
    // February 2002 holds no transaction, so the answer is an empty list rather than bare
    // headings.
    EXPECT_TRUE(incomeVsSpending(rvReportMode, day(2002, 2, 1), day(2002, 2, 28)).rows.empty());
}

TEST_F(SidesTest, CashFlowReportHasFourSectionsAndCountsOnlyMoneyThatMoved)
{
    januaryHousehold();
    investments();
    // Cash flow adds two investment sections after income and spending. Their rows are named by
    // the fund-side account 1 and prefixed with its account type.
    const Built b = cashFlow(rvReportMode);
    // 2000 - 400 + 200 - 500: the voided dividend, the scheduled buy and the sell of February never count.
    EXPECT_EQ(b.total, cur(1300));
    const std::vector<Row> expected{
        {-1, QStringLiteral("收入"), rvEKHeading},
        kSep,
        {2000, QStringLiteral("工资"), rvEKData},
        kSep,
        {2000, QStringLiteral("收入合计"), rvEKTotal},
        kSep,
        {-1, QStringLiteral("支出"), rvEKHeading},
        kSep,
        {300, QStringLiteral("餐饮"), rvEKData},
        {100, QStringLiteral("    晚餐"), rvEKBreakdown},
        {120, QStringLiteral("    午餐"), rvEKBreakdown},
        {80, QStringLiteral("    所有未指定子类别"), rvEKBreakdown},
        {10, QStringLiteral("交通"), rvEKData},
        {40, QStringLiteral("工资"), rvEKData},
        {50, QStringLiteral("所有无类别支出"), rvEKData},
        kSep,
        {400, QStringLiteral("支出合计"), rvEKTotal},
        kSep,
        {-1, QStringLiteral("收入自投资帐户"), rvEKHeading},
        kSep,
        {200, QStringLiteral("储蓄:帐户1"), rvEKData},
        kSep,
        {200, QStringLiteral("收入自投资帐户合计"), rvEKTotal},
        kSep,
        {-1, QStringLiteral("支出到投资帐户"), rvEKHeading},
        kSep,
        {500, QStringLiteral("储蓄:帐户1"), rvEKData},
        kSep,
        {500, QStringLiteral("支出到投资帐户合计"), rvEKTotal},
    };
    EXPECT_EQ(b.rows, expected);
}

TEST_F(SidesTest, CashFlowChartNegatesMoneyGoingOut)
{
    januaryHousehold();
    investments();
    // Same total as the report. In a chart the investment rows drop the account-type prefix, and
    // the 500 that went into the investment account turns negative.
    const Built b = cashFlow(rvChartMode);
    EXPECT_EQ(b.total, cur(1300));
    const std::vector<Row> expected{
        {2000, QStringLiteral("工资"), rvEKData},
        {-300, QStringLiteral("餐饮"), rvEKData},
        {-40, QStringLiteral("工资"), rvEKData},
        {-50, QStringLiteral("所有无类别支出"), rvEKData},
        {-10, QStringLiteral("所有其他支出"), rvEKRemainder},
        {200, QStringLiteral("帐户1"), rvEKData},
        {-500, QStringLiteral("帐户1"), rvEKData},
    };
    EXPECT_EQ(b.rows, expected);
}

// A section whose entries cancel out is opened for them but gets no total row.
TEST_F(SidesTest, CashFlowSectionWithAZeroTotalListsItsEntries)
{
    account(1, zelATSavings);
    category(10, zelCTExpense, QStringLiteral("甲"));
    category(11, zelCTExpense, QStringLiteral("乙"));
    tx({.account = 1, .date = day(2002, 1, 3), .total = 100, .category = 10});
    tx({.account = 1, .date = day(2002, 1, 3), .total = -100, .category = 11});
    // The 100 and -100 sum to 0, so the rows are listed but no total follows. With no income the
    // list again opens with a separator.
    const std::vector<Row> expected{kSep, {-1, QStringLiteral("支出"), rvEKHeading}, kSep,
                                    {100, QStringLiteral("甲"), rvEKData}, {-100, QStringLiteral("乙"), rvEKData}};
    EXPECT_EQ(cashFlow(rvReportMode).rows, expected);
}

} // namespace
