// Budget amounts, the budget of a date range and the two budget tables on a hand-made file.
#include "tests/ravlet/totals/RavletTestFile.h"

#include "ravlet/clsRavlet.h"
#include "ravlet/totals/BudgetTables.h"
#include "ravlet/totals/MonthlyBudget.h"

using namespace totalstest;
using ravlet::totals::MonthAmounts;

namespace {

// Fills the months in order from the texts given, and months left out stay zero. So amounts({"0",
// "0", "50"}) is 50 in March only.
MonthAmounts amounts(std::initializer_list<const char*> texts)
{
    MonthAmounts out{};
    int m = 0;
    for (const char* t : texts)
        out[size_t(m++)] = money(t);
    return out;
}

// Food: 100 a month but 150.5 in March, breakfast 50 in March, lunch and rent nothing; salary
// 1234.5 in March and its bonus 1000 in March.
class BudgetFileTest : public RavletFileTest {
protected:
    void SetUp() override
    {
        RavletFileTest::SetUp();
        budget("CategoryBudgetInfo", "CategoryNumber", kFood,
               {"100", "100", "150.5", "100", "100", "100", "100", "100", "100", "100", "100", "100"});
        budget("SubCategoryBudgetInfo", "SubCategoryNumber", kFoodSub,
               {"0", "0", "50", "0", "0", "0", "0", "0", "0", "0", "0", "0"});
        budget("CategoryBudgetInfo", "CategoryNumber", kSalary,
               {"0", "0", "1234.5", "0", "0", "0", "0", "0", "0", "0", "0", "0"});
        budget("SubCategoryBudgetInfo", "SubCategoryNumber", kBonus,
               {"0", "0", "1000", "0", "0", "0", "0", "0", "0", "0", "0", "0"});
    }
};

} // namespace

TEST_F(BudgetFileTest, MonthlyAmountsOfCategoriesSubCategoriesAndKinds)
{
    // The fixture's amounts are found under budget number b; b + 1 finds none.
    const long b = systemBudget();
    // With subcategories included, food's March is its own 150.5 plus breakfast's 50, giving
    // 200.5.
    const MonthAmounts food = amounts({"100", "100", "200.5", "100", "100", "100", "100", "100", "100", "100", "100", "100"});
    EXPECT_EQ(ravlet::totals::categoryMonthlyBudget(db, b, kFood, false), food);
    // True leaves the subcategories out, keeping only the category's own row.
    EXPECT_EQ(ravlet::totals::categoryMonthlyBudget(db, b, kFood, true),
              amounts({"100", "100", "150.5", "100", "100", "100", "100", "100", "100", "100", "100", "100"}));
    EXPECT_EQ(ravlet::totals::subCategoryMonthlyBudget(db, b, kFoodSub), amounts({"0", "0", "50"}));
    // No row: twelve zeros, also for another budget number.
    EXPECT_EQ(ravlet::totals::subCategoryMonthlyBudget(db, b, kLunch), MonthAmounts{});
    EXPECT_EQ(ravlet::totals::categoryMonthlyBudget(db, b, kRent, false), MonthAmounts{});
    EXPECT_EQ(ravlet::totals::categoryMonthlyBudget(db, b + 1, kFood, false), MonthAmounts{});
    // A category with only subcategory rows.
    db->Execute(QStringLiteral("DELETE FROM CategoryBudgetInfo WHERE CategoryNumber=%1").arg(kSalary));
    // With no row of its own, salary's amounts come from its subcategories alone, the bonus's 1000
    // in March. Leaving the subcategories out then gives twelve zeros.
    EXPECT_EQ(ravlet::totals::categoryMonthlyBudget(db, b, kSalary, false), amounts({"0", "0", "1000"}));
    EXPECT_EQ(ravlet::totals::categoryMonthlyBudget(db, b, kSalary, true), MonthAmounts{});
    // The kinds: every category of the kind with its subcategories; reserved ones never count.
    EXPECT_EQ(ravlet::totals::categoryTypeMonthlyBudget(db, b, zelCTExpense), food);
    EXPECT_EQ(ravlet::totals::categoryTypeMonthlyBudget(db, b, zelCTIncome), amounts({"0", "0", "1000"}));
    EXPECT_EQ(ravlet::totals::categoryTypeMonthlyBudget(db, b + 1, zelCTExpense), MonthAmounts{});
}

