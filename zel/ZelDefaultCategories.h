#pragma once
// The ready-made income and expense categories with their subcategories that a new data file
// starts with. Written through the category and subcategory record operations of `zel`, one
// operation (and one transaction) per row, so the same rules apply as to the user's own rows.
#include "platform/db/DaoTypes.h"

class clsZel;

// Adds the default categories and subcategories to `db`, a data file being created whose
// Category table holds only its reserved rows and whose SubCategory table is empty. Raises
// nothing: a row that cannot be added is skipped (and so are the subcategories of a category
// that cannot be added), and the result is false when any row was skipped.
bool ZelAddDefaultCategories(clsZel& zel, const dao::DatabasePtr& db);
