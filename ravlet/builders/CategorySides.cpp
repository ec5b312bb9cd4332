#include "ravlet/builders/CategorySides.h"

#include "platform/runtime/Convert.h"
#include "ravlet/clsRavlet.h"

namespace ravlet {

namespace {

// The side's amounts of the range: each category's total is the sum over its pairs, each
// subcategory's the sum over the pairs that name it (as the one-category and one-subcategory
// totals count them), a category's unassigned part its pair without subcategory.
const CategoryAmounts& amountsOf(clsRavlet& ravlet, const SideTotals& side, const SideRange& range)
{
    if (!range.amounts) {
        auto amounts = std::make_shared<CategoryAmounts>();
        for (const auto& [pair, amount] : totals::totalsByCategory(range.db, ravlet.objZel(), side.flow, range.from, range.to)) {
            const auto [category, sub] = pair;
            amounts->ofCategory[category] += amount;
            if (sub == totals::kNone)
                amounts->unassigned[category] += amount;
            else
                amounts->ofSubCategory[sub] += amount;
        }
        range.amounts = std::move(amounts);
    }
    return *range.amounts;
}

} // namespace

const SideTotals& ExpenseTotals()
{
    static const SideTotals totals{&_clsRavlet::TotalExpenses, totals::Flow::Expense};
    return totals;
}

const SideTotals& IncomeTotals()
{
    static const SideTotals totals{&_clsRavlet::TotalIncome, totals::Flow::Income};
    return totals;
}

void ListCategoryPass(clsRavlet& ravlet, const SideTotals& side, const SideRange& range,
                      int32_t categoryType, EntryList& entries, const std::function<void()>& beforeEntry)
{
    const CategoryAmounts& amounts = amountsOf(ravlet, side, range);
    const bool report = range.lngKind != rvChartMode;
    const double threshold = LumpingThreshold(range.lngKind);
    const dao::DatabasePtr& db = range.db;
    ForEachRow(db,
               QStringLiteral("SELECT * FROM Category WHERE CategoryType=") + NumberText(categoryType) +
                   QStringLiteral(" ORDER BY CategoryName"),
               [&](const dao::Recordset& category) {
                   const int32_t number = rt::CLng(category.Fields(u"CategoryNumber"));
                   const rt::Currency amount = CategoryAmounts::in(amounts.ofCategory, number);
                   if (!Qualifies(amount, range.total, threshold))
                       return;
                   beforeEntry();
                   entries.addData(amount, rt::CStr(category.Fields(u"CategoryName")), range.shownSign);
                   if (!report)
                       return;
                   bool hasSubCategories = false;
                   ForEachRow(db,
                              QStringLiteral("SELECT * FROM SubCategory WHERE CategoryNumber=") + NumberText(number) +
                                  QStringLiteral(" ORDER BY SubCategoryName"),
                              [&](const dao::Recordset& sub) {
                                  hasSubCategories = true;
                                  const rt::Currency part = CategoryAmounts::in(
                                      amounts.ofSubCategory, rt::CLng(sub.Fields(u"SubCategoryNumber")));
                                  if (part != rt::Currency())
                                      entries.addBreakdown(
                                          part, QStringLiteral("    ") + rt::CStr(sub.Fields(u"SubCategoryName")));
                              });
                   // A category without subcategories has no unassigned part to show apart.
                   if (!hasSubCategories)
                       return;
                   const rt::Currency unassigned = CategoryAmounts::in(amounts.unassigned, number);
                   if (unassigned != rt::Currency())
                       entries.addBreakdown(unassigned, QStringLiteral("    所有未指定子类别"));
               });
}

bool ListUncategorised(clsRavlet& ravlet, const SideTotals& side, const SideRange& range,
                       const QString& label, EntryList& entries, const std::function<void()>& beforeEntry)
{
    const rt::Currency amount = CategoryAmounts::in(amountsOf(ravlet, side, range).ofCategory, totals::kNone);
    if (!Qualifies(amount, range.total, LumpingThreshold(range.lngKind)))
        return false;
    beforeEntry();
    entries.addData(amount, label, range.shownSign);
    return true;
}

} // namespace ravlet
