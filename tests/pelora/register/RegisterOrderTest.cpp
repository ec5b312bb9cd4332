// The register's date ranges, the rows it lists and the order in which it lists them.
#include "pelora/register/modAccountRegister_Order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Builds an rt::Date from year, month and day; every check below compares dates by their serial
// numbers, not by the Date objects themselves.
rt::Date D(int y, int m, int d) { return rt::DateSerial(y, m, d); }
// The first and last valid dates are passed into the range functions. Range 0 and the unknown type
// 42 both return this pair unchanged.
const rt::Date kMin = D(100, 1, 1);
const rt::Date kMax = D(9999, 12, 31);

} // namespace

TEST(RegisterDateRange, EachRangeGivesItsFirstAndLastDate) {
    struct Case { int type; rt::Date today; rt::Date from; rt::Date to; };
    // Worked ranges for 15 Aug 2002: type 1 covers 7 days including today (9 to 15 Aug). Type 2
    // covers 30 days (15 Aug minus 29 days is 17 Jul). Types 3, 4 and 5 start on the first of the
    // month 2, 5 and 11 months back. Types 6 to 9 are the current month, the current year, the
    // previous month and the previous year.
    const Case cases[] = {
        {0, D(2002, 8, 15), kMin, kMax},
        {1, D(2002, 8, 15), D(2002, 8, 9), D(2002, 8, 15)},
        {2, D(2002, 8, 15), D(2002, 7, 17), D(2002, 8, 15)},
        {3, D(2002, 8, 15), D(2002, 6, 1), D(2002, 8, 15)},
        {3, D(2002, 2, 10), D(2001, 12, 1), D(2002, 2, 10)},  // the month carries into the year
        {4, D(2002, 8, 15), D(2002, 3, 1), D(2002, 8, 15)},
        {5, D(2002, 8, 15), D(2001, 9, 1), D(2002, 8, 15)},
        {6, D(2004, 2, 10), D(2004, 2, 1), D(2004, 2, 29)},   // a leap February ends on the 29th
        {7, D(2002, 8, 15), D(2002, 1, 1), D(2002, 12, 31)},
        {8, D(2003, 1, 20), D(2002, 12, 1), D(2002, 12, 31)}, // last month in January is December
        {8, D(2004, 3, 5), D(2004, 2, 1), D(2004, 2, 29)},
        {9, D(2002, 8, 15), D(2001, 1, 1), D(2001, 12, 31)},
        {42, D(2002, 8, 15), kMin, kMax},
    };
    for (const Case& c : cases) {
        // Today and the valid bounds are passed in rather than read from a clock, so each case is
        // repeatable.
        const RegisterDateRange r = GetRegisterDateRange(c.type, c.today, kMin, kMax);
        EXPECT_TRUE(r.ok) << c.type;
        EXPECT_EQ(r.fromDate.serial, c.from.serial) << c.type << " " << c.today.serial;
        EXPECT_EQ(r.toDate.serial, c.to.serial) << c.type << " " << c.today.serial;
    }
}

// A range that would begin before the first valid date is refused with a message, never raised.
TEST(RegisterDateRange, RangeBeforeTheFirstValidDateIsRefused) {
    // On 3 Jan of year 100, each of these types would start before kMin, so the range is refused
    // with a message. Type 6 stays inside January of year 100 and is accepted.
    for (const int type : {1, 3, 5, 8, 9}) {
        const RegisterDateRange r = GetRegisterDateRange(type, D(100, 1, 3), kMin, kMax);
        EXPECT_FALSE(r.ok) << type;
        EXPECT_FALSE(r.message.isEmpty()) << type;
    }
    EXPECT_TRUE(GetRegisterDateRange(6, D(100, 1, 3), kMin, kMax).ok);
}

