// View 6, payees and categories: four list tabs stacked at the left of the framed list area, the
// view-type button, header grid and list right of them, and the button bar under the frame.
#include "pelora/layout/Rules.h"

namespace pelora::layout {

void layoutPayeesAndCategories(Pass& p) {
    const Ctl frame{"lblPAC", 0}, bar{"lblPAC", 1}, viewButton{"txcPAC", 0}, heads{"msgPAC", 0}, list{"msgPAC", 1},
        b0{"cmdPAC", 0}, b1{"cmdPAC", 1}, b2{"cmdPAC", 2}, b3{"cmdPAC", 3};
    constexpr std::string_view tabs = "txcPACPayeesAndCategoriesType";
    int lb = 0, ub = -1;
    p.bounds(tabs, lb, ub);

    float minW = 0, minH = 0;
    p.step([&] { minW = 4 * p.Wd(b0) + 600; });
    p.step([&] { minH = p.Ht(viewButton) + 240 + p.Ht(heads) + 360 + 180 + 360 + p.Ht(bar) + 480; });
    // The tabs stand in the frame with 120 above and below them; the frame's least height must
    // hold them as well as the list.
    p.step([&] {
        float tabsHeight = 0;
        for (int i = lb; i <= ub; ++i) tabsHeight += p.Ht({tabs, i});
        const float withTabs = 120 + 120 + tabsHeight + 120 + 360 + p.Ht(bar) + 480;
        if (withTabs > minH) minH = withTabs;
    });
    p.minimum(minW, minH);
    const float W = p.W, H = p.H;

    p.step([&] { p.place(frame, 120.f, 120.f, W - 240, H - 120 - 360 - p.Ht(bar) - 480); });
    float x = 0, y = 0;
    p.step([&] { x = p.L(frame) + 120; });
    p.step([&] { y = p.T(frame) + 120; });
    p.stack(tabs, lb, ub, x, y);
    float g = 0;
    p.step([&] { g = (W - 4 * p.Wd(b0)) / 10; });
    p.step([&] { p.place(bar, 2 * g, p.T(frame) + p.Ht(frame) + 360, W - 4 * g, keep); });
    p.shadowsOf({"shpPAC", 0}, {"shpPAC", 1}, frame);
    const Ctl t{tabs, lb};
    p.step([&] {
        p.place(viewButton, p.L(t) + p.Wd(t) + 120, p.T(t), p.Wd(frame) - 120 - p.Wd(t) - 120 - 180, keep);
    });
    p.step([&] { p.place(heads, p.L(viewButton), p.T(viewButton) + p.Ht(viewButton), p.Wd(viewButton), keep); });
    p.step([&] {
        p.place(list, p.L(heads), p.T(heads) + p.Ht(heads), p.Wd(heads),
                p.Ht(frame) - 120 - p.Ht(viewButton) - p.Ht(heads) - 180);
    });
    p.step([&] { p.place({"shpPAC", 2}, p.L(list) + 60, p.T(list) + p.Ht(list), p.Wd(list), 60.f); });
    p.step([&] {
        p.place({"shpPAC", 3}, p.L(list) + p.Wd(list), p.T(viewButton) + 60, 60.f,
                p.Ht(list) + p.Ht(heads) + p.Ht(viewButton));
    });
    p.step([&] { p.place(b0, p.L(bar) + g, p.centredTop(b0, bar), keep, keep); });
    p.step([&] { p.place(b1, p.L(b0) + p.Wd(b0) + g, p.T(b0), keep, keep); });
    p.step([&] { p.place(b2, p.L(b1) + p.Wd(b1) + 2 * g, p.T(b1), keep, keep); });
    p.step([&] { p.place(b3, p.L(b2) + p.Wd(b2) + g, p.T(b2), keep, keep); });
    p.shadowsOf({"shpPAC", 4}, {"shpPAC", 5}, bar);

    int type = 0;
    p.step([&] { type = p.host().state().payeesAndCategoriesType; });
    p.step([&] { p.host().fitColumns(Fit::PayeesAndCategoriesNameColumn, 0, type); });
}

} // namespace pelora::layout
