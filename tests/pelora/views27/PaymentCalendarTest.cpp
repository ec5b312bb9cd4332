// The payment calendar through the real window: the month grid, the occurrence list in its view
// types, marks and the balance preview, entering, skipping and deleting occurrences (stored rows,
// marks and balances checked after each), and the scheduling dialogs.
#include "tests/pelora/views27/Views27Support.h"
#include "tests/support/Settle.h"

#include "pelora/register/frmBalance.h"
#include "pelora/register/frmEditTransaction.h"
#include "pelora/views/frmAddToPaymentCalendar.h"
#include "pelora/views/frmNewPaymentCalendarTransaction.h"
#include "pelora/views/modPaymentCalendar.h"
#include "pelora/views/modPaymentCalendarRules.h"
#include "platform/runtime/Format.h"
#include "tests/pelora/ViewInput.h"
#include "tests/pelora/menus/PopupSupport.h"

#include <QToolButton>
#include <algorithm>
#include <map>

namespace {

using namespace views27;

// Shorthands: a date from year, month and day, and a currency amount of whole units.
rt::Date D(int y, int m, int d) { return rt::DateSerial(y, m, d); }
rt::Currency C(long long units) { return rt::Currency::fromLong(units); }

// The schedule's chain starts at its next due date, 2002-01-31, and steps monthly; 2002-02-28 is
// the step after it in a 28-day February. Marks pass only when they cover the next due date and
// then each following step with no gap, in whatever order they are given. Otherwise the schedule
// number, 7, is reported.
TEST(PaymentCalendarRules, MarksMustRunUnbrokenFromTheNextDueDate) {
    // Fields in order: number, next due date, frequency, every how many periods, last due date.
    // kMaxDate leaves the schedule without an end.
    const schedule::Schedule s{7, D(2002, 1, 31), schedule::Monthly, 1, schedule::kMaxDate};
    using calendar::MarkedSchedule;
    EXPECT_FALSE(calendar::FirstBrokenRun({MarkedSchedule{s, {D(2002, 2, 28), D(2002, 1, 31)}}}));
    EXPECT_EQ(calendar::FirstBrokenRun({MarkedSchedule{s, {D(2002, 1, 31), D(2002, 3, 28)}}}), 7) << "a gap";
    EXPECT_EQ(calendar::FirstBrokenRun({MarkedSchedule{s, {D(2002, 2, 28)}}}), 7) << "pending one unmarked";
    EXPECT_EQ(calendar::FirstBrokenRun({MarkedSchedule{s, {D(2001, 12, 31), D(2002, 1, 31)}}}), 7) << "a mark before it";
    EXPECT_EQ(calendar::FirstBrokenRun({MarkedSchedule{s, {D(2002, 1, 31), D(2002, 2, 27)}}}), 7) << "a mark off the chain";
}

// For a shown month up to today's, the list runs to a month after today: 2002-06-10 gives
// 2002-07-10, also when January 2001 is shown. For a later month it runs to that month's last day,
// so August gives 08-31. A year past 2102 is brought down to 2102, so February 2200 ends on
// 2102-02-28.
TEST(PaymentCalendarRules, ListUntilAndOrder) {
    const rt::Date today = D(2002, 6, 10);
    EXPECT_EQ(calendar::ListUntilDate(2002, 6, today, 2102), D(2002, 7, 10));
    EXPECT_EQ(calendar::ListUntilDate(2001, 1, today, 2102), D(2002, 7, 10));
    EXPECT_EQ(calendar::ListUntilDate(2002, 8, today, 2102), D(2002, 8, 31));
    EXPECT_EQ(calendar::ListUntilDate(2200, 2, today, 2102), D(2102, 2, 28)) << "the year is capped";
    // Keys are due date, payee name and schedule number; none has an empty payee.
    const calendar::OccurrenceKey early{D(2002, 1, 1), "b", 2}, late{D(2002, 2, 1), "a", 1}, none{D(2002, 3, 1), "", 3};
    // View type 0 orders by due date first, so the January key comes before the February one.
    EXPECT_EQ(calendar::CompareOccurrences(0, early, late), -1);
    // View type 2 puts payee before due date: "a" precedes "b", so the later key comes first and
    // early compares as 1. An empty payee precedes any name.
    EXPECT_EQ(calendar::CompareOccurrences(2, early, late), 1) << "by payee first";
    EXPECT_EQ(calendar::CompareOccurrences(2, none, late), -1) << "no payee first";
    // With date and payee equal, the schedule number decides, here 2 against 1.
    EXPECT_EQ(calendar::CompareOccurrences(1, early, calendar::OccurrenceKey{D(2002, 1, 1), "b", 1}), 1) << "record number last";
}

// Ordering by day keeps the given order within a day, whether the days are counted into place
// (close together) or sorted (far apart, or not whole days).
TEST(PaymentCalendarRules, OrderByDayIsAStableSortByDay) {
    // Each case lists day values; their positions in the list are the given order that must
    // survive within a day.
    struct Case {
        const char* what;
        std::vector<double> days;
    };
    std::vector<double> many;
    // 7919 and 400 share no factor, so (i * 7919) % 400 cycles through all 400 days 38000 to
    // 38399. The 3000 items give 200 days eight items and 200 days seven, in scrambled order, so
    // stability is tested with many ties.
    for (int i = 0; i < 3000; ++i)
        many.push_back(38000 + (i * 7919) % 400);
    const Case cases[] = {
        {"empty", {}},
        {"one", {5}},
        {"ties among close days", {3, 1, 3, 2, 1, 3, 0, -2, -2}},
        {"negative serials", {-657434, -657433, -657434}},
        {"days far apart", {2958465, -657434, 0, 2958465, 0}},
        {"times of day", {1.5, 1.25, 1, 1.5, 0.75}},
        {"many", many},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<double, int>> items;
        // The second member is the item's position, so any reordering within a day shows up in the
        // comparison.
        for (size_t i = 0; i < c.days.size(); ++i)
            items.emplace_back(c.days[i], int(i));
        // The reference is std::stable_sort on the day alone. OrderByDay must match it element for
        // element, positions included.
        std::vector<std::pair<double, int>> expected = items;
        std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        EXPECT_EQ(calendar::OrderByDay(items, [](const std::pair<double, int>& i) { return i.first; }), expected) << c.what;
    }
}

// Every test here starts a new file with two accounts, savings and cash, whose balances start at
// 0.00 as the preview checks show. Today is read once, so all dates in a test share it.
class PaymentCalendarTest : public ViewsTest {
protected:
    void SetUp() override {
        ViewsTest::SetUp();
        ASSERT_TRUE(start());
        savings = addAccount("储蓄");
        cash = addAccount("现金");
        today = rt::Today();
    }
    // The assert stops a test if the calendar did not become the current window.
    void showCalendar() {
        go(wndPaymentCalendar);
        ASSERT_EQ(gCurrentWindow, wndPaymentCalendar);
    }
    // msgPC(1) is the occurrence list and msgPC(3) the balance preview.
    vbf::FlexGrid* list() { return main().msgPC(1); }
    vbf::FlexGrid* previewGrid() { return main().msgPC(3); }
    // Scans the data rows below the fixed rows for the schedule number and due date. -1 means the
    // occurrence is not listed, which several tests check on purpose.
    int rowOf(int32_t n, rt::Date d) {
        for (int r = list()->FixedRows(); r < list()->Rows(); ++r)
            if (OccurrenceNumber(r) == n && OccurrenceDate(r) == d)
                return r;
        return -1;
    }
    // Setting ColSel to the last column selects the whole row before a command acts on the
    // selected occurrence.
    void select(int row) {
        list()->setRow(row);
        list()->setColSel(list()->Cols() - 1);
    }
    long count(const QString& sql) { return rt::CLng(scalar(sql)); }
    // Marks are stored as rows of CheckInfo, so counting them shows what the file holds, not what
    // the grid draws.
    long marks() { return count("SELECT COUNT(*) FROM CheckInfo"); }
    // A schedule's next due date is the TransactionDate of its own TransactionRecord row, the
    // value that entering and skipping move on.
    rt::Date nextDue(int32_t n) {
        return rt::CDate(scalar(QStringLiteral("SELECT TransactionDate FROM TransactionRecord WHERE TransactionRecordNumber=") + rt::Str(n)));
    }
    // The preview row of an account: (before, after, flag) as shown.
    std::tuple<QString, QString, QString> previewOf(int32_t account) {
        // Finds the row whose RowData is the account number and returns columns 2, 3 and 1. An
        // account without a row gives three empty strings.
        for (int r = previewGrid()->FixedRows(); r < previewGrid()->Rows(); ++r)
            if (previewGrid()->RowData(r) == account)
                return {previewGrid()->TextMatrix(r, 2), previewGrid()->TextMatrix(r, 3), previewGrid()->TextMatrix(r, 1)};
        return {};
    }
    // A dialog that enters the occurrence as the transaction dialog does: the payment is written
    // as an ordinary transaction and the schedule moved on, together.
    void enterWithPlainTransactions() {
        // Each request is recorded in entered. The payment is written inside
        // CompleteScheduledOccurrence, which undoes the write on failure (as
        // EnteringIsAllOrNothing shows). The account and total come from the schedule's own
        // record; the date and type come from the request.
        SetOccurrenceDialog([this](const OccurrenceDialogRequest& r) {
            entered.push_back(r);
            OccurrenceDialogResult result;
            CompleteScheduledOccurrence(r.TransactionRecordNumber, r.TransactionDate, [&] {
                const rt::Variant M = rt::Variant::missing();
                rt::Variant n;
                const rt::Variant account = scalar(QStringLiteral("SELECT AccountNumber FROM TransactionRecord WHERE TransactionRecordNumber=") +
                                                   rt::Str(r.TransactionRecordNumber));
                const rt::Variant total = scalar(QStringLiteral("SELECT Total FROM TransactionRecord WHERE TransactionRecordNumber=") +
                                                 rt::Str(r.TransactionRecordNumber));
                gZel.ModifyTransactionRecordTableRecord(zelMTRTNew, gDb, rsTransactionRecord, n, r.TransactionType, account, M,
                                                        zelTRTCommon, rt::Variant(r.TransactionDate), M, M, M, M, M, M, M, M, M,
                                                        zelTFTUnreconciled, M, M, total, M, M, zelFTNone, M, M, gFundOrderType);
            });
            // Cancel set to false tells the caller that the occurrence was entered.
            result.Cancel = false;
            return result;
        });
    }
    // The hook is cleared so that no later test sees a dialog set by this fixture.
    void TearDown() override {
        SetOccurrenceDialog({});
        ViewsTest::TearDown();
    }
    int32_t savings = 0, cash = 0;
    rt::Date today;
    // Requests the hook received, in order, so tests can check their dates and numbers.
    std::vector<OccurrenceDialogRequest> entered;
};

TEST_F(PaymentCalendarTest, TheMonthGridShowsTheMonthWithItsDueDays) {
    // Due three days ahead. The checks below find its cell in the month it falls in, which may be
    // the next one.
    const rt::Date due(today.serial + 3);
    addSchedule(savings, due, C(100));
    showCalendar();
    vbf::FlexGrid* g = main().msgPC(4);
    // The calendar opens on today's month.
    EXPECT_EQ(ShownYear(), rt::Year(today));
    EXPECT_EQ(ShownMonth(), rt::Month(today));
    // February 2009 starts on a Sunday and leaves week rows 5 and 6 to March.
    DrawCalendarMonth(3, 2009, 2);
    // Day 1 is a Sunday in column 0, so day 28 ends row 4 in column 6 and row 5 starts with March
    // 1.
    EXPECT_EQ(g->TextMatrix(1, 0), "1");
    EXPECT_EQ(g->TextMatrix(4, 6), "28");
    EXPECT_EQ(g->TextMatrix(5, 0), "1");
    g->setRow(5);
    g->setCol(0);
    EXPECT_EQ(g->CellForeColor(), g->GridColor()) << "days of the next month in the line colour";
    DrawCalendarMonth(3, rt::Year(due), rt::Month(due));
    // The February 2009 checks show that the day rt::Weekday numbers 1, Sunday, is column 0, so
    // offset is the column of the month's first day. A month starting on a Wednesday (4) gives
    // offset 3; its 10th is cell 12, which is row 1 + 12 / 7 = 2, column 12 % 7 = 5.
    const int offset = rt::Weekday(rt::DateSerial(rt::Year(due), rt::Month(due), 1)) - 1;
    const int cell = offset + rt::Day(due) - 1;
    g->setRow(1 + cell / 7);
    g->setCol(cell % 7);
    EXPECT_FALSE(g->CellPicture().isNull()) << "the due day carries the picture";
    // The day before the due day, when it is in the same month, must show no picture, so the
    // picture marks the one day only.
    const int before = offset + rt::Day(due) - 2;
    if (before >= 0 && rt::Day(due) > 1) {
        g->setRow(1 + before / 7);
        g->setCol(before % 7);
        EXPECT_TRUE(g->CellPicture().isNull());
    }
    // Back to today's month before the screenshot.
    ShowTodaysMonth();
    screenshot(QStringLiteral("view-2-payment-calendar.png"));
}

TEST_F(PaymentCalendarTest, TheListShowsOccurrencesByViewTypeAndNeverAnExpiredSchedule) {
    // Three schedules: a monthly one due yesterday, a monthly one due 31 days ahead, and one due
    // every ten days from today until 2199.
    const int32_t monthly = addSchedule(savings, rt::Date(today.serial - 1), C(100));
    const int32_t late = addSchedule(cash, rt::Date(today.serial + 31), C(20), schedule::Monthly);
    const int32_t daily = addSchedule(cash, today, C(1), schedule::Daily, 0 + 10, D(2199, 1, 1));
    showCalendar();
    // Counts the list rows that belong to one schedule.
    const auto rowsOf = [&](int32_t n) {
        int k = 0;
        for (int r = 0; r < list()->Rows(); ++r)
            k += OccurrenceNumber(r) == n;
        return k;
    };
    EXPECT_EQ(rowsOf(monthly), 2) << "yesterday and a month later";
    EXPECT_EQ(rowsOf(late), 0) << "31 days ahead lies past the list's last day";
    EXPECT_EQ(rowsOf(daily), 4);
    // Sorted by due date; a payment shows a negative amount and its account.
    for (int r = 1; r < list()->Rows(); ++r)
        EXPECT_LE(OccurrenceDate(r - 1), OccurrenceDate(r));
    const int first = rowOf(monthly, rt::Date(today.serial - 1));
    ASSERT_GE(first, 0);
    // Column 4 holds the signed amount, negative for a payment; column 3 holds the account name.
    EXPECT_EQ(list()->TextMatrix(first, 4), "-100.00");
    EXPECT_EQ(list()->TextMatrix(first, 3), "储蓄");

    // View type 1 shows each schedule once, so the late schedule appears even though its
    // occurrence lies past the list's last day.
    main().SetPaymentCalendarViewType(1, 1);
    EXPECT_EQ(list()->Rows(), 3) << "one row per schedule";
    EXPECT_EQ(rowsOf(late), 1);
    // A schedule past its last due date has no row (a damaged file).
    gDb->Execute(QStringLiteral("UPDATE PaymentCalendar SET LastDueDate=") + rt::CStr(gZel.DateStr(rt::Date(today.serial - 5))) +
                 QStringLiteral(" WHERE TransactionRecordNumber=") + rt::Str(monthly));
    // A LastDueDate five days back lies before the next due date of yesterday, and view type 2
    // drops that expired schedule as well, leaving the other two.
    main().SetPaymentCalendarViewType(2, 1);
    EXPECT_EQ(rowsOf(monthly), 0);
    EXPECT_EQ(list()->Rows(), 2);
}

// The list's rows in every view type: by due date, then payee, then schedule (view types 0 and
// 1), or payee first (view type 2); every occurrence up to the list's last day in view type 0.
TEST_F(PaymentCalendarTest, TheListOrdersOccurrencesOfOneDayByPayeeThenSchedule) {
    // Three payees inserted with fixed numbers so that the plans below can refer to them.
    for (const char* payee : {"901, '乙'", "902, '甲'", "903, 'B'"})
        gDb->Execute(QStringLiteral("INSERT INTO Payee (PayeeNumber, PayeeName) VALUES (%1)").arg(QString::fromUtf8(payee)));
    // Seventy days back, so each schedule has a run of overdue occurrences, and schedules share
    // days on which payee and number break ties.
    const rt::Date start(today.serial - 70);
    // The two identical monthly plans for 902 tie on date and payee, so only the schedule number
    // orders them. The plan without a payee tests the empty name.
    const struct {
        int32_t payee; // 0 for none
        int32_t frequency, every;
    } plans[] = {{901, schedule::Monthly, 1}, {902, schedule::Monthly, 1}, {0, schedule::Monthly, 1}, {902, schedule::Weekly, 2},
                 {903, schedule::Semimonthly, 1}, {901, schedule::Daily, 5}, {902, schedule::Monthly, 1}};
    std::map<int32_t, QString> payees{{901, "乙"}, {902, "甲"}, {903, "B"}};
    std::vector<schedule::Schedule> made;
    std::map<int32_t, QString> payeeOf;
    for (const auto& p : plans) {
        // Payee 903's schedule goes on the cash account; the rest go on savings.
        const int32_t n = addSchedule(p.payee == 903 ? cash : savings, start, C(10), p.frequency, p.every);
        if (p.payee)
            gDb->Execute(QStringLiteral("UPDATE TransactionRecord SET PayeeNumber=%1 WHERE TransactionRecordNumber=%2").arg(p.payee).arg(n));
        // A model of each schedule as stored, for calendar::ListedOccurrences to expand.
        made.push_back({n, start, p.frequency, p.every, schedule::kMaxDate});
        // payees has no entry for 0, so operator[] yields an empty QString, the key for no payee.
        payeeOf[n] = payees[p.payee];
    }
    showCalendar();
    // For each view type, the expected rows are the model's occurrences up to ListUntil(),
    // stable-sorted with CompareOccurrences. The list must match them row for row.
    for (int view : {0, 1, 2}) {
        main().SetPaymentCalendarViewType(view, 1);
        std::vector<calendar::OccurrenceKey> expected;
        for (const schedule::Schedule& s : made)
            for (rt::Date d : calendar::ListedOccurrences(s, view, ListUntil()))
                expected.push_back({d, payeeOf[s.number], s.number});
        std::stable_sort(expected.begin(), expected.end(), [view](const auto& a, const auto& b) {
            return calendar::CompareOccurrences(view, a, b) < 0;
        });
        // Stops this view's checks on a count mismatch, so the loop never reads past the expected
        // rows.
        ASSERT_EQ(list()->Rows() - list()->FixedRows(), int(expected.size())) << "view type " << view;
        for (size_t i = 0; i < expected.size(); ++i) {
            const int r = list()->FixedRows() + int(i);
            EXPECT_EQ(OccurrenceNumber(r), expected[i].number) << "view type " << view << ", row " << r;
            EXPECT_EQ(OccurrenceDate(r), expected[i].due) << "view type " << view << ", row " << r;
        }
    }
}

TEST_F(PaymentCalendarTest, MarksSetAndClearTheBalancePreviewExactly) {
    // Each payment of 100.0055 rounded to cents is 100.01, and two of those make 200.02. The exact
    // sum of 200.011 rounds to 200.01.
    const int32_t pay = addSchedule(savings, today, rt::Currency::fromRaw(1000055), schedule::Weekly); // 100.0055
    // A monthly transfer of 30 from savings to cash, due today.
    const int32_t move = addSchedule(savings, today, C(30), schedule::Monthly, 1, schedule::kMaxDate, zelTTTransfer,
                                     rt::Variant(cash));
    showCalendar();
    // Entering needs at least one mark, so the button starts disabled.
    EXPECT_FALSE(main().cmdPC(4)->isEnabled());
    // Marks today's and next week's occurrences of the weekly payment, an unbroken run from its
    // next due date.
    ToggleOccurrenceMark(rowOf(pay, today));
    ToggleOccurrenceMark(rowOf(pay, rt::Date(today.serial + 7)));
    EXPECT_EQ(marks(), 2);
    EXPECT_TRUE(main().cmdPC(4)->isEnabled());
    // Two marked payments of 100.0055 from an empty account: the exact sum, not two rounded halves.
    EXPECT_EQ(previewOf(savings), std::make_tuple(QString("0.00"), QString("-200.01"), QString("余额不够")));
    EXPECT_EQ(previewGrid()->TextMatrix(0, 4), "-200.011");
    // The transfer adds 30 to cash and takes 30 more from savings: -200.011 - 30 = -230.011, shown
    // as -230.01.
    ToggleOccurrenceMark(rowOf(move, today));
    EXPECT_EQ(std::get<1>(previewOf(cash)), "30.00");
    EXPECT_EQ(std::get<1>(previewOf(savings)), "-230.01");
    // Toggling each mark again removes it.
    ToggleOccurrenceMark(rowOf(pay, today));
    ToggleOccurrenceMark(rowOf(pay, rt::Date(today.serial + 7)));
    ToggleOccurrenceMark(rowOf(move, today));
    EXPECT_EQ(marks(), 0);
    EXPECT_EQ(previewGrid()->Rows(), 0) << "no marks, no preview";
    // Clearing all marks empties the preview and disables entering.
    MarkOccurrencesByDay(rt::Date(today.serial + 7), true);
    // MarkOccurrencesByDay with true marked every occurrence due up to next week: both weekly
    // payments and the transfer.
    EXPECT_EQ(marks(), 3);
    ClearAllMarks();
    EXPECT_EQ(marks(), 0);
    EXPECT_FALSE(main().cmdPC(4)->isEnabled());
}

// The Edit menu's adjust-balance item of a preview row adjusts that row's account, and the preview
// starts from the new balance.
TEST_F(PaymentCalendarTest, AdjustingABalanceFromThePreviewMovesThePreviewOn) {
    // A monthly payment of 100 due today from the empty savings account.
    const int32_t pay = addSchedule(savings, today, C(100), schedule::Monthly);
    showCalendar();
    ToggleOccurrenceMark(rowOf(pay, today));
    ASSERT_EQ(previewOf(savings), std::make_tuple(QString("0.00"), QString("-100.00"), QString("余额不够")));
    // The preview row that holds savings, found by its RowData.
    int row = -1;
    for (int r = previewGrid()->FixedRows(); r < previewGrid()->Rows(); ++r)
        if (previewGrid()->RowData(r) == savings)
            row = r;
    // With the preview focused and its row chosen, the Edit menu is rebuilt to offer the preview's
    // items.
    previewGrid()->setFocus();
    previewGrid()->setRow(row);
    main().updateViewEditMenu(false);
    // Item 19 of the mnuPCE array is the adjust-balance item. Its Tag names the account it acts
    // on.
    auto* item = qobject_cast<vbf::Menu*>(main().objectByName(QStringLiteral("mnuPCE"), 19));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->Visible());
    EXPECT_EQ(item->Tag(), QString::number(savings));
    // The balance dialog sets an actual balance of 500 and confirms.
    seam.onDialog([&](QDialog& d) {
        auto& dialog = dynamic_cast<frmBalance&>(d);
        dialog.txtActualBalance->setText(QStringLiteral("500"));
        dialog.cmdOK->Click();
    });
    choose(item);
    EXPECT_EQ(balanceOf(savings), C(500));
    // The preview starts from 500, so 500 - 100 = 400. With no shortfall, the flag column is
    // empty.
    EXPECT_EQ(previewOf(savings), std::make_tuple(QString("500.00"), QString("400.00"), QString()));
}