TEST(FindDateRange, RulesWriteTheirDatesAndRefuseCountsBeforeTheFirstDate) {
    const rt::Date today = D(2003, 2, 10);
    struct Case { int type; long count; bool ok; std::optional<rt::Date> from, to; };
    // Types 0, 12 and 15 set neither date, and type 1 sets only the end. Type 8 is fixed at 30
    // days back (10 Feb minus 29 days is 12 Jan). Types 13 and 14 take a count of days or months,
    // where a count of 1 means today or the first of this month. A count of 32767 months reaches
    // before the first date and is refused, while 32767 days still fits.
    const Case cases[] = {
        {0, 0, true, std::nullopt, std::nullopt},
        {15, 0, true, std::nullopt, std::nullopt},
        {1, 0, true, std::nullopt, today},
        {2, 0, true, D(2003, 2, 1), D(2003, 2, 28)},
        {6, 0, true, D(2003, 1, 1), D(2003, 1, 31)},
        {7, 0, true, D(2002, 1, 1), D(2002, 12, 31)},
        {8, 0, true, D(2003, 1, 12), today},
        {9, 0, true, D(2002, 12, 1), today},
        {12, 0, true, std::nullopt, std::nullopt},
        {13, 30, true, D(2003, 1, 12), today},
        {13, 1, true, today, today},
        {14, 3, true, D(2002, 12, 1), today},
        {14, 1, true, D(2003, 2, 1), today},
        {14, 32767, false, std::nullopt, std::nullopt},  // 2,730 years back
        {13, 32767, true, rt::Date(D(2003, 2, 10).serial - 32766.0), today},
    };
    for (const Case& c : cases) {
        const FindDateRange r = GetFindDateRange(c.type, c.count, today);
        EXPECT_EQ(r.ok, c.ok) << c.type << " " << c.count;
        EXPECT_EQ(r.message.isEmpty(), c.ok) << c.type << " " << c.count;
        EXPECT_EQ(r.fromDate.has_value(), c.from.has_value()) << c.type;
        if (r.fromDate && c.from) {
            EXPECT_EQ(r.fromDate->serial, c.from->serial) << c.type;
        }
        EXPECT_EQ(r.toDate.has_value(), c.to.has_value()) << c.type;
        if (r.toDate && c.to) {
            EXPECT_EQ(r.toDate->serial, c.to->serial) << c.type;
        }
    }
    // From 1 Jan of year 150, 32767 days reach back about 90 years, past year 100, so even the day
    // count is refused here.
    EXPECT_FALSE(GetFindDateRange(13, 32767, D(150, 1, 1)).ok);
}

namespace {

// Fills RegisterRowFacts in field order. For rows that are not split parts, the parent link
// defaults to not found and the parent account to null.
RegisterRowFacts R(rt::Date date, int type, int recordType, const rt::Variant& account, const rt::Variant& toAccount,
                   int flag, bool parentFound = false, const rt::Variant& parentAccount = rt::Variant::null()) {
    return {date, type, recordType, account, toAccount, flag, parentFound, parentAccount};
}

} // namespace

