// View 15, the budget: view button, grid and the bar with the automatic-budget button in the main
// column; the selected row's name and the two frames of fixed size in the side column.
#include "pelora/layout/Rules.h"

namespace pelora::layout {

void layoutBudget(Pass& p) {
    const Ctl viewButton{"txcBUD", 0}, grid{"msgBUD", 0}, bar{"lblBUD", 0}, autoButton{"cmdBUD", 0}, name{"lblBUD", 1},
        quickSet{"fraBUD", 0}, months{"fraBUD", 1};
    float minW = 0, minH = 0;
    p.step([&] { minW = 180 + p.Wd(autoButton) + 240 + p.Wd(quickSet) + 120; });
    p.step([&] { minH = 120 + p.Ht(name) + 120 + p.Ht(quickSet) + 60 + p.Ht(months) + 240; });
    p.minimum(minW, minH);
    const float W = p.W, H = p.H;

    p.step([&] { p.place(viewButton, 120.f, 120.f, W - 120 - 240 - p.Wd(quickSet) - 120, keep); });
    p.step([&] {
        p.place(grid, p.L(viewButton), p.T(viewButton) + p.Ht(viewButton), p.Wd(viewButton),
                H - 120 - p.Ht(viewButton) - 240 - p.Ht(bar) - 240);
    });
    p.shadows({"shpBUD", 0}, {"shpBUD", 1}, [&] {
        return FRect{p.L(grid), p.T(viewButton), p.Wd(grid), p.Ht(viewButton) + p.Ht(grid)};
    });
    p.step([&] { p.place(bar, p.L(grid), p.T(grid) + p.Ht(grid) + 240, p.Wd(grid), keep); });
    p.step([&] { p.place(autoButton, p.centredLeft(autoButton, bar), p.centredTop(autoButton, bar), keep, keep); });
    p.shadowsOf({"shpBUD", 2}, {"shpBUD", 3}, bar);
    p.step([&] { p.place(name, p.L(viewButton) + p.Wd(viewButton) + 240, p.T(viewButton), keep, keep); });
    p.step([&] { p.place(quickSet, p.L(name), p.T(name) + p.Ht(name) + 120, keep, keep); });
    p.step([&] { p.place(months, p.L(quickSet), p.T(quickSet) + p.Ht(quickSet) + 60, keep, keep); });
}

} // namespace pelora::layout
