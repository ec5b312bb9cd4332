#pragma once
// Income and expense totals of a date range: everything of the kind, one category (or what has
// no category), one subcategory (or a category's part without subcategory), and every category's
// and subcategory's total of both kinds at once.
//
// Counted rows: common rows and split parts dated in the range (both days included) that have an
// account, and either
//  - decreases (expense) or increases (income) of an account whose type has the fund bit, or
//  - an investment's other expense (expense), or other income, dividend or interest (income)
//    that names the fund account paying or receiving it.
// Voided, scheduled, temporary and deleted rows never count, nor do transfers, buys and sells.
// The whole totals leave out rows booked to the reserved split heading: a split transaction
// counts once, through its parts. Sums are exact (ten-thousandths, overflow raised).
//
// The single totals are summed by the database. The figures of every category and subcategory
// (`totalsOfRange`) are one walk over the same counted rows of both kinds, summed in hash tables:
// a grouping in the database would sort every row first. Where several whole totals of one moment
// are asked for, `DayTotals` walks the counted rows of every date once and answers each range by
// two look-ups.
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/db/Dao.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/DateTime.h"

class _clsZel;

namespace ravlet::totals {

enum class Flow { Income, Expense };

// A total with the first and last day of the rows it counted; when nothing was counted the first
// day is the latest date of the file and the last day the earliest, so first > last.
struct CountedTotal {
    rt::Currency total;
    rt::Date first;
    rt::Date last;
};

rt::Currency totalOfFlow(const dao::DatabasePtr& db, _clsZel& zel, Flow flow, rt::Date from, rt::Date to);

// One category's rows (of whatever kind), or with `allUnassigned` the rows without category.
// A number that names no category, or a reserved one, gives 0.
CountedTotal totalOfCategory(const dao::DatabasePtr& db, _clsZel& zel, Flow flow, rt::Date from, rt::Date to,
                             long categoryNumber, bool allUnassigned);

// One subcategory's rows, or with `allUnassigned` the rows of category `number` that carry no
// subcategory (0 for a reserved category or a number that names none).
CountedTotal totalOfSubCategory(const dao::DatabasePtr& db, _clsZel& zel, Flow flow, rt::Date from, rt::Date to,
                                long number, bool allUnassigned);

// kNone stands for no category (the key of the rows without category).
constexpr long kNone = -1000000;

// One kind's figures of a range: the whole total and the amount of every category, subcategory
// and category's part without subcategory met in the range (absent: 0). A category's amount counts
// every row booked to it, as `totalOfCategory` does; only the whole total leaves out the split
// heading.
struct SideAmounts {
    rt::Currency whole;
    std::unordered_map<long, rt::Currency> ofCategory;     // kNone: the rows without category
    std::unordered_map<long, rt::Currency> ofSubCategory;  // by subcategory number
    std::unordered_map<long, rt::Currency> unassigned;     // by category: its rows without subcategory

    static rt::Currency in(const std::unordered_map<long, rt::Currency>& amounts, long number)
    {
        const auto found = amounts.find(number);
        return found == amounts.end() ? rt::Currency() : found->second;
    }
};

// Both kinds' figures of a range, from one walk over the rows.
struct RangeTotals {
    SideAmounts income;
    SideAmounts expense;
    const SideAmounts& of(Flow flow) const { return flow == Flow::Income ? income : expense; }
};

RangeTotals totalsOfRange(const dao::DatabasePtr& db, _clsZel& zel, rt::Date from, rt::Date to);

// The whole income and expense of every day of a file, from one walk over the counted rows of all
// dates, or only of the days from `first` to `last` (both included): the days in order, each with
// the running sums of both kinds up to its end. For a range it covers, `between` equals
// `totalOfFlow` of the same range as long as the file is not written meanwhile.
class DayTotals {
public:
    static DayTotals of(const dao::DatabasePtr& db, _clsZel& zel);
    static DayTotals of(const dao::DatabasePtr& db, _clsZel& zel, rt::Date first, rt::Date last);
    // Whether the walk took in every day of the range (times of day aside); a reversed range,
    // which counts nothing, is always covered.
    bool covers(rt::Date from, rt::Date to) const;
    rt::Currency between(Flow flow, rt::Date from, rt::Date to) const;

private:
    static DayTotals walk(const dao::DatabasePtr& db, _clsZel& zel, std::optional<rt::Date> first,
                          std::optional<rt::Date> last);

    std::vector<double> days_;              // stored day numbers of the rows, ascending
    std::vector<__int128> running_[2];      // [income?]: ten-thousandths up to and including each day
    double first_ = -1e300, last_ = 1e300;  // the stored day numbers of the days walked
};

} // namespace ravlet::totals
