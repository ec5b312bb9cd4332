#include "ravlet/builders/CategoryTotals.h"

#include "platform/runtime/Convert.h"
#include "ravlet/clsRavlet.h"
#include "zel/ZelEnums.h"

namespace ravlet {
namespace {

// The totals of one side, taken from the library's totals so that a chart, a report and the
// finance-of-the-day figures always agree.
struct SideTotals {
    rt::Currency (_clsRavlet::*whole)(const dao::DatabasePtr&, rt::Date, rt::Date);
    rt::Currency (_clsRavlet::*ofCategory)(const dao::DatabasePtr&, rt::Date, rt::Date, int32_t, bool,
                                           rt::Date*, rt::Date*);
    rt::Currency (_clsRavlet::*ofSubCategory)(const dao::DatabasePtr&, rt::Date, rt::Date, int32_t,
                                              bool, rt::Date*, rt::Date*);
};

constexpr SideTotals kExpenseTotals{&_clsRavlet::TotalExpenses, &_clsRavlet::TotalExpensesOfCategory,
                                    &_clsRavlet::TotalExpensesOfSubCategory};
constexpr SideTotals kIncomeTotals{&_clsRavlet::TotalIncome, &_clsRavlet::TotalIncomeOfCategory,
                                   &_clsRavlet::TotalIncomeOfSubCategory};

struct CategoryPass {
    int32_t categoryType;
    QString heading;
};

rt::Currency buildByCategory(clsRavlet& ravlet, const SideTotals& totals,
                             const CategoryPass (&passes)[2], const dao::DatabasePtr& db,
                             rt::Date from, rt::Date to, rt::Variant& dblAmounts,
                             rt::Variant& strLabels, int32_t lngKind, rt::Variant* lngKinds)
{
    const bool report = lngKind != rvChartMode;
    const double threshold = LumpingThreshold(lngKind);
    const rt::Currency total = (ravlet.*totals.whole)(db, from, to);
    EntryList entries;

    for (const CategoryPass& pass : passes) {
        bool headingAdded = false;
        ForEachRow(db,
                   QStringLiteral("SELECT * FROM Category WHERE CategoryType=") +
                       NumberText(pass.categoryType) + QStringLiteral(" ORDER BY CategoryName"),
                   [&](const dao::Recordset& category) {
                       const int32_t number = rt::CLng(category.Fields(u"CategoryNumber"));
                       const rt::Currency amount =
                           (ravlet.*totals.ofCategory)(db, from, to, number, false, nullptr, nullptr);
                       if (!Qualifies(amount, total, threshold))
                           return;
                       if (report && !headingAdded) {
                           entries.addHeading(pass.heading);
                           headingAdded = true;
                       }
                       entries.addData(amount, rt::CStr(category.Fields(u"CategoryName")));
                       if (!report)
                           return;
                       bool hasSubCategories = false;
                       ForEachRow(db,
                                  QStringLiteral("SELECT * FROM SubCategory WHERE CategoryNumber=") +
                                      NumberText(number) + QStringLiteral(" ORDER BY SubCategoryName"),
                                  [&](const dao::Recordset& sub) {
                                      hasSubCategories = true;
                                      const rt::Currency part = (ravlet.*totals.ofSubCategory)(
                                          db, from, to, rt::CLng(sub.Fields(u"SubCategoryNumber")),
                                          false, nullptr, nullptr);
                                      if (part != rt::Currency())
                                          entries.addBreakdown(
                                              part, QStringLiteral("    ") +
                                                        rt::CStr(sub.Fields(u"SubCategoryName")));
                                  });
                       if (!hasSubCategories)
                           return;
                       const rt::Currency unassigned =
                           (ravlet.*totals.ofSubCategory)(db, from, to, number, true, nullptr, nullptr);
                       if (unassigned != rt::Currency())
                           entries.addBreakdown(unassigned, QStringLiteral("    所有未指定子类别"));
                   });
    }

    bool separatorAdded = false;
    const rt::Currency uncategorised = (ravlet.*totals.ofCategory)(db, from, to, 0, true, nullptr, nullptr);
    if (Qualifies(uncategorised, total, threshold)) {
        if (report) {
            entries.addSeparator();
            separatorAdded = true;
        }
        entries.addData(uncategorised, QStringLiteral("所有无类别"));
    }
    entries.closeSide(total, lngKind, separatorAdded);
    entries.toArrays(dblAmounts, strLabels, lngKinds);
    return total;
}

} // namespace

rt::Currency GetExpensesByCategoryData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel,
                                       rt::Date dtmFromDate, rt::Date dtmToDate,
                                       rt::Variant& dblAmounts, rt::Variant& strLabels,
                                       int32_t lngKind, rt::Variant* lngKinds)
{
    static const CategoryPass passes[2] = {{zelCTExpense, QStringLiteral("支出类别")},
                                           {zelCTIncome, QStringLiteral("收入类别")}};
    return buildByCategory(ravlet, kExpenseTotals, passes, dbZel, dtmFromDate, dtmToDate, dblAmounts,
                           strLabels, lngKind, lngKinds);
}

rt::Currency GetIncomeByCategoryData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel,
                                     rt::Date dtmFromDate, rt::Date dtmToDate,
                                     rt::Variant& dblAmounts, rt::Variant& strLabels,
                                     int32_t lngKind, rt::Variant* lngKinds)
{
    static const CategoryPass passes[2] = {{zelCTIncome, QStringLiteral("收入类别")},
                                           {zelCTExpense, QStringLiteral("支出类别")}};
    return buildByCategory(ravlet, kIncomeTotals, passes, dbZel, dtmFromDate, dtmToDate, dblAmounts,
                           strLabels, lngKind, lngKinds);
}

} // namespace ravlet
