// Expenses and income per category: the entry sequence of both modes on a hand-made household.
#include "tests/ravlet/builders/BuilderFixture.h"

#include "ravlet/builders/CategoryTotals.h"

using namespace ravlettest;
using namespace ravlet;

namespace {

// Each helper hands the builder three empty Variants and turns the parallel amounts, labels and
// kinds it fills into Rows with rowsOf, so a whole answer can be compared as one vector.
class CategoryTotalsTest : public BuilderTest {
protected:
    // Covers January 2002 unless another range is given. The builder's returned total is copied
    // out only when a pointer is passed, so chart checks that ignore the total can leave it out.
    std::vector<Row> expenses(int32_t kind, rt::Currency* total = nullptr, rt::Date from = day(2002, 1, 1),
                              rt::Date to = day(2002, 1, 31))
    {
        rt::Variant amounts, labels, kinds;
        const rt::Currency t = GetExpensesByCategoryData(*ravlet, db, from, to, amounts, labels, kind, &kinds);
        if (total)
            *total = t;
        return rowsOf(amounts, labels, kinds);
    }
    // Income is always asked for over January 2002, and its total is discarded because these tests
    // check only its entries.
    std::vector<Row> income(int32_t kind)
    {
        rt::Variant amounts, labels, kinds;
        GetIncomeByCategoryData(*ravlet, db, day(2002, 1, 1), day(2002, 1, 31), amounts, labels, kind, &kinds);
        return rowsOf(amounts, labels, kinds);
    }
};

TEST_F(CategoryTotalsTest, ReportListsCategoriesWithTheirBreakdownThenUncategorisedExpenses)
{
    januaryHousehold();
    rt::Currency total;
    const std::vector<Row> rows = expenses(rvReportMode, &total);
    EXPECT_EQ(total, cur(400));
    // Each category comes with its indented subcategories. Spending in an income category (工资) is
    // listed under the income heading, and the uncategorised amount follows a separator at the
    // end.
    const std::vector<Row> expected{
        {-1, QStringLiteral("支出类别"), rvEKHeading},
        {300, QStringLiteral("餐饮"), rvEKData},
        {100, QStringLiteral("    晚餐"), rvEKBreakdown},
        {120, QStringLiteral("    午餐"), rvEKBreakdown},
        {80, QStringLiteral("    所有未指定子类别"), rvEKBreakdown},
        {10, QStringLiteral("交通"), rvEKData},
        {-1, QStringLiteral("收入类别"), rvEKHeading},
        {40, QStringLiteral("工资"), rvEKData},
        {-1, QString(), rvEKSeparator},
        {50, QStringLiteral("所有无类别"), rvEKData},
    };
    EXPECT_EQ(rows, expected);
}

TEST_F(CategoryTotalsTest, ChartLumpsSharesOfFivePercentOrLessIntoTheRemainder)
{
    januaryHousehold();
    // 交通 10/400 (2.5%) and 工资 40/400 (10%) against 5%: 交通 goes into the remainder.
    const std::vector<Row> expected{
        {300, QStringLiteral("餐饮"), rvEKData},
        {40, QStringLiteral("工资"), rvEKData},
        {50, QStringLiteral("所有无类别"), rvEKData},
        {10, QStringLiteral("所有其他"), rvEKRemainder},
    };
    // The chart has no headings, breakdowns or separator, yet its entries 300 + 40 + 50 + 10 still
    // give the report's total of 400.
    EXPECT_EQ(expenses(rvChartMode), expected);
}

// 95 of 100 is 95% and stays. 5 of 100 is exactly 5% and still goes to the remainder, so the limit
// includes its bound.
TEST_F(CategoryTotalsTest, AShareOfExactlyFivePercentIsLumped)
{
    account(1, zelATSavings);
    category(10, zelCTExpense, QStringLiteral("甲"));
    category(11, zelCTExpense, QStringLiteral("乙"));
    tx({.account = 1, .date = day(2002, 1, 3), .total = 95, .category = 10});
    tx({.account = 1, .date = day(2002, 1, 3), .total = 5, .category = 11});
    const std::vector<Row> expected{{95, QStringLiteral("甲"), rvEKData}, {5, QStringLiteral("所有其他"), rvEKRemainder}};
    EXPECT_EQ(expenses(rvChartMode), expected);
}

TEST_F(CategoryTotalsTest, IncomeListsIncomeCategoriesFirst)
{
    januaryHousehold();
    // An expense category that carries income: a refund of 30 into 交通.
    tx({.type = zelTTIncrease, .account = 1, .date = day(2002, 1, 9), .total = 30, .category = 11});
    // The heading order is the reverse of the expense report: income categories first, then the
    // expense categories that received money, here 交通 with the refund of 30.
    const std::vector<Row> expected{
        {-1, QStringLiteral("收入类别"), rvEKHeading},
        {2000, QStringLiteral("工资"), rvEKData},
        {-1, QStringLiteral("支出类别"), rvEKHeading},
        {30, QStringLiteral("交通"), rvEKData},
    };
    EXPECT_EQ(income(rvReportMode), expected);
}

TEST_F(CategoryTotalsTest, NothingInTheRangeIsAnEmptyAnswerNotAnError)
{
    januaryHousehold();
    // The total starts at 1, so the check below proves the builder writes zero rather than leaving
    // the variable untouched.
    rt::Currency total = cur(1);
    // A range with no rows gives no entries at all in either mode, not even headings.
    EXPECT_TRUE(expenses(rvReportMode, &total, day(2003, 1, 1), day(2003, 12, 31)).empty());
    EXPECT_EQ(total, rt::Currency());
    EXPECT_TRUE(expenses(rvChartMode, &total, day(2003, 1, 1), day(2003, 12, 31)).empty());
}

TEST_F(CategoryTotalsTest, ExpensesOnlyInReservedCategoriesReachTheRemainder)
{
    account(1, zelATSavings);
    category(-32000, zelCTReserved, QStringLiteral("保留"), 3);
    tx({.account = 1, .date = day(2002, 1, 3), .total = 70, .category = -32000});
    // A reserved category gets no heading or line of its own: its 70 appears only as the remainder
    // after a separator.
    const std::vector<Row> expected{{-1, QString(), rvEKSeparator}, {70, QStringLiteral("所有其他"), rvEKRemainder}};
    EXPECT_EQ(expenses(rvReportMode), expected);
}

// A refund larger than the spending of one category: the negative total keeps its figure and its
// kind, and an entry whose sign is opposite to the total is listed rather than dropped.
TEST_F(CategoryTotalsTest, SignsOppositeToTheTotalAreKeptInBothModes)
{
    account(1, zelATSavings);
    category(10, zelCTExpense, QStringLiteral("甲"));
    category(11, zelCTExpense, QStringLiteral("乙"));
    subCategory(100, 11, QStringLiteral("退款"));
    tx({.account = 1, .date = day(2002, 1, 3), .total = 120, .category = 10});
    // A negative expense of 20 on a subcategory of 乙 leaves the total at 120 - 20 = 100.
    tx({.account = 1, .date = day(2002, 1, 4), .total = -20, .category = 11, .subCategory = 100});
    const std::vector<Row> report{
        {-1, QStringLiteral("支出类别"), rvEKHeading},
        {120, QStringLiteral("甲"), rvEKData},
        {-20, QStringLiteral("乙"), rvEKData},
        {-20, QStringLiteral("    退款"), rvEKBreakdown},
    };
    // The -20 appears twice, once for 乙 and once for its subcategory 退款, like any other category
    // with a breakdown.
    EXPECT_EQ(expenses(rvReportMode), report);
    // The chart lists the large share and carries the opposite sign in the remainder, so the
    // entries still add up to the total of 100.
    const std::vector<Row> chart{{120, QStringLiteral("甲"), rvEKData}, {-20, QStringLiteral("所有其他"), rvEKRemainder}};
    EXPECT_EQ(expenses(rvChartMode), chart);
}

TEST_F(CategoryTotalsTest, ASplitCountsThroughItsPartsOnly)
{
    account(1, zelATSavings);
    category(10, zelCTExpense, QStringLiteral("甲"));
    category(11, zelCTExpense, QStringLiteral("乙"));
    category(-32001, zelCTReserved, QStringLiteral("拆分"), 9);
    // The parent row carries the whole 100 in a reserved category, and the two split rows carry
    // its parts, 60 and 40.
    tx({.account = 1, .date = day(2002, 1, 3), .total = 100, .category = -32001});
    tx({.account = 1, .recordType = zelTRTSplit, .date = day(2002, 1, 3), .total = 60, .category = 10});
    tx({.account = 1, .recordType = zelTRTSplit, .date = day(2002, 1, 3), .total = 40, .category = 11});
    rt::Currency total;
    const std::vector<Row> expected{
        {-1, QStringLiteral("支出类别"), rvEKHeading},
        {60, QStringLiteral("甲"), rvEKData},
        {40, QStringLiteral("乙"), rvEKData},
    };
    EXPECT_EQ(expenses(rvReportMode, &total), expected);
    // The total stays 100, not 200, so the parent's 100 is not added on top of its parts.
    EXPECT_EQ(total, cur(100));
}

TEST_F(CategoryTotalsTest, ADatabaseFailureIsRaisedNotShownAsNoData)
{
    januaryHousehold();
    // Removing a table the builder reads makes its query fail. The test requires that failure to
    // reach the caller as rt::Error rather than as an empty answer.
    db->Execute(QStringLiteral("DROP TABLE SubCategory"));
    rt::Variant amounts, labels;
    EXPECT_THROW(GetExpensesByCategoryData(*ravlet, db, day(2002, 1, 1), day(2002, 1, 31), amounts, labels, rvReportMode),
                 rt::Error);
}

} // namespace
