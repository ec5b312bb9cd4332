// The upcoming bills and deposits: one row per schedule whose next due date is in the range.
#include "tests/ravlet/totals/RavletTestFile.h"

#include "ravlet/builders/UpcomingBills.h"
#include "ravlet/clsRavlet.h"

using namespace totalstest;

namespace {

// Puts the six columns in the order the expected rows below list them.
QStringList texts(const ravlet::UpcomingBill& b)
{
    return {b.dueDate, b.frequency, b.payee, b.account, b.category, b.amount};
}

class BillsFileTest : public RavletFileTest {
protected:
    // Every row written here is a payment-calendar row. A missing `every` keeps the frequency's
    // default count, and a missing `lastDue` leaves the schedule without an end.
    int32_t schedule(Args a, int frequency = zelFTMonthly, rt::Variant every = rt::Variant::missing(),
                     rt::Variant lastDue = rt::Variant::missing())
    {
        a.recordType = zelTRTPaymentCalendar;
        a.frequency = frequency;
        a.every = every;
        a.lastDue = lastDue;
        return write(a);
    }

    // Turns each bill into its column texts so that whole results compare with one EXPECT_EQ.
    std::vector<QStringList> bills(rt::Date from, rt::Date to, bool billsToo, bool depositsToo)
    {
        std::vector<QStringList> out;
        for (const auto& b : ravlet::upcomingBillsData(db, zel, from, to, billsToo, depositsToo))
            out.push_back(texts(b));
        return out;
    }
};

TEST_F(BillsFileTest, BillsAndDepositsDueInTheRange)
{
    const rt::Variant none = rt::Variant::missing();
    schedule({.type = zelTTCheck, .account = kSavings, .date = day(2002, 3, 10), .text = "1001", .payee = kPayee,
              .category = kFood, .subCategory = kFoodSub, .total = 1250});
    schedule({.type = zelTTDecrease, .account = kCash, .date = day(2002, 3, 10), .category = kRent, .total = 3});
    schedule({.type = zelTTIncrease, .account = kLiability, .date = day(2002, 4, 1), .payee = kPayee2, .total = 500},
             zelFTWeekly, 2);
    schedule({.type = zelTTDecrease, .account = kLiability, .date = day(2002, 4, 2), .total = 20}, zelFTQuarterly);
    schedule({.type = zelTTBuy, .account = kInvest, .item = kItem, .date = day(2002, 4, 3), .other = kSavings,
              .quantity = 1, .price = 10, .total = 10}, zelFTOnlyOnce);
    schedule({.type = zelTTDivident, .account = kInvest, .item = kItem, .date = day(2002, 4, 4), .total = 2}, zelFTAnnually, 3);
    // A subcategory without category shows no category.
    schedule({.type = zelTTDecrease, .account = kSavings, .date = day(2002, 4, 5), .subCategory = kLunch, .total = 1}, zelFTDaily);
    // Outside the range, and a schedule with nothing left to fall due.
    schedule({.type = zelTTDecrease, .account = kSavings, .date = day(2002, 6, 1), .total = 9});
    // The last due date is first written as the first due date, and the UPDATE then moves it to
    // 3/31. The schedule ends before its next due date, so no row is left to fall due.
    schedule({.type = zelTTDecrease, .account = kSavings, .date = day(2002, 4, 6), .total = 9}, zelFTMonthly, none,
             day(2002, 4, 6));
    db->Execute(QStringLiteral("UPDATE PaymentCalendar SET LastDueDate=#3/31/2002# WHERE LastDueDate=#4/6/2002#"));
    // A common row is no schedule.
    write({.type = zelTTDecrease, .account = kSavings, .date = day(2002, 4, 6), .total = 9});

    // The category shows as category and subcategory joined by a colon. The payments show as
    // negative amounts with thousands separators.
    const QStringList check = {"2002-3-10", "每月", "收款人1", "帐户1", "食品:早餐", "-1,250.00"};
    const QStringList cash = {"2002-3-10", "每月", "", "帐户2", "房租", "-3.00"};
    const QStringList loan = {"2002-4-1", "每2周", "收款人2", "帐户4", "", "500.00"};
    const QStringList repay = {"2002-4-2", "每季度", "", "帐户4", "", "-20.00"};
    // A buy shows the account it is paid from, account 1. The dividend below has no other account
    // and shows an empty account.
    const QStringList buy = {"2002-4-3", "仅一次", "", "帐户1", "", "-10.00"};
    const QStringList dividend = {"2002-4-4", "每3年", "", "", "", "2.00"};
    const QStringList lunch = {"2002-4-5", "每日", "", "帐户1", "", "-1.00"};
    // The range starts on the first due date of the two March schedules, so they are in.
    const rt::Date from = day(2002, 3, 10), to = day(2002, 5, 31);
    EXPECT_EQ(bills(from, to, true, true), (std::vector<QStringList>{check, cash, loan, repay, buy, dividend, lunch}));
    // Bills are the rows with negative amounts and deposits those with positive ones: the loan
    // increase of 500 and the dividend of 2.
    EXPECT_EQ(bills(from, to, true, false), (std::vector<QStringList>{check, cash, repay, buy, lunch}));
    EXPECT_EQ(bills(from, to, false, true), (std::vector<QStringList>{loan, dividend}));
    EXPECT_TRUE(bills(from, to, false, false).empty());
    // Each schedule yields only its next due date. The March rows fall on 3/10, before this range,
    // and are not repeated as later due dates.
    EXPECT_TRUE(bills(day(2002, 3, 11), day(2002, 3, 31), true, true).empty());

    // The Variant-array form holds the same columns with indices starting at 1. A one-day range at
    // 3/10 gives the check and the cash rows, so ubound is 2. An empty result gives ubound 0.
    clsRavlet ravlet;
    rt::Variant due, frequency, payee, account, category, amount;
    ravlet::GetUpcomingBillsData(ravlet, db, from, day(2002, 3, 10), due, frequency, payee, account, category, amount,
                                 true, true);
    EXPECT_EQ(amount.ubound(), 2);
    EXPECT_EQ(category(1).toString(), "食品:早餐");
    EXPECT_EQ(amount(2).toString(), "-3.00");
    ravlet::GetUpcomingBillsData(ravlet, db, day(2002, 3, 11), day(2002, 3, 11), due, frequency, payee, account,
                                 category, amount, true, true);
    EXPECT_EQ(amount.ubound(), 0);
}

// Types 0, 3, 6, 7 and 10 give one fixed text whatever the count. For types 1, 2, 5 and 9, a count
// above 1 goes into the text, while 0 or 1 gives the plain name. Types 11 and 255 give an empty
// text.
TEST(FrequencyText, EveryKindOfSchedule)
{
    const struct {
        long type, every;
        const char* text;
    } cases[] = {
        {0, 5, "仅一次"}, {1, 1, "每日"}, {1, 3, "每3日"}, {2, 0, "每周"}, {2, 2, "每2周"}, {3, 4, "每两周"},
        {4, 1, "每半月"}, {5, 1, "每月"}, {5, 12, "每12月"}, {6, 2, "每两月"}, {7, 2, "每季度"}, {8, 1, "每半年"},
        {9, 1, "每年"}, {9, 2, "每2年"}, {10, 3, "每两年"}, {11, 1, ""}, {255, 1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ravlet::frequencyText(c.type, c.every), QString::fromUtf8(c.text)) << c.type << " " << c.every;
}

} // namespace
