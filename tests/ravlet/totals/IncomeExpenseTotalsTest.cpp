// Income and expense totals on a hand-made file: which rows count (range edges, voided, scheduled
// and temporary rows, split parents and parts, transfers, account kinds, investment rows), the
// category and subcategory scopes and their first and last days; the whole totals of one reading
// against those summed by the database.
#include "tests/ravlet/totals/RavletTestFile.h"

#include "ravlet/clsRavlet.h"
#include "ravlet/totals/IncomeExpenseTotals.h"

using namespace totalstest;
using ravlet::totals::Flow;

namespace {

const rt::Date kFrom = day(2002, 3, 1), kTo = day(2002, 3, 31);

} // namespace

TEST_F(RavletFileTest, WholeTotalsCountEachMoneyMovementOnce)
{
    writeMarch2002();
    // 100 + 40 + parts 60 + 40 + card 25 + other expense 15 + no category 33.
    EXPECT_EQ(ravlet::totals::totalOfFlow(db, zel, Flow::Expense, kFrom, kTo), money("313"));
    // liability increase 50 + dividend 30 + 1000 + refund 20.
    EXPECT_EQ(ravlet::totals::totalOfFlow(db, zel, Flow::Income, kFrom, kTo), money("1100"));
    // The day before and after hold 1000 each.
    EXPECT_EQ(ravlet::totals::totalOfFlow(db, zel, Flow::Expense, day(2002, 2, 28), kTo), money("1313"));
    EXPECT_EQ(ravlet::totals::totalOfFlow(db, zel, Flow::Expense, kFrom, day(2002, 4, 1)), money("1313"));
    EXPECT_EQ(ravlet::totals::totalOfFlow(db, zel, Flow::Expense, kTo, kFrom), rt::Currency());
}

