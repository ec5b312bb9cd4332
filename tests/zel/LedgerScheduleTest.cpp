// Schedules of scheduled transactions, the occurrence marks within their bounds, and the account's
// next check number.
#include "tests/zel/LedgerSupport.h"

using namespace ledgertest;

// Fixture helpers that read back what a write stored, as plain strings the tests compare: the
// schedule row of one transaction and the NextCheckNumber of one account.
class LedgerScheduleTest : public LedgerTest {
protected:
    // The schedule row as "frequency every-N last-due-date".
    QString schedule(int32_t record)
    {
        dao::RecordsetPtr rs = db->OpenRecordset(
            QStringLiteral("SELECT * FROM PaymentCalendar WHERE TransactionRecordNumber=%1").arg(record), dao::dbOpenSnapshot);
        // With no PaymentCalendar row the result is "none"; otherwise a monthly schedule with
        // count 2 ending 2005-01-01 reads "5 2 2005-01-01", the date in ISO form without a time.
        QString s = rs->EOF_() ? QStringLiteral("none")
                               : QStringLiteral("%1 %2 %3").arg(rs->Fields("FrequencyType").toLong()).arg(rs->Fields("FrequencyExtInfo").toLong())
                                     .arg(rs->Fields("LastDueDate").toDate().toQDate().toString(Qt::ISODate));
        rs->Close();
        return s;
    }

    // Writes a Decrease in savings as a scheduled row dated 2003-01-31 and returns its record
    // number; leaving every and last missing exercises the defaults of a New.
    int32_t scheduled(int frequency, rt::Variant every = rt::Variant::missing(), rt::Variant last = rt::Variant::missing())
    {
        return write({.type = zelTTDecrease, .account = kSavings, .recordType = zelTRTPaymentCalendar,
                      .date = day(2003, 1, 31), .frequency = frequency, .every = every, .lastDue = last});
    }

    QString nextCheck(int32_t account)
    {
        // The cases compare the result against "Null" for an account whose number is unset.
        return text(value(QStringLiteral("SELECT NextCheckNumber FROM Account WHERE AccountNumber=%1").arg(account)));
    }
};

TEST_F(LedgerScheduleTest, EveryFrequencyStoresItsCountAndLastDueDate)
{
    const rt::Date last = day(2004, 6, 30);
    // The array is indexed by the frequency value, so each string starts with its own index; a
    // count of 3 is kept for some frequencies and stored as 1 for the others.
    const char* expected[] = {
        "0 1 2003-01-31",  // only once: the transaction date, whatever was passed
        "1 3 2004-06-30", "2 3 2004-06-30", "3 1 2004-06-30", "4 1 2004-06-30", "5 3 2004-06-30",
        "6 1 2004-06-30", "7 3 2004-06-30", "8 1 2004-06-30", "9 3 2004-06-30", "10 1 2004-06-30",
    };
    for (int f = zelFTOnlyOnce; f <= zelFTBiannually; ++f)
        EXPECT_EQ(schedule(scheduled(f, 3, last)), expected[f]) << f;
    // Defaults of a New: count 1, no last due date.
    EXPECT_EQ(schedule(scheduled(zelFTWeekly)), "2 1 9999-12-31");
    // A last due date equal to the transaction date is accepted; only an earlier one is refused.
    EXPECT_EQ(schedule(scheduled(zelFTMonthly, rt::Variant::missing(), rt::Variant(day(2003, 1, 31)))), "5 1 2003-01-31");
    // A scheduled row causes no balance or price call and is stored without a flag.
    EXPECT_TRUE(zel.calls.isEmpty());
}

