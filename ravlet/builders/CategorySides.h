#pragma once
// One side of the money of a date range (income or expenses) listed per category: the walk that
// the category charts, income against spending and cash flow share.
#include <functional>

#include "ravlet/builders/BuilderConventions.h"

class _clsRavlet;
class clsRavlet;

namespace ravlet {

// The totals of one side, taken from the library's totals so that a chart, a report and the
// finance-of-the-day figures always agree.
struct SideTotals {
    rt::Currency (_clsRavlet::*whole)(const dao::DatabasePtr&, rt::Date, rt::Date);
    rt::Currency (_clsRavlet::*ofCategory)(const dao::DatabasePtr&, rt::Date, rt::Date, int32_t, bool,
                                           rt::Date*, rt::Date*);
    rt::Currency (_clsRavlet::*ofSubCategory)(const dao::DatabasePtr&, rt::Date, rt::Date, int32_t,
                                              bool, rt::Date*, rt::Date*);
};

const SideTotals& ExpenseTotals();
const SideTotals& IncomeTotals();

// A date range and the side's total against which entries qualify.
struct SideRange {
    const dao::DatabasePtr& db;
    rt::Date from;
    rt::Date to;
    rt::Currency total;
    int32_t lngKind;
    int shownSign = 1;  // -1: the side's entries are shown negated (chart mode of spending)
};

// Lists the categories of one CategoryType by name: each whose amount qualifies gets a data entry
// (after `beforeEntry` has added whatever opens it), and in report mode its subcategories with a
// nonzero amount and its unassigned part as breakdown rows.
void ListCategoryPass(_clsRavlet& totals, const SideTotals& side, const SideRange& range,
                      int32_t categoryType, EntryList& entries, const std::function<void()>& beforeEntry);

// The side's amount without category, when it qualifies: returns whether it was listed.
bool ListUncategorised(_clsRavlet& totals, const SideTotals& side, const SideRange& range,
                       const QString& label, EntryList& entries, const std::function<void()>& beforeEntry);

} // namespace ravlet
