/*
 * Builds the rows of the budget-against-actual table and the monthly budget table from the system
 * budget. A BudgetBook reads the categories, subcategories and budget amounts once. Both builders
 * walk it section by section, expense before income, adding a heading row before the first
 * category, one row per visited line, then an empty row and a total of the category rows. The Get
 * functions turn the rows into the column arrays the report writer reads by position.
 */
#include "ravlet/totals/BudgetTables.h"

#include <functional>
#include <map>

#include "ravlet/totals/AmountText.h"
#include "ravlet/totals/IncomeExpenseTotals.h"
#include "ravlet/totals/MonthlyBudget.h"
#include "ravlet/totals/QueryText.h"
#include "ravlet/clsRavlet.h"
#include "ravlet/totals/TextColumns.h"
#include "zel/ZelEnums.h"

namespace ravlet::totals {
namespace {

// This prefix makes subcategory and unassigned rows sit under their category in the name column.
const QString kIndent = QStringLiteral("    ");

// What a row of a budget table is about: a category (with its subcategories), one subcategory, or
// a category's own part.
enum class RowKind { Category, SubCategory, Unassigned };

struct Section {
    int categoryType;
    QString heading;
};

// Their order is the order of the sections in both tables.
const Section kSections[] = {
    {zelCTExpense, QStringLiteral("支出类别")},
    {zelCTIncome, QStringLiteral("收入类别")},
};

// The categories of the two kinds by name with their subcategories by name, and the system
// budget's amounts, each read with one query: a table costs a handful of queries, not several per
// category.
class BudgetBook {
public:
    explicit BudgetBook(const dao::DatabasePtr& db) : budget_(systemBudgetNumber(db))
    {
        // Categories are grouped by type in name order; a null type defaults to zelCTReserved,
        // which no section walks.
        for (sql::Query q(db, QStringLiteral("SELECT CategoryNumber,CategoryType,CategoryName FROM Category"
                                             " ORDER BY CategoryName"));
             !q.atEnd(); q.next())
            categories_[int(q.number("CategoryType", zelCTReserved))].push_back(
                {q.number("CategoryNumber", 0), q["CategoryName"].toString()});
        for (sql::Query q(db, QStringLiteral("SELECT SubCategoryNumber,CategoryNumber,SubCategoryName FROM SubCategory"
                                             " ORDER BY SubCategoryName"));
             !q.atEnd(); q.next())
            subCategories_[q.number("CategoryNumber", 0)].push_back(
                {q.number("SubCategoryNumber", 0), q["SubCategoryName"].toString()});
        // Only the system budget's amounts are read: each category's own amounts keyed by
        // category, and each subcategory's keyed by subcategory.
        read(db, QStringLiteral("CategoryBudgetInfo"), QStringLiteral("CategoryNumber"), own_);
        read(db, QStringLiteral("SubCategoryBudgetInfo"), QStringLiteral("SubCategoryNumber"), subAmounts_);
    }

    // Walks the categories of one kind and, under each that has subcategories, the subcategories
    // and then the category's unassigned part, calling `row` for each.
    void walk(int categoryType, const std::function<void(RowKind, long number, const QString& label)>& row) const
    {
        const auto found = categories_.find(categoryType);
        // A type with no categories calls nothing, so its section gets no heading row but still
        // gets its empty row and total.
        if (found == categories_.end())
            return;
        for (const auto& [category, name] : found->second) {
            row(RowKind::Category, category, name);
            const auto subs = subCategories_.find(category);
            // A category without subcategories gets its own row only, with no unassigned row.
            if (subs == subCategories_.end())
                continue;
            for (const auto& [sub, subName] : subs->second)
                row(RowKind::SubCategory, sub, kIndent + subName);
            // The unassigned row carries the category's number, so its amounts and actual figure
            // come from the category's own part.
            row(RowKind::Unassigned, category, kIndent + QStringLiteral("未指定子类别"));
        }
    }

    // The twelve amounts of a row; a category's include those of all its subcategories.
    MonthAmounts amounts(RowKind kind, long number) const
    {
        if (kind == RowKind::SubCategory)
            return amountsIn(subAmounts_, number);
        // Category and unassigned rows start from the category's own amounts, and only the
        // category row adds every subcategory's. With an own January of 100 and subcategories at
        // 30 and 20, the category row shows 150 and the unassigned row 100.
        MonthAmounts a = amountsIn(own_, number);
        if (kind == RowKind::Category)
            if (const auto subs = subCategories_.find(number); subs != subCategories_.end())
                for (const auto& sub : subs->second) {
                    const MonthAmounts s = amountsIn(subAmounts_, sub.first);
                    for (size_t m = 0; m < 12; ++m)
                        a[m] += s[m];
                }
        return a;
    }

private:
    using Named = std::vector<std::pair<long, QString>>;

    void read(const dao::DatabasePtr& db, const QString& table, const QString& key, std::map<long, MonthAmounts>& into)
    {
        for (sql::Query q(db, QStringLiteral("SELECT * FROM %1 WHERE BudgetNumber=%2").arg(table, NumberText(budget_)));
             !q.atEnd(); q.next()) {
            // operator[] creates the entry; a key appearing twice keeps the later row's amounts.
            MonthAmounts& a = into[q[key.toLatin1().constData()].toLong()];
            for (int m = 0; m < 12; ++m)
                a[size_t(m)] = q.money(monthField(m));
        }
    }

    static MonthAmounts amountsIn(const std::map<long, MonthAmounts>& from, long number)
    {
        const auto found = from.find(number);
        // A number with no budget row has twelve zero amounts.
        return found == from.end() ? MonthAmounts{} : found->second;
    }

