// The frame around the rules (statements that fail are skipped, the overlay label, the
// coordinate mode restored) and pixel-exact tiling at 96 and 192 dpi.
#include "LayoutTestSupport.h"

#include "pelora/layout/Tiling.h"

namespace pelora::layout::test {
namespace {

TEST(LayoutFrame, ARefusedPlacementIsSkippedTheRestRunsAndTheModeIsRestored) {
    DesignPanel d = designPanel(1);
    d.host.mode = kScalePixels;
    d.host.refused.insert({"msgAR", 0});
    d.host.controls.erase({"txcARActivity", 2});
    MemoryHost h = d.host;
    h.setPanelSize(12000, 9000);
    layoutPanel(h, 1);
    EXPECT_EQ(at(h, {"msgAR", 0}), at(d.host, {"msgAR", 0}));
    // The balance bar is placed under the grid as the grid still stands.
    EXPECT_EQ(at(h, {"lblAR", 0}).top, at(d.host, {"msgAR", 0}).bottom());
    EXPECT_EQ(at(h, {"lblAR", 6}).right(), 12000 - 120);
    EXPECT_EQ(at(h, {"txcARActivity", 3}).left, at(h, {"txcARActivity", 0}).left + 3 * at(h, {"txcARActivity", 0}).width);
    EXPECT_EQ(h.fits.size(), 1u);
    EXPECT_EQ(h.modesSet, (std::vector<int>{kScaleTwips, kScalePixels}));
    EXPECT_EQ(h.mode, kScalePixels);
}

TEST(LayoutFrame, ANegativeSizeIsRefusedLikeAControlWouldRefuseIt) {
    DesignPanel d = designPanel(4);
    // A box under the chart taller than the whole panel leaves the chart a negative height.
    d.host.at("lblIM", 4).height = 40000;
    const MemoryHost h = laidOut(d, 12000, 9000);
    EXPECT_EQ(at(h, {"mscIM", 0}).height, at(d.host, {"mscIM", 0}).height);
    EXPECT_EQ(at(h, {"lblIM", 4}).top, at(h, {"mscIM", 0}).bottom() + 240);
}

TEST(LayoutFrame, EmptyPanelsRunOnlyTheOverlayRule) {
    for (int view : {7, 8}) {
        DesignPanel d = designPanel(view);
        d.host.mode = kScalePixels;
        d.host.titleBarH = 600;
        const MemoryHost h = laidOut(d, 12000, 9000);
        EXPECT_EQ(h.placed, (std::vector<CtlKey>{{"lblWDWindowOverlay", view}}));
        EXPECT_EQ(at(h, {"lblWDWindowOverlay", view}), (Rect{0, 0, h.screenW, h.screenH - 600}));
        EXPECT_EQ(h.mode, kScalePixels);
    }
}

TEST(LayoutFrame, TheOverlayLabelOnlyGrows) {
    DesignPanel d = designPanel(0);
    d.host.screenW = 20000;
    d.host.screenH = 15000;
    MemoryHost h = laidOut(d, 9000, 6000);
    EXPECT_EQ(at(h, {"lblWDWindowOverlay", 0}), (Rect{0, 0, 20000, 15000}));
    // The window shrinks: the label keeps its size.
    h.screenW = 10000;
    h.setPanelSize(7000, 5000);
    layoutPanel(h, 0);
    EXPECT_EQ(at(h, {"lblWDWindowOverlay", 0}), (Rect{0, 0, 20000, 15000}));
    // The window outgrows it in one direction: it is made as large as the screen again.
    h.setPanelSize(7000, 16000);
    layoutPanel(h, 0);
    EXPECT_EQ(at(h, {"lblWDWindowOverlay", 0}), (Rect{0, 0, 10000, 15000}));
}

TEST(PixelTiling, PartsCoverTheLengthWithoutGapOrOverlap) {
    struct Case {
        int length, n;
        std::vector<int> widths;
    };
    const Case cases[] = {{403, 5, {81, 81, 81, 81, 79}}, {400, 5, {80, 80, 80, 80, 80}},
                          {402, 5, {80, 80, 80, 80, 82}}, {7, 1, {7}}, {0, 3, {0, 0, 0}}};
    for (const Case& c : cases) EXPECT_EQ(tileWidths(c.length, c.n), c.widths) << c.length << "/" << c.n;
    for (int length = 300; length < 1200; length += 7)
        for (int n = 1; n <= 12; ++n) {
            int sum = 0;
            for (int w : tileWidths(length, n)) sum += w;
            EXPECT_EQ(sum, length);
        }
}

// The register's activity buttons and half-width boxes, in the pixels of a screen of `tpp`
// twips per pixel, over a run of panel widths.
void checkRegisterTiles(double tpp) {
    for (double w = 9000; w < 9600; w += 13.25) {
        DesignPanel d = designPanel(1, tpp);
        const MemoryHost h = laidOut(d, w, 9000);
        SCOPED_TRACE("panel width " + std::to_string(w) + ", twips per pixel " + std::to_string(tpp));
        const Rect box = pixels(at(h, {"lblAR", 5}), tpp);
        double x = box.left;
        for (int k = 0; k < 5; ++k) {
            const Rect b = pixels(at(h, {"txcARActivity", k}), tpp);
            EXPECT_EQ(b.left, x) << k;
            x = b.left + b.width;
        }
        EXPECT_EQ(x, box.left + box.width);
        for (int row : {4, 6, 8}) {
            const Rect left = pixels(at(h, {"cboARTE", row}), tpp), right = pixels(at(h, {"cboARTE", row + 1}), tpp);
            const Rect full = pixels(at(h, {"cboARTE", 0}), tpp);
            EXPECT_EQ(right.left, left.left + left.width) << row;
            EXPECT_EQ(right.left + right.width, full.left + full.width) << row;
        }
    }
}

TEST(PixelTiling, RegisterTilesAreExactAt96Dpi) { checkRegisterTiles(15); }
TEST(PixelTiling, RegisterTilesAreExactAt192Dpi) { checkRegisterTiles(7.5); }

} // namespace
} // namespace pelora::layout::test
