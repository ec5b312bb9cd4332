#pragma once
// The category details view (window 12): one income or expense category or subcategory, its
// subcategories, comment, every transaction and split part booked to it with their signed total,
// and the category-activity chart.
#include "pelora/views/modParentDetails.h"

ParentDetailsView& CategoryDetails();
