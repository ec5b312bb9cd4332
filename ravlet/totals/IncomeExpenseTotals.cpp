#include "ravlet/totals/IncomeExpenseTotals.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/db/QueryRows.h"
#include "ravlet/builders/DirectionRules.h"
#include "ravlet/totals/QueryText.h"
#include "zel/ZelEnums.h"
#include "zel/clsZel.h"

namespace ravlet::totals {
namespace {

// One counted row as the walk hands it over.
struct CountedRow {
    Flow flow;
    bool splitHeading;  // an increase or decrease booked to the reserved split heading
    long category;      // kNone when the row has none
    long subCategory;   // kNone when the row has none
    rt::Currency total;
    rt::Date date;      // only when the walk was asked for the days
};

// A set of account or category numbers (16-bit in the data file), asked once per row.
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

// What a walk tells from the other tables, read once: the fund accounts and the split headings.
class Ledger {
public:
    Ledger(const dao::DatabasePtr& db, _clsZel& zel)
    {
        const DirectionRules rules(zel);
        for (sql::Query q(db, QStringLiteral("SELECT AccountNumber,AccountType FROM Account")); !q.atEnd(); q.next())
            if (rules.isFund(int(q.number("AccountType", -1))))
                fundAccounts_.insert(q.number("AccountNumber", 0));
        for (sql::Query q(db, QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryAttr=") +
                                  NumberText(zelCAReservedSplit));
             !q.atEnd(); q.next())
            splitHeadings_.insert(q.number("CategoryNumber", kNone));
    }
    bool fundAccount(long number) const { return fundAccounts_.contains(number); }
    bool splitHeading(long category) const { return splitHeadings_.contains(category); }

private:
    NumberSet fundAccounts_;
    NumberSet splitHeadings_;
};

// The condition on the transaction types counted by one kind, or by both: equalities joined by
// OR, which the database tests in place, where an IN list is looked up in a table built for it.
QString countedTypes(std::optional<Flow> only)
{
    QList<int> types;
    if (only != Flow::Expense)
        types << zelTTIncrease << zelTTOtherIncome << zelTTDivident << zelTTInterest;
    if (only != Flow::Income)
        types << zelTTDecrease << zelTTOtherExpense;
    QStringList terms;
    for (int type : types)
        terms << QStringLiteral("T1.TransactionType=") + NumberText(type);
    return QLatin1Char('(') + terms.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// Walks the counted rows of one kind (or both) dated from `from` to `to` that also meet
// `selector` (a condition on TransactionRecord as T1), in the database's order.
template <typename Each>
void walkCountedRows(const dao::DatabasePtr& db, _clsZel& zel, std::optional<Flow> only, rt::Date from, rt::Date to,
                     const QString& selector, bool withDays, Each&& each)
{
    const Ledger ledger(db, zel);
    const QString text =
        QStringLiteral("SELECT T1.TransactionType,T1.AccountNumber,T1.ToOrFundAccountNumber,T1.CategoryNumber,"
                       "T1.SubCategoryNumber,T1.Total%1 FROM TransactionRecord AS T1 WHERE %2"
                       " AND T1.TransactionDate>=%3 AND T1.TransactionDate<=%4"
                       " AND (T1.TransactionRecordType=%5 OR T1.TransactionRecordType=%6)"
                       " AND T1.AccountNumber IS NOT NULL%7")
            .arg(withDays ? QStringLiteral(",T1.TransactionDate") : QString(), countedTypes(only), DateText(zel, from),
                 DateText(zel, to), NumberText(zelTRTCommon), NumberText(zelTRTSplit), selector);
    dao::ReadQueryRows(*db, text, {}, [&](const dao::QueryRow& row) {
        const long type = sql::wholeNumber(row.Fields(0));
        // An increase or decrease counts for a fund account; an investment's row when it names the
        // fund account that pays or receives it.
        const bool ownMoney = type == zelTTIncrease || type == zelTTDecrease;
        if (ownMoney ? !ledger.fundAccount(sql::wholeNumber(row.Fields(1))) : row.Fields(2).isNull())
            return;
        const rt::Variant category = row.Fields(3);
        const rt::Variant subCategory = row.Fields(4);
        const long categoryNumber = category.isNull() ? kNone : sql::wholeNumber(category);
        each(CountedRow{type == zelTTDecrease || type == zelTTOtherExpense ? Flow::Expense : Flow::Income,
                        ownMoney && categoryNumber != kNone && ledger.splitHeading(categoryNumber), categoryNumber,
                        subCategory.isNull() ? kNone : sql::wholeNumber(subCategory), sql::moneyOf(row.Fields(5)),
                        withDays ? row.Fields(6).toDate() : rt::Date()});
    });
}

CountedTotal nothing(_clsZel& zel)
{
    return {{}, zel.zelMaxDate(), zel.zelMinDate()};
}

CountedTotal countedTotal(const dao::DatabasePtr& db, _clsZel& zel, Flow flow, rt::Date from, rt::Date to,
                          const QString& selector)
{
    CountedTotal r = nothing(zel);
    walkCountedRows(db, zel, flow, from, to, selector, true, [&](const CountedRow& row) {
        r.total += row.total;
        r.first = std::min(r.first, row.date);
        r.last = std::max(r.last, row.date);
    });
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
    rt::Currency total;
    walkCountedRows(db, zel, flow, from, to, QString(), false, [&](const CountedRow& row) {
        if (!row.splitHeading)
            total += row.total;
    });
    return total;
}

CountedTotal totalOfCategory(const dao::DatabasePtr& db, _clsZel& zel, Flow flow, rt::Date from, rt::Date to,
                             long categoryNumber, bool allUnassigned)
{
    if (allUnassigned)
        return countedTotal(db, zel, flow, from, to, QStringLiteral(" AND T1.CategoryNumber IS NULL"));
    if (!categoryCounts(db, categoryNumber))
        return nothing(zel);
    return countedTotal(db, zel, flow, from, to, QStringLiteral(" AND T1.CategoryNumber=%1").arg(NumberText(categoryNumber)));
}

CountedTotal totalOfSubCategory(const dao::DatabasePtr& db, _clsZel& zel, Flow flow, rt::Date from, rt::Date to,
                                long number, bool allUnassigned)
{
    if (allUnassigned) {
        if (!categoryCounts(db, number))
            return nothing(zel);
        return countedTotal(db, zel, flow, from, to,
                            QStringLiteral(" AND T1.CategoryNumber=%1 AND T1.SubCategoryNumber IS NULL").arg(NumberText(number)));
    }
    if (!subCategoryExists(db, number))
        return nothing(zel);
    return countedTotal(db, zel, flow, from, to, QStringLiteral(" AND T1.SubCategoryNumber=%1").arg(NumberText(number)));
}

RangeTotals totalsOfRange(const dao::DatabasePtr& db, _clsZel& zel, rt::Date from, rt::Date to)
{
    // Summed by (category, subcategory) while walking, spread over the three scopes afterwards.
    std::unordered_map<uint64_t, rt::Currency> byPair[2];
    RangeTotals totals;
    walkCountedRows(db, zel, std::nullopt, from, to, QString(), false, [&](const CountedRow& row) {
        const bool income = row.flow == Flow::Income;
        byPair[income][pairKey(row.category, row.subCategory)] += row.total;
        if (!row.splitHeading)
            (income ? totals.income : totals.expense).whole += row.total;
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
