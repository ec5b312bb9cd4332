// Every view's rule on its design controls: the least layout size, panels below, at and far above
// it, every control inside its panel and its box, no overlapping siblings, shadows in place.
#include "LayoutTestSupport.h"

#include <map>

namespace pelora::layout::test {
namespace {

struct Minimum {
    int view;
    double minW, minH;
};

// The least layout sizes with the design sizes. Where the views' own worked values break their
// own boxes or let controls run into each other the least size is raised: register width 8115
// (the text beside the edit buttons and the balance figures), payment calendar 8760 × 4080 (buttons under the list, calendar box),
// investment manager 9015 × 2220 (total bar, chart 45 high), account manager height 2910 (the
// list's first item in sight in every list style), payees and categories height 2925
// (tabs), account details height 4710 (all ten rows shown).
const Minimum kMinimums[] = {
    {0, 6375, 4530},  {1, 8707.5, 1830 + 3390}, {2, 8970, 4350},  {3, 5700, 2910},  {4, 9405, 5175},
    {5, 7605, 4170},  {6, 5940, 3135},        {9, 8685, 5775},  {10, 6015, 5685}, {11, 7545, 5700},
    {12, 7545, 5700}, {13, 7545, 5700},       {14, 8865, 1995}, {15, 4710, 4905},
};

// The same places for every control; the overlay label only ever grows, so it is left out.
bool sameLayout(const MemoryHost& a, const MemoryHost& b) {
    auto without = [](std::map<CtlKey, Rect> m) {
        std::erase_if(m, [](const auto& kv) { return kv.first.first == "lblWDWindowOverlay"; });
        return m;
    };
    return without(a.controls) == without(b.controls);
}

class ViewRule : public ::testing::TestWithParam<Minimum> {};

TEST_P(ViewRule, LeastSizeIsTheWorkedValue) {
    const Minimum m = GetParam();
    const DesignPanel d = designPanel(m.view);
    const MemoryHost atMin = laidOut(d, m.minW, m.minH);
    // Any smaller panel keeps the layout of the least size...
    EXPECT_TRUE(sameLayout(atMin, laidOut(d, 15, 15)));
    EXPECT_TRUE(sameLayout(atMin, laidOut(d, m.minW - 1, m.minH - 1)));
    // ...and one twip more in either direction changes it.
    EXPECT_FALSE(sameLayout(atMin, laidOut(d, m.minW + 1, m.minH)));
    EXPECT_FALSE(sameLayout(atMin, laidOut(d, m.minW, m.minH + 1)));
}

TEST_P(ViewRule, BelowTheLeastSizeInOneDirectionTheOtherFollowsThePanel) {
    const Minimum m = GetParam();
    const DesignPanel d = designPanel(m.view);
    EXPECT_TRUE(sameLayout(laidOut(d, m.minW - 2000, 15000), laidOut(d, m.minW, 15000)));
    EXPECT_TRUE(sameLayout(laidOut(d, 28800, m.minH - 1000), laidOut(d, 28800, m.minH)));
    EXPECT_FALSE(sameLayout(laidOut(d, m.minW - 2000, 15000), laidOut(d, m.minW - 2000, 16000)));
}

TEST_P(ViewRule, EveryControlInsideItsPanelAndBoxWithoutOverlapAndWithShadows) {
    const Minimum m = GetParam();
    // At 96 and at 192 dpi (15 and 7.5 twips per pixel).
    for (double tpp : {15.0, 7.5}) {
        const DesignPanel d = designPanel(m.view, tpp);
        checkGeometry(d, laidOut(d, 15, 15), m.minW, m.minH);
        checkGeometry(d, laidOut(d, m.minW, m.minH), m.minW, m.minH);
        checkGeometry(d, laidOut(d, m.minW + 1234.5, m.minH + 77), m.minW + 1234.5, m.minH + 77);
        // Panels of a 1920 × 1080 and a 3840 × 2160 window below the toolbar and title bar.
        checkGeometry(d, laidOut(d, 1920 * 15, 1080 * 15 - 1500), 1920 * 15, 1080 * 15 - 1500);
        checkGeometry(d, laidOut(d, 3840 * 15, 2160 * 15 - 1500), 3840 * 15, 2160 * 15 - 1500);
    }
}

INSTANTIATE_TEST_SUITE_P(Views, ViewRule, ::testing::ValuesIn(kMinimums),
                         [](const ::testing::TestParamInfo<Minimum>& i) { return "view" + std::to_string(i.param.view); });

} // namespace
} // namespace pelora::layout::test
