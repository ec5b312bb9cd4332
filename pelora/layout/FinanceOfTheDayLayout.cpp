// View 0, finance of the day: the chart of the day under its heading button on the left, the
// figures box with its eight rows and the due-transaction alert on the right.
#include "pelora/layout/Rules.h"

namespace pelora::layout {

namespace {
constexpr Ctl heading{"txcFTD", 0}, chart{"mscFTD", 0}, box{"lblFTD", 0}, firstCaption{"lblFTD", 1},
    firstValue{"lblFTD", 2}, icon{"imgFTD", 0}, alertText{"lblFTD", 17}, alertButton{"txcFTD", 1};
} // namespace

void layoutFinanceOfTheDay(Pass& p) {
    float w0 = 0, h2 = 0, minW = 0, minH = 0;
    p.step([&] { w0 = p.Wd(box); });
    p.step([&] { h2 = p.Ht(firstValue); });
    p.step([&] { minW = w0 + 3360 + 120; });
    p.step([&] { minH = p.Ht(alertButton) + (8 * h2 + 120 + 1080 + 360 + p.Ht(icon) + 120) + 480; });
    p.minimum(minW, minH);
    const float W = p.W, H = p.H;

    p.step([&] { p.place(heading, 120.f, 120.f, W - 120 - 240 - w0 - 120, keep); });
    p.step([&] {
        p.place(chart, p.L(heading), p.T(heading) + p.Ht(heading), p.Wd(heading), H - 120 - p.Ht(heading) - 480);
    });
    p.step([&] { p.place(box, p.L(heading) + p.Wd(heading) + 240, p.T(heading), w0, 8 * h2 + 1080); });
    p.step([&] {
        p.place({"shpFTD", 0}, p.L(chart) + 60, p.T(chart) + p.Ht(chart), p.Wd(chart), 60.f);
    });
    p.step([&] {
        p.place({"shpFTD", 1}, p.L(chart) + p.Wd(chart), p.T(heading) + 60, 60.f, p.Ht(chart) + p.Ht(heading));
    });
    p.step([&] { p.place(firstCaption, p.L(box) + 120, p.T(box) + 120, keep, keep); });
    p.step([&] {
        p.place(firstValue, p.L(firstCaption) + p.Wd(firstCaption) + 60, p.T(firstCaption),
                w0 - 120 - p.Wd(firstCaption) - 60 - 120, keep);
    });

    // Rows 2 to 8: captions and values each keep their own pitch. The value labels take the width
    // of the first one, so that every figure ends 120 inside the box (their design width would
    // run past its right edge).
    float y = 0;
    p.step([&] { y = p.T(firstCaption) + p.Ht(firstCaption) + 120; });
    for (int i = 3; i <= 15; i += 2) {
        p.step([&] { p.place({"lblFTD", i}, p.L(firstCaption), y, keep, keep); });
        p.step([&] { y = y + p.Ht(firstCaption) + 120; });
    }
    p.step([&] { y = p.T(firstValue) + p.Ht(firstValue) + 120; });
    for (int i = 4; i <= 16; i += 2) {
        p.step([&] { p.place({"lblFTD", i}, p.L(firstValue), y, p.Wd(firstValue), keep); });
        p.step([&] { y = y + p.Ht(firstValue) + 120; });
    }

    p.shadowsOf({"shpFTD", 2}, {"shpFTD", 3}, box);
    p.step([&] { p.place(icon, p.L(box), p.T(box) + p.Ht(box) + 360, keep, keep); });
    p.step([&] {
        p.place(alertText, p.L(icon) + p.Wd(icon) + 60, p.T(icon) + p.Ht(icon) - p.Ht(alertText), keep, keep);
    });
    p.step([&] { p.place(alertButton, p.L(icon), p.T(icon) + p.Ht(icon) + 120, keep, keep); });
}

} // namespace pelora::layout
