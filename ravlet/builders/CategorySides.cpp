#include "ravlet/builders/CategorySides.h"

#include "platform/runtime/Convert.h"
#include "ravlet/clsRavlet.h"

namespace ravlet {

const SideTotals& ExpenseTotals()
{
    static const SideTotals totals{&_clsRavlet::TotalExpenses, &_clsRavlet::TotalExpensesOfCategory,
                                   &_clsRavlet::TotalExpensesOfSubCategory};
    return totals;
}

const SideTotals& IncomeTotals()
{
    static const SideTotals totals{&_clsRavlet::TotalIncome, &_clsRavlet::TotalIncomeOfCategory,
                                   &_clsRavlet::TotalIncomeOfSubCategory};
    return totals;
}

void ListCategoryPass(_clsRavlet& totals, const SideTotals& side, const SideRange& range,
                      int32_t categoryType, EntryList& entries, const std::function<void()>& beforeEntry)
{
    const bool report = range.lngKind != rvChartMode;
    const double threshold = LumpingThreshold(range.lngKind);
    const dao::DatabasePtr& db = range.db;
    ForEachRow(db,
               QStringLiteral("SELECT * FROM Category WHERE CategoryType=") + NumberText(categoryType) +
                   QStringLiteral(" ORDER BY CategoryName"),
               [&](const dao::Recordset& category) {
                   const int32_t number = rt::CLng(category.Fields(u"CategoryNumber"));
                   const rt::Currency amount =
                       (totals.*side.ofCategory)(db, range.from, range.to, number, false, nullptr, nullptr);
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
                                  const rt::Currency part = (totals.*side.ofSubCategory)(
                                      db, range.from, range.to, rt::CLng(sub.Fields(u"SubCategoryNumber")), false,
                                      nullptr, nullptr);
                                  if (part != rt::Currency())
                                      entries.addBreakdown(
                                          part, QStringLiteral("    ") + rt::CStr(sub.Fields(u"SubCategoryName")));
                              });
                   // A category without subcategories has no unassigned part to show apart.
                   if (!hasSubCategories)
                       return;
                   const rt::Currency unassigned =
                       (totals.*side.ofSubCategory)(db, range.from, range.to, number, true, nullptr, nullptr);
                   if (unassigned != rt::Currency())
                       entries.addBreakdown(unassigned, QStringLiteral("    所有未指定子类别"));
               });
}

bool ListUncategorised(_clsRavlet& totals, const SideTotals& side, const SideRange& range,
                       const QString& label, EntryList& entries, const std::function<void()>& beforeEntry)
{
    const rt::Currency amount =
        (totals.*side.ofCategory)(range.db, range.from, range.to, 0, true, nullptr, nullptr);
    if (!Qualifies(amount, range.total, LumpingThreshold(range.lngKind)))
        return false;
    beforeEntry();
    entries.addData(amount, label, range.shownSign);
    return true;
}

} // namespace ravlet
