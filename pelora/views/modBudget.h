#pragma once
// The budget view (window 15): the system budget's amounts per expense and income category and
// subcategory by month, quarter or year, the two total rows, the edit area of the selected row
// with its twelve month boxes, the quick setting and the automatic budget.
//
// Row kinds (the grid's hidden last column): 3 income title, 4 income category, 5 income
// subcategory, 6 an income category's own amount ("未指定子类别"); 7 to 10 the same for expense.
// A category row shows its own amount plus its subcategories' amounts.
#include "platform/runtime/Currency.h"
#include "platform/runtime/DateTime.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

namespace modBudget {

using Months = std::array<rt::Currency, 12>;

// --- pure rules ------------------------------------------------------------------------------

// The amount texts of a row for a view type (0 twelve months, 1 four quarters, 2 the year),
// summed exactly and formatted once.
QStringList AmountCells(const Months& months, int viewType);

// The own amount of a category whose row total is typed as `typed`, given its stored own amount
// and the exact sum of its subcategories: unchanged when the typed text is the total shown, else
// what exceeds the subcategories; nothing when the typed total is below them.
std::optional<rt::Currency> OwnAmountForTotal(rt::Currency typed, rt::Currency own, rt::Currency subcategories);

// The twelve amounts of the quick setting: `amount` per period (0 month, 1 two months, 2 quarter,
// 3 half year, 4 year) from `firstMonth` (1..12), all in one month of each period or spread.
Months SpreadQuickSetting(rt::Currency amount, int period, int firstMonth, bool oneMonthPerPeriod);

// The automatic budget's monthly amount: the total averaged over the days the span covers (both
// ends), per 30 days; 0 when the span covers no day.
rt::Currency MonthlyAverage(rt::Currency total, rt::Date spanStart, rt::Date spanEnd);
// Rounding of the automatic budget: 0 to whole units, 1 tens, 2 hundreds, 3 cents; halves to even.
rt::Currency RoundBudgetAmount(rt::Currency amount, int option);
// The dates a range type totals (table of the ranges), with N and the typed ends.
struct DateRange {
    rt::Date start, end;
};
DateRange RangeOfType(int rangeType, rt::Date today, int n, std::optional<rt::Date> from, std::optional<rt::Date> to,
                      rt::Date minDate, rt::Date maxDate);
// The averaging span for a range type from the first and last counted transaction dates.
DateRange AveragingSpan(int rangeType, rt::Date first, rt::Date last, const DateRange& range, rt::Date today);
// The first day of the month `back` months before the month of `day`.
rt::Date FirstOfMonthBefore(rt::Date day, int back);

// --- the view ------------------------------------------------------------------------------------

bool ShowBudgetWindow();
bool CanLeaveBudget();
void FillBudgetGrid(int viewType, int rangeType);
void UpdateBudgetEditArea();
void RefreshBudgetAfterChange(int changeKind, int row);
// The commit of box i (0 the quick-set amount, 1..12 the months); false when refused.
bool CommitBudgetBox(int index);
void QuickSet();
void AutoBudget();
// The Edit-menu command "更改m月份预算": the focus goes to month box m.
void mnuBUDE_Click(int index);

} // namespace modBudget