TEST(BudgetOfDateRange, CountsWholeCalendarMonths)
{
    MonthAmounts a{};
    for (int m = 0; m < 12; ++m)
        a[size_t(m)] = rt::Currency::fromLong(m + 1);  // January 1 ... December 12, the year 78
    const auto d = [](int y, int m, int dd) { return rt::DateSerial(y, m, dd); };
    // Each calendar month the range touches adds its whole amount. So 31 January to 1 February
    // gives 1 + 2, and 15 November 2001 to 5 January 2003 gives 11 + 12 + 78 for the whole of 2002
    // + 1. A reversed range within one month still counts that month, but a range ending in an
    // earlier month counts nothing.
    const struct {
        const char* what;
        rt::Date from, to;
        long long expected;
    } cases[] = {
        {"one day", d(2002, 3, 15), d(2002, 3, 15), 3},
        {"a whole month", d(2002, 3, 1), d(2002, 3, 31), 3},
        {"31 January to 1 February", d(2002, 1, 31), d(2002, 2, 1), 1 + 2},
        {"November 2001 to January 2003", d(2001, 11, 15), d(2003, 1, 5), 78 + 1 + 11 + 12},
        {"same month, days reversed", d(2002, 3, 20), d(2002, 3, 10), 3},
        {"last month before the first", d(2002, 4, 1), d(2002, 3, 31), 0},
        {"December 9999", d(9999, 12, 1), d(9999, 12, 31), 12},
        {"the widest range", d(100, 1, 1), d(9999, 12, 31), 78LL * 9900},
        {"two whole years from July", d(2001, 7, 1), d(2003, 6, 30), 2 * 78},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ravlet::totals::budgetOfDateRange(a, c.from, c.to), rt::Currency::fromLong(c.expected)) << c.what;
}

TEST(BudgetOfDateRange, TheLibraryOperationReadsTheMonthsOfItsArray)
{
    // The library operation takes a one-based array indexed by month number.
    clsRavlet ravlet;
    rt::Variant cur = rt::Variant::array(1, 12);
    for (int m = 1; m <= 12; ++m)
        cur(m) = rt::Currency::fromLong(m * 10);
    // 30 November 2002 to 1 January 2003 touches November, December and January: 110 + 120 + 10 =
    // 240.
    EXPECT_EQ(ravlet.TotalBudgetOfDateRange(cur, rt::DateSerial(2002, 11, 30), rt::DateSerial(2003, 1, 1)),
              rt::Currency::fromLong(110 + 120 + 10));
    rt::Variant shortArray = rt::Variant::array(1, 6);
    for (int m = 1; m <= 6; ++m)
        shortArray(m) = rt::Currency::fromLong(1);
    // A six-month array is enough while the range stays within its months: February and March give
    // 1 + 1.
    EXPECT_EQ(ravlet.TotalBudgetOfDateRange(shortArray, rt::DateSerial(2002, 2, 1), rt::DateSerial(2002, 3, 1)),
              rt::Currency::fromLong(2));
    try {
        // July is month 7, beyond the six-entry array, and the call is expected to throw error
        // number 9.
        ravlet.TotalBudgetOfDateRange(shortArray, rt::DateSerial(2002, 6, 1), rt::DateSerial(2002, 7, 1));
        ADD_FAILURE() << "a month outside the array was read";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), 9);
    }
}

TEST_F(BudgetFileTest, BudgetAgainstActualOfMarch)
{
    writeMarch2002();
    using Row = ravlet::totals::BudgetVsActualRow;
    // Each row holds category, actual, budget and difference, where the difference is actual minus
    // budget: food gives 215.00 - 200.5 = 14.50. Actuals always show two decimals, while budgets
    // show only the digits they need. The 未指定子类别 row carries the category's own budget, so food's
    // is 55.00 - 150.5 = -95.50. The expense total is rent 65 plus food 215.
    const std::vector<Row> expected = {
        {"支出类别", "", "", ""},
        {"房租", "65.00", "0", "65.00"},
        {"食品", "215.00", "200.5", "14.50"},
        {"    午餐", "60.00", "0", "60.00"},
        {"    早餐", "100.00", "50", "50.00"},
        {"    未指定子类别", "55.00", "150.5", "-95.50"},
        {"转到被删帐户", "0.00", "0", "0.00"},
        {"", "", "", ""},
        {"支出合计", "280.00", "200.5", "79.50"},
        {"收入类别", "", "", ""},
        {"工资", "1,080.00", "2,234.5", "-1,154.50"},
        {"    奖金", "1,000.00", "1,000", "0.00"},
        {"    未指定子类别", "80.00", "1,234.5", "-1,154.50"},
        {"转自被删帐户", "0.00", "0", "0.00"},
        {"", "", "", ""},
        {"收入合计", "1,080.00", "2,234.5", "-1,154.50"},
    };
    const std::vector<Row> rows = ravlet::totals::budgetVsActualData(db, zel, day(2002, 3, 1), day(2002, 3, 31));
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(QStringList({rows[i].category, rows[i].actual, rows[i].budget, rows[i].difference}),
                  QStringList({expected[i].category, expected[i].actual, expected[i].budget, expected[i].difference}))
            << "row " << i + 1;
    // A few days of February and March compare whole months of budget with those days' actuals.
    const std::vector<Row> twoMonths = ravlet::totals::budgetVsActualData(db, zel, day(2002, 2, 28), day(2002, 3, 1));
    EXPECT_EQ(twoMonths[2].category, "食品");
    EXPECT_EQ(twoMonths[2].actual, "1,100.00");
    EXPECT_EQ(twoMonths[2].budget, "300.5");
}

