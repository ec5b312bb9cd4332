// Subcategory activity month by month and who the money goes to, on hand-made files.
#include "tests/ravlet/totals/RavletTestFile.h"

#include "ravlet/builders/PaymentsByPayee.h"
#include "ravlet/builders/SubCategoryActivity.h"
#include "ravlet/clsRavlet.h"

using namespace totalstest;

namespace {

QStringList labelsOf(const ravlet::EntryList& list)
{
    QStringList out;
    for (const auto& e : list.entries())
        out << e.label;
    return out;
}

std::vector<double> amountsOf(const ravlet::EntryList& list)
{
    std::vector<double> out;
    for (const auto& e : list.entries())
        out.push_back(e.amount);
    return out;
}

} // namespace

TEST_F(RavletFileTest, SubCategoryActivityNetsEachMonthByTheRowsDirection)
{
    const Args breakfast{.type = zelTTDecrease, .account = kSavings, .category = kFood, .subCategory = kFoodSub};
    const auto at = [&](rt::Date date, int type, int32_t account, const char* total, int recordType = zelTRTCommon) {
        Args a = breakfast;
        a.date = date;
        a.type = type;
        a.account = account;
        a.total = money(total);
        a.recordType = recordType;
        if (recordType == zelTRTPaymentCalendar)
            a.frequency = zelFTMonthly;
        write(a);
    };
    at(day(2002, 3, 15), zelTTDecrease, kSavings, "100");       // the first day of the range
    at(day(2002, 3, 20), zelTTIncrease, kCash, "30.25");         // same month: -69.75
    at(day(2002, 3, 14), zelTTDecrease, kSavings, "1000");      // the day before
    at(day(2002, 5, 10), zelTTDecrease, kCard, "0.0001");      // the last day; no April
    at(day(2002, 5, 11), zelTTDecrease, kSavings, "1000");      // the day after
    at(day(2002, 5, 1), zelTTDecrease, kSavings, "500", zelTRTVoid);
    at(day(2002, 5, 1), zelTTDecrease, kSavings, "500", zelTRTPaymentCalendar);
    at(day(2002, 5, 1), zelTTDecrease, kSavings, "500", zelTRTTempSplit);
    at(day(2002, 4, 30), zelTTDecrease, kSavings, "7", zelTRTTempSplit);
    // A split part counts like a common row; its parent (the split heading) not at all.
    const int32_t parent = write({.type = zelTTDecrease, .account = kChecking, .date = day(2002, 5, 2), .category = split, .total = 9});
    write({.type = zelTTDecrease, .account = kChecking, .recordType = zelTRTSplit, .category = kFood, .subCategory = kFoodSub,
           .total = 9, .parent = parent});

    const ravlet::EntryList months = ravlet::subCategoryActivity(db, zel, kFoodSub, day(2002, 3, 15), day(2002, 5, 10));
    EXPECT_EQ(labelsOf(months), QStringList({"2002-3-15-2002-3-31", "2002-5-1-2002-5-10"}));
    EXPECT_EQ(amountsOf(months), (std::vector<double>{-69.75, -9.0001}));

    // Whole months over the widest range; the same month of two years gives two columns.
    write({.type = zelTTIncrease, .account = kSavings, .date = day(2003, 3, 1), .category = kFood, .subCategory = kFoodSub, .total = 1});
    const ravlet::EntryList all = ravlet::subCategoryActivity(db, zel, kFoodSub, zel.zelMinDate(), zel.zelMaxDate());
    EXPECT_EQ(labelsOf(all), QStringList({"2002-3-1-2002-3-31", "2002-5-1-2002-5-31", "2003-3-1-2003-3-31"}));
    EXPECT_EQ(amountsOf(all), (std::vector<double>{-1069.75, -1009.0001, 1}));

    // Nothing in the range is an empty answer; through the library's arrays too.
    EXPECT_TRUE(ravlet::subCategoryActivity(db, zel, kLunch, zel.zelMinDate(), zel.zelMaxDate()).empty());
    clsRavlet ravlet;
    rt::Variant amounts, labels;
    ravlet::GetSubCategoryActivityData(ravlet, db, kFoodSub, day(2003, 3, 1), day(2003, 3, 1), amounts, labels);
    EXPECT_EQ(amounts.ubound(2), 1);
    EXPECT_EQ(amounts(1, 1).toDouble(), 1.0);
    EXPECT_EQ(labels(1).toString(), "2003-3-1-2003-3-1");
    ravlet::GetSubCategoryActivityData(ravlet, db, kFoodSub, day(2004, 1, 1), day(2004, 1, 1), amounts, labels);
    EXPECT_EQ(amounts.ubound(2), 0);
}

TEST_F(RavletFileTest, SubCategoryActivityOfInvestmentRowsFollowsTheFundSide)
{
    const Args base{.account = kInvest, .item = kItem, .date = day(2002, 6, 1), .category = kFood, .subCategory = kFoodSub};
    Args buy = base;
    buy.type = zelTTBuy;
    buy.other = kSavings;
    buy.quantity = 10;
    buy.price = 2;
    buy.total = 20;
    write(buy);
    Args dividend = base;
    dividend.type = zelTTDivident;
    dividend.other = kSavings;
    dividend.total = 3;
    write(dividend);
    Args reinvest = base;
    reinvest.type = zelTTReinvestDivident;
    reinvest.quantity = 1;
    reinvest.total = 5;
    write(reinvest);
    const ravlet::EntryList months = ravlet::subCategoryActivity(db, zel, kFoodSub, day(2002, 6, 1), day(2002, 6, 30));
    EXPECT_EQ(amountsOf(months), (std::vector<double>{-20 + 3 + 5}));
}

