#pragma once
// The payment calendar's rules as plain functions of values read from the file: the balances the
// marked occurrences would leave, the check that the marks of every schedule form an unbroken run
// from its next due date, the list-until date and the order of the occurrence list.
#include "pelora/views/ScheduleRules.h"
#include "platform/runtime/Currency.h"

#include <QString>

#include <algorithm>
#include <cmath>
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

// `items` in the order of their days (`dayOf`, a date serial), those of one day in the order
// given: a stable sort, done by counting when the days are whole and lie close together (as a
// list's due dates do), so a list of hundreds of thousands of occurrences costs two passes.
template <class T, class DayOf> std::vector<T> OrderByDay(std::vector<T> items, DayOf dayOf) {
    if (items.empty())
        return items;
    double lo = dayOf(items.front()), hi = lo;
    bool whole = true;
    for (const T& item : items) {
        const double d = dayOf(item);
        whole = whole && std::floor(d) == d;
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
    if (!whole || hi - lo > 4.0 * double(items.size()) + 4096.0) {
        std::stable_sort(items.begin(), items.end(), [&](const T& a, const T& b) { return dayOf(a) < dayOf(b); });
        return items;
    }
    std::vector<size_t> next(size_t(hi - lo) + 2, 0); // the first place of each day
    for (const T& item : items)
        ++next[size_t(dayOf(item) - lo) + 1];
    for (size_t i = 1; i < next.size(); ++i)
        next[i] += next[i - 1];
    std::vector<T> out(items.size());
    for (T& item : items) {
        const size_t day = size_t(dayOf(item) - lo);
        out[next[day]++] = std::move(item);
    }
    return out;
}

} // namespace calendar