TEST_F(RavletFileTest, BudgetTablesWithoutCategoriesOfTheirOwn)
{
    // With every subcategory gone and only categories of type 2 left, the comparison shrinks to
    // four rows. Row 0 has an empty category, the expense total is at 1 and the income total is at
    // 3.
    db->Execute(QStringLiteral("DELETE FROM SubCategory"));
    db->Execute(QStringLiteral("DELETE FROM Category WHERE CategoryType<> 2"));
    const auto rows = ravlet::totals::budgetVsActualData(db, zel, day(2002, 3, 1), day(2002, 3, 31));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].category, "");
    EXPECT_EQ(QStringList({rows[1].category, rows[1].actual, rows[1].budget, rows[1].difference}),
              QStringList({"支出合计", "0.00", "0", "0.00"}));
    EXPECT_EQ(rows[3].category, "收入合计");
    // The monthly table has the same four-row shape, and its expense total shows 0 for the year in
    // column 13.
    const auto monthly = ravlet::totals::monthlyBudgetData(db);
    ASSERT_EQ(monthly.size(), 4u);
    EXPECT_EQ(monthly[1][0], "支出预算合计");
    EXPECT_EQ(monthly[1][13], "0");
    EXPECT_EQ(monthly[3][0], "收入预算合计");
}

TEST_F(BudgetFileTest, MonthlyBudgetTable)
{
    // A row holds the label in column 0, the months in 1 to 12 and the year total in 13; months
    // not listed become "0".
    const auto row = [](const char* label, std::initializer_list<const char*> months, const char* year) {
        ravlet::totals::MonthlyBudgetRow r;
        r[0] = QString::fromUtf8(label);
        for (int m = 1; m <= 12; ++m)
            r[size_t(m)] = QStringLiteral("0");
        int m = 1;
        for (const char* t : months)
            r[size_t(m++)] = QString::fromUtf8(t);
        r[13] = QString::fromUtf8(year);
        return r;
    };
    // Heading rows keep only the label, with months and year left as empty strings.
    const auto heading = [](const char* label) {
        ravlet::totals::MonthlyBudgetRow r;
        r[0] = QString::fromUtf8(label);
        return r;
    };
    // Food's year is 11 × 100 + 200.5 = 1300.5. Its 未指定子类别 row repeats the category's own amounts,
    // 1250.5 a year. Salary's March is its own 1234.5 plus the bonus's 1000.
    const std::vector<ravlet::totals::MonthlyBudgetRow> expected = {
        heading("支出类别"),
        row("房租", {}, "0"),
        row("食品", {"100", "100", "200.5", "100", "100", "100", "100", "100", "100", "100", "100", "100"}, "1300.5"),
        row("    午餐", {}, "0"),
        row("    早餐", {"0", "0", "50"}, "50"),
        row("    未指定子类别", {"100", "100", "150.5", "100", "100", "100", "100", "100", "100", "100", "100", "100"}, "1250.5"),
        row("转到被删帐户", {}, "0"),
        {},
        row("支出预算合计", {"100", "100", "200.5", "100", "100", "100", "100", "100", "100", "100", "100", "100"}, "1300.5"),
        heading("收入类别"),
        row("工资", {"0", "0", "2234.5"}, "2234.5"),
        row("    奖金", {"0", "0", "1000"}, "1000"),
        row("    未指定子类别", {"0", "0", "1234.5"}, "1234.5"),
        row("转自被删帐户", {}, "0"),
        {},
        row("收入预算合计", {"0", "0", "2234.5"}, "2234.5"),
    };
    const auto rows = ravlet::totals::monthlyBudgetData(db);
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(QStringList(rows[i].begin(), rows[i].end()), QStringList(expected[i].begin(), expected[i].end()))
            << "row " << i + 1;
}

TEST_F(RavletFileTest, BudgetTablesFailWithoutTheSystemBudget)
{
    // With the budget table emptied there is no system budget, and both tables throw rather than
    // give rows.
    db->Execute(QStringLiteral("DELETE FROM Budget"));
    EXPECT_THROW(ravlet::totals::monthlyBudgetData(db), rt::Error);
    EXPECT_THROW(ravlet::totals::budgetVsActualData(db, zel, day(2002, 3, 1), day(2002, 3, 31)), rt::Error);
}