// The rows of account 5's register for August 2002, each judged on its own.
TEST(RegisterRowFilter, ListsExactlyTheRowsTheFillLists) {
    // Account 5 for August 2002, inclusive at both ends. The copy with rangeType 1 gives the
    // unreconciled-only listing.
    const RegisterRowFilter all{5, D(2002, 8, 1), D(2002, 8, 31), 0};
    RegisterRowFilter unreconciled = all;
    unreconciled.rangeType = 1;
    const rt::Variant null = rt::Variant::null();
    struct Case { const char* what; RegisterRowFacts row; bool listed; bool listedUnreconciled; };
    // Flags hold one state per side: the low nibble for the account side and the next nibble for
    // the to-account side. A value of 2 is reconciled and 1 is cleared. A row is hidden from the
    // unreconciled listing only when the side belonging to account 5 holds 2. Split parts are
    // listed only when their parent is found and belongs to another account.
    const Case cases[] = {
        {"own row", R(D(2002, 8, 5), 11, 0, 5, null, 0), true, true},
        {"void row", R(D(2002, 8, 5), 11, 1, 5, null, 0), true, true},
        {"transfer to this account", R(D(2002, 8, 5), 12, 0, 7, 5, 0), true, true},
        {"another account's row", R(D(2002, 8, 5), 11, 0, 7, 8, 0), false, false},
        {"no account at all", R(D(2002, 8, 5), 11, 0, null, null, 0), false, false},
        {"first day", R(D(2002, 8, 1), 11, 0, 5, null, 0), true, true},
        {"last day", R(D(2002, 8, 31), 11, 0, 5, null, 0), true, true},
        {"before the range", R(D(2002, 7, 31), 11, 0, 5, null, 0), false, false},
        {"after the range", R(D(2002, 9, 1), 11, 0, 5, null, 0), false, false},
        {"share split", R(D(2002, 8, 5), 1, 0, 5, null, 0), false, false},
        {"scheduled", R(D(2002, 8, 5), 11, 2, 5, null, 0), false, false},
        {"scheduled split part", R(D(2002, 8, 5), 11, 6, 5, null, 0), false, false},
        {"temporary split row", R(D(2002, 8, 5), 11, 32, 5, null, 0), false, false},
        {"temporary split row kept", R(D(2002, 8, 5), 11, 64, 5, null, 0), false, false},
        {"part of another account's split", R(D(2002, 8, 5), 12, 4, 9, 5, 0, true, 9), true, true},
        {"void part of another account's split", R(D(2002, 8, 5), 12, 5, 9, 5, 0, true, 9), true, true},
        {"part of this account's split", R(D(2002, 8, 5), 12, 4, 5, 8, 0, true, 5), false, false},
        {"part without its link", R(D(2002, 8, 5), 12, 4, 9, 5, 0, false, 9), false, false},
        {"part whose parent has no account", R(D(2002, 8, 5), 12, 4, 9, 5, 0, true, null), false, false},
        {"reconciled here", R(D(2002, 8, 5), 11, 0, 5, null, 2), true, false},
        {"reconciled here, with a price record", R(D(2002, 8, 5), 11, 0, 5, null, 130), true, false},
        {"cleared here", R(D(2002, 8, 5), 11, 0, 5, null, 1), true, true},
        {"transfer reconciled on its other side", R(D(2002, 8, 5), 12, 0, 7, 5, 2), true, true},
        {"transfer reconciled on this side", R(D(2002, 8, 5), 12, 0, 7, 5, 2 * 16), true, false},
        {"own row reconciled on the other side only", R(D(2002, 8, 5), 12, 0, 5, 7, 2 * 16 + 1), true, true},
    };
    // Each row is judged alone against both filters, so a case's outcome never depends on its
    // neighbours.
    for (const Case& c : cases) {
        EXPECT_EQ(IsRegisterRowShown(c.row, all), c.listed) << c.what;
        EXPECT_EQ(IsRegisterRowShown(c.row, unreconciled), c.listedUnreconciled) << c.what << " (unreconciled only)";
    }
}

TEST(RegisterRowFilter, QueryOfTheFill) {
    // The query keeps the filter's rules: an inclusive date range written as #m/d/yyyy#, either
    // account column, type 1 excluded, and record types 0, 1, 4 and 5 only. Non-negative numbers
    // follow "=" with a space.
    EXPECT_EQ(RegisterQueryText(5, D(2002, 8, 1), D(2002, 8, 31)),
              QStringLiteral("SELECT * FROM TransactionRecord WHERE TransactionDate>=#8/1/2002# AND TransactionDate<=#8/31/2002# "
                             "AND (AccountNumber= 5 OR ToOrFundAccountNumber= 5) AND TransactionType<> 1 AND "
                             "(TransactionRecordType= 0 OR TransactionRecordType= 1 OR TransactionRecordType= 4 OR "
                             "TransactionRecordType= 5)"));
    // A negative number takes the place of that space, so -32768 follows "=" directly.
    EXPECT_TRUE(RegisterQueryText(-32768, kMin, kMax).contains(QStringLiteral("(AccountNumber=-32768 OR ToOrFundAccountNumber=-32768)")));
}

