#include "ravlet/totals/IncomeExpenseTotals.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/db/JetTypes.h"
#include "platform/db/QueryRows.h"
#include "platform/runtime/Error.h"
#include "ravlet/totals/QueryText.h"
#include "zel/ZelEnums.h"
#include "zel/clsZel.h"

namespace ravlet::totals {
namespace {

// A set of category numbers (16-bit in the data file), asked once per row.
class NumberSet {
public:
    void insert(long number)
    {
        if (fits(number))
            members_[size_t(number - kLowest)] = true;
    }
    bool contains(long number) const { return fits(number) && members_[size_t(number - kLowest)]; }

private:
    static constexpr long kLowest = -32768;
    static bool fits(long number) { return number >= kLowest && number <= 32767; }
    std::vector<bool> members_ = std::vector<bool>(65536);
};

QString equalToOneOf(const QString& field, const QList<int>& values)
{
    QStringList terms;
    for (int v : values)
        terms << field + QLatin1Char('=') + NumberText(v);
    return QLatin1Char('(') + terms.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// The counted rows of one kind, or of both, on TransactionRecord as T1: increases or decreases of
// fund accounts (with `leaveOutSplitHeading`, not booked to the split heading), and the investment
// types that name a fund account. Types are tested as equalities joined by OR, which the database
// tests in place, where an IN list is looked up in a table built for it. Without `from` and `to`
// the rows of every date count.
QString countedCondition(_clsZel& zel, std::optional<Flow> only, std::optional<rt::Date> from, std::optional<rt::Date> to,
                         bool leaveOutSplitHeading)
{
    QList<int> own, investment;
    if (only != Flow::Expense) {
        own << zelTTIncrease;
        investment << zelTTOtherIncome << zelTTDivident << zelTTInterest;
    }
    if (only != Flow::Income) {
        own << zelTTDecrease;
        investment << zelTTOtherExpense;
    }
    QString group1 = QStringLiteral("(%1 AND T1.AccountNumber IN (SELECT AccountNumber FROM Account WHERE AccountType IN %2)")
                         .arg(equalToOneOf(QStringLiteral("T1.TransactionType"), own),
                              sql::accountTypesSharing(zel, zelBATFund));
    if (leaveOutSplitHeading)
        group1 += QStringLiteral(" AND (T1.CategoryNumber IS NULL OR T1.CategoryNumber NOT IN"
                                 " (SELECT CategoryNumber FROM Category WHERE CategoryAttr=%1))")
                      .arg(NumberText(zelCAReservedSplit));
    group1 += QLatin1Char(')');
    const QString group2 = QStringLiteral("(%1 AND T1.ToOrFundAccountNumber IS NOT NULL)")
                               .arg(equalToOneOf(QStringLiteral("T1.TransactionType"), investment));
    const QString dates = from && to ? QStringLiteral("T1.TransactionDate>=%1 AND T1.TransactionDate<=%2")
                                           .arg(DateText(zel, *from), DateText(zel, *to))
                                     : QStringLiteral("T1.TransactionDate IS NOT NULL");
    return QStringLiteral("(%1 OR %2) AND %3 AND (T1.TransactionRecordType=%4 OR T1.TransactionRecordType=%5)"
                          " AND T1.AccountNumber IS NOT NULL")
        .arg(group1, group2, dates, NumberText(zelTRTCommon), NumberText(zelTRTSplit));
}

// The split headings, which the whole totals leave out.
NumberSet splitHeadingsOf(const dao::DatabasePtr& db)
{
    NumberSet splitHeadings;
    for (sql::Query q(db, QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryAttr=") +
                              NumberText(zelCAReservedSplit));
         !q.atEnd(); q.next())
        splitHeadings.insert(q.number("CategoryNumber", kNone));
    return splitHeadings;
}

// Whether a counted row of a walk without the split-heading condition is one of the whole totals:
// an account's own increase or decrease booked to a split heading is counted through its parts.
bool inWholeTotal(long type, long category, const NumberSet& splitHeadings)
{
    const bool ownMoney = type == zelTTIncrease || type == zelTTDecrease;
    return !(ownMoney && splitHeadings.contains(category));
}

bool isIncome(long type)
{
    return type != zelTTDecrease && type != zelTTOtherExpense;
}

CountedTotal nothing(_clsZel& zel)
{
    return {{}, zel.zelMaxDate(), zel.zelMinDate()};
}

// A total of one kind summed by the database, with the first and last day of its rows.
CountedTotal run(const dao::DatabasePtr& db, _clsZel& zel, Flow flow, rt::Date from, rt::Date to,
                 bool leaveOutSplitHeading, const QString& selector)
{
    sql::Query q(db, QStringLiteral("SELECT SUM(T1.Total) AS S,MIN(T1.TransactionDate) AS F,MAX(T1.TransactionDate) AS L"
                                    " FROM TransactionRecord AS T1 WHERE ") +
                         countedCondition(zel, flow, from, to, leaveOutSplitHeading) + selector);
    CountedTotal r = nothing(zel);
    if (!q.atEnd()) {
        r.total = q.money("S");
        r.first = q.day("F", r.first);
        r.last = q.day("L", r.last);
    }
    return r;
}

// Whether a category exists and is not reserved; a subcategory only has to exist.
bool categoryCounts(const dao::DatabasePtr& db, long number)
{
    sql::Query q(db, QStringLiteral("SELECT CategoryType FROM Category WHERE CategoryNumber=%1").arg(NumberText(number)));
    return !q.atEnd() && q.number("CategoryType", zelCTReserved) != zelCTReserved;
}

bool subCategoryExists(const dao::DatabasePtr& db, long number)
{
    sql::Query q(db, QStringLiteral("SELECT SubCategoryNumber FROM SubCategory WHERE SubCategoryNumber=%1").arg(NumberText(number)));
    return !q.atEnd();
}

// A (category, subcategory) pair as one hash key.
uint64_t pairKey(long category, long subCategory)
{
    return (uint64_t(uint32_t(int32_t(category))) << 32) | uint32_t(int32_t(subCategory));
}

long categoryOf(uint64_t key) { return long(int32_t(uint32_t(key >> 32))); }
long subCategoryOf(uint64_t key) { return long(int32_t(uint32_t(key))); }

// A day as the database compares a stored date with the day's literal: its start.
double storedDayOf(rt::Date d)
{
    return dao::serialToStored(rt::DateSerial(rt::Year(d), rt::Month(d), rt::Day(d)).serial);
}

} // namespace

rt::Currency totalOfFlow(const dao::DatabasePtr& db, _clsZel& zel, Flow flow, rt::Date from, rt::Date to)
{
    return run(db, zel, flow, from, to, true, QString()).total;
}

CountedTotal totalOfCategory(const dao::DatabasePtr& db, _clsZel& zel, Flow flow, rt::Date from, rt::Date to,
                             long categoryNumber, bool allUnassigned)
{
    if (allUnassigned)
        return run(db, zel, flow, from, to, false, QStringLiteral(" AND T1.CategoryNumber IS NULL"));
    if (!categoryCounts(db, categoryNumber))
        return nothing(zel);
    return run(db, zel, flow, from, to, false, QStringLiteral(" AND T1.CategoryNumber=%1").arg(NumberText(categoryNumber)));
}

CountedTotal totalOfSubCategory(const dao::DatabasePtr& db, _clsZel& zel, Flow flow, rt::Date from, rt::Date to,
                                long number, bool allUnassigned)
{
    if (allUnassigned) {
        if (!categoryCounts(db, number))
            return nothing(zel);
        return run(db, zel, flow, from, to, false,
                   QStringLiteral(" AND T1.CategoryNumber=%1 AND T1.SubCategoryNumber IS NULL").arg(NumberText(number)));
    }
    if (!subCategoryExists(db, number))
        return nothing(zel);
    return run(db, zel, flow, from, to, false, QStringLiteral(" AND T1.SubCategoryNumber=%1").arg(NumberText(number)));
}

RangeTotals totalsOfRange(const dao::DatabasePtr& db, _clsZel& zel, rt::Date from, rt::Date to)
{
    const NumberSet splitHeadings = splitHeadingsOf(db);
    // One walk over the counted rows of both kinds, summed by (category, subcategory) in a hash
    // table, spread over the three scopes afterwards.
    std::unordered_map<uint64_t, rt::Currency> byPair[2];
    RangeTotals totals;
    const auto numberOf = [](const rt::Variant& v) { return v.isNull() ? kNone : sql::wholeNumber(v); };
    dao::ReadQueryRows(*db,
                       QStringLiteral("SELECT T1.TransactionType,T1.CategoryNumber,T1.SubCategoryNumber,T1.Total"
                                      " FROM TransactionRecord AS T1 WHERE ") +
                           countedCondition(zel, std::nullopt, from, to, false),
                       {}, [&](const dao::QueryRow& row) {
                           const long type = sql::wholeNumber(row.Fields(0));
                           const bool income = isIncome(type);
                           const long category = numberOf(row.Fields(1));
                           const rt::Currency total = sql::moneyOf(row.Fields(3));
                           byPair[income][pairKey(category, numberOf(row.Fields(2)))] += total;
                           if (inWholeTotal(type, category, splitHeadings))
                               (income ? totals.income : totals.expense).whole += total;
                       });
    for (const Flow flow : {Flow::Income, Flow::Expense}) {
        SideAmounts& side = flow == Flow::Income ? totals.income : totals.expense;
        for (const auto& [key, amount] : byPair[flow == Flow::Income]) {
            const long category = categoryOf(key);
            const long subCategory = subCategoryOf(key);
            side.ofCategory[category] += amount;
            if (subCategory == kNone)
                side.unassigned[category] += amount;
            else
                side.ofSubCategory[subCategory] += amount;
        }
    }
    return totals;
}

DayTotals DayTotals::of(const dao::DatabasePtr& db, _clsZel& zel)
{
    return walk(db, zel, std::nullopt, std::nullopt);
}

DayTotals DayTotals::of(const dao::DatabasePtr& db, _clsZel& zel, rt::Date first, rt::Date last)
{
    DayTotals totals = walk(db, zel, first, last);
    totals.first_ = storedDayOf(first);
    totals.last_ = storedDayOf(last);
    return totals;
}

bool DayTotals::covers(rt::Date from, rt::Date to) const
{
    const double first = storedDayOf(from), last = storedDayOf(to);
    return last < first || (first >= first_ && last <= last_);
}

DayTotals DayTotals::walk(const dao::DatabasePtr& db, _clsZel& zel, std::optional<rt::Date> first,
                          std::optional<rt::Date> last)
{
    const NumberSet splitHeadings = splitHeadingsOf(db);
    // Each day's sums of both kinds in a hash table, put in order afterwards: ordering the rows in
    // the database would sort every one of them.
    struct Sums {
        __int128 of[2] = {0, 0};  // [income?], ten-thousandths
    };
    std::unordered_map<double, Sums> byDay;
    const auto numberOf = [](const rt::Variant& v) { return v.isNull() ? kNone : sql::wholeNumber(v); };
    dao::ReadQueryRows(*db,
                       QStringLiteral("SELECT T1.TransactionType,T1.CategoryNumber,T1.TransactionDate,T1.Total"
                                      " FROM TransactionRecord AS T1 WHERE ") +
                           countedCondition(zel, std::nullopt, first, last, false),
                       {}, [&](const dao::QueryRow& row) {
                           const long type = sql::wholeNumber(row.Fields(0));
                           if (!inWholeTotal(type, numberOf(row.Fields(1)), splitHeadings))
                               return;
                           const rt::Variant date = row.Fields(2);
                           const rt::Date* d = date.get<rt::Date>();
                           const double stored = dao::serialToStored(d ? d->serial : date.toDate().serial);
                           byDay[stored].of[isIncome(type)] += sql::moneyOf(row.Fields(3)).raw();
                       });
    std::vector<std::pair<double, Sums>> ordered(byDay.begin(), byDay.end());
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    DayTotals totals;
    totals.days_.reserve(ordered.size());
    __int128 sum[2] = {0, 0};
    for (const auto& [stored, sums] : ordered) {
        totals.days_.push_back(stored);
        for (const int income : {0, 1})
            totals.running_[income].push_back(sum[income] += sums.of[income]);
    }
    return totals;
}

rt::Currency DayTotals::between(Flow flow, rt::Date from, rt::Date to) const
{
    // The range's days as the database compares them with a date literal: from the start of the
    // first to the start of the last, both included.
    const double first = storedDayOf(from), last = storedDayOf(to);
    if (last < first)
        return {};
    const std::vector<__int128>& running = running_[flow == Flow::Income];
    const size_t lo = size_t(std::lower_bound(days_.begin(), days_.end(), first) - days_.begin());
    const size_t hi = size_t(std::upper_bound(days_.begin(), days_.end(), last) - days_.begin());
    const __int128 sum = (hi ? running[hi - 1] : 0) - (lo ? running[lo - 1] : 0);
    if (sum > INT64_MAX || sum < INT64_MIN)
        rt::raise(rt::err::Overflow);
    return rt::Currency::fromRaw(int64_t(sum));
}

} // namespace ravlet::totals
