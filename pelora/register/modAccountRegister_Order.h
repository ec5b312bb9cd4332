#pragma once
// Which transactions the account register lists, in which order, and for which dates. The fill,
// the refresh of one changed row and the searches all decide with these, so a row the fill would
// leave out never appears through a refresh, and the register's order is the order in which the
// data-file library keeps the running balances.
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Variant.h"

#include <QString>

#include <optional>

// --- date ranges ------------------------------------------------------------------------------

// The first and last date of a range, or the message that refuses it.
struct RegisterDateRange {
    bool ok = true;
    rt::Date fromDate;
    rt::Date toDate;
    QString message;  // why the range was refused (ok false)
};

// The first day of the month `months` months before the month of `today` (the month carried into
// earlier years); nothing when that month lies before the first valid date.
std::optional<rt::Date> FirstDayOfMonthBefore(rt::Date today, int months);

// The register's date range setting (0 all dates, 1 last 7 days ... 9 last year; any other value
// all dates) as its first and last date. `today` is the current date without its time of day;
// minDate and maxDate are the data file's date bounds.
RegisterDateRange GetRegisterDateRange(int dateRangeType, rt::Date today, rt::Date minDate, rt::Date maxDate);

// The find dialog's date range of a range type of the library's collection (0 all dates ... 14 the
// last n months, 15 custom dates), with `count` the number of days (13) or months (14): the dates
// its rule writes into the from and to boxes, nothing where it writes none (an emptied box, or one
// the user fills in). A count that would lead before the first valid date is refused.
struct FindDateRange {
    bool ok = true;
    std::optional<rt::Date> fromDate;
    std::optional<rt::Date> toDate;
    QString message;
};
FindDateRange GetFindDateRange(int dateRangeType, long count, rt::Date today);

// --- the rows a register lists ------------------------------------------------------------------

// What the register needs to know of one stored transaction to decide whether it lists it.
struct RegisterRowFacts {
    rt::Date transactionDate;
    int transactionType = 0;
    int transactionRecordType = 0;
    rt::Variant accountNumber;          // may be Null
    rt::Variant toOrFundAccountNumber;  // may be Null
    int transactionFlagType = 0;
    // A split part only: whether its link to a parent transaction exists, and the parent's account.
    bool parentFound = false;
    rt::Variant parentAccountNumber;
};

// The register being shown: its account, its date range and its range type (1 hides the rows
// reconciled on the account's side).
struct RegisterRowFilter {
    long accountNumber = 0;
    rt::Date fromDate;
    rt::Date toDate;
    int rangeType = 0;
};

// The flag of a stored flag byte on the side of `accountNumber`: the low four bits for the row's
// own account, the high four bits for its other account; the price-record mark (128) is no flag.
int RegisterSideFlag(int transactionFlagType, bool ownRow);

// The fill's query of the account's register for the dates from..to, without an ORDER BY clause
// (kept as gRegisterQuery; the searches append their conditions to it). It selects what
// IsRegisterRowShown checks first: the account on either side, the dates, no share split, and
// common, void and split-part records.
QString RegisterQueryText(long accountNumber, rt::Date fromDate, rt::Date toDate);

// Whether the register lists the row: the account on either side, the date within the range, no
// share split, a common, void or split-part record (a split part only in the registers of its
// parent's other accounts), and, with range type 1, not reconciled on this account's side.
bool IsRegisterRowShown(const RegisterRowFacts& row, const RegisterRowFilter& filter);

// --- the register's order -------------------------------------------------------------------------

// The keys by which the register sorts a row.
struct RegisterSortKeys {
    rt::Date transactionDate;
    QString transactionNumber;
    int transactionType = 0;
    long transactionRecordNumber = 0;
};

// -1, 0 or 1 as row a comes before, with or after row b in the register of a fund account
// (`fundAccount`, by gFundOrderType: 0 date, number, record number; 1 number, date, record
// number; 2 record number) or of any other account (by gInvestmentOrderType: 0 date, type,
// record number; 1 type, date, record number; 2 record number). Dates, number texts and record
// numbers compare as the library orders the running balances; an order value outside 0 to 2
// gives 0, so that a stable sort keeps the rows where they are.
int CompareRegisterRows(const RegisterSortKeys& a, const RegisterSortKeys& b, bool fundAccount, int orderType);