TEST_F(LedgerScheduleTest, RefusedScheduleArguments)
{
    const int32_t t = scheduled(zelFTMonthly, 2, day(2005, 1, 1));
    // A row inserted straight by SQL, so it has no PaymentCalendar row; it backs the edit case
    // below.
    sql("INSERT INTO TransactionRecord (TransactionType,AccountNumber,TransactionRecordType,TransactionDate,TransactionNumber,"
        "TransactionFlagType,Quantity,Price,Total) VALUES (11, 1, 2,#1/1/2002#,'', 0, 0, 0, 0)");
    const int32_t orphan = value("SELECT MAX(TransactionRecordNumber) FROM TransactionRecord").toLong();
    const Args base{.type = zelTTDecrease, .account = kSavings, .recordType = zelTRTPaymentCalendar, .date = day(2003, 1, 31)};
    // Copies the base arguments and sets only the three schedule fields, so each case differs from
    // a valid New in one argument.
    auto with = [&](int frequency, rt::Variant every, rt::Variant last) { Args a = base; a.frequency = frequency; a.every = every; a.lastDue = last; return a; };
    const rt::Variant m = rt::Variant::missing();
    struct Case { const char* what; Args args; long error; };
    // Counts 0 and 32768 lie just outside the accepted range, and 2003-01-30 is one day before the
    // transaction date.
    const Case cases[] = {
        {"frequency 11", with(11, m, m), zelENInvalidPara},
        {"count 0", with(zelFTWeekly, 0, m), zelENInvalidPara},
        {"count 32768", with(zelFTWeekly, 32768, m), zelENInvalidPara},
        {"count as text", with(zelFTWeekly, "often", m), zelENInvalidPara},
        {"last due date before the date", with(zelFTMonthly, m, day(2003, 1, 30)), zelENInvalidPara},
        {"last due date as text", with(zelFTMonthly, m, "never"), zelENInvalidPara},
        {"edit without its schedule row", {.mode = zelMTRTEdit, .number = orphan, .lastDue = day(2009, 1, 1)}, zelENInvalidPara},
    };
    // Every refusal must leave the whole database as it was, not merely report the error.
    const QString before = snapshot();
    for (const Case& c : cases) {
        EXPECT_EQ(errorOf(c.args), c.error) << c.what;
        EXPECT_EQ(snapshot(), before) << c.what;
    }
    // Biweekly ignores a count; other record types ignore every schedule argument.
    EXPECT_EQ(schedule(scheduled(zelFTBiweekly, 5)), "3 1 9999-12-31");
    // A common record type accepts frequency 11 and count 0 because it never reads them, and gets
    // no schedule row.
    const int32_t common = write({.type = zelTTDecrease, .account = kSavings, .frequency = 11, .every = 0});
    EXPECT_EQ(schedule(common), "none");
    // The same orphan that was refused above is accepted here, because without a schedule argument
    // its schedule row is never looked up.
    write({.mode = zelMTRTEdit, .number = orphan, .total = 4});  // no schedule argument: no look-up
    EXPECT_EQ(schedule(t), "5 2 2005-01-01");
}

TEST_F(LedgerScheduleTest, EditReplacesOnlyWhatIsGiven)
{
    const int32_t t = scheduled(zelFTMonthly, 2, day(2005, 1, 1));
    // An Edit that gives no schedule argument leaves the schedule row unchanged.
    write({.mode = zelMTRTEdit, .number = t, .total = 9});
    EXPECT_EQ(schedule(t), "5 2 2005-01-01");
    write({.mode = zelMTRTEdit, .number = t, .lastDue = day(2006, 2, 2)});
    EXPECT_EQ(schedule(t), "5 2 2006-02-02");
    // Only the frequency: the stored count and last due date stay, even before a new date.
    write({.mode = zelMTRTEdit, .number = t, .date = day(2007, 1, 1), .frequency = zelFTWeekly});
    EXPECT_EQ(schedule(t), "2 2 2006-02-02");
    // Only once resets the count to 1 and the last due date to the transaction date, which the
    // earlier Edit moved to 2007-01-01.
    write({.mode = zelMTRTEdit, .number = t, .frequency = zelFTOnlyOnce});
    EXPECT_EQ(schedule(t), "0 1 2007-01-01");
    // An only once schedule ignores a later last due date.
    write({.mode = zelMTRTEdit, .number = t, .lastDue = day(2009, 9, 9)});
    EXPECT_EQ(schedule(t), "0 1 2007-01-01");
}

