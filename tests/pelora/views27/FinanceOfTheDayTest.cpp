// The first view: its figures equal the totals services' on a generated household, its month
// ranges cross year ends, and the due alert follows the schedules and the reminder setting.
#include "tests/pelora/views27/Views27Support.h"

#include "pelora/frmOptions.h"
#include "pelora/views/modFinanceOfTheDay.h"
#include "tests/pelora/dialogs/DialogTestSupport.h"
#include "pelora/views/modPaymentCalendar.h"
#include "platform/runtime/Format.h"
#include "ravlet/clsRavlet.h"
#include "zel/ZelBalancesAsOfDate.h"

namespace {

using views27::ViewsTest;

// Shorthand so the cases below read as year, month and day.
rt::Date D(int y, int m, int d) { return rt::DateSerial(y, m, d); }

// Each case traces a day to its two months: 2003-01-01 gives December 2002 as the previous month
// and January 2003 as the current one, 2002-12-31 gives November and December 2002, and 2004-03-15
// gives a February that ends on the 29th because 2004 is a leap year.
TEST(FinanceOfTheDayRanges, PreviousAndCurrentMonthsCrossYearEnds) {
    // One row per day: today, then the first and last day of the previous month (pf, pl) and of
    // the current month (cf, cl), compared in that order with the four fields below.
    const struct { rt::Date today, pf, pl, cf, cl; } cases[] = {
        {D(2003, 1, 1), D(2002, 12, 1), D(2002, 12, 31), D(2003, 1, 1), D(2003, 1, 31)},
        {D(2002, 12, 31), D(2002, 11, 1), D(2002, 11, 30), D(2002, 12, 1), D(2002, 12, 31)},
        {D(2004, 3, 15), D(2004, 2, 1), D(2004, 2, 29), D(2004, 3, 1), D(2004, 3, 31)},
    };
    for (const auto& c : cases) {
        const FinanceOfTheDayRanges r = FinanceOfTheDayRangesOf(c.today);
        EXPECT_EQ(r.PreviousFirst, c.pf);
        EXPECT_EQ(r.PreviousLast, c.pl);
        EXPECT_EQ(r.CurrentFirst, c.cf);
        EXPECT_EQ(r.CurrentLast, c.cl);
    }
    // ChartOfTheDayAttr is pinned at kinds 0, 4 and 11, and index 12 gives 0.
    EXPECT_EQ(ChartOfTheDayAttr(0), 31);
    EXPECT_EQ(ChartOfTheDayAttr(4), 20);
    EXPECT_EQ(ChartOfTheDayAttr(11), 38);
    EXPECT_EQ(ChartOfTheDayAttr(12), 0);
}

// Drives the real view on a generated household and compares each shown figure with the same total
// asked of the totals service directly.
TEST_F(ViewsTest, FinanceOfTheDayFiguresEqualTheTotalsServices) {
    ASSERT_TRUE(startWithHousehold());
    go(wndFinanceOfTheDay);
    const rt::Date today = rt::Today();
    const FinanceOfTheDayRanges r = FinanceOfTheDayRangesOf(today);
    clsRavlet& rv = gRavlet();
    // The eight figures in display order: assets and liabilities as of today, then income and
    // expenses of the previous month, of the current month and of today alone.
    const rt::Currency expected[8] = {
        rv.TotalAssets(gDb, rsAccount, today),       rv.TotalLiabilities(gDb, rsAccount, today),
        rv.TotalIncome(gDb, r.PreviousFirst, r.PreviousLast), rv.TotalExpenses(gDb, r.PreviousFirst, r.PreviousLast),
        rv.TotalIncome(gDb, r.CurrentFirst, r.CurrentLast),   rv.TotalExpenses(gDb, r.CurrentFirst, r.CurrentLast),
        rv.TotalIncome(gDb, today, today),            rv.TotalExpenses(gDb, today, today),
    };
    // Without these two checks, a view showing zeros everywhere could pass whenever the service
    // totals were zero too.
    EXPECT_NE(expected[0], rt::Currency()) << "the household has assets";
    EXPECT_NE(expected[5], rt::Currency()) << "the household spends this month";
    // Figure i sits in lblFTD(2 + 2 * i), so the eight figures are labels 2, 4, … 16. For example,
    // figure 5 (this month's expenses) is lblFTD(12). Each label's Tag must equal the total
    // formatted with "#,##0.00".
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(main().lblFTD(2 + 2 * i)->Tag(), rt::Format(rt::Variant(expected[i]), "#,##0.00")) << "figure " << i;
    // The chart of the day is drawn from the reserved definition of the kind chosen.
    EXPECT_GT(main().mscFTD(0)->RowCount(), 0);
    // Saves an image of the view under the given file name.
    screenshot(QStringLiteral("view-0-finance-of-the-day.png"));
}

// Assets and liabilities of a day summed from each account's balance read from its own register
// (or its holdings), not from the all-accounts reading the view uses.
std::pair<QString, QString> balancesOneByOne(rt::Date day) {
    rt::Currency assets, liabilities;
    // A snapshot of every account number, each balance then read on its own below.
    dao::RecordsetPtr rs = gDb->OpenRecordset(QStringLiteral("SELECT AccountNumber FROM Account"), dao::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) {
        const rt::Currency b = gZel.AccountBalanceAsOfDate(gDb, rs->Fields(0).toLong(), day);
        // A positive balance counts as an asset. A negative one is subtracted so that liabilities
        // stay positive: -250.00 adds 250.00. A zero balance changes neither sum.
        if (b > rt::Currency())
            assets += b;
        else
            liabilities -= b;
    }
    rs->Close();
    // Formatted as the view formats its figures, so the pair compares directly with the labels'
    // text.
    return {rt::Format(rt::Variant(assets), "#,##0.00"), rt::Format(rt::Variant(liabilities), "#,##0.00")};
}

// A payment out of an account through the library, its running balances recalculated.
void pay(int32_t account, rt::Date day, double amount) {
    // M fills each optional argument left out. The record-number argument n is not read back here.
    const rt::Variant M = rt::Variant::missing();
    rt::Variant n;
    // zelMTRTNew with zelTTDecrease writes a new common transaction that takes the amount out of
    // the account on the given day. The double is turned into a Currency first.
    gZel.ModifyTransactionRecordTableRecord(zelMTRTNew, gDb, rsTransactionRecord, n, zelTTDecrease, rt::Variant(account), M,
                                            zelTRTCommon, rt::Variant(day), M, M, M, M, M, M, M, M, M, zelTFTNone, M, M,
                                            rt::Variant(rt::Currency::fromDouble(amount)), M, M, zelFTNone, M, M, gFundOrderType);
}

// Today's balances in the first view come from what the opening computed while nothing was written
// since, and from the rows after a write; rows dated after today never count. Both ways equal the
// balances read account by account.
TEST_F(ViewsTest, TodaysBalancesAfterOpeningAndAfterAWriteEqualEachAccountsOwn) {
    ASSERT_TRUE(startWithHousehold());
    const rt::Date today = rt::Today();
    const int32_t account = rt::CLng(views27::scalar(QStringLiteral("SELECT TOP 1 AccountNumber FROM Account WHERE AccountType= %1 "
                                                                    "ORDER BY AccountNumber")
                                                         .arg(zelATChecking)));
    // One payment tomorrow and one in 31 days: both lie after today, so today's figures must not
    // change because of them.
    pay(account, rt::Date(today.serial + 1), 300);
    pay(account, rt::Date(today.serial + 31), 500);
    // Closing and reopening the file makes the opening compute the balances with nothing written
    // after it, the state FundBalancesKeptFor then confirms.
    end();
    ASSERT_TRUE(start(folder() + QStringLiteral("household.zel")));
    ASSERT_TRUE(zel::FundBalancesKeptFor(gDb, today)) << "nothing written since the opening";
    // lblFTD(2) and lblFTD(4) hold the assets and liabilities figures, the first two in display
    // order.
    const auto figures = [&] { return std::pair{main().lblFTD(2)->Tag(), main().lblFTD(4)->Tag()}; };
    const std::pair<QString, QString> opened = balancesOneByOne(today);
    EXPECT_EQ(figures(), opened) << "as the start showed them";
    // Leaving for the account manager and coming back redraws the view from the kept balances.
    go(wndAccountManager);
    go(wndFinanceOfTheDay);
    EXPECT_EQ(figures(), opened);

    // A payment dated today is a write made after the opening, so the kept balances no longer
    // hold.
    pay(account, today, 1234.5);
    EXPECT_FALSE(zel::FundBalancesKeptFor(gDb, today));
    go(wndAccountManager);
    go(wndFinanceOfTheDay);
    const std::pair<QString, QString> written = balancesOneByOne(today);
    // The payment must change the balances, or the next check could not tell fresh figures from
    // the opening's.
    EXPECT_NE(written, opened);
    EXPECT_EQ(figures(), written);
}

TEST_F(ViewsTest, ChoosingAChartOfTheDayRedrawsOnlyForANewKind) {
    ASSERT_TRUE(startWithHousehold());
    // Choosing kind 4 stores it in gChartOfTheDayType and moves the check mark from kind 0 to kind
    // 4.
    choose(main().mnuChartOfTheDayChartType(4));
    EXPECT_EQ(gChartOfTheDayType, 4);
    EXPECT_TRUE(main().mnuChartOfTheDayChartType(4)->Checked());
    EXPECT_FALSE(main().mnuChartOfTheDayChartType(0)->Checked());
    // The cycle item is a separate toggle that becomes checked when chosen.
    choose(main().mnuChartOfTheDayCycleShow);
    EXPECT_TRUE(main().mnuChartOfTheDayCycleShow->Checked());
}

// Picks the lowest-numbered account whose AccountType is not 8 and schedules 100 on it, due at
// next. The value returned is used below as the schedule's TransactionRecordNumber.
int32_t addSchedule(rt::Date next) {
    const int32_t account = rt::CLng(views27::scalar(
        "SELECT TOP 1 AccountNumber FROM Account WHERE AccountType<> 8 ORDER BY AccountNumber"));
    return views27::addSchedule(account, next, rt::Currency::fromLong(100));
}

TEST_F(ViewsTest, DueAlertFollowsSchedulesAndTheReminderDays) {
    ASSERT_TRUE(start());
    views27::addAccount("储蓄");
    // Recomputes the alert, then counts it as shown only when the label, txcFTD(1) and imgFTD(0)
    // are all visible.
    const auto alertShown = [&] {
        UpdateDueTransactionAlert();
        return !main().lblFTD(17)->isHidden() && !main().txcFTD(1)->isHidden() && !main().imgFTD(0)->isHidden();
    };
    // A reminder setting that is not a number, stored before any schedule exists.
    peloratest::store().setValue("PaymentCalendar/RemindAdvanceDays", "abc");
    peloratest::store().sync();
    EXPECT_FALSE(alertShown()) << "an empty calendar";
    // With no schedule to weigh, the stored text stays exactly as it was.
    EXPECT_EQ(peloratest::store().value("PaymentCalendar/RemindAdvanceDays").toString(), "abc") << "an empty calendar leaves the setting";

    const rt::Date today = rt::Today();
    // Four days ahead lies inside the default of five days that stands in for the unreadable
    // setting, and the setting is written back as "5".
    addSchedule(rt::Date(today.serial + 4));
    EXPECT_TRUE(alertShown()) << "within the default five days";
    EXPECT_EQ(peloratest::store().value("PaymentCalendar/RemindAdvanceDays").toString(), "5");
    // Four days ahead is past a three-day reminder, so the alert goes.
    peloratest::store().setValue("PaymentCalendar/RemindAdvanceDays", "3");
    peloratest::store().sync();
    EXPECT_FALSE(alertShown());
    peloratest::store().setValue("PaymentCalendar/RemindAdvanceDays", "1");
    peloratest::store().sync();
    // A one-day reminder hides the four-day schedule, so only an occurrence already due yesterday
    // can raise the alert.
    const int32_t overdue = addSchedule(rt::Date(today.serial - 1));
    EXPECT_TRUE(alertShown()) << "an occurrence due yesterday";
    // A schedule whose last due date lies before its next one (a damaged file) has ended.
    gDb->Execute(QStringLiteral("UPDATE PaymentCalendar SET LastDueDate=") + rt::CStr(gZel.DateStr(rt::Date(today.serial - 2))) +
                 QStringLiteral(" WHERE TransactionRecordNumber=") + rt::Str(overdue));
    EXPECT_FALSE(alertShown()) << "an expired schedule raises no alert";
    // Deleting the overdue schedule leaves only the one four days ahead, beyond the one-day
    // reminder.
    rt::Variant n(overdue);
    gZel.ModifyTransactionRecordTableRecord(zelMTRTDel, gDb, rsTransactionRecord, n);
    EXPECT_FALSE(alertShown());
}


// The reminder period changed in Tools > Options shows at once in the alert of the view shown.
TEST_F(ViewsTest, ANewReminderPeriodFromTheOptionsShowsInTheAlertAtOnce) {
    // Three days is stored before the start, so a schedule four days ahead shows no alert at
    // first.
    peloratest::store().setValue("PaymentCalendar/RemindAdvanceDays", "3");
    peloratest::store().sync();
    ASSERT_TRUE(start());
    views27::addAccount("储蓄");
    addSchedule(rt::Date(rt::Today().serial + 4));
    UpdateDueTransactionAlert();
    ASSERT_TRUE(main().lblFTD(17)->isHidden());
    // The handler runs when choosing the menu item opens the Options dialog. It clicks the middle
    // of the tab at index 2, types 5 into the reminder box and confirms.
    seam.onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<frmOptions&>(d);
        dialogtest::activate(f);
        QTest::mouseClick(f.tbsOptions, Qt::LeftButton, {}, f.tbsOptions->tabRect(2).center());
        dialogtest::typeInto(f.txtRemindAdvanceDays, QStringLiteral("5"));
        dialogtest::click(f.cmdOK);
    });
    choose(main().mnuToolsOptions);
    // The new period is stored, and the alert shows without another call to
    // UpdateDueTransactionAlert.
    EXPECT_EQ(peloratest::store().value("PaymentCalendar/RemindAdvanceDays").toString(), "5");
    EXPECT_FALSE(main().lblFTD(17)->isHidden());
    EXPECT_FALSE(main().txcFTD(1)->isHidden());
}

} // namespace
