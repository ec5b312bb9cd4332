#include "ravlet/totals/IncomeExpenseTotals.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/db/QueryRows.h"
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
// tests in place, where an IN list is looked up in a table built for it.
QString countedCondition(_clsZel& zel, std::optional<Flow> only, rt::Date from, rt::Date to, bool leaveOutSplitHeading)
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
    return QStringLiteral("(%1 OR %2) AND T1.TransactionDate>=%3 AND T1.TransactionDate<=%4"
                          " AND (T1.TransactionRecordType=%5 OR T1.TransactionRecordType=%6)"
                          " AND T1.AccountNumber IS NOT NULL")
        .arg(group1, group2, DateText(zel, from), DateText(zel, to), NumberText(zelTRTCommon), NumberText(zelTRTSplit));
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
    // The split headings, which the whole totals leave out.
    NumberSet splitHeadings;
    for (sql::Query q(db, QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryAttr=") +
                              NumberText(zelCAReservedSplit));
         !q.atEnd(); q.next())
        splitHeadings.insert(q.number("CategoryNumber", kNone));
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
                           const bool income = type != zelTTDecrease && type != zelTTOtherExpense;
                           const long category = numberOf(row.Fields(1));
                           const rt::Currency total = sql::moneyOf(row.Fields(3));
                           byPair[income][pairKey(category, numberOf(row.Fields(2)))] += total;
                           const bool ownMoney = type == zelTTIncrease || type == zelTTDecrease;
                           if (!(ownMoney && splitHeadings.contains(category)))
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

} // namespace ravlet::totals
