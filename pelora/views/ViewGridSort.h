#pragma once
// Sorting a view's list by a comparison of its rows, keeping the selected row selected: the
// grid's custom sort with a Compare handler for this one sort.
#include <functional>

namespace vbf {
class FlexGrid;
}

// cmp(row1, row2) gives -1, 0 or 1 for two rows by their indices before the sort.
void SortGridBy(vbf::FlexGrid* grid, const std::function<int(int row1, int row2)>& cmp);