    long budget_;
    std::map<int, Named> categories_;
    std::map<long, Named> subCategories_;
    std::map<long, MonthAmounts> own_, subAmounts_;
};

// A row's actual amount among the side's figures of the range.
rt::Currency actualOf(const SideAmounts& side, RowKind kind, long number)
{
    // totalsOfRange files each row under its category, and also under its subcategory or, when
    // there is none, under the category's unassigned amount. A category's actual figure therefore
    // already includes its subcategories.
    switch (kind) {
    case RowKind::Category:
        return SideAmounts::in(side.ofCategory, number);
    case RowKind::SubCategory:
        return SideAmounts::in(side.ofSubCategory, number);
    case RowKind::Unassigned:
        break;
    }
    return SideAmounts::in(side.unassigned, number);
}

} // namespace

std::vector<BudgetVsActualRow> budgetVsActualData(const dao::DatabasePtr& db, _clsZel& zel, rt::Date from, rt::Date to)
{
    const BudgetBook book(db);
    // The book and the range figures are each read once for the whole table.
    const RangeTotals figures = totalsOfRange(db, zel, from, to);
    std::vector<BudgetVsActualRow> rows;
    for (const Section& s : kSections) {
        const Flow flow = s.categoryType == zelCTExpense ? Flow::Expense : Flow::Income;
        const SideAmounts& totals = figures.of(flow);
        rt::Currency actualTotal, budgetTotal;
        bool headed = false;
        book.walk(s.categoryType, [&](RowKind kind, long number, const QString& label) {
            if (!headed) {
                rows.push_back({s.heading, {}, {}, {}});
                headed = true;
            }
            // The planned amount is budgetOfDateRange's result for the row's twelve monthly
            // amounts over the range.
            const rt::Currency planned = budgetOfDateRange(book.amounts(kind, number), from, to);
            const rt::Currency actual = actualOf(totals, kind, number);
            // Only category rows go into the section total, since they already include their
            // subcategories; adding those rows too would count them twice.
            if (kind == RowKind::Category) {
                actualTotal += actual;
                budgetTotal += planned;
            }
            // Actual and difference keep two decimals and the budget drops trailing ones, so
            // actual 120 and budget 100 give "120.00", "100" and "20.00".
            rows.push_back({label, formatAmount(actual), formatAmountTrimmed(planned), formatAmount(actual - planned)});
        });
        // This row of empty texts is what the Budget writer shows as an empty line.
        rows.push_back({});
        rows.push_back({flow == Flow::Expense ? QStringLiteral("支出合计") : QStringLiteral("收入合计"),
                        formatAmount(actualTotal), formatAmountTrimmed(budgetTotal),
                        formatAmount(actualTotal - budgetTotal)});
    }
    return rows;
}

std::vector<MonthlyBudgetRow> monthlyBudgetData(const dao::DatabasePtr& db)
{
    const BudgetBook book(db);
    std::vector<MonthlyBudgetRow> rows;
    const auto amountRow = [](const QString& label, const MonthAmounts& amounts) {
        MonthlyBudgetRow row;
        row[0] = label;
        rt::Currency year;
        for (int m = 0; m < 12; ++m) {
            // Months take indices 1 to 12 and the year takes 13, so 100 in every month gives a
            // year of 1200.
            row[size_t(m + 1)] = formatAmountNoGrouping(amounts[size_t(m)]);
            year += amounts[size_t(m)];
        }
        row[13] = formatAmountNoGrouping(year);
        return row;
    };
    for (const Section& s : kSections) {
        // As in the other table, only category rows add to the section's monthly totals.
        MonthAmounts totals{};
        bool headed = false;
        book.walk(s.categoryType, [&](RowKind kind, long number, const QString& label) {
            if (!headed) {
                // A heading row has only its label; the thirteen amount texts stay empty.
                MonthlyBudgetRow heading;
                heading[0] = s.heading;
                rows.push_back(heading);
                headed = true;
            }
            const MonthAmounts amounts = book.amounts(kind, number);
            if (kind == RowKind::Category)
                for (int m = 0; m < 12; ++m)
                    totals[size_t(m)] += amounts[size_t(m)];
            rows.push_back(amountRow(label, amounts));
        });
        rows.push_back({});
        rows.push_back(amountRow(s.categoryType == zelCTExpense ? QStringLiteral("支出预算合计")
                                                                : QStringLiteral("收入预算合计"),
                                 totals));
    }
    return rows;
}

} // namespace ravlet::totals

namespace ravlet {

void GetBudgetVsActualData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel, rt::Date dtmFromDate, rt::Date dtmToDate,
                           rt::Variant& strCategory, rt::Variant& strActual, rt::Variant& strBudget,
                           rt::Variant& strDifference)
{
    std::vector<QStringList> rows;
    // Each row's four fields go to the four arrays in the same order.
    for (const totals::BudgetVsActualRow& r : totals::budgetVsActualData(dbZel, ravlet.objZel(), dtmFromDate, dtmToDate))
        rows.push_back({r.category, r.actual, r.budget, r.difference});
    toColumnArrays(rows, {&strCategory, &strActual, &strBudget, &strDifference});
}

void GetMonthlyBudgetData(const dao::DatabasePtr& dbZel, std::array<rt::Variant, 14>& columns)
{
    std::vector<QStringList> rows;
    for (const totals::MonthlyBudgetRow& r : totals::monthlyBudgetData(dbZel))
        rows.push_back(QStringList(r.begin(), r.end()));
    // Column 0 is the label, 1 to 12 the months and 13 the year, the indices that case 58 of
    // WriteTextTableKind reads.
    toColumnArrays(rows, {&columns[0], &columns[1], &columns[2], &columns[3], &columns[4], &columns[5], &columns[6],
                          &columns[7], &columns[8], &columns[9], &columns[10], &columns[11], &columns[12], &columns[13]});
}

} // namespace ravlet