TEST(RegisterRowFilter, SideFlagIsTheNibbleOfTheViewingSide) {
    // 161 is 128 + 2*16 + 1. The true side reads the low nibble (1), and the false side reads bits
    // 4 to 6 (2), with the 128 bit dropped.
    EXPECT_EQ(RegisterSideFlag(161, true), 1);   // 128 + 2 * 16 + 1
    EXPECT_EQ(RegisterSideFlag(161, false), 2);
    EXPECT_EQ(RegisterSideFlag(0, false), 0);
    EXPECT_EQ(RegisterSideFlag(127, false), 7);
}

namespace {

// The record numbers of the rows sorted in one register order.
std::vector<long> sorted(std::vector<RegisterSortKeys> rows, bool fund, int order) {
    // stable_sort keeps rows that compare equal in their input order, which is what the expected
    // lists rely on.
    std::stable_sort(rows.begin(), rows.end(), [&](const RegisterSortKeys& a, const RegisterSortKeys& b) {
        return CompareRegisterRows(a, b, fund, order) < 0;
    });
    std::vector<long> records;
    for (const RegisterSortKeys& r : rows) records.push_back(r.transactionRecordNumber);
    return records;
}

} // namespace

TEST(RegisterOrder, FundOrdersSortByTheirKeysInTurn) {
    const std::vector<RegisterSortKeys> rows = {
        {D(2002, 8, 6), "9", 11, 1},
        {D(2002, 8, 6), "10", 11, 2},
        {D(2002, 8, 5), "", 11, 3},
        {D(2002, 8, 6), "10", 11, 4},
        {D(2002, 8, 4), "ATM", 14, 5},
        {D(2002, 8, 4), "atm", 14, 6},  // number texts compare as the file's collation does
        {D(2002, 8, 3), "10", 11, 7},
    };
    // Order 0 sorts by date, then by number text. Order 1 sorts by number text first, as text (""
    // < "10" < "9" < "ATM"), then by date. ATM and atm compare equal, so records 5 and 6 keep
    // their input order.
    EXPECT_EQ(sorted(rows, true, 0), (std::vector<long>{7, 5, 6, 3, 2, 4, 1}));
    EXPECT_EQ(sorted(rows, true, 1), (std::vector<long>{3, 7, 2, 4, 1, 5, 6}));
    EXPECT_EQ(sorted(rows, true, 2), (std::vector<long>{1, 2, 3, 4, 5, 6, 7}));
    // An unknown order compares every pair as equal, so the stable sort leaves the rows as given.
    EXPECT_EQ(sorted(rows, true, 3), (std::vector<long>{1, 2, 3, 4, 5, 6, 7}));  // unknown order: as they stand
}

TEST(RegisterOrder, InvestmentOrdersSortByStoredTypeInPlaceOfNumber) {
    const std::vector<RegisterSortKeys> rows = {
        {D(2002, 8, 6), "9", 4, 1},
        {D(2002, 8, 6), "1", 3, 2},
        {D(2002, 8, 6), "5", 2, 3},
        {D(2002, 8, 5), "", 4, 4},
        {D(2002, 8, 6), "", 2, 5},
    };
    // Investment orders use the stored type where fund orders use the number. Order 0 sorts by
    // date, then type. Order 1 sorts by type, then date. Records 3 and 5 keep their input order
    // despite number texts "5" and "".
    EXPECT_EQ(sorted(rows, false, 0), (std::vector<long>{4, 3, 5, 2, 1}));
    EXPECT_EQ(sorted(rows, false, 1), (std::vector<long>{3, 5, 2, 4, 1}));
    EXPECT_EQ(sorted(rows, false, 2), (std::vector<long>{1, 2, 3, 4, 5}));
    const RegisterSortKeys a{D(2002, 8, 6), "1", 3, 2};
    // A row compared with itself gives 0, which keeps the comparison usable as a strict ordering.
    EXPECT_EQ(CompareRegisterRows(a, a, false, 0), 0);
}