TEST_F(RavletFileTest, PaymentsByPayeeNetsWhatWasPaidAgainstWhatWasReceived)
{
    sql("INSERT INTO Payee (PayeeNumber,PayeeName) VALUES (3,'A先生')");
    const auto on = [](int d) { return day(2002, 3, d); };
    // Payee 1: 300 by check and 200 in cash paid, 100 received: 400.
    write({.type = zelTTCheck, .account = kChecking, .date = on(1), .text = "1001", .payee = kPayee, .total = 300});
    write({.type = zelTTDecrease, .account = kCash, .date = on(31), .payee = kPayee, .total = 200});
    write({.type = zelTTIncrease, .account = kSavings, .date = on(2), .payee = kPayee, .total = 100});
    // Outside the range, voided, scheduled and split parts change nothing.
    write({.type = zelTTDecrease, .account = kCash, .date = day(2002, 4, 1), .payee = kPayee, .total = 1000});
    write({.type = zelTTDecrease, .account = kCash, .recordType = zelTRTVoid, .date = on(3), .payee = kPayee, .total = 1000});
    write({.type = zelTTDecrease, .account = kCash, .recordType = zelTRTPaymentCalendar, .date = on(3), .payee = kPayee,
           .total = 1000, .frequency = zelFTMonthly});
    const int32_t parent = write({.type = zelTTDecrease, .account = kSavings, .date = on(4), .payee = kPayee2, .category = split, .total = 10});
    write({.type = zelTTDecrease, .account = kSavings, .recordType = zelTRTSplit, .category = kFood, .total = 10, .parent = parent});
    // Payee 2: a liability's increase is a payment (10 above, +60), its decrease a receipt (-80);
    // a creditor-rights increase (lending) a payment (+5); a buy paid from savings a payment (+20),
    // a dividend a receipt (-3), a buy whose fund account is the liability a receipt (-100).
    write({.type = zelTTIncrease, .account = kLiability, .date = on(5), .payee = kPayee2, .total = 60});
    write({.type = zelTTDecrease, .account = kLiability, .date = on(5), .payee = kPayee2, .total = 80});
    write({.type = zelTTIncrease, .account = kCreditor, .date = on(5), .payee = kPayee2, .total = 5});
    write({.type = zelTTBuy, .account = kInvest, .item = kItem, .date = on(6), .other = kSavings, .payee = kPayee2,
           .quantity = 2, .price = 10, .total = 20});
    write({.type = zelTTDivident, .account = kInvest, .item = kItem, .date = on(6), .other = kSavings, .payee = kPayee2, .total = 3});
    write({.type = zelTTBuy, .account = kInvest, .item = kItem, .date = on(6), .other = kLiability, .payee = kPayee2,
           .quantity = 10, .price = 10, .total = 100});
    // Payee 3: payments and receipts cancel out: no row.
    write({.type = zelTTDecrease, .account = kCash, .date = on(7), .payee = 3, .total = 5});
    write({.type = zelTTIncrease, .account = kCash, .date = on(8), .payee = 3, .total = 5});
    // Without payee: a transfer counts once, from its own account's side; a share split moves no
    // money and does not end the report.
    write({.type = zelTTTransfer, .account = kSavings, .date = on(9), .other = kCash, .total = 70});
    write({.type = zelTTSplitShares, .item = kItem, .date = on(9), .quantity = 1, .price = 2});

    const struct {
        const char* what;
        int32_t kind;
        QStringList labels;
        std::vector<double> amounts;
    } cases[] = {
        {"chart", ravlet::rvChartMode, {"收款人1", "收款人2", "所有未指定收付人"}, {400, 10 + 60 - 80 + 5 + 20 - 3 - 100, 70}},
        {"report", ravlet::rvReportMode, {"收款人1", "收款人2", "", "所有未指定收付人"}, {400, -88, 0, 70}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ravlet::EntryList entries;
        EXPECT_EQ(ravlet::paymentsByPayee(db, zel, on(1), on(31), c.kind, entries), money("382"));
        EXPECT_EQ(labelsOf(entries), c.labels);
        EXPECT_EQ(amountsOf(entries), c.amounts);
    }
    EXPECT_EQ(ravlet::totalNetOfPayee(db, zel, on(1), on(31), kPayee, false), money("-400"));
    EXPECT_EQ(ravlet::totalNetOfPayee(db, zel, on(1), on(31), 0, true), money("-70"));
    EXPECT_EQ(ravlet::totalNetOfPayee(db, zel, on(1), on(31), 3, false), rt::Currency());

    // Only rows without payee: a report has the separator and the row, a chart the row; nothing
    // in the range is an empty answer.
    ravlet::EntryList onlyNone;
    ravlet::paymentsByPayee(db, zel, on(9), on(9), ravlet::rvReportMode, onlyNone);
    EXPECT_EQ(labelsOf(onlyNone), QStringList({"", "所有未指定收付人"}));
    ravlet::EntryList nothing;
    EXPECT_EQ(ravlet::paymentsByPayee(db, zel, day(2003, 1, 1), day(2003, 12, 31), ravlet::rvReportMode, nothing), rt::Currency());
    EXPECT_TRUE(nothing.empty());
}
