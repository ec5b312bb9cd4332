/*
 * Reads a budget's twelve monthly amounts for a category, a subcategory or a whole category kind,
 * and spreads such amounts over a date range. Each reader starts from zeroed amounts and adds the
 * first row of one or two queries through addMonths. Plain table rows name their columns by month.
 * The summed queries built by monthSums name them "Total" plus the month, so the prefix passed
 * must match the query. budgetOfDateRange works on the amounts alone and does not touch the
 * database.
 */
#include "ravlet/totals/MonthlyBudget.h"

#include <QStringList>

#include "platform/runtime/Error.h"
#include "ravlet/totals/QueryText.h"
#include "zel/ZelEnums.h"

namespace ravlet::totals {
namespace {



// These are the column names of the budget tables and also the order of MonthAmounts: element m
// holds month m+1.
constexpr const char* kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// "SUM(T1.Jan) AS TotalJan,..." for all twelve months: one aggregate row in place of twelve.
QString monthSums()
{
    QStringList parts;
    for (const char* m : kMonths)
        parts << QStringLiteral("SUM(T1.%1) AS Total%1").arg(QLatin1StringView(m));
    return parts.join(QLatin1Char(','));
}

// Adds the month columns of the first row of `text` (named by `prefix` + month) that are not Null.
void addMonths(const dao::DatabasePtr& db, const QString& text, const char* prefix, MonthAmounts& amounts)
{
    sql::Query q(db, text);
    // When no row matches, the amounts stay as they were. A SUM query without GROUP BY always
    // yields one row, and its Null columns add money's default value.
    if (q.atEnd())
        return;
    for (int m = 0; m < 12; ++m)
        amounts[m] += q.money((QByteArray(prefix) + kMonths[m]).constData());
}

} // namespace

// month0 must lie in 0..11, because it indexes the table directly.
const char* monthField(int month0)
{
    return kMonths[month0];
}

MonthAmounts subCategoryMonthlyBudget(const dao::DatabasePtr& db, long budget, long subCategory)
{
    MonthAmounts amounts{};
    addMonths(db,
              QStringLiteral("SELECT * FROM SubCategoryBudgetInfo WHERE BudgetNumber=%1 AND SubCategoryNumber=%2")
                  .arg(NumberText(budget), NumberText(subCategory)),
              "", amounts);
    return amounts;
}

MonthAmounts categoryMonthlyBudget(const dao::DatabasePtr& db, long budget, long category, bool ownAmountOnly)
{
    MonthAmounts amounts{};
    addMonths(db,
              QStringLiteral("SELECT * FROM CategoryBudgetInfo WHERE BudgetNumber=%1 AND CategoryNumber=%2")
                  .arg(NumberText(budget), NumberText(category)),
              "", amounts);
    // The join keeps only the subcategories of this category, and their sums add onto the
    // category's own amounts read above.
    if (!ownAmountOnly)
        addMonths(db,
                  QStringLiteral("SELECT %1 FROM SubCategoryBudgetInfo AS T1,SubCategory AS T2"
                                 " WHERE T1.SubCategoryNumber=T2.SubCategoryNumber AND T2.CategoryNumber=%2"
                                 " AND T1.BudgetNumber=%3")
                      .arg(monthSums(), NumberText(category), NumberText(budget)),
                  "Total", amounts);
    return amounts;
}

MonthAmounts categoryTypeMonthlyBudget(const dao::DatabasePtr& db, long budget, int categoryType)
{
    MonthAmounts amounts{};
    addMonths(db,
              QStringLiteral("SELECT %1 FROM CategoryBudgetInfo AS T1,Category AS T2"
                             " WHERE T1.CategoryNumber=T2.CategoryNumber AND T2.CategoryType=%2 AND T1.BudgetNumber=%3")
                  .arg(monthSums(), NumberText(categoryType), NumberText(budget)),
              "Total", amounts);
    // Subcategory amounts reach the category kind through their category, which needs the
    // three-table join; both sums add into the same array.
    addMonths(db,
              QStringLiteral("SELECT %1 FROM SubCategoryBudgetInfo AS T1,SubCategory AS T2,Category AS T3"
                             " WHERE T1.SubCategoryNumber=T2.SubCategoryNumber AND T2.CategoryNumber=T3.CategoryNumber"
                             " AND T3.CategoryType=%2 AND T1.BudgetNumber=%3")
                  .arg(monthSums(), NumberText(categoryType), NumberText(budget)),
              "Total", amounts);
    return amounts;
}

rt::Currency budgetOfDateRange(const MonthAmounts& amounts, rt::Date from, rt::Date to)
{
    // Months are counted from year 0, so k % 12 below gives back the month index. For example,
    // March 2024 is 2024*12+2 = 24290.
    const long first = long(rt::Year(from)) * 12 + (rt::Month(from) - 1);
    const long last = long(rt::Year(to)) * 12 + (rt::Month(to) - 1);
    rt::Currency total;
    if (last < first)
        return total;
    // Whole years count every month once; then the months left over from the first month on.
    const long months = last - first + 1;
    // For example, November 2023 to February 2025 gives first 24286, last 24301 and 16 months,
    // which make one whole year. The loop below then runs k from 24298 to 24301, adding Nov, Dec,
    // Jan and Feb a second time.
    const long years = months / 12;
    if (years > 0) {
        rt::Currency year;
        for (const rt::Currency& a : amounts)
            year += a;
        // One year's sum is multiplied by the year count, so a long range does not loop over each
        // of its months.
        total += year * years;
    }
    for (long k = first + years * 12; k <= last; ++k)
        total += amounts[size_t(k % 12)];
    return total;
}

long systemBudgetNumber(const dao::DatabasePtr& db)
{
    // Ordering by number makes the lowest-numbered system budget the one returned when several are
    // marked.
    sql::Query q(db, QStringLiteral("SELECT BudgetNumber FROM Budget WHERE BudgetAttr=%1 ORDER BY BudgetNumber")
                         .arg(NumberText(zelBASystem)));
    if (q.atEnd())
        rt::raise(3021);
    return q.number("BudgetNumber", 0);
}

} // namespace ravlet::totals
