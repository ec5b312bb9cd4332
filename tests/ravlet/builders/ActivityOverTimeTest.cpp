// Activity of one payee, category or classification month by month.
#include "tests/ravlet/builders/BuilderFixture.h"

#include "ravlet/builders/ActivityOverTime.h"
#include "zel/clsZel.h"

using namespace ravlettest;
using namespace ravlet;

namespace {

// One column of an activity builder: its period label and amount.
struct Month {
    QString label;
    double amount;
    bool operator==(const Month&) const = default;
};

// Lets gtest print a Month when an expectation fails.
std::ostream& operator<<(std::ostream& os, const Month& m)
{
    return os << "{\"" << m.label.toStdString() << "\", " << m.amount << "}";
}

class ActivityTest : public BuilderTest {
protected:
    void SetUp() override
    {
        BuilderTest::SetUp();
        // With this date format, a label reads like "2002-1-5-2002-1-31": the month's first and
        // last day, clipped to the range and joined by a hyphen.
        ravlet->objZel().SetZelDateFormat(QStringLiteral("yyyy-M-d"));
        account(1, zelATSavings, 1000);
        account(2, zelATLiability, -5000);
        account(5, zelATInvestment);
        category(10, zelCTExpense, QStringLiteral("甲"));
        payee(7, QStringLiteral("银行"));
        item(1, 0, QStringLiteral("股票甲"));
        db->Execute(QStringLiteral("INSERT INTO Classification VALUES (1,'用途','')"));
        db->Execute(QStringLiteral("INSERT INTO ClassificationItem VALUES (3,1,'家庭','')"));
    }

