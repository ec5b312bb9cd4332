// Views 5 and 14: the chart-and-report list (type tabs, heading bar, list and the side box of
// buttons) and the details of one chart or report (the chart or report area over a button bar).
#include "pelora/layout/Rules.h"

namespace pelora::layout {

// Each step runs in order and uses positions set by earlier steps: the box fills all but the side
// column, the first tab sits in its corner with the others stacked under it, heading, name and
// list go right of the tabs, and the side box holds three buttons spaced vertically.
void layoutChartReportList(Pass& p) {
    const Ctl box{"lblCR", 0}, heading{"lblCR", 1}, name{"lblCR", 2}, below{"lblCR", 3}, sideBox{"lblCR", 4},
        list{"msgCR", 0}, c0{"cmdCR", 0}, c1{"cmdCR", 1}, c2{"cmdCR", 2};
    constexpr std::string_view tabs = "txcCRChartReportType";
    int lb = 0, ub = -1;
    // lb and ub take the tab array's index range; the first tab is placed alone and the rest are
    // stacked from lb + 1.
    p.bounds(tabs, lb, ub);
    const Ctl t0{tabs, lb};

    float minW = 0, minH = 0;
    p.step([&] { minW = p.Wd(t0) * 2 + p.Wd(sideBox) + 960; });
    p.step([&] { minH = p.Ht(list) + p.Ht(heading) + 1320; });
    p.minimum(minW, minH);
    const float W = p.W, H = p.H;

    p.step([&] { p.place(box, 120.f, 120.f, W - p.Wd(sideBox) - 600, H - 600); });
    p.step([&] { p.place(t0, p.L(box) + 120, p.T(box) + 120, keep, keep); });
    float x = 0, y = 0;
    p.step([&] { x = p.L(t0); });
    p.step([&] { y = p.T(t0) + p.Ht(t0); });
    p.stack(tabs, lb + 1, ub, x, y);
    p.step([&] { p.place(heading, p.L(t0) + p.Wd(t0) + 120, p.T(t0), p.Wd(box) - p.Wd(t0) - 360, keep); });
    p.step([&] { p.place(name, p.L(heading) + 30, p.centredTop(name, heading), p.Wd(heading) - 60, keep); });
    p.step([&] { p.place(list, p.L(heading), p.T(heading) + p.Ht(heading), p.Wd(heading), keep); });
    p.step([&] {
        p.place(below, p.L(t0), p.T(list) + p.Ht(list) + 120, p.Wd(box) - 240,
                p.Ht(box) - p.Ht(heading) - p.Ht(list) - 360);
    });
    p.shadowsOf({"shpCR", 0}, {"shpCR", 1}, box);
    p.step([&] { p.place(sideBox, p.L(box) + p.Wd(box) + 360, p.T(box), keep, keep); });
    float g = 0;
    // The height the three buttons leave free is cut into seven parts: two above c0, two between
    // c0 and c1, one between c1 and c2, two below; e.g. a 2400-high box with 375-high buttons
    // gives g ≈ 182.
    p.step([&] { g = (p.Ht(sideBox) - 3 * p.Ht(c0)) / 7; });
    p.step([&] { p.place(c0, p.centredLeft(c0, sideBox), p.T(sideBox) + g * 2, keep, keep); });
    p.step([&] { p.place(c1, p.L(c0), p.T(c0) + p.Ht(c0) + g * 2, keep, keep); });
    p.step([&] { p.place(c2, p.L(c1), p.T(c1) + p.Ht(c1) + g, keep, keep); });
    p.shadowsOf({"shpCR", 2}, {"shpCR", 3}, sideBox);

    p.fit(Fit::ChartReportNameColumn, 0);
}

void layoutChartReportDetails(Pass& p) {
    const Ctl chart{"mscCRD", 0}, report{"rtfCRD", 0}, bar{"lblCRD", 0}, chartToggle{"txcCRDChartOrReportType", 0},
        reportToggle{"txcCRDChartOrReportType", 1}, customise{"cmdCRD", 0}, mark{"imgCRD", 0}, notice{"lblCRD", 1},
        save{"cmdCRD", 2}, favourite{"cmdCRD", 1};
    float S = 0, minW = 0, minH = 0;
    // S is the width of everything in the button bar, including both 60-twip gaps.
    p.step([&] {
        S = 2 * p.Wd(chartToggle) + p.Wd(customise) + p.Wd(mark) + p.Wd(notice) + 60 + p.Wd(save) + 60 +
            p.Wd(favourite);
    });
    p.step([&] { minW = S + 420; });
    p.step([&] { minH = 840 + p.Ht(bar) + 480; });
    p.minimum(minW, minH);
    const float W = p.W, H = p.H;

    // Leaves 360 above the bar and 480 below it; the report then takes the very same rectangle.
    p.step([&] { p.place(chart, 120.f, 120.f, W - 240, H - 120 - 360 - p.Ht(bar) - 480); });
    p.step([&] { p.place(report, p.L(chart), p.T(chart), p.Wd(chart), p.Ht(chart)); });
    p.shadowsOf({"shpCRD", 0}, {"shpCRD", 1}, chart);
    float g = 0;
    // Spare width in seven parts: two on each side of the bar, and inside it one before the
    // toggles, one after them and one after the last button; e.g. W = 8000 and S = 6600 give g =
    // 200 and a bar 7200 wide starting at 400.
    p.step([&] { g = (W - S) / 7; });
    p.step([&] { p.place(bar, 2 * g, p.T(chart) + p.Ht(chart) + 360, W - 4 * g, keep); });
    p.step([&] { p.place(chartToggle, p.L(bar) + g, p.centredTop(chartToggle, bar), keep, keep); });
    p.step([&] { p.place(reportToggle, p.L(chartToggle) + p.Wd(chartToggle), p.T(chartToggle), keep, keep); });
    p.step([&] { p.place(customise, p.L(reportToggle) + p.Wd(reportToggle) + g, p.T(reportToggle), keep, keep); });
    p.step([&] { p.place(mark, p.L(customise) + p.Wd(customise), p.centredTop(mark, customise), keep, keep); });
    p.step([&] { p.place(notice, p.L(mark) + p.Wd(mark), p.centredTop(notice, mark), keep, keep); });
    p.step([&] { p.place(save, p.L(notice) + p.Wd(notice) + 60, p.T(customise), keep, keep); });
    p.step([&] { p.place(favourite, p.L(save) + p.Wd(save) + 60, p.T(customise), keep, keep); });
    p.shadowsOf({"shpCRD", 2}, {"shpCRD", 3}, bar);
}

} // namespace pelora::layout