TEST_F(LedgerScheduleTest, OccurrenceMarksLieWithinTheSchedule)
{
    // t runs from 2003-01-31 to 2003-06-30; open has no end, so any later day lies within it.
    const int32_t t = scheduled(zelFTMonthly, 1, day(2003, 6, 30));
    const int32_t open = scheduled(zelFTMonthly);
    const int32_t common = write({.type = zelTTDecrease, .account = kSavings});
    const int32_t p = splitParent(kSavings, zelTRTPaymentCalendar);
    const int32_t part = write({.type = zelTTDecrease, .account = kSavings, .recordType = zelTRTPaymentCalendarSplit,
                                .parent = p});
    // Successful calls must also return true; errorOf yields 0 when no error is raised.
    auto mark = [&](int mode, rt::Variant n, rt::Variant d, rt::Variant check) {
        return errorOf([&] { EXPECT_TRUE(zel.ModifyCheckInfoTableRecord(mode, db, n, d, check)); });
    };
    const rt::Variant m = rt::Variant::missing();
    // Only Edit is accepted; a missing argument gives a wanting-parameter error, while a wrong
    // type or null gives an invalid-parameter error.
    EXPECT_EQ(mark(zelMTRTIfCanEdit, t, day(2003, 2, 1), true), zelENInvalidPara);
    EXPECT_EQ(mark(zelMTRTNew, t, day(2003, 2, 1), true), zelENInvalidPara);
    EXPECT_EQ(mark(zelMTRTEdit, m, day(2003, 2, 1), true), zelENWantingPara);
    EXPECT_EQ(mark(zelMTRTEdit, t, m, true), zelENWantingPara);
    EXPECT_EQ(mark(zelMTRTEdit, t, day(2003, 2, 1), m), zelENWantingPara);
    EXPECT_EQ(mark(zelMTRTEdit, "x", day(2003, 2, 1), true), zelENInvalidPara);
    EXPECT_EQ(mark(zelMTRTEdit, t, rt::Variant::null(), true), zelENInvalidPara);
    // With a null database the call errs before returning, so its result is not checked.
    EXPECT_EQ(errorOf([&] { zel.ModifyCheckInfoTableRecord(zelMTRTEdit, nullptr, t, day(2003, 2, 1), true); }), zelENInvalidPara);
    EXPECT_EQ(mark(zelMTRTEdit, common, day(2003, 2, 1), true), zelENInvalidPara);
    EXPECT_EQ(mark(zelMTRTEdit, part, day(2003, 3, 1), true), zelENInvalidPara);
    // One day before the start and one day after the end are both refused.
    EXPECT_EQ(mark(zelMTRTEdit, t, day(2003, 1, 30), true), zelENInvalidPara);
    EXPECT_EQ(mark(zelMTRTEdit, t, day(2003, 7, 1), true), zelENInvalidPara);
    // Six hours into the last due day is already past the bound, although a time on the open
    // schedule below is stored as its date alone.
    EXPECT_EQ(mark(zelMTRTEdit, t, rt::Date(day(2003, 6, 30).serial + 0.25), true), zelENInvalidPara);
    EXPECT_EQ(count("CheckInfo"), 0);

    // Both bounds, a day between two occurrences, and a day far ahead of a schedule without end.
    for (rt::Date d : {day(2003, 1, 31), day(2003, 6, 30), day(2003, 3, 15)})
        EXPECT_EQ(mark(zelMTRTEdit, t, d, true), 0);
    // Marking a day twice adds no second row: the count of 4 is three days of t plus one of open.
    EXPECT_EQ(mark(zelMTRTEdit, t, day(2003, 3, 15), true), 0);
    EXPECT_EQ(mark(zelMTRTEdit, open, rt::Date(day(2099, 1, 1).serial + 0.5), true), 0);
    EXPECT_EQ(count("CheckInfo"), 4);
    EXPECT_EQ(count("CheckInfo WHERE TransactionDate=#1/1/2099#"), 1);
    // Unmarking removes the 2003-03-15 row; unmarking 2003-03-16, which has no mark, still
    // succeeds and leaves three rows.
    EXPECT_EQ(mark(zelMTRTEdit, t, day(2003, 3, 15), false), 0);
    EXPECT_EQ(mark(zelMTRTEdit, t, day(2003, 3, 16), false), 0);
    EXPECT_EQ(count("CheckInfo"), 3);

    // A scheduled row without its schedule row is inconsistent data.
    sql("DELETE FROM PaymentCalendar WHERE TransactionRecordNumber=?", {open});
    // Unlike a row that is not scheduled, which gives invalid-parameter, this gives a fatal error.
    EXPECT_EQ(mark(zelMTRTEdit, open, day(2099, 1, 2), true), zelENFatalErr);

    // Deleting the scheduled transaction removes its schedule, its marks and its parts.
    zel.calls.clear();
    write({.mode = zelMTRTDel, .number = t});
    write({.mode = zelMTRTDel, .number = p});
    // The one mark left belongs to open, whose schedule row the SQL above had already removed.
    EXPECT_EQ(count("CheckInfo"), 1);
    EXPECT_EQ(count("PaymentCalendar"), 0);
    EXPECT_TRUE(field(part, "TransactionType").isNull());
    EXPECT_TRUE(zel.calls.isEmpty());
}

