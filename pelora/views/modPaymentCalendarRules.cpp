/*
 * Computes the payment calendar's rules without touching the database: the money each marked
 * occurrence moves between accounts, the balance preview summed from those moves, and the check
 * that each schedule's marks form an unbroken run. It also works out the list's last day, the
 * order of list rows, and which occurrences a schedule lists. Account facts come in as a map keyed
 * by account number, and type facts come from the _clsZel passed in.
 */
#include "pelora/views/modPaymentCalendarRules.h"

#include "zel/ZelEnums.h"
#include "zel/clsZel.h"

#include "platform/runtime/Convert.h"

#include <algorithm>
#include <set>

namespace calendar {

namespace {
bool isFund(int32_t basic) { return basic & zelBATFund; }
// A case-sensitive comparison, reduced to -1, 0 or 1 so the comparators can chain it.
int ordinal(const QString& a, const QString& b) {
    const int c = QString::compare(a, b, Qt::CaseSensitive);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}
template <class T> int cmp(const T& a, const T& b) { return a < b ? -1 : b < a ? 1 : 0; }
} // namespace

// An account missing from the map gives no effects. For a fund account, the signed total goes to
// the account itself. A transfer also moves the negated amount to its other account: for example,
// 100 out of A into B gives A -100 and B +100. Other types move money only through their transfer
// parts. A part on the account itself credits the part's other account, and a part naming another
// account debits it. An investment transaction affects only its fund account.
std::vector<std::pair<int32_t, rt::Currency>> OccurrenceEffects(const PreviewOccurrence& o,
                                                                const std::map<int32_t, PreviewAccount>& accounts,
                                                                _clsZel& zel) {
    std::vector<std::pair<int32_t, rt::Currency>> out;
    const auto it = accounts.find(o.account);
    if (it == accounts.end())
        return out;
    const PreviewAccount& a = it->second;
    if (isFund(a.basic)) {
        const bool decrease = rt::CLng(zel.GetFundAccountTransactionTypeInfo(zelFundAccountTransactionTypeIncreaseOrDecreaseType,
                                                                             o.type, a.type)) == zelIODTDecrease;
        const rt::Currency amount = decrease ? -o.total : o.total;
        out.emplace_back(o.account, amount);
        if (o.type != zelTTTransfer) {
            for (const PreviewPart& p : o.parts) {
                if (p.type != zelTTTransfer)
                    continue;
                if (p.account == o.account) {
                    if (p.other)
                        out.emplace_back(*p.other, p.total);
                } else {
                    out.emplace_back(p.account, -p.total);
                }
            }
        } else if (o.other) {
            out.emplace_back(*o.other, -amount);
        }
    } else if (o.other) {
        // An investment transaction moves money through its fund account only.
        const int32_t effect = rt::CLng(zel.GetBasicAccountTransactionTypeInfo(
            zelBasicAccountTransactionTypeFundAccountIncreaseOrDecreaseType, o.type, a.basic, QString(), false));
        if (effect == zelIODTDecrease)
            out.emplace_back(*o.other, -o.total);
        else if (effect == zelIODTIncrease)
            out.emplace_back(*o.other, o.total);
    }
    return out;
}

std::vector<PreviewRow> BalancePreview(const std::vector<PreviewOccurrence>& marked,
                                       const std::map<int32_t, PreviewAccount>& accounts, _clsZel& zel) {
    // Sums all effects per account. Only fund accounts get rows, so investment moves appear
    // through their fund accounts alone.
    std::map<int32_t, rt::Currency> change;
    for (const PreviewOccurrence& o : marked)
        for (const auto& [account, amount] : OccurrenceEffects(o, accounts, zel))
            change[account] += amount;
    std::vector<PreviewRow> rows;
    for (const auto& [number, amount] : change) {
        const auto it = accounts.find(number);
        if (it == accounts.end() || !isFund(it->second.basic))
            continue;
        const PreviewAccount& a = it->second;
        PreviewRow r;
        r.account = number;
        r.name = a.name;
        r.before = a.balance;
        r.after = a.balance + amount;
        const bool liability = a.basic & zelBATLiability;
        // Liability balances are shown negated. Any other account except creditor rights is
        // flagged when its balance is below zero before or after: for example, a balance of 50
        // with 80 of marked payments ends at -30.
        r.beforeShown = liability ? -r.before : r.before;
        r.afterShown = liability ? -r.after : r.after;
        r.insufficient = !liability && a.type != zelATCreditorRights &&
                         (r.before < rt::Currency() || r.after < rt::Currency());
        rows.push_back(r);
    }
    // Orders rows by case-sensitive name, then by account number for equal names.
    std::stable_sort(rows.begin(), rows.end(), [](const PreviewRow& x, const PreviewRow& y) {
        const int c = ordinal(x.name, y.name);
        return c != 0 ? c < 0 : x.account < y.account;
    });
    return rows;
}

std::optional<int32_t> FirstBrokenRun(const std::vector<MarkedSchedule>& schedules) {
    for (const MarkedSchedule& m : schedules) {
        // Marks are sorted and duplicates removed first; a schedule with no marks is skipped. For
        // example, if the occurrences up to the last mark are 1 Mar, 1 Apr and 1 May, then marks
        // on 1 Mar and 1 May differ in count and return the schedule's number.
        std::vector<rt::Date> marks = m.marks;
        std::sort(marks.begin(), marks.end());
        marks.erase(std::unique(marks.begin(), marks.end()), marks.end());
        if (marks.empty())
            continue;
        const std::vector<rt::Date> chain = m.schedule.occurrencesUntil(marks.back());
        // The marks must be the first occurrences of the chain, every one of them up to the last mark.
        if (chain.size() != marks.size() || !std::equal(marks.begin(), marks.end(), chain.begin()))
            return m.schedule.number;
    }
    return std::nullopt;
}

rt::Date ListUntilDate(int year, int month, rt::Date today, int lastYear) {
    const int ty = rt::Year(today), tm = rt::Month(today);
    // For a shown month up to today's month, the list ends 30 serial days after today. A later
    // month ends on its last day, with the year capped at lastYear.
    if (year < ty || (year == ty && month <= tm))
        return rt::Date(today.datePart().serial + 30);
    return schedule::LastDayOfMonth(std::min(year, lastYear), month);
}

int CompareOccurrences(int viewType, const OccurrenceKey& a, const OccurrenceKey& b) {
    // View types 0 and 1 order by due date, then payee, then number; type 2 orders by payee first.
    // Any other type compares equal.
    int c = 0;
    switch (viewType) {
    case 0:
    case 1:
        if ((c = cmp(a.due, b.due)) || (c = ordinal(a.payee, b.payee)))
            return c;
        return cmp(a.number, b.number);
    case 2:
        if ((c = ordinal(a.payee, b.payee)) || (c = cmp(a.due, b.due)))
            return c;
        return cmp(a.number, b.number);
    default: return 0;
    }
}

std::vector<rt::Date> ListedOccurrences(const schedule::Schedule& s, int viewType, rt::Date listUntil) {
    // View type 0 lists every occurrence up to the list's last day; other types list only up to
    // the schedule's next due date.
    return s.occurrencesUntil(viewType == 0 ? listUntil : s.next.datePart());
}

} // namespace calendar
