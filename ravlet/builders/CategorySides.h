#pragma once
// One side of the money of a date range (income or expenses) listed per category: the walk that
// the category charts, income against spending and cash flow share.
#include <functional>

#include "ravlet/builders/BuilderConventions.h"
#include "ravlet/totals/IncomeExpenseTotals.h"


namespace ravlet {

// A date range's side, its figures counted by the library's totals' own rules so that a chart, a
// report and the finance-of-the-day figures always agree. The builder reads the figures of both
// sides with one walk over the rows (`totals::totalsOfRange`) and hands each side its own.
struct SideRange {
    const dao::DatabasePtr& db;
    const totals::SideAmounts& amounts;
    int32_t lngKind;
    int shownSign = 1;  // -1: the side's entries are shown negated (chart mode of spending)

    // The side's total against which entries qualify.
    rt::Currency total() const { return amounts.whole; }
};

// Lists the categories of one CategoryType by name: each whose amount qualifies gets a data entry
// (after `beforeEntry` has added whatever opens it), and in report mode its subcategories with a
// nonzero amount and its unassigned part as breakdown rows.
void ListCategoryPass(const SideRange& range, int32_t categoryType, EntryList& entries,
                      const std::function<void()>& beforeEntry);

// The side's amount without category, when it qualifies: returns whether it was listed.
bool ListUncategorised(const SideRange& range, const QString& label, EntryList& entries,
                       const std::function<void()>& beforeEntry);

} // namespace ravlet