TEST_F(PaymentCalendarTest, EnteringMarkedOccurrencesWritesThemAndMovesTheSchedulesOn) {
    enterWithPlainTransactions();
    // A weekly payment due today whose last due date is next week has exactly two occurrences.
    const int32_t pay = addSchedule(savings, today, C(100), schedule::Weekly, 1, rt::Date(today.serial + 7));
    showCalendar();
    ToggleOccurrenceMark(rowOf(pay, today));
    ToggleOccurrenceMark(rowOf(pay, rt::Date(today.serial + 7)));
    // The enter button hands each marked occurrence to the hook, earliest due date first.
    main().cmdPC(4)->click();
    ASSERT_EQ(entered.size(), 2u);
    EXPECT_EQ(entered[0].TransactionDate, today);
    EXPECT_EQ(entered[1].TransactionDate, rt::Date(today.serial + 7));
    EXPECT_TRUE(entered[0].ShowCmdAllDonotEnterNow);
    // Two rows of TransactionRecordType 0, one per entered occurrence.
    EXPECT_EQ(count("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordType= 0"), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PaymentCalendar WHERE TransactionRecordNumber=") + rt::Str(pay)), 0)
        << "the last occurrence ended the schedule";
    EXPECT_EQ(marks(), 0);
    // Two payments of 100 taken from a zero balance.
    EXPECT_EQ(balanceOf(savings), -C(200));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BalanceInfo WHERE AccountNumber=") + rt::Str(savings)), 2)
        << "each entered payment has its running balance";
    // The schedule ended, so nothing is left to list.
    EXPECT_EQ(list()->Rows(), 0);
}

TEST_F(PaymentCalendarTest, AGapInTheMarksEntersNothing) {
    enterWithPlainTransactions();
    const int32_t pay = addSchedule(savings, today, C(100), schedule::Weekly);
    showCalendar();
    // Today's and the week after next are marked, and next week's is left out, so the run breaks.
    ToggleOccurrenceMark(rowOf(pay, today));
    ToggleOccurrenceMark(rowOf(pay, rt::Date(today.serial + 14)));
    main().cmdPC(4)->click();
    EXPECT_TRUE(entered.empty());
    ASSERT_FALSE(seam.messages.empty());
    // Nothing reaches the hook; a message is shown instead, and the marks and the next due date
    // stay as they were.
    EXPECT_TRUE(seam.messages.back().prompt.startsWith("要输入某项预期交易的某次预期交易，"));
    EXPECT_EQ(marks(), 2);
    EXPECT_EQ(nextDue(pay), today);
}

TEST_F(PaymentCalendarTest, EnteringIsAllOrNothing) {
    const int32_t pay = addSchedule(savings, today, C(100), schedule::Monthly);
    showCalendar();
    ToggleOccurrenceMark(rowOf(pay, today));
    const long before = count("SELECT COUNT(*) FROM TransactionRecord");
    // The write succeeds, then an rt::Error with code 3026 is raised inside the step.
    // CompleteScheduledOccurrence lets it through, and the checks below show the write undone.
    EXPECT_THROW(CompleteScheduledOccurrence(pay, today, [&] {
        const rt::Variant M = rt::Variant::missing();
        rt::Variant n;
        gZel.ModifyTransactionRecordTableRecord(zelMTRTNew, gDb, rsTransactionRecord, n, zelTTDecrease, rt::Variant(savings), M,
                                                zelTRTCommon, rt::Variant(today), M, M, M, M, M, M, M, M, M, zelTFTUnreconciled,
                                                M, M, rt::Variant(C(100)), M, M, zelFTNone, M, M, gFundOrderType);
        rt::raise(3026, "disk full");
    }), rt::Error);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TransactionRecord"), before) << "the written transaction is undone";
    EXPECT_EQ(marks(), 1) << "the mark stays";
    EXPECT_EQ(nextDue(pay), today) << "the schedule stays";
    // The balance shows no trace of the undone payment.
    EXPECT_EQ(balanceOf(savings), rt::Currency());
}

TEST_F(PaymentCalendarTest, SkippingAndDeletingOccurrences) {
    // A monthly payment first due 2030-01-31, and a once-only payment of 5 due today on cash.
    const int32_t pay = addSchedule(savings, D(2030, 1, 31), C(100), schedule::Monthly);
    const int32_t once = addSchedule(cash, today, C(5), schedule::OnlyOnce);
    showCalendar();
    main().SetPaymentCalendarViewType(1, 1);
    // Only the pending occurrence may be skipped.
    main().SetPaymentCalendarViewType(0, 1);
    // The month box's first entry and the year 2030 are chosen, and view type 0 is applied again
    // to refill the list, so the 2030-01-31 occurrence is listed.
    main().cboPC(0)->setListIndex(0);
    main().updPC(0)->setValue(2030);
    main().SetPaymentCalendarViewType(0, 1);
    ASSERT_GE(rowOf(pay, D(2030, 1, 31)), 0);
    select(rowOf(pay, D(2030, 1, 31)));
    ToggleOccurrenceMark(rowOf(pay, D(2030, 1, 31)));
    // The yes answer is queued before the command asks for confirmation.
    seam.answerMessage(rt::vbYes);
    SkipSelectedOccurrence();
    // January 31 plus a month lands on February 28 in 2030.
    EXPECT_EQ(nextDue(pay), D(2030, 2, 28));
    EXPECT_EQ(marks(), 0) << "the skipped occurrence's mark goes with it";
    EXPECT_EQ(count("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordType= 0"), 0) << "a skip writes nothing";
    // Back to today's month, where the once-only occurrence is listed.
    ShowTodaysMonth();
    select(rowOf(once, today));
    seam.answerMessage(rt::vbYes);
    // With its only occurrence skipped, the once-only schedule's record is removed.
    SkipSelectedOccurrence();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordNumber=") + rt::Str(once)), 0)
        << "skipping the only occurrence ends the schedule";
    EXPECT_EQ(rowOf(once, today), -1);

    main().SetPaymentCalendarViewType(1, 1);
    select(rowOf(pay, D(2030, 2, 28)));
    // Answering no leaves the schedule in place.
    seam.answerMessage(rt::vbNo);
    DeleteSelectedSchedule();
    EXPECT_EQ(count("SELECT COUNT(*) FROM PaymentCalendar"), 1);
    seam.answerMessage(rt::vbYes);
    DeleteSelectedSchedule();
    EXPECT_EQ(count("SELECT COUNT(*) FROM PaymentCalendar"), 0);
    // After the last schedule goes, the list has no rows.
    EXPECT_EQ(list()->Rows(), 0);
}

// A command on one schedule changes only that schedule's rows: after each, the list is row for
// row, text for text, what a fill from the file gives, in each view type's order.
TEST_F(PaymentCalendarTest, ACommandOnOneScheduleLeavesTheListAsAFillWouldMakeIt) {
    for (const char* payee : {"901, '乙'", "902, '甲'"})
        gDb->Execute(QStringLiteral("INSERT INTO Payee (PayeeNumber, PayeeName) VALUES (%1)").arg(QString::fromUtf8(payee)));
    // Forty days back, so each schedule has its pending occurrence on start and more overdue ones
    // after it.
    const rt::Date start(today.serial - 40);
    std::vector<int32_t> made;
    // Seven schedules alternating savings and cash, with amounts 10 to 16. i = 0, 3 and 6 are
    // weekly with no payee; the others are monthly with payee 901 (i % 3 == 1) or 902.
    for (int i = 0; i < 7; ++i) {
        made.push_back(addSchedule(i % 2 ? cash : savings, start, C(10 + i), i % 3 ? schedule::Monthly : schedule::Weekly));
        if (i % 3)
            gDb->Execute(QStringLiteral("UPDATE TransactionRecord SET PayeeNumber=%1 WHERE TransactionRecordNumber=%2")
                             .arg(i % 3 == 1 ? 901 : 902)
                             .arg(made.back()));
    }
    enterWithPlainTransactions();
    // A row's identity and shown text: schedule number, due-date serial, and columns 1 to 4.
    const auto rows = [&] {
        std::vector<QStringList> out;
        for (int r = list()->FixedRows(); r < list()->Rows(); ++r)
            out.push_back({QString::number(OccurrenceNumber(r)), QString::number(OccurrenceDate(r).serial), list()->TextMatrix(r, 1),
                           list()->TextMatrix(r, 2), list()->TextMatrix(r, 3), list()->TextMatrix(r, 4)});
        return out;
    };
    // Takes the list as the command left it, notes the selected row's schedule, refills from the
    // file and compares. The schedule it returns lets the caller check the selection.
    const auto sameAsAFill = [&](const char* after) {
        const std::vector<QStringList> shown = rows();
        const int32_t selected = OccurrenceNumber(list()->Row());
        RefreshOccurrenceList();
        EXPECT_EQ(shown, rows()) << after;
        return selected;
    };
    showCalendar();
    // View type 0 acts on schedules 0 to 2 and view type 2 on 3 to 5, so each command meets a
    // schedule whose pending occurrence is still on start.
    for (const auto& [view, first] : {std::pair{0, 0}, std::pair{2, 3}}) {
        main().SetPaymentCalendarViewType(view, 1);
        select(rowOf(made[first], start));
        // Skipping asks for confirmation, so the yes answer goes first; entering through the hook
        // asks nothing.
        seam.answerMessage(rt::vbYes);
        SkipSelectedOccurrence();
        sameAsAFill("a skip");
        select(rowOf(made[first + 1], start));
        EnterSelectedOccurrence();
        sameAsAFill("an entry");
        select(rowOf(made[first + 2], start));
        seam.answerMessage(rt::vbYes);
        DeleteSelectedSchedule();
        sameAsAFill("a deletion");
    }
    // A new schedule with a payee lands among the others' rows and is selected.
    SetOccurrenceDialog([&](const OccurrenceDialogRequest& r) {
        OccurrenceDialogResult result;
        result.Cancel = false;
        // The hook creates a schedule of 7 due on start and gives it payee 901. It returns that
        // record's number as the new schedule.
        result.TransactionRecordNumber = addSchedule(savings, start, C(7));
        gDb->Execute(QStringLiteral("UPDATE TransactionRecord SET PayeeNumber=901 WHERE TransactionRecordNumber=%1")
                         .arg(result.TransactionRecordNumber));
        made.push_back(result.TransactionRecordNumber);
        return result;
    });
    main().SetPaymentCalendarViewType(0, 1);
    // The first dialog moves on only through its Next button, which leads to the hook.
    seam.onDialog([](QDialog& d) { dynamic_cast<frmNewPaymentCalendarTransaction&>(d).cmdNext->click(); });
    main().cmdPC(0)->click();
    // After the refill, the new schedule stays selected.
    EXPECT_EQ(sameAsAFill("a new schedule"), made.back());
    // An edit that moves a schedule's chain.
    SetOccurrenceDialog([&](const OccurrenceDialogRequest& r) {
        gDb->Execute(QStringLiteral("UPDATE PaymentCalendar SET FrequencyType=%1 WHERE TransactionRecordNumber=%2")
                         .arg(schedule::Daily)
                         .arg(r.TransactionRecordNumber));
        OccurrenceDialogResult result;
        result.Cancel = false;
        // The hook turns the schedule daily in the file and reports FrequencyInfoModified, so the
        // schedule's rows change with its new chain.
        result.FrequencyInfoModified = true;
        return result;
    });
    // Schedule 6, weekly with no payee, is untouched by the earlier commands.
    select(rowOf(made[6], start));
    EditSelectedSchedule();
    EXPECT_EQ(sameAsAFill("an edit"), made[6]);
}

TEST_F(PaymentCalendarTest, ASecondOccurrenceCannotBeSkippedOrEnteredAlone) {
    const int32_t pay = addSchedule(savings, today, C(100), schedule::Weekly);
    showCalendar();
    // Next week's occurrence of a weekly schedule is not the pending one.
    select(rowOf(pay, rt::Date(today.serial + 7)));
    SkipSelectedOccurrence();
    ASSERT_FALSE(seam.messages.empty());
    // The message names the pending occurrence's date in long date format.
    EXPECT_EQ(seam.messages.back().prompt,
              "您只能取消此项预期交易在" + rt::Format(rt::Variant(today), "Long Date") + "的预期交易。");
    EnterSelectedOccurrence();
    EXPECT_TRUE(seam.messages.back().prompt.startsWith("您只能先输入此项预期交易在"));
    // Neither command moved the schedule on.
    EXPECT_EQ(nextDue(pay), today);
}

TEST_F(PaymentCalendarTest, AddToPaymentCalendarSchedulesACopyOfATransaction) {
    const rt::Variant M = rt::Variant::missing();
    rt::Variant source;
    // The source is an ordinary payment of 42 from savings, dated 2002-01-31.
    gZel.ModifyTransactionRecordTableRecord(zelMTRTNew, gDb, rsTransactionRecord, source, zelTTDecrease, rt::Variant(savings), M,
                                            zelTRTCommon, rt::Variant(D(2002, 1, 31)), rt::Variant(QString("12")), M, M, M, M, M,
                                            M, M, M, zelTFTUnreconciled, M, M, rt::Variant(C(42)), M, M, zelFTNone, M, M,
                                            gFundOrderType);
    // The dialog proposes every 1 period and a next due date one month on, 2002-02-28, with the
    // last due date open for input.
    seam.onDialog([](QDialog& d) {
        auto& dlg = dynamic_cast<frmAddToPaymentCalendar&>(d);
        EXPECT_EQ(dlg.txtFrequencyExtInfo->Text(), "1");
        EXPECT_EQ(dlg.txtNextDueDate->Text(), rt::Format(rt::Variant(D(2002, 2, 28)), gDateFormat));
        EXPECT_TRUE(dlg.txtLastDueDate->isEnabled());
        dlg.cmdOK->click();
    });
    EXPECT_TRUE(frmAddToPaymentCalendar::AddToPaymentCalendar(rt::CLng(source)));
    // One schedule row is stored as the dialog proposed it: FrequencyType 5 with FrequencyExtInfo
    // 1.
    EXPECT_EQ(count("SELECT COUNT(*) FROM PaymentCalendar WHERE FrequencyType= 5 AND FrequencyExtInfo= 1"), 1);
    const int32_t n = rt::CLng(scalar("SELECT TransactionRecordNumber FROM PaymentCalendar"));
    EXPECT_EQ(nextDue(n), D(2002, 2, 28));
    // The copy's TransactionNumber is empty, and with no last due date entered its LastDueDate
    // holds kMaxDate.
    EXPECT_TRUE(rt::CStr(scalar(QStringLiteral("SELECT TransactionNumber FROM TransactionRecord WHERE TransactionRecordNumber=") +
                                rt::Str(n))).isEmpty());
    EXPECT_EQ(rt::CDate(scalar("SELECT LastDueDate FROM PaymentCalendar")), schedule::kMaxDate);

    // Once only: both boxes emptied and disabled, the next day proposed; a last due date before
    // the next one is refused in the dialog.
    seam.onDialog([](QDialog& d) {
        auto& dlg = dynamic_cast<frmAddToPaymentCalendar&>(d);
        // List index 0 disables the every box, empties the last due date and proposes the day
        // after the source's date, 2002-02-01.
        dlg.cboFrequencyType->setListIndex(0);
        EXPECT_FALSE(dlg.txtFrequencyExtInfo->isEnabled());
        EXPECT_TRUE(dlg.txtLastDueDate->Text().isEmpty());
        EXPECT_EQ(dlg.txtNextDueDate->Text(), rt::Format(rt::Variant(D(2002, 2, 1)), gDateFormat));
        // Back at index 5, a last due date of 2002-01-15, before the next due date, is refused on
        // OK. Success stays false, so the handler cancels.
        dlg.cboFrequencyType->setListIndex(5);
        dlg.txtLastDueDate->setText(rt::Format(rt::Variant(D(2002, 1, 15)), gDateFormat));
        dlg.cmdOK->click();
        EXPECT_FALSE(dlg.Success);
        dlg.cmdCancel->click();
    });
    // Cancelled, the call returns false, and the one row stored earlier stays alone.
    EXPECT_FALSE(frmAddToPaymentCalendar::AddToPaymentCalendar(rt::CLng(source)));
    EXPECT_EQ(seam.messages.back().prompt, "截止日期不能早于下次到期日。请输入另外的截止日期。");
    EXPECT_EQ(count("SELECT COUNT(*) FROM PaymentCalendar"), 1);
}

TEST_F(PaymentCalendarTest, NewScheduleAsksTheTransactionDialogAndListsTheSchedule) {
    showCalendar();
    // The hook plays the transaction dialog: it records the request and creates a schedule of 7
    // due on the requested date.
    SetOccurrenceDialog([this](const OccurrenceDialogRequest& r) {
        entered.push_back(r);
        OccurrenceDialogResult result;
        result.Cancel = false;
        result.TransactionRecordNumber = addSchedule(savings, r.TransactionDate, C(7));
        return result;
    });
    seam.onDialog([](QDialog& d) {
        auto& dlg = dynamic_cast<frmNewPaymentCalendarTransaction&>(d);
        EXPECT_EQ(dlg.optTransactionType(0)->Caption(), "付款(或负债帐户增加，债权帐户减少)(&B)");
        // Choosing the second transaction type makes the request an increase.
        dlg.optTransactionType(1)->setValue(true);
        dlg.cmdNext->click();
    });
    main().cmdPC(0)->click();
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0].TransactionType, zelTTIncrease);
    EXPECT_EQ(entered[0].TransactionDate, today);
    // A new schedule has no record yet, so the request carries number 0.
    EXPECT_EQ(entered[0].TransactionRecordNumber, 0);
    ASSERT_EQ(list()->Rows(), 1) << "due today, then past the list's last day";
    EXPECT_EQ(OccurrenceDate(list()->Row()), today) << "the new schedule's row is selected";
    // Cancel makes nothing.
    seam.onDialog([](QDialog& d) { dynamic_cast<frmNewPaymentCalendarTransaction&>(d).cmdCancel->click(); });
    // With Cancel pressed in the first dialog, the hook is never reached.
    main().cmdPC(0)->click();
    EXPECT_EQ(entered.size(), 1u);
}

} // namespace