// Which writes move the account's next check number, and where to.
TEST_F(LedgerScheduleTest, OnlyRealNewChecksAdvanceTheNextCheckNumber)
{
    // A stored value of "Null" means the number is left unset before the write.
    struct Case { const char* what; const char* stored; Args args; int32_t account; const char* expected; };
    // "0099" drops its leading zeros and becomes 100; 99999999 would be followed by a nine-digit
    // number and leaves it unset; a number below the stored one never lowers it, and a stored text
    // that is no number is treated as unset.
    const Case cases[] = {
        {"leading zeros", "Null", {.type = zelTTCheck, .account = kCash, .text = "0099"}, kCash, "100"},
        {"nine digits would follow", "Null", {.type = zelTTCheck, .account = kCash, .text = "99999999"}, kCash, "Null"},
        {"a letter", "Null", {.type = zelTTCheck, .account = kCash, .text = "12A"}, kCash, "Null"},
        {"any type in a fund account", "Null", {.type = zelTTIncrease, .account = kCash, .text = "200"}, kCash, "201"},
        {"a transfer: its own account", "Null", {.type = zelTTTransfer, .account = kSavings, .text = "300",
                                                 .other = kCash}, kCash, "Null"},
        {"never downwards", "1010", {.type = zelTTCheck, .account = kCash, .text = "1003"}, kCash, "1010"},
        {"upwards past the stored number", "1010", {.type = zelTTCheck, .account = kCash, .text = "1010"}, kCash, "1011"},
        {"a stored text that is no number", "abc", {.type = zelTTCheck, .account = kCash, .text = "7"}, kCash, "8"},
        {"a buy moves its fund account", "Null", {.type = zelTTBuy, .account = kInvest, .item = kItem, .text = "501",
                                                  .other = kChecking}, kChecking, "502"},
        {"a sell moves nothing", "Null", {.type = zelTTSell, .account = kInvest, .item = kItem, .text = "501",
                                          .other = kChecking}, kChecking, "Null"},
        {"a temporary split row moves nothing", "Null", {.type = zelTTCheck, .account = kCash,
                                                         .recordType = zelTRTTempSplit, .text = "900"}, kCash, "Null"},
        {"a saved split row moves nothing", "Null", {.type = zelTTCheck, .account = kCash,
                                                     .recordType = zelTRTSaveTempSplit, .text = "900"}, kCash, "Null"},
    };
    for (const Case& c : cases) {
        // Resetting every account keeps the cases independent of each other.
        sql("UPDATE Account SET NextCheckNumber=NULL");
        if (QString::fromLatin1(c.stored) != "Null")
            sql("UPDATE Account SET NextCheckNumber=?", {QString::fromLatin1(c.stored)});
        write(c.args);
        EXPECT_EQ(nextCheck(c.account), c.expected) << c.what;
    }
    // An Edit that gives a number to a transaction without one advances; changing a number does not.
    sql("UPDATE Account SET NextCheckNumber=NULL");
    // A check written without a number leaves nothing to advance.
    const int32_t t = write({.type = zelTTCheck, .account = kSavings});
    write({.mode = zelMTRTEdit, .number = t, .text = "40"});
    EXPECT_EQ(nextCheck(kSavings), "41");
    // Changing an existing number from 40 to 90 leaves the next number at 41.
    write({.mode = zelMTRTEdit, .number = t, .text = "90"});
    EXPECT_EQ(nextCheck(kSavings), "41");
}
