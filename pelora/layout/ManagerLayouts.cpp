// Views 3 and 4: the account manager (view button, account list, centred button bar) and the
// investment manager (list column with total and button bars, chart column of fixed width).
#include "pelora/layout/Rules.h"

namespace pelora::layout {

namespace {
constexpr float kLeastAccountListHeight = 960;
} // namespace

void layoutAccountManager(Pass& p) {
    const Ctl viewButton{"txcAM", 0}, list{"lvwAM", 0}, bar{"lblAM", 0}, b0{"cmdAM", 0}, b1{"cmdAM", 1},
        b2{"cmdAM", 2}, b3{"cmdAM", 3};
    float minW = 0, minH = 0;
    p.step([&] { minW = p.Wd(b0) * 4 + 600; });
    // The list keeps 960 twips at the least height, room for its first item in every list style
    // (a large icon with its name, or the report's headings and first row), not the 360 the
    // margins alone leave.
    p.step([&] { minH = p.Ht(viewButton) + p.Ht(bar) + 1320 + kLeastAccountListHeight - 360; });
    p.minimum(minW, minH);
    const float W = p.W, H = p.H;

    p.step([&] { p.place(viewButton, 120.f, 120.f, W - 240, keep); });
    p.step([&] {
        p.place(list, 120.f, p.T(viewButton) + p.Ht(viewButton), p.Wd(viewButton),
                H - p.T(viewButton) - p.Ht(viewButton) - p.Ht(bar) - 840);
    });
    p.shadows({"shpAM", 0}, {"shpAM", 1},
              [&] { return FRect{p.L(list), p.T(viewButton), p.Wd(list), p.Ht(list) + p.Ht(viewButton)}; });
    float g = 0;
    p.step([&] { g = (W - p.Wd(b0) * 4) / 10; });
    p.step([&] { p.place(bar, g * 2, p.T(list) + p.Ht(list) + 360, W - g * 4, keep); });
    p.step([&] { p.place(b0, p.L(bar) + g, p.centredTop(b0, bar), keep, keep); });
    p.step([&] { p.place(b1, p.L(b0) + p.Wd(b0) + g, p.T(b0), keep, keep); });
    p.step([&] { p.place(b2, p.L(b1) + p.Wd(b1) + g * 2, p.T(b1), keep, keep); });
    p.step([&] { p.place(b3, p.L(b2) + p.Wd(b2) + g, p.T(b2), keep, keep); });
    p.shadowsOf({"shpAM", 2}, {"shpAM", 3}, bar);
}

// The least height of the investment chart. The chart takes the height the box under it leaves;
// the least layout height is raised so that this is never less than a readable chart, the same
// least height the detail views give their charts.
constexpr float kInvestmentChartMinHeight = 3000;

void layoutInvestmentManager(Pass& p) {
    const Ctl viewButton{"txcIM", 0}, heads{"msgIM", 0}, list{"msgIM", 1}, totalBar{"lblIM", 0},
        totalCaption{"lblIM", 1}, total{"lblIM", 2}, buttonBar{"lblIM", 3}, chartBox{"lblIM", 4}, chart{"mscIM", 0},
        b0{"cmdIM", 0}, b1{"cmdIM", 1}, b2{"cmdIM", 2}, b3{"cmdIM", 3}, prices{"cmdIM", 4}, split{"cmdIM", 5};
    float minW = 0, minH = 0;
    p.step([&] { minW = p.Wd(b0) * 4 + p.Wd(chart) + 660; });
    // The total bar holds the caption and the total side by side, 60 apart.
    p.step([&] {
        const float withTotal = 30 + p.Wd(totalCaption) + 60 + p.Wd(total) + 30 + p.Wd(chart) + 480;
        if (withTotal > minW) minW = withTotal;
    });
    p.step([&] { minH = p.Ht(viewButton) + p.Ht(heads) + p.Ht(totalBar) + p.Ht(buttonBar) + 720; });
    p.step([&] {
        const float chartColumn = 120 + kInvestmentChartMinHeight + 240 + p.Ht(chartBox) + 240;
        if (chartColumn > minH) minH = chartColumn;
    });
    p.minimum(minW, minH);
    const float W = p.W, H = p.H;

    p.step([&] { p.place(viewButton, 120.f, 120.f, W - p.Wd(chart) - 480, keep); });
    p.step([&] { p.place(heads, p.L(viewButton), p.T(viewButton) + p.Ht(viewButton), p.Wd(viewButton), keep); });
    p.step([&] {
        p.place(list, p.L(heads), p.T(heads) + p.Ht(heads), p.Wd(heads),
                H - p.Ht(viewButton) - p.Ht(heads) - p.Ht(totalBar) - p.Ht(buttonBar) - 600);
    });
    p.step([&] { p.place(totalBar, p.L(list), p.T(list) + p.Ht(list), p.Wd(list), keep); });
    p.step([&] { p.place(totalCaption, p.L(totalBar) + 30, p.centredTop(totalCaption, totalBar), keep, keep); });
    p.step([&] { p.place(total, p.L(totalBar) + p.Wd(totalBar) - p.Wd(total) - 30, p.T(totalCaption), keep, keep); });
    p.shadows({"shpIM", 0}, {"shpIM", 1}, [&] {
        return FRect{p.L(totalBar), p.T(viewButton), p.Wd(totalBar),
                     p.Ht(list) + p.Ht(heads) + p.Ht(viewButton) + p.Ht(totalBar)};
    });
    p.step([&] { p.place(buttonBar, p.L(totalBar), p.T(totalBar) + p.Ht(totalBar) + 240, p.Wd(totalBar), keep); });
    float g = 0;
    p.step([&] { g = (p.Wd(buttonBar) - p.Wd(b0) * 4) / 6; });
    p.step([&] { p.place(b0, p.L(buttonBar) + g, p.centredTop(b0, buttonBar), keep, keep); });
    p.shadowsOf({"shpIM", 2}, {"shpIM", 3}, buttonBar);
    p.step([&] { p.place(b1, p.L(b0) + p.Wd(b0) + g, p.T(b0), keep, keep); });
    p.step([&] { p.place(b2, p.L(b1) + p.Wd(b1) + g * 2, p.T(b1), keep, keep); });
    p.step([&] { p.place(b3, p.L(b2) + p.Wd(b2) + g, p.T(b2), keep, keep); });

    float c = 0;
    p.step([&] { c = H - p.T(viewButton) - p.Ht(chartBox) - 480; });
    p.step([&] {
        const float cap = static_cast<float>(p.Wd(chart) * 1.2);
        if (cap < c) c = cap;
    });
    p.step([&] { p.place(chart, p.L(viewButton) + p.Wd(viewButton) + 240, p.T(viewButton), p.Wd(chart), c); });
    p.shadowsOf({"shpIM", 6}, {"shpIM", 7}, chart);
    p.step([&] { p.place(chartBox, p.L(chart), p.T(chart) + p.Ht(chart) + 240, keep, keep); });
    float v = 0;
    p.step([&] { v = (p.Ht(chartBox) - 2 * p.Ht(prices)) / 3; });
    p.step([&] { p.place(prices, p.centredLeft(prices, chartBox), p.T(chartBox) + v, keep, keep); });
    p.shadowsOf({"shpIM", 4}, {"shpIM", 5}, chartBox);
    p.step([&] { p.place(split, p.L(prices), p.T(prices) + p.Ht(prices) + v, keep, keep); });

    p.fit(Fit::InvestmentNameColumn, 0);
}

} // namespace pelora::layout
