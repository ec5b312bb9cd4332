#pragma once
// Fitting the elastic column of a list grid to the grid's width: the column takes the width the
// other shown columns leave (the last column holds hidden values and does not count), never less
// than the width of its sample text in the grid's font. A heading grid above the list copies the
// width. The views own their fitting routines (they also refit their cell texts); until a view
// exists, its routine is served by fitElasticColumn through the host's fitColumns.
#include "pelora/layout/LayoutHost.h"

#include <QString>
#include <string_view>
#include <vector>

namespace vbf {
class FlexGrid;
}

namespace pelora::layout {

// Which grid, heading grid (empty when none), column and sample text a fitting routine serves.
// `arg` is the list type (0 payees, 1 categories, 2 and 3 classifications) for the payees and
// categories list, and for the register the current account's flags (1 fund, 2 investment).
struct FitTarget {
    Ctl grid;
    Ctl heads;  // index -1 when the grid has no heading grid
    int column = 0;
    QString sample;
    // The register counts every other column; the lists keep their last column hidden for values
    // of the row and leave it out.
    bool lastColumnCounts = false;
};
FitTarget fitTargetOf(Fit routine, int arg = 0);

// The elastic column's width in twips: the grid's inner width less the other columns, in whole
// pixels so that the last shown column is not cut by rounding, and not below minWidth.
double elasticColumnWidth(double innerWidth, const std::vector<double>& otherColumns, double minWidth,
                          double twipsPerPixel);

// Fits `column` of `grid` (and the same column of `heads`, when given). minWidth < 0 measures the
// sample text in the grid's font. The last column counts only when lastColumnCounts. Returns true
// when the width changed.
bool fitElasticColumn(vbf::FlexGrid& grid, int column, double minWidth, vbf::FlexGrid* heads = nullptr,
                      const QString& sample = {}, bool lastColumnCounts = false);

} // namespace pelora::layout
