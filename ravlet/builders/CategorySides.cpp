/*
 * Lists one side of a category report into an EntryList. ListCategoryPass lists the categories of
 * one type, and ListUncategorised lists the amount that has no category. Both read amounts from
 * the side's precomputed SideAmounts and test them with Qualifies against the side's total. Both
 * call beforeEntry just before adding a row, which lets the caller open its heading only when
 * something is listed.
 */
#include "ravlet/builders/CategorySides.h"

#include "platform/runtime/Convert.h"

namespace ravlet {

using totals::SideAmounts;

void ListCategoryPass(const SideRange& range, int32_t categoryType, EntryList& entries,
                      const std::function<void()>& beforeEntry)
{
    const SideAmounts& amounts = range.amounts;
    const bool report = range.lngKind != rvChartMode;
    const double threshold = LumpingThreshold(range.lngKind);
    const dao::DatabasePtr& db = range.db;
    ForEachRow(db,
               QStringLiteral("SELECT * FROM Category WHERE CategoryType=") + NumberText(categoryType) +
                   QStringLiteral(" ORDER BY CategoryName"),
               [&](const dao::Recordset& category) {
                   const int32_t number = rt::CLng(category.Fields(u"CategoryNumber"));
                   // The amount comes from the precomputed totals, not from a query per category.
                   const rt::Currency amount = SideAmounts::in(amounts.ofCategory, number);
                   if (!Qualifies(amount, range.total(), threshold))
                       return;
                   beforeEntry();
                   entries.addData(amount, rt::CStr(category.Fields(u"CategoryName")), range.shownSign);
                   // Breakdown rows appear only in report mode.
                   if (!report)
                       return;
                   bool hasSubCategories = false;
                   ForEachRow(db,
                              QStringLiteral("SELECT * FROM SubCategory WHERE CategoryNumber=") + NumberText(number) +
                                  QStringLiteral(" ORDER BY SubCategoryName"),
                              [&](const dao::Recordset& sub) {
                                  hasSubCategories = true;
                                  const rt::Currency part = SideAmounts::in(
                                      amounts.ofSubCategory, rt::CLng(sub.Fields(u"SubCategoryNumber")));
                                  // Subcategory rows are indented four spaces and added only for
                                  // nonzero parts. Breakdowns do not count towards the listed sum,
                                  // so the category's amount is not counted twice.
                                  if (part != rt::Currency())
                                      entries.addBreakdown(
                                          part, QStringLiteral("    ") + rt::CStr(sub.Fields(u"SubCategoryName")));
                              });
                   // A category without subcategories has no unassigned part to show apart.
                   if (!hasSubCategories)
                       return;
                   // The part of the category that is not assigned to any subcategory comes after
                   // its subcategories.
                   const rt::Currency unassigned = SideAmounts::in(amounts.unassigned, number);
                   if (unassigned != rt::Currency())
                       entries.addBreakdown(unassigned, QStringLiteral("    所有未指定子类别"));
               });
}

bool ListUncategorised(const SideRange& range, const QString& label, EntryList& entries,
                       const std::function<void()>& beforeEntry)
{
    // The amount without a category is kept under totals::kNone.
    const rt::Currency amount = SideAmounts::in(range.amounts.ofCategory, totals::kNone);
    if (!Qualifies(amount, range.total(), LumpingThreshold(range.lngKind)))
        return false;
    beforeEntry();
    // The caller learns from the return value whether an entry was added.
    entries.addData(amount, label, range.shownSign);
    return true;
}

} // namespace ravlet
