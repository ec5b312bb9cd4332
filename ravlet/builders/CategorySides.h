#pragma once
// One side of the money of a date range (income or expenses) listed per category: the walk that
// the category charts, income against spending and cash flow share.
#include <functional>
#include <map>
#include <memory>

#include "ravlet/builders/BuilderConventions.h"
#include "ravlet/totals/IncomeExpenseTotals.h"

class _clsRavlet;
class clsRavlet;

namespace ravlet {

// The totals of one side, counted by the library's totals' own rules so that a chart, a report
// and the finance-of-the-day figures always agree: the whole side by its total, the categories
// and subcategories from one grouped pass (`totalsByCategory`).
struct SideTotals {
    rt::Currency (_clsRavlet::*whole)(const dao::DatabasePtr&, rt::Date, rt::Date);
    totals::Flow flow;
};

// Every category's and subcategory's amount of one side in a range, from one grouped pass.
struct CategoryAmounts {
    std::map<long, rt::Currency> ofCategory;     // by category number; kNone: the rows without category
    std::map<long, rt::Currency> ofSubCategory;  // by subcategory number
    std::map<long, rt::Currency> unassigned;     // a category's rows without subcategory

    static rt::Currency in(const std::map<long, rt::Currency>& amounts, long number)
    {
        const auto found = amounts.find(number);
        return found == amounts.end() ? rt::Currency() : found->second;
    }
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
    // Read on first use and kept for the range's further passes.
    mutable std::shared_ptr<const CategoryAmounts> amounts = {};
};

// Lists the categories of one CategoryType by name: each whose amount qualifies gets a data entry
// (after `beforeEntry` has added whatever opens it), and in report mode its subcategories with a
// nonzero amount and its unassigned part as breakdown rows.
void ListCategoryPass(clsRavlet& ravlet, const SideTotals& side, const SideRange& range,
                      int32_t categoryType, EntryList& entries, const std::function<void()>& beforeEntry);

// The side's amount without category, when it qualifies: returns whether it was listed.
bool ListUncategorised(clsRavlet& ravlet, const SideTotals& side, const SideRange& range,
                       const QString& label, EntryList& entries, const std::function<void()>& beforeEntry);

} // namespace ravlet
