// Both kinds' figures of a range from one walk over the rows (`totalsOfRange`) on the hand-made
// March 2002 file, against figures worked out by hand. The household cross-check compares them
// with the grouped statements the totals were summed with before.
#include "tests/ravlet/totals/RavletTestFile.h"

#include "ravlet/totals/IncomeExpenseTotals.h"

using namespace totalstest;
using ravlet::totals::Flow;
using ravlet::totals::kNone;
using ravlet::totals::SideAmounts;

TEST_F(RavletFileTest, RangeTotalsOfBothKindsFromOneWalk)
{
    writeMarch2002();
    const auto figures = ravlet::totals::totalsOfRange(db, zel, rt::DateSerial(2002, 3, 1), rt::DateSerial(2002, 3, 31));
    const struct {
        const char* what;
        Flow flow;
        const std::unordered_map<long, rt::Currency> SideAmounts::*scope;
        long number;
        const char* amount;
    } cases[] = {
        {"food: 100 + 40 + lunch part 60 + other expense 15", Flow::Expense, &SideAmounts::ofCategory, kFood, "215"},
        {"rent: part 40 + card 25", Flow::Expense, &SideAmounts::ofCategory, kRent, "65"},
        {"no category", Flow::Expense, &SideAmounts::ofCategory, kNone, "33"},
        {"breakfast", Flow::Expense, &SideAmounts::ofSubCategory, kFoodSub, "100"},
        {"lunch, a split part", Flow::Expense, &SideAmounts::ofSubCategory, kLunch, "60"},
        {"food without subcategory", Flow::Expense, &SideAmounts::unassigned, kFood, "55"},
        {"salary: liability 50 + dividend 30 + bonus 1000", Flow::Income, &SideAmounts::ofCategory, kSalary, "1080"},
        {"refund in an expense category", Flow::Income, &SideAmounts::ofCategory, kFood, "20"},
        {"bonus", Flow::Income, &SideAmounts::ofSubCategory, kBonus, "1000"},
        {"salary without subcategory", Flow::Income, &SideAmounts::unassigned, kSalary, "80"},
        {"no income without category", Flow::Income, &SideAmounts::ofCategory, kNone, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SideAmounts::in(figures.of(c.flow).*c.scope, c.number), totalstest::money(c.amount));
    }
    // The whole totals count the split payment once, through its parts.
    EXPECT_EQ(figures.expense.whole, totalstest::money("313"));
    EXPECT_EQ(figures.income.whole, totalstest::money("1100"));

    const auto reversed = ravlet::totals::totalsOfRange(db, zel, rt::DateSerial(2002, 3, 31), rt::DateSerial(2002, 3, 1));
    for (const SideAmounts* side : {&reversed.income, &reversed.expense}) {
        EXPECT_EQ(side->whole, rt::Currency());
        EXPECT_TRUE(side->ofCategory.empty());
    }
}
