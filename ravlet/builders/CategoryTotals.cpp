/*
 * Builds the expenses-per-category and income-per-category arrays through one shared routine. It
 * reads both sides' figures in one walk and lists the categories of the flow's own category type
 * first, then those of the other type. It then lists the amount without category and closes the
 * side against its total before copying the entries into the caller's arrays. The two public
 * functions differ only in the flow and the order of the two passes.
 */
#include "ravlet/builders/CategoryTotals.h"

#include "ravlet/builders/CategorySides.h"
#include "ravlet/clsRavlet.h"
#include "zel/ZelEnums.h"

namespace ravlet {
namespace {

// One category pass: the category type to list and the heading written above it in report mode.
struct CategoryPass {
    int32_t categoryType;
    const char16_t* heading;
};

rt::Currency buildByCategory(clsRavlet& ravlet, totals::Flow flow, const CategoryPass (&passes)[2],
                             const dao::DatabasePtr& db, rt::Date from, rt::Date to, rt::Variant& dblAmounts,
                             rt::Variant& strLabels, int32_t lngKind, rt::Variant* lngKinds)
{
    // Any lngKind other than rvChartMode counts as report mode, so headings and separators are
    // written.
    const bool report = lngKind != rvChartMode;
    // One walk yields the figures of both flows; only the requested flow's side is used, and its
    // shownSign stays at the default 1, so entries keep their sign in either mode.
    const totals::RangeTotals figures = totals::totalsOfRange(db, ravlet.objZel(), from, to);
    const SideRange range{db, figures.of(flow), lngKind};
    EntryList entries;
    for (const CategoryPass& pass : passes) {
        // Reset for each pass. The callback runs before each entry the pass lists, so the heading
        // is written once, just before its first qualifying category, and a pass with no
        // qualifying category gets no heading.
        bool headingAdded = false;
        ListCategoryPass(range, pass.categoryType, entries, [&] {
            if (report && !headingAdded)
                entries.addHeading(QString::fromUtf16(pass.heading));
            headingAdded = true;
        });
    }
    // The callback runs only when the uncategorised amount is listed, so the returned flag tells
    // closeSide whether a separator precedes it.
    const bool separatorAdded = ListUncategorised(range, QStringLiteral("所有无类别"), entries, [&] {
        if (report)
            entries.addSeparator();
    });
    entries.closeSide(range.total(), lngKind, separatorAdded && report);
    entries.toArrays(dblAmounts, strLabels, lngKinds);
    // Returns the side's whole, the same figure closeSide measured the entries against, whatever
    // was listed.
    return range.total();
}

} // namespace

rt::Currency GetExpensesByCategoryData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel,
                                       rt::Date dtmFromDate, rt::Date dtmToDate,
                                       rt::Variant& dblAmounts, rt::Variant& strLabels,
                                       int32_t lngKind, rt::Variant* lngKinds)
{
    // Expense categories first, then the income categories that carry expenses.
    static const CategoryPass passes[2] = {{zelCTExpense, u"支出类别"}, {zelCTIncome, u"收入类别"}};
    return buildByCategory(ravlet, totals::Flow::Expense, passes, dbZel, dtmFromDate, dtmToDate, dblAmounts,
                           strLabels, lngKind, lngKinds);
}

rt::Currency GetIncomeByCategoryData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel,
                                     rt::Date dtmFromDate, rt::Date dtmToDate,
                                     rt::Variant& dblAmounts, rt::Variant& strLabels,
                                     int32_t lngKind, rt::Variant* lngKinds)
{
    static const CategoryPass passes[2] = {{zelCTIncome, u"收入类别"}, {zelCTExpense, u"支出类别"}};
    return buildByCategory(ravlet, totals::Flow::Income, passes, dbZel, dtmFromDate, dtmToDate, dblAmounts,
                           strLabels, lngKind, lngKinds);
}

} // namespace ravlet
