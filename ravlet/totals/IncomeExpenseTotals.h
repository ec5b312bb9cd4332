#pragma once
// Income and expense totals of a date range: everything of the kind, one category (or what has
// no category), one subcategory (or a category's part without subcategory).
//
// Counted rows: common rows and split parts dated in the range (both days included) that have an
// account, and either
//  - decreases (expense) or increases (income) of an account whose type has the fund bit, or
//  - an investment's other expense (expense), or other income, dividend or interest (income)
//    that names the fund account paying or receiving it.
// Voided, scheduled, temporary and deleted rows never count, nor do transfers, buys and sells.
// The whole totals leave out rows booked to the reserved split heading: a split transaction
// counts once, through its parts. Sums are exact (ten-thousandths summed by the database).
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

} // namespace ravlet::totals