TEST_F(RavletFileTest, CategoryAndSubCategoryTotalsWithTheirDays)
{
    writeMarch2002();
    const struct {
        const char* what;
        bool category;  // category operation, else subcategory operation
        Flow flow;
        long number;
        bool unassigned;
        const char* total;
        rt::Date first, last;
    } cases[] = {
        {"food expenses", true, Flow::Expense, kFood, false, "215", day(2002, 3, 1), day(2002, 3, 31)},
        {"rent: split part and card", true, Flow::Expense, kRent, false, "65", day(2002, 3, 5), day(2002, 3, 7)},
        {"no category", true, Flow::Expense, 12345, true, "33", day(2002, 3, 16), day(2002, 3, 16)},
        {"salary income", true, Flow::Income, kSalary, false, "1080", day(2002, 3, 8), day(2002, 3, 13)},
        {"refund in an expense category", true, Flow::Income, kFood, false, "20", day(2002, 3, 14), day(2002, 3, 14)},
        {"breakfast", false, Flow::Expense, kFoodSub, false, "100", day(2002, 3, 1), day(2002, 3, 1)},
        {"lunch, a split part", false, Flow::Expense, kLunch, false, "60", day(2002, 3, 5), day(2002, 3, 5)},
        {"food without subcategory", false, Flow::Expense, kFood, true, "55", day(2002, 3, 11), day(2002, 3, 31)},
        {"bonus", false, Flow::Income, kBonus, false, "1000", day(2002, 3, 13), day(2002, 3, 13)},
        {"salary without subcategory", false, Flow::Income, kSalary, true, "80", day(2002, 3, 8), day(2002, 3, 12)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = c.category ? ravlet::totals::totalOfCategory(db, zel, c.flow, kFrom, kTo, c.number, c.unassigned)
                                  : ravlet::totals::totalOfSubCategory(db, zel, c.flow, kFrom, kTo, c.number, c.unassigned);
        EXPECT_EQ(r.total, money(c.total));
        EXPECT_EQ(r.first, c.first);
        EXPECT_EQ(r.last, c.last);
    }
}

TEST_F(RavletFileTest, NothingCountedGivesZeroWithTheEmptyDays)
{
    writeMarch2002();
    const struct {
        const char* what;
        bool category;
        long number;
        bool unassigned;
        rt::Date from, to;
    } cases[] = {
        {"the reserved split heading", true, split, false, kFrom, kTo},
        {"no such category", true, 999, false, kFrom, kTo},
        {"no such subcategory", false, 999, false, kFrom, kTo},
        {"unassigned part of the split heading", false, split, true, kFrom, kTo},
        {"reversed range", true, kFood, false, kTo, kFrom},
        {"a month without rows", true, kFood, false, day(2003, 1, 1), day(2003, 1, 31)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = c.category ? ravlet::totals::totalOfCategory(db, zel, Flow::Expense, c.from, c.to, c.number, c.unassigned)
                                  : ravlet::totals::totalOfSubCategory(db, zel, Flow::Expense, c.from, c.to, c.number, c.unassigned);
        EXPECT_EQ(r.total, rt::Currency());
        EXPECT_EQ(r.first, zel.zelMaxDate());
        EXPECT_EQ(r.last, zel.zelMinDate());
    }
}

TEST_F(RavletFileTest, TotalsAreExactToTheTenThousandth)
{
    for (const char* amount : {"0.0001", "0.1", "0.2", "1234567.8901"})
        write({.type = zelTTDecrease, .account = kSavings, .date = day(2002, 3, 2), .category = kFood, .total = money(amount)});
    EXPECT_EQ(ravlet::totals::totalOfFlow(db, zel, Flow::Expense, kFrom, kTo), money("1234568.1902"));
}

TEST_F(RavletFileTest, ADatabaseFailureIsRaisedNotCountedAsNothing)
{
    db->Execute(QStringLiteral("DROP TABLE BalanceInfo"));
    db->Execute(QStringLiteral("DROP TABLE CheckInfo"));
    db->Execute(QStringLiteral("DROP TABLE PaymentCalendar"));
    db->Execute(QStringLiteral("DROP TABLE SplitTransactionInfo"));
    db->Execute(QStringLiteral("DROP TABLE TransactionRecord"));
    EXPECT_THROW(ravlet::totals::totalOfFlow(db, zel, Flow::Expense, kFrom, kTo), rt::Error);
    EXPECT_THROW(ravlet::totals::totalOfCategory(db, zel, Flow::Income, kFrom, kTo, kFood, false), rt::Error);
}

TEST_F(RavletFileTest, WholeTotalsOfOneReadingEqualThoseSummedByTheDatabase)
{
    writeMarch2002();
    // A row stamped in the middle of a day: the range's last day counts from its start only, as
    // the database compares the stored date with the day's literal.
    const int32_t stamped = write({.type = zelTTIncrease, .account = kSavings, .date = day(2002, 3, 20), .category = kSalary,
                                   .total = money("7.0001")});
    sql("UPDATE TransactionRecord SET TransactionDate=? WHERE TransactionRecordNumber=?",
        {rt::Date(day(2002, 3, 20).serial + 0.5), stamped});
    const std::vector<std::pair<rt::Date, rt::Date>> ranges{
        {kFrom, kTo},                                                    // the month
        {day(2002, 3, 5), day(2002, 3, 5)},                              // one day: a split payment
        {kTo, kTo},                                                      // the last day
        {day(2002, 3, 20), day(2002, 3, 20)},                            // the stamped row's day
        {day(2002, 2, 28), day(2002, 4, 1)},                             // the days around it too
        {day(2002, 3, 2), day(2002, 3, 30)},                             // the edges left out
        {rt::Date(kFrom.serial + 0.75), rt::Date(kTo.serial + 0.25)},   // times of day are ignored
        {kTo, kFrom},                                                    // reversed
        {day(1990, 1, 1), day(2001, 12, 31)},                            // before the first row
        {day(2002, 4, 2), day(2030, 1, 1)},                              // after the last
        {zel.zelMinDate(), zel.zelMaxDate()},                            // the whole file
    };
    clsRavlet ravlet;
    std::vector<rt::Currency> summed;
    for (const auto& [from, to] : ranges)
        for (const Flow flow : {Flow::Income, Flow::Expense})
            summed.push_back(ravlet::totals::totalOfFlow(db, zel, flow, from, to));
    EXPECT_EQ(summed[0], money("1107.0001"));
    EXPECT_EQ(summed[1], money("313"));
    EXPECT_EQ(summed[6], money("0")) << "the stamped row is after the start of its day";
    EXPECT_EQ(summed[8], money("1107.0001"));
    EXPECT_EQ(summed[9], money("2313"));
    {
        const clsRavlet::OneReading reading(ravlet);
        size_t k = 0;
        for (const auto& [from, to] : ranges) {
            SCOPED_TRACE(k / 2);
            EXPECT_EQ(ravlet.TotalIncome(db, from, to), summed[k++]);
            EXPECT_EQ(ravlet.TotalExpenses(db, from, to), summed[k++]);
        }
        // The reading answers from its one walk: a row written meanwhile is not in it.
        write({.type = zelTTDecrease, .account = kCash, .date = day(2002, 3, 21), .category = kFood, .total = 9});
        EXPECT_EQ(ravlet.TotalExpenses(db, kFrom, kTo), money("313"));
    }
    // Once the reading has ended a write shows at once, outside a reading and in the next one.
    EXPECT_EQ(ravlet.TotalExpenses(db, kFrom, kTo), money("322"));
    write({.type = zelTTDecrease, .account = kCash, .date = day(2002, 3, 22), .category = kFood, .total = 1});
    const clsRavlet::OneReading next(ravlet);
    EXPECT_EQ(ravlet.TotalExpenses(db, kFrom, kTo), money("323"));
    EXPECT_EQ(ravlet.TotalIncome(db, kFrom, kTo), money("1107.0001"));
}

TEST_F(RavletFileTest, AReadingOfSomeDaysWalksThemAndSumsOtherRangesInTheDatabase)
{
    writeMarch2002();
    // Rows stamped in the middle of the first and the last day of the reading's days: the first
    // counts for a range starting that day, the last for none ending on its day, as the database
    // counts them.
    const rt::Date first = day(2002, 3, 5), last = day(2002, 3, 20);
    for (const rt::Date d : {first, last}) {
        const int32_t stamped = write({.type = zelTTIncrease, .account = kSavings, .date = d, .category = kSalary,
                                       .total = money("0.0101")});
        sql("UPDATE TransactionRecord SET TransactionDate=? WHERE TransactionRecordNumber=?",
            {rt::Date(d.serial + 0.5), stamped});
    }
    const std::vector<std::pair<rt::Date, rt::Date>> ranges{
        {first, last},                                    // the reading's days
        {first, first},                                   // its first day
        {last, last},                                     // its last day
        {day(2002, 3, 8), day(2002, 3, 13)},              // within
        {kFrom, kTo},                                     // the month: reaches before and after
        {day(2002, 3, 4), last},                          // one day before
        {first, day(2002, 3, 21)},                        // one day after
        {day(2002, 2, 28), day(2002, 3, 1)},              // wholly before
        {last, first},                                    // reversed
    };
    std::vector<rt::Currency> summed;
    for (const auto& [from, to] : ranges)
        for (const Flow flow : {Flow::Income, Flow::Expense})
            summed.push_back(ravlet::totals::totalOfFlow(db, zel, flow, from, to));
    EXPECT_EQ(summed[4], money("0")) << "the row stamped in the middle of the last day is after its start";
    clsRavlet ravlet;
    {
        const clsRavlet::OneReading reading(ravlet, first, last);
        // A reading inside another takes the outer one's days.
        const clsRavlet::OneReading inner(ravlet);
        size_t k = 0;
        for (const auto& [from, to] : ranges) {
            SCOPED_TRACE(k / 2);
            EXPECT_EQ(ravlet.TotalIncome(db, from, to), summed[k++]);
            EXPECT_EQ(ravlet.TotalExpenses(db, from, to), summed[k++]);
        }
        // The reading's days answer from its walk; a range outside them is summed afresh.
        write({.type = zelTTDecrease, .account = kCash, .date = day(2002, 3, 10), .category = kFood, .total = 9});
        EXPECT_EQ(ravlet.TotalExpenses(db, first, last), summed[1]);
        EXPECT_EQ(ravlet.TotalExpenses(db, kFrom, kTo), summed[9] + money("9"));
    }
    // An outer reading of every day is not narrowed by an inner one of some days.
    const clsRavlet::OneReading whole(ravlet);
    const clsRavlet::OneReading narrow(ravlet, first, last);
    EXPECT_EQ(ravlet.TotalExpenses(db, kFrom, kTo), summed[9] + money("9"));
    write({.type = zelTTDecrease, .account = kCash, .date = day(2002, 3, 30), .category = kFood, .total = 2});
    EXPECT_EQ(ravlet.TotalExpenses(db, kFrom, kTo), summed[9] + money("9")) << "answered from the walk of every day";
}

TEST_F(RavletFileTest, AnEmptyFileHasNoTotalsInOneReading)
{
    clsRavlet ravlet;
    const clsRavlet::OneReading reading(ravlet);
    EXPECT_EQ(ravlet.TotalIncome(db, zel.zelMinDate(), zel.zelMaxDate()), rt::Currency());
    EXPECT_EQ(ravlet.TotalExpenses(db, kFrom, kFrom), rt::Currency());
}
