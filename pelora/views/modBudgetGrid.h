#pragma once
// What the budget's edit area reads of the grid module: the stored amounts, read afresh.
#include "pelora/views/modBudget.h"

namespace modBudget {

// The amounts row `row` of the grid shows, by its kind.
Months StoredRowMonths(int row);
// A category's own amounts, and the exact sum of its subcategories.
Months StoredOwnMonths(int32_t category);
Months StoredSubcategoryMonths(int32_t category);
// Rewrites the amounts of one row, and of the total row of a category type.
void RefillRowAmounts(int row);
void RefillTotalRow(int categoryType);
// The row kind of a grid row.
int BudgetRowKind(int row);

} // namespace modBudget