namespace {
// The real transaction dialog enters the selected occurrence: the payment is stored, its mark
// goes and the schedule moves on, all kept together.
TEST_F(PaymentCalendarTest, TheTransactionDialogEntersTheSelectedOccurrence) {
    // This test runs the program's own transaction dialog rather than a hook from this file.
    ASSERT_TRUE(OccurrenceDialogHook()) << "the program's own dialog is plugged in";
    const rt::Variant category = scalar("SELECT TOP 1 CategoryNumber FROM Category WHERE CategoryType= 1 ORDER BY CategoryNumber");
    const rt::Variant M = rt::Variant::missing();
    rt::Variant n;
    // The schedule is written straight through the library as a payment-calendar record, monthly
    // every 1, with the first category of CategoryType 1.
    gZel.ModifyTransactionRecordTableRecord(zelMTRTNew, gDb, rsTransactionRecord, n, zelTTDecrease, rt::Variant(savings), M,
                                            zelTRTPaymentCalendar, rt::Variant(today), M, M, M, category, M, M, M, M, M,
                                            zelTFTNone, M, M, rt::Variant(C(100)), M, M, schedule::Monthly, rt::Variant(1), M,
                                            gFundOrderType);
    const int32_t pay = rt::CLng(n);
    showCalendar();
    select(rowOf(pay, today));
    ToggleOccurrenceMark(rowOf(pay, today));
    // The handler ignores any other dialog and any hidden one. Settling before and after pressing
    // OK lets the dialog finish its own event handling.
    seam.onDialog([](QDialog& d) {
        auto* e = dynamic_cast<frmEditTransaction*>(&d);
        if (!e || !e->isVisible())
            return;
        testsupport::settle();
        e->cmdOK->setValue(true);
        testsupport::settle();
    });
    EnterSelectedOccurrence();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordType= 0"), 1);
    // The next due date is one monthly step from today, as schedule::NextDueDate computes it.
    EXPECT_EQ(nextDue(pay), schedule::NextDueDate(today, schedule::Monthly, 1));
    EXPECT_EQ(marks(), 0);
    EXPECT_EQ(balanceOf(savings), -C(100));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BalanceInfo WHERE AccountNumber=") + rt::Str(savings)), 1);
    EXPECT_EQ(rowOf(pay, today), -1) << "the entered occurrence leaves the list";
}
} // namespace