    // months calls one activity builder for one item number over the range and pairs row 1 of the
    // two-dimensional amounts with each label. The two upper bounds must agree.
    template <class Fn> std::vector<Month> months(Fn fn, int32_t number, rt::Date from, rt::Date to)
    {
        rt::Variant amounts, labels;
        fn(*ravlet, db, number, from, to, amounts, labels);
        std::vector<Month> out;
        EXPECT_EQ(rt::UBound(amounts, 2), rt::UBound(labels));
        for (int i = 1; i <= rt::UBound(labels); ++i)
            out.push_back({rt::CStr(labels(i)), rt::CDbl(amounts(1, i))});
        return out;
    }
};

TEST_F(ActivityTest, CategoryActivityHasOneColumnPerMonthWithTransactionsClippedToTheRange)
{
    tx({.type = zelTTIncrease, .account = 1, .date = day(2002, 1, 5), .total = 30, .category = 10});
    tx({.account = 1, .date = day(2002, 1, 31), .total = 100, .category = 10});
    tx({.account = 1, .recordType = zelTRTSplit, .date = day(2002, 3, 1), .total = 20, .category = 10});
    tx({.type = zelTTIncrease, .account = 2, .date = day(2002, 3, 10), .total = 100, .category = 10});
    for (int type : {zelTRTVoid, zelTRTPaymentCalendar, zelTRTTempSplit, zelTRTVoidSplit})
        tx({.account = 1, .recordType = type, .date = day(2002, 3, 2), .total = 999, .category = 10});
    tx({.account = 1, .date = day(2002, 1, 4), .total = 999, .category = 10});   // the day before
    tx({.account = 1, .date = day(2002, 3, 11), .total = 999, .category = 10});  // the day after
    tx({.account = 1, .date = day(2001, 2, 10), .total = 999, .category = 10});
    // January is the income of 30 less the expense of 100, giving -70. March is the split part's
    // -20 plus the increase of 100 on the liability account, giving 80. February has no
    // transaction, so it has no column at all.
    const std::vector<Month> expected{{QStringLiteral("2002-1-5-2002-1-31"), -70},
                                      {QStringLiteral("2002-3-1-2002-3-10"), 80}};
    EXPECT_EQ(months(GetCategoryActivityData, 10, day(2002, 1, 5), day(2002, 3, 10)), expected);
    // A range with no matching transaction gives empty arrays.
    EXPECT_TRUE(months(GetCategoryActivityData, 10, day(2003, 1, 1), day(2003, 12, 31)).empty());
}

TEST_F(ActivityTest, ThePayeeRuleTurnsDebtAccountsRoundAndCountsOrdinaryRowsOnly)
{
    tx({.type = zelTTIncrease, .account = 2, .date = day(2002, 1, 2), .total = 100, .payee = 7});   // borrowed: -100
    tx({.account = 2, .date = day(2002, 1, 3), .total = 40, .payee = 7});                            // repaid: +40
    tx({.account = 1, .date = day(2002, 2, 3), .total = 50, .payee = 7});                            // paid: -50
    tx({.account = 1, .recordType = zelTRTSplit, .date = day(2002, 2, 3), .total = 50, .payee = 7}); // a part: not here
    tx({.type = zelTTBuy, .account = 5, .item = 1, .other = 1, .date = day(2002, 2, 4), .total = 500, .payee = 7});
    tx({.type = zelTTSell, .account = 5, .item = 1, .date = day(2002, 2, 5), .total = 200, .payee = 7});
    // February is -50 paid, -500 bought and +200 sold, giving -350. The split part of 50 is not
    // counted.
    const std::vector<Month> expected{{QStringLiteral("2002-1-1-2002-1-31"), -60},
                                      {QStringLiteral("2002-2-1-2002-2-28"), -350}};
    EXPECT_EQ(months(GetPayeeActivityData, 7, day(2002, 1, 1), day(2002, 12, 31)), expected);
}

// Both classification slots point at item 3, yet each amount counts once: 10 and 20, not 20 and
// 40. Months from two years are separate columns, with none for the empty months between them.
TEST_F(ActivityTest, ClassificationCountsATransactionInBothSlotsOnceAndTheYearSplitsMonths)
{
    const auto both = [&](rt::Date date, double total) {
        const int32_t n = tx({.type = zelTTIncrease, .account = 1, .date = date, .total = total, .class1Item = 3});
        // Tx has no field for the second slot, so it is set by SQL on the new row's number.
        db->Execute(QStringLiteral("UPDATE TransactionRecord SET Classification2ItemNumber= 3 WHERE TransactionRecordNumber=%1").arg(n));
    };
    both(day(2001, 3, 10), 10);
    both(day(2002, 3, 10), 20);
    const std::vector<Month> expected{{QStringLiteral("2001-3-1-2001-3-31"), 10},
                                      {QStringLiteral("2002-3-1-2002-3-31"), 20}};
    EXPECT_EQ(months(GetClassificationItemActivityData, 3, day(2001, 1, 1), day(2002, 12, 31)), expected);
}

TEST_F(ActivityTest, MonthLabelsOfTheBoundsOfTheFile)
{
    _clsZel& zel = ravlet->objZel();
    // A date equal to the file's earliest or latest date gets a fixed text instead of a period.
    EXPECT_EQ(GetMonthPeriodText(zel, zel.zelMinDate(), zel.zelMinDate(), zel.zelMaxDate()), QStringLiteral("未指定日期"));
    EXPECT_EQ(GetMonthPeriodText(zel, zel.zelMaxDate(), zel.zelMinDate(), zel.zelMaxDate()), QStringLiteral("未指定日期"));
    // February 2004 runs to the 29th, and a one-day range clips the month to that single day.
    EXPECT_EQ(GetMonthPeriodText(zel, day(2004, 2, 10), zel.zelMinDate(), zel.zelMaxDate()), QStringLiteral("2004-2-1-2004-2-29"));
    EXPECT_EQ(GetMonthPeriodText(zel, day(2002, 12, 31), day(2002, 12, 31), day(2002, 12, 31)), QStringLiteral("2002-12-31-2002-12-31"));
}

} // namespace
