#pragma once
// Helpers the views' lists share: sorting by a comparison of rows, and the picture of one cell.
#include <functional>

namespace vbf {
class FlexGrid;
class Picture;
}

// cmp(row1, row2) gives -1, 0 or 1 for two rows by their indices before the sort.
void SortGridBy(vbf::FlexGrid* grid, const std::function<int(int row1, int row2)>& cmp);

// Puts a picture (or none) into one cell, with the grid's cell events and redraw held off, and
// leaves the previous row current and selected whole.
void SetGridCellPicture(vbf::FlexGrid* grid, int row, int col, const vbf::Picture& picture, int alignment);

// Puts a picture into one column of every row (picture(row)), with the cell events and redraw
// held off once for all of them.
// (Rows first to last; -1 for the first data row and the last row.)
void SetGridColumnPictures(vbf::FlexGrid* grid, int col, int alignment, const std::function<vbf::Picture(int row)>& picture,
                           int first = -1, int last = -1);

// Connects the Click of every item of an Edit-menu family (found in the window's control registry
// by name and index, as the Edit menu makes them) to handler(index), once per window.
class frmMain;
class QString;
void ConnectEditMenuFamily(frmMain& f, const QString& family, const std::function<void(int index)>& handler);
