#pragma once
// The payment calendar's rules as plain functions of values read from the file: the balances the
// marked occurrences would leave, the check that the marks of every schedule form an unbroken run
// from its next due date, the list-until date and the order of the occurrence list.
#include "pelora/views/ScheduleRules.h"
#include "platform/runtime/Currency.h"

#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

class _clsZel;

namespace calendar {

// --- balance preview ---------------------------------------------------------------------------
struct PreviewAccount {
    QString name;
    int32_t type = 0;       // AccountType
    int32_t basic = 0;      // its basic-type bits
    rt::Currency balance;   // the present balance
};
struct PreviewPart {
    int32_t type = 0;
    int32_t account = 0;
    std::optional<int32_t> other;
    rt::Currency total;
};
// A marked occurrence: its scheduled transaction with its split parts.
struct PreviewOccurrence {
    int32_t type = 0;
    int32_t account = 0;
    std::optional<int32_t> other; // ToOrFundAccountNumber
    rt::Currency total;
    std::vector<PreviewPart> parts;
};
struct PreviewRow {
    int32_t account = 0;
    QString name;
    bool insufficient = false; // "余额不够"
    rt::Currency before, after; // as stored (sign not turned)
    rt::Currency beforeShown, afterShown; // sign turned for liability accounts
};
// What entering one occurrence does to the fund accounts: (account, amount) in order.
std::vector<std::pair<int32_t, rt::Currency>> OccurrenceEffects(const PreviewOccurrence& o,
                                                                const std::map<int32_t, PreviewAccount>& accounts,
                                                                _clsZel& zel);
// One row per fund account that a marked occurrence touches, in the preview's order (name by
// character codes, then number); every amount exact.
std::vector<PreviewRow> BalancePreview(const std::vector<PreviewOccurrence>& marked,
                                       const std::map<int32_t, PreviewAccount>& accounts, _clsZel& zel);

// --- entering marked occurrences ---------------------------------------------------------------
struct MarkedSchedule {
    schedule::Schedule schedule;
    std::vector<rt::Date> marks; // any order
};
// The first schedule (its record number) whose marks are not exactly its first occurrences from
// its next due date (a gap, or a mark off its chain or before it); nothing when all are whole.
std::optional<int32_t> FirstBrokenRun(const std::vector<MarkedSchedule>& schedules);

// --- occurrence list ---------------------------------------------------------------------------
// The latest day view type 0 lists: today + 30 days when the month shown is today's or earlier,
// else the last day of the month shown (its year at most lastYear).
rt::Date ListUntilDate(int year, int month, rt::Date today, int lastYear);
struct OccurrenceKey {
    rt::Date due;
    QString payee;
    int32_t number = 0;
};
// The list's order of two rows for a view type: -1, 0 or 1.
int CompareOccurrences(int viewType, const OccurrenceKey& a, const OccurrenceKey& b);
// The occurrences a schedule lists: up to the list-until date in view type 0, its next due date
// alone in the others; never after its last due date.
std::vector<rt::Date> ListedOccurrences(const schedule::Schedule& s, int viewType, rt::Date listUntil);

} // namespace calendar