namespace {
TEST_F(PaymentCalendarTest, TheEditMenuItemsRunTheCalendarsCommands) {
    const int32_t pay = addSchedule(savings, today, C(100), schedule::Weekly);
    showCalendar();
    select(rowOf(pay, rt::Date(today.serial + 7)));
    // Item 2 of mnuPCE is the skip command; on next week's occurrence it refuses with a message.
    auto* skip = qobject_cast<vbf::Menu*>(main().objectByName("mnuPCE", 2));
    ASSERT_TRUE(skip);
    choose(skip);
    ASSERT_FALSE(seam.messages.empty());
    EXPECT_TRUE(seam.messages.back().prompt.startsWith("您只能取消此项预期交易在")) << "only the pending one is skipped";
    seam.answerMessage(rt::vbYes);
    // Item 17 deletes the selected schedule once the queued yes answers its prompt.
    choose(qobject_cast<vbf::Menu*>(main().objectByName("mnuPCE", 17)));
    EXPECT_EQ(count("SELECT COUNT(*) FROM PaymentCalendar"), 0);
}

// The month grid's cell of a day of the month shown.
std::pair<int, int> dayCell(rt::Date day) {
    // The same arithmetic the month grid uses: Sunday-first columns and data rows from 1. Day d of
    // a month that starts on a Wednesday is cell 2 + d, so the 10th is row 2, column 5.
    const int offset = rt::Weekday(rt::DateSerial(rt::Year(day), rt::Month(day), 1)) - 1;
    const int cell = offset + rt::Day(day) - 1;
    return {1 + cell / 7, cell % 7};
}

// A right click on a day of the month grid pops up the day's commands, whichever control had
// the focus; a day with the due mark also offers to mark the occurrences due on it.
TEST_F(PaymentCalendarTest, TheMonthGridsPopupOffersTheDaysCommandsAndMarksTheDueDay) {
    // A weekly payment due today gives today's cell the due mark.
    const int32_t pay = addSchedule(savings, today, C(100), schedule::Weekly);
    // The window is shown and active so that clicks move the real focus.
    main().show();
    main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    showCalendar();
    // A click in the list puts the focus there, so the popup must come from the month grid
    // regardless.
    viewinput::clickCell(list(), rowOf(pay, today), 2);
    ASSERT_EQ(QApplication::focusWidget(), list()) << "the focus starts in the occurrence list";
    vbf::FlexGrid* month = main().msgPC(4);
    const QString longDay = rt::Format(rt::Variant(today), QStringLiteral("Long Date"));

    const auto [row, col] = dayCell(today);
    // Right-clicks today's cell and picks the item that marks what falls due on that day. The
    // init-captures copy the structured bindings into the lambda.
    const auto p = popuptest::popUpAndChoose([&, row = row, col = col] { viewinput::rightClickCell(month, row, col); },
                                             QStringLiteral("标记在") + longDay + QStringLiteral("到期"));
    ASSERT_TRUE(p.opened);
    EXPECT_EQ(p.shown, QStringList({"标记在" + longDay + "前到期的每次预期交易(&U)", "标记在" + longDay + "到期的每次预期交易(&O)",
                                    "-", "新建下次到期日为" + longDay + "的预期交易(&C)..."}))
        << "the day's commands, not the occurrence list's";
    // Only today's occurrence of the weekly payment falls due on that day, so there is one mark.
    EXPECT_EQ(marks(), 1) << "the occurrence due on the day is marked";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CheckInfo WHERE TransactionRecordNumber=") + rt::Str(pay)), 1);

    // The day before carries no due mark: no item to mark the occurrences due on it.
    if (rt::Day(today) > 1) {
        // The day before is in the same month only from the 2nd on, hence the guard.
        const rt::Date before(today.serial - 1);
        const auto [r2, c2] = dayCell(before);
        const auto q = popuptest::popUpAndChoose([&, r2 = r2, c2 = c2] { viewinput::rightClickCell(month, r2, c2); });
        ASSERT_TRUE(q.opened);
        const QString beforeDay = rt::Format(rt::Variant(before), QStringLiteral("Long Date"));
        EXPECT_FALSE(q.shown.contains("标记在" + beforeDay + "到期的每次预期交易(&O)"));
        EXPECT_TRUE(q.shown.contains("标记在" + beforeDay + "前到期的每次预期交易(&U)"));
    }
}

// The first view type lists up to its last day and no further: marks set on a later month's list
// beyond the last day of today's list go when today's month is shown again, so that the list, the
// preview and what 输入 enters agree, also after a command refills the list.
TEST_F(PaymentCalendarTest, MarksBeyondTheListsLastDayGoWhenTodaysMonthIsShownAgain) {
    const int32_t pay = addSchedule(savings, today, C(100), schedule::Weekly);
    const int32_t rent = addSchedule(cash, today, C(50), schedule::Monthly);
    main().show();
    main().activateWindow();
    showCalendar();
    // Two months on: the year box is set to that year, and the month box is set by matching each
    // entry's ItemData against the month number.
    const rt::Date later = rt::DateAdd("m", 2, today);
    main().updPC(0)->setValue(rt::Year(later));
    for (int i = 0; i < main().cboPC(0)->ListCount(); ++i)
        if (main().cboPC(0)->ItemData(i) == rt::Month(later))
            main().cboPC(0)->setListIndex(i);
    std::vector<rt::Date> marked;
    // Nine weekly occurrences, from today to 56 days on, marked by clicks in the later month's
    // list.
    for (rt::Date d = today; d.serial <= today.serial + 56; d = rt::Date(d.serial + 7)) {
        ASSERT_GE(rowOf(pay, d), 0);
        viewinput::clickCell(list(), rowOf(pay, d), 0);
        marked.push_back(d);
    }
    ASSERT_EQ(marks(), long(marked.size()));
    // Clicking the today button shows today's month again.
    QTest::mouseClick(main().cmdPC(5), Qt::LeftButton); // 今天
    testsupport::settle();
    ASSERT_EQ(ShownMonth(), rt::Month(today));

    // The test takes 30 days on as today's list's last day. Of the nine weekly marks, those on
    // days 0, 7, 14, 21 and 28 stay, five in all.
    const rt::Date until(today.serial + 30);
    const auto kept = [&] {
        return std::count_if(marked.begin(), marked.end(), [&](rt::Date d) { return d <= until; });
    };
    // Each marked date is listed exactly when it falls within until. The preview's after column
    // for savings is -100 times the kept count, so five marks give "-500.00".
    const auto agree = [&](const char* when) {
        EXPECT_EQ(marks(), long(kept())) << when << ": the marks beyond the list's last day are gone";
        for (rt::Date d : marked)
            EXPECT_EQ(rowOf(pay, d) >= 0, d <= until) << when << ": " << rt::CStr(rt::Variant(d)).toStdString();
        EXPECT_EQ(std::get<1>(previewOf(savings)), rt::CStr(rt::Format(rt::Variant(-C(100 * long(kept()))), "#,##0.00")))
            << when << ": the preview counts the marks the list shows";
    };
    agree("today's month shown again");

    // A command on another schedule: skip the rent's pending occurrence from the Edit menu.
    viewinput::clickCell(list(), rowOf(rent, today), 2);
    // Selects the rent's row with a click, queues yes, then skips it from the Edit menu's item 2.
    seam.answerMessage(rt::vbYes);
    choose(qobject_cast<vbf::Menu*>(main().objectByName("mnuPCE", 2)));
    // Skipping moves the rent's next due date one month on.
    ASSERT_EQ(nextDue(rent), rt::DateAdd("m", 1, today)) << "the rent was skipped";
    agree("after a command");
}

// A mark whose scheduled transaction is gone from the file has nothing to enter; the marks of
// the other schedules are still entered.
TEST_F(PaymentCalendarTest, EnteringGoesOnPastAMarkWhoseScheduleIsGone) {
    enterWithPlainTransactions();
    const int32_t gone = addSchedule(savings, today, C(100), schedule::Weekly);
    const int32_t kept = addSchedule(cash, today, C(40), schedule::Weekly);
    // gone was created first, and the check confirms its number is the lower one.
    ASSERT_LT(gone, kept);
    main().show();
    main().activateWindow();
    showCalendar();
    viewinput::clickCell(list(), rowOf(gone, today), 0);
    viewinput::clickCell(list(), rowOf(kept, today), 0);
    ASSERT_EQ(marks(), 2);
    // Both of the schedule's rows are deleted straight from the file, leaving its CheckInfo mark
    // in place.
    gDb->Execute(QStringLiteral("DELETE FROM PaymentCalendar WHERE TransactionRecordNumber=") + rt::Str(gone));
    gDb->Execute(QStringLiteral("DELETE FROM TransactionRecord WHERE TransactionRecordNumber=") + rt::Str(gone));
    QTest::mouseClick(main().cmdPC(4), Qt::LeftButton); // 输入
    ASSERT_EQ(entered.size(), 1u) << "the other schedule's mark is entered";
    EXPECT_EQ(entered[0].TransactionRecordNumber, kept);
    // The kept schedule moved on a week, and its payment of 40 was written.
    EXPECT_EQ(nextDue(kept), rt::Date(today.serial + 7));
    EXPECT_EQ(balanceOf(cash), -C(40));
}

// The focus memory and the Edit menu follow the focus among the calendar's controls: the year box
// is remembered, and leaving a list for another control takes the list's items off the menu.
TEST_F(PaymentCalendarTest, TheEditMenuAndTheFocusMemoryFollowTheFocus) {
    const int32_t pay = addSchedule(savings, today, C(100), schedule::Weekly);
    main().show();
    main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    showCalendar();
    // Item 1 of mnuPCE is one of the occurrence list's items in the Edit menu.
    auto* edit = qobject_cast<vbf::Menu*>(main().objectByName("mnuPCE", 1));
    ASSERT_TRUE(edit);
    viewinput::clickCell(list(), rowOf(pay, today), 2);
    EXPECT_TRUE(edit->Visible()) << "the occurrence list's items are in the Edit menu";
    // Clicking the year box moves the focus out of the list.
    QTest::mouseClick(main().txtPC(0), Qt::LeftButton);
    testsupport::settle();
    EXPECT_EQ(vbf::Control::of(QApplication::focusWidget()), static_cast<vbf::Control*>(main().txtPC(0)));
    EXPECT_FALSE(edit->Visible()) << "the list left, its items leave the Edit menu";
    EXPECT_EQ(gWindowFocus[wndPaymentCalendar], main().txtPC(0)) << "the year box is remembered";

    // A click in column 0 sets a mark, which gives the preview a row for savings.
    viewinput::clickCell(list(), rowOf(pay, today), 0); // a mark: the preview lists the account
    vbf::FlexGrid* preview = main().msgPC(3);
    ASSERT_GT(preview->Rows(), preview->FixedRows());
    // Clicking the preview's first data row focuses it and brings item 19, the adjust-balance
    // item, into the Edit menu.
    viewinput::clickCell(preview, preview->FixedRows(), 1);
    EXPECT_EQ(vbf::Control::of(QApplication::focusWidget()), static_cast<vbf::Control*>(preview));
    auto* adjust = qobject_cast<vbf::Menu*>(main().objectByName("mnuPCE", 19));
    ASSERT_TRUE(adjust);
    EXPECT_TRUE(adjust->Visible()) << "the preview's items are in the Edit menu";
    QTest::mouseClick(main().txtPC(0), Qt::LeftButton);
    testsupport::settle();
    EXPECT_FALSE(adjust->Visible()) << "the preview left, its items leave the Edit menu";

    // The year's arrows: a click takes the focus there, and a click on a day of the month grid
    // hands it back to them, the control last focused.
    auto* up = main().updPC(0)->findChildren<QToolButton*>().value(0);
    // The first QToolButton child of the year box is taken as its up arrow; a click raises the
    // year by one.
    ASSERT_NE(up, nullptr);
    const int year = main().updPC(0)->Value();
    QTest::mouseClick(up, Qt::LeftButton);
    testsupport::settle();
    EXPECT_EQ(main().updPC(0)->Value(), year + 1);
    EXPECT_EQ(vbf::Control::of(QApplication::focusWidget()), static_cast<vbf::Control*>(main().updPC(0)));
    EXPECT_EQ(gWindowFocus[wndPaymentCalendar], main().updPC(0)) << "the year's arrows are remembered";
    vbf::FlexGrid* month = main().msgPC(4);
    // A click on a day cell does not keep the focus in the month grid; the focus goes back to
    // updPC(0).
    viewinput::clickCell(month, month->FixedRows() + 1, 3);
    EXPECT_EQ(vbf::Control::of(QApplication::focusWidget()), static_cast<vbf::Control*>(main().updPC(0)))
        << "the month grid hands the focus back to the control last focused";
}
} // namespace
