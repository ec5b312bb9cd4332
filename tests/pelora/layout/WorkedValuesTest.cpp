// The worked values and edge cases the views' rules are built to give, one view at a time.
#include "LayoutTestSupport.h"

namespace pelora::layout::test {
namespace {

using FitCall = MemoryHost::FitCall;

// Lays out a 5000 by 4530 panel; the checks below trace its heights, with the area of mscFTD(0)
// taking 4530 − 600 − 315 = 3615 and txcFTD(1) ending 480 above the bottom.
TEST(FinanceOfTheDayLayout, NarrowPanelKeepsTheChartAt3000AndEveryFigureInsideTheBox) {
    const DesignPanel d = designPanel(0);
    const MemoryHost h = laidOut(d, 5000, 4530);
    EXPECT_EQ(at(h, {"txcFTD", 0}).width, 3000);
    EXPECT_EQ(at(h, {"lblFTD", 0}).left, 3360);
    EXPECT_EQ(at(h, {"mscFTD", 0}).height, 4530 - 600 - 315);
    EXPECT_EQ(at(h, {"txcFTD", 1}).bottom(), 4530 - 480);
    // Even labels 2 to 16 are eight values, and each shares its top with the odd label before it,
    // so each pair is one row; every value gets the same width, 2895 − 120 − 855 − 60 − 120 =
    // 1740.
    for (int i = 2; i <= 16; i += 2) {
        EXPECT_EQ(at(h, {"lblFTD", i}).width, 2895 - 120 - 855 - 60 - 120) << i;
        EXPECT_EQ(at(h, {"lblFTD", i}).top, at(h, {"lblFTD", i - 1}).top) << i;
    }
    // The last value row ends 120 above the bottom of lblFTD(0), the box that holds the figures.
    EXPECT_EQ(at(h, {"lblFTD", 16}).bottom() + 120, at(h, {"lblFTD", 0}).bottom());
}

TEST(FinanceOfTheDayLayout, ATallerValueFontChangesTheBoxAndTheValuePitch) {
    DesignPanel d = designPanel(0);
    // Only the first value label is made taller in the design; the box and the value pitch below
    // follow its height.
    d.host.at("lblFTD", 2).height = 255;
    const MemoryHost h = laidOut(d, 9000, 8000);
    // Eight value rows of 255 plus 1080 give a box 3120 high.
    EXPECT_EQ(at(h, {"lblFTD", 0}).height, 8 * 255 + 1080);
    // Values advance by 255 + 120 = 375, while the odd labels keep 195 + 120 = 315, each at its
    // own pitch.
    EXPECT_EQ(at(h, {"lblFTD", 4}).top, at(h, {"lblFTD", 2}).top + 255 + 120);
    EXPECT_EQ(at(h, {"lblFTD", 3}).top, at(h, {"lblFTD", 1}).top + 195 + 120);
}

TEST(RegisterLayout, EditAreaShownForAFundAccount) {
    const DesignPanel d = designPanel(1);
    const MemoryHost h = laidOut(d, 12000, 9000);
    const Rect edit = at(h, {"lblAR", 5}), bar = at(h, {"lblAR", 0});
    EXPECT_EQ(edit.top, bar.bottom() + 120);
    EXPECT_EQ(edit.bottom(), 9000 - 240);
    // The frame sits 60 in from each side of the edit area and 315 + 60 down from its top, so it
    // loses 120 of width and 315 + 120 = 435 of height.
    EXPECT_EQ(at(h, {"fraAR", 0}), (Rect{edit.left + 60, edit.top + 315 + 60, edit.width - 120, edit.height - 435}));
    EXPECT_EQ(at(h, {"lblAR", 6}).right(), 12000 - 120);
    // h.fits records every fitting call in order; this view makes exactly one, RegisterColumns
    // with both arguments 0.
    EXPECT_EQ(h.fits, (std::vector<FitCall>{{Fit::RegisterColumns, 0, 0}}));
    // With the edit area shown, the edit row is not positioned; with it hidden and editState 2, it
    // is positioned once.
    EXPECT_EQ(h.editRowPositioned, 0);
    // The second column's boxes end at the frame's right edge.
    EXPECT_NEAR(at(h, {"txtARTE", 5}).right(), at(h, {"fraAR", 0}).width, 0.01);
}

// Each box of the edit area's second column, as the screen shows it (left and width each rounded
// to a whole pixel), ends at the frame's right edge to the pixel, at every width of the window.
TEST(RegisterLayout, TheSecondColumnEndsAtTheFramesRightEdgeToThePixel) {
    // Three twips-per-pixel ratios, each with 1001 window widths, make 3003 layouts; ASSERT_EQ
    // stops at the first box that is off by a pixel.
    for (const double tpp : {15.0, 12.0, 7.5}) {
        DesignPanel d = designPanel(1, tpp);
        // Without this alignment, txtARTE(1) sits under cboARTE(0) in the first column, as the
        // caption test shows, and its right edge would not meet the frame's.
        d.host.alignments[{"lblARTE", 10}] = 1;  // the comment in the second column
        for (int px = 700; px <= 1700; ++px) {
            // The width in twips is px × tpp, so at 7.5 twips per pixel every odd px gives a width
            // with half a twip.
            const MemoryHost h = laidOut(d, px * tpp, 9000);
            // The boxes' right edges are compared directly with the frame's width in pixels, the
            // same edge the boxes of the fixed-width test meet.
            const double frameRight = pixels(at(h, {"fraAR", 0}), tpp).width;
            for (Ctl c : {Ctl{"cboARTE", 10}, Ctl{"cboARTE", 11}, Ctl{"txtARTE", 1}, Ctl{"txtARTE", 2}, Ctl{"txtARTE", 3},
                          Ctl{"txtARTE", 4}, Ctl{"txtARTE", 5}})
                ASSERT_EQ(pixels(at(h, c), tpp).right(), frameRight)
                    << str(c) << " at " << px << " px, " << tpp << " twips per pixel";
        }
    }
}

// With the edit area hidden, the bar takes the freed height down to H − 240, and each of the edit
// area's controls keeps its designed rectangle, read from d.host.
TEST(RegisterLayout, EditAreaHiddenLeavesItsControlsAndFollowsAnInPlaceEdit) {
    DesignPanel d = designPanel(1);
    d.host.appState.showTransactionEditArea = false;
    d.host.appState.editState = 2;
    const MemoryHost h = laidOut(d, 12000, 9000);
    EXPECT_EQ(at(h, {"lblAR", 0}).bottom(), 9000 - 240);
    for (Ctl c : {Ctl{"lblAR", 5}, Ctl{"fraAR", 0}, Ctl{"txcARActivity", 0}, Ctl{"cboARTE", 0}})
        EXPECT_EQ(at(h, c), at(d.host, c)) << str(c);
    EXPECT_EQ(h.editRowPositioned, 1);
}

TEST(RegisterLayout, TheFrameFollowsTheAccountKind) {
    DesignPanel d = designPanel(1);
    // Flags 2 drop the extra 315 at the top: the frame is inset 60 on every side of the edit area,
    // so its height is 120 less.
    d.host.appState.currentAccountFlags = 2;
    MemoryHost h = laidOut(d, 12000, 9000);
    EXPECT_EQ(at(h, {"fraAR", 0}).top, at(h, {"lblAR", 5}).top + 60);
    EXPECT_EQ(at(h, {"fraAR", 0}).height, at(h, {"lblAR", 5}).height - 120);
    // Type 255 leaves the frame at its designed rectangle while the edit area still moves, so only
    // the frame is skipped.
    d.host.appState.currentAccountType = 255;
    h = laidOut(d, 12000, 9000);
    EXPECT_EQ(at(h, {"fraAR", 0}), at(d.host, {"fraAR", 0}));
    EXPECT_NE(at(h, {"lblAR", 5}), at(d.host, {"lblAR", 5}));
}

TEST(RegisterLayout, CommentGoesUnderTheColumnItsCaptionNames) {
    DesignPanel d = designPanel(1);
    MemoryHost h = laidOut(d, 12000, 9000);
    EXPECT_EQ(at(h, {"txtARTE", 1}).left, at(h, {"cboARTE", 0}).left);
    EXPECT_EQ(at(h, {"txtARTE", 1}).width, at(h, {"cboARTE", 0}).width);
    // Alignment 1 on lblARTE(10) moves the comment box under cboARTE(10) and lines lblARTE(10) up
    // with lblARTE(11).
    d.host.alignments[{"lblARTE", 10}] = 1;
    h = laidOut(d, 12000, 9000);
    EXPECT_EQ(at(h, {"txtARTE", 1}).left, at(h, {"cboARTE", 10}).left);
    EXPECT_EQ(at(h, {"lblARTE", 10}).left, at(h, {"lblARTE", 11}).left);
}

// Activity buttons of a box `boxPixels` wide, in pixels.
std::vector<int> activityWidths(int n, int boxPixels) {
    DesignPanel d = designPanel(1);
    // Only n activity buttons stay in the design; those numbered n to 4 are erased, so the box is
    // divided among n.
    d.host.appState.maxTransactionTypeCount = n;
    for (int i = n; i < 5; ++i) d.host.controls.erase({"txcARActivity", i});
    // Main column boxPixels wide: W − 120 − 240 − 1635 − 120 = boxPixels × 15.
    const MemoryHost h = laidOut(d, boxPixels * 15.0 + 2115, 9000);
    std::vector<int> w;
    // Dividing by 15 and truncating turns each width in twips back into whole pixels.
    for (int i = 0; i < n; ++i) w.push_back(static_cast<int>(at(h, {"txcARActivity", i}).width / 15));
    return w;
}

TEST(RegisterLayout, ActivityButtonsRoundToWholePixelsAndTheLastTakesTheRest) {
    // 503 / 5 = 100.6 rounds to 101 for each of the first four, 404 in all, and the last takes 503
    // − 404 = 99; 500 splits evenly, and a single button takes the whole 600.
    EXPECT_EQ(activityWidths(5, 503), (std::vector<int>{101, 101, 101, 101, 99}));
    EXPECT_EQ(activityWidths(5, 500), (std::vector<int>{100, 100, 100, 100, 100}));
    EXPECT_EQ(activityWidths(1, 600), (std::vector<int>{600}));
}

TEST(PaymentCalendarLayout, LeastSizeHoldsTheCalendarAndTheListButtons) {
    const DesignPanel d = designPanel(2);
    // A 100 by 100 request is below the view's least size, so the checks show that size: 8970
    // wide, with lblPC(7) ending 120 in from it.
    const MemoryHost h = laidOut(d, 100, 100);
    EXPECT_EQ(at(h, {"msgPC", 1}).width, 4710);
    EXPECT_EQ(at(h, {"lblPC", 7}).right(), 8970 - 120);
    EXPECT_EQ(at(h, {"lblPC", 7}).bottom(), at(h, {"lblPC", 0}).bottom());
    EXPECT_EQ(at(h, {"cmdPC", 3}).left, at(h, {"cmdPC", 2}).right() + 30);
    EXPECT_EQ(at(h, {"lblPC", 6}).bottom(), at(h, {"lblPC", 0}).bottom() - 240);
    // Two fitting calls, the payee column and then the account column, in that order.
    EXPECT_EQ(h.fits, (std::vector<FitCall>{{Fit::PaymentCalendarPayeeColumn, 0, 0},
                                            {Fit::PaymentCalendarAccountColumn, 0, 0}}));
}

TEST(AccountManagerLayout, ButtonGapsStretchWithTheWidth) {
    const DesignPanel d = designPanel(3);
    MemoryHost h = laidOut(d, 100, 100);
    EXPECT_EQ(at(h, {"lblAM", 0}).left, 120);
    EXPECT_EQ(at(h, {"lblAM", 0}).right(), 5700 - 120);
    EXPECT_EQ(at(h, {"cmdAM", 0}).left, 180);
    EXPECT_EQ(at(h, {"lvwAM", 0}).height, 960);
    // Widening by 1000 over the least 5700 shifts the label 200 right and widens it by 600 (200 +
    // 600 + 200 = 1000), and the gap between buttons 1 and 2 becomes 2 × 160.
    h = laidOut(d, 5700 + 1000, 2910);
    EXPECT_EQ(at(h, {"lblAM", 0}).left, 120 + 200);
    EXPECT_EQ(at(h, {"lblAM", 0}).width, 5460 + 600);
    EXPECT_EQ(at(h, {"cmdAM", 2}).left - at(h, {"cmdAM", 1}).right(), 2 * 160);
}

TEST(InvestmentManagerLayout, ChartStopsAt1Point2TimesItsWidth) {
    const DesignPanel d = designPanel(4);
    MemoryHost h = laidOut(d, 100, 100);
    EXPECT_EQ(at(h, {"mscIM", 0}).height, 3000);
    EXPECT_EQ(at(h, {"lblIM", 4}).bottom(), 5175 - 240);
    EXPECT_EQ(at(h, {"lblIM", 2}).left, at(h, {"lblIM", 1}).right() + 60);
    // At 12000 by 20000, the chart stops at 4770 = 1.2 × 3975, while its right edge still reaches
    // 12000 − 120 and the box reaches the bottom less 240.
    h = laidOut(d, 12000, 20000);
    EXPECT_EQ(at(h, {"mscIM", 0}).height, 4770);
    EXPECT_EQ(at(h, {"mscIM", 0}).right(), 12000 - 120);
    EXPECT_EQ(at(h, {"lblIM", 3}).bottom(), 20000 - 240);
    // v = 945 / 3 = 315, so cmdIM(5) is expected 2 × 315 + 315 = 945 below the top of lblIM(4);
    // EXPECT_NEAR allows for the division.
    const double v = (1575 - 630) / 3.0;
    EXPECT_NEAR(at(h, {"cmdIM", 5}).top, at(h, {"lblIM", 4}).top + 2 * v + 315, 0.01);
    EXPECT_EQ(h.fits, (std::vector<FitCall>{{Fit::InvestmentNameColumn, 0, 0}}));
}

TEST(ChartReportListLayout, TabsStackUnderTheFirstAndTheSideBoxHugsTheRightEdge) {
    const DesignPanel d = designPanel(5);
    const MemoryHost h = laidOut(d, 100, 100);
    EXPECT_EQ(at(h, {"lblCR", 3}).height, 360);
    EXPECT_EQ(at(h, {"lblCR", 1}).width, 2175);
    EXPECT_EQ(at(h, {"lblCR", 4}).right(), 7605 - 120);
    // Each tab's top is the bottom of the tab before it, with no gap.
    for (int i = 1; i < 6; ++i)
        EXPECT_EQ(at(h, {"txcCRChartReportType", i}).top, at(h, {"txcCRChartReportType", i - 1}).bottom());
    // g = 870 / 7 ≈ 124.29 is not whole, so the button checks use EXPECT_NEAR; the first button
    // starts about 368.57 down, and the last ends 2g above the bottom of the side box.
    const double g = (1815 - 945) / 7.0;
    EXPECT_NEAR(at(h, {"cmdCR", 0}).top, 120 + 2 * g, 0.01);
    EXPECT_NEAR(at(h, {"cmdCR", 2}).bottom() + 2 * g, at(h, {"lblCR", 4}).bottom(), 0.01);
}

TEST(PayeesAndCategoriesLayout, AtTheLeastWidthTheButtonGapIs60AndTheListTypeIsPassedOn) {
    DesignPanel d = designPanel(6);
    // The list type 2 is passed on as the third field of the fitting call.
    d.host.appState.payeesAndCategoriesType = 2;
    const MemoryHost h = laidOut(d, 100, 100);
    EXPECT_EQ(at(h, {"lblPAC", 1}).left, 120);
    EXPECT_EQ(at(h, {"cmdPAC", 0}).left, 180);
    EXPECT_EQ(at(h, {"cmdPAC", 3}).right(), 5940 - 180);
    EXPECT_EQ(at(h, {"txcPACPayeesAndCategoriesType", 3}).bottom() + 120, at(h, {"lblPAC", 0}).bottom());
    EXPECT_EQ(h.fits, (std::vector<FitCall>{{Fit::PayeesAndCategoriesNameColumn, 0, 2}}));
}

TEST(AccountDetailsLayout, ButtonBarAndChartAtTheLeastWidth) {
    const DesignPanel d = designPanel(9);
    MemoryHost h = laidOut(d, 100, 100);
    // 2 × 1635 + 120 = 3390, the width that the chart's capped height below multiplies by 1.2.
    EXPECT_EQ(at(h, {"lblAD", 12}).width, 2 * 1635 + 120);
    EXPECT_EQ(at(h, {"cmdAD", 1}).left, at(h, {"lblAD", 14}).left + 30);
    EXPECT_EQ(at(h, {"cmdAD", 2}).left, at(h, {"cmdAD", 1}).right() + 60);
    EXPECT_EQ(at(h, {"lblAD", 14}).bottom(), at(h, {"lblAD", 0}).bottom());
    EXPECT_EQ(at(h, {"txtAD", 9}).bottom() + 120, at(h, {"lblAD", 0}).bottom());
    // A tall narrow panel: the chart stops at 1.2 times its width, the box still reaches H − 240.
    h = laidOut(d, 100, 20000);
    // The expected 3390 × 1.2f = 4068 is a float, so it is compared with EXPECT_FLOAT_EQ.
    EXPECT_FLOAT_EQ(at(h, {"mscAD", 0}).height, 3390 * 1.2f);
    EXPECT_EQ(at(h, {"lblAD", 0}).bottom(), 20000 - 240);
    EXPECT_TRUE(h.fits.empty());
}

TEST(AccountItemDetailsLayout, AtTheLeastWidthTheChartIsCappedAndTheListFollowsIt) {
    const DesignPanel d = designPanel(10);
    const MemoryHost h = laidOut(d, 100, 100);
    // At the least width the chart is 720 wide and 720 × 1.2 = 864 high, and the list starts 360
    // under it.
    EXPECT_EQ(at(h, {"mscAID", 0}).width, 720);
    EXPECT_FLOAT_EQ(at(h, {"mscAID", 0}).height, 864);
    EXPECT_EQ(at(h, {"msgAID", 0}).top, at(h, {"mscAID", 0}).bottom() + 360);
    EXPECT_EQ(h.fits, (std::vector<FitCall>{{Fit::AccountItemDetailsAccountColumn, 0, 0}}));
}

TEST(PayeeDetailsLayout, AtTheLeastSizeTheChartIsCappedBelow3000) {
    const DesignPanel d = designPanel(11);
    const MemoryHost h = laidOut(d, 100, 100);
    // 2250 × 1.2 = 2700, the chart's capped height.
    EXPECT_EQ(at(h, {"mscPD", 0}).width, 2250);
    EXPECT_FLOAT_EQ(at(h, {"mscPD", 0}).height, 2700);
    EXPECT_EQ(at(h, {"lblPD", 13}).bottom() + 300, at(h, {"lblPD", 0}).bottom());
    EXPECT_EQ(at(h, {"lblPD", 1}).left, 1665);
    EXPECT_EQ(at(h, {"txtPD", 8}).width, 3150);
    EXPECT_EQ(at(h, {"lblPD", 15}).right(), at(h, {"lblPD", 13}).right() - 30);
    EXPECT_EQ(h.fits, (std::vector<FitCall>{{Fit::PayeeDetailsCategoryColumn, 0, 0}}));
}

TEST(CategoryDetailsLayout, InfoBoxColumnsAndTheFittingCallsOfEachKind) {
    DesignPanel d = designPanel(12);
    MemoryHost h = laidOut(d, 9000, 7000);
    EXPECT_EQ(at(h, {"lblCD", 1}).left, 1365);
    EXPECT_EQ(at(h, {"msgCD", 0}).width, 3450);
    EXPECT_EQ(at(h, {"lblCD", 4}).left, 1395);
    EXPECT_EQ(at(h, {"lblCD", 4}).width, 3390);
    EXPECT_EQ(at(h, {"lblCD", 2}).top, at(h, {"lblCD", 1}).bottom() + 30);
    EXPECT_EQ(h.fits, (std::vector<FitCall>{{Fit::CategoryDetailsSubCategoryColumn, 0, 0},
                                            {Fit::CategoryDetailsPayeeColumn, 0, 0}}));
    // Disabling msgCD(0) changes the second argument of the subcategory fit from 0 to 2.
    d.host.disabled.insert({"msgCD", 0});
    h = laidOut(d, 9000, 7000);
    EXPECT_EQ(h.fits.front(), (FitCall{Fit::CategoryDetailsSubCategoryColumn, 2, 0}));
    // Row type 6 drops the subcategory fit, leaving only the payee column.
    d.host.appState.categoryDetailsRowType = 6;
    h = laidOut(d, 9000, 7000);
    EXPECT_EQ(h.fits, (std::vector<FitCall>{{Fit::CategoryDetailsPayeeColumn, 0, 0}}));
}

TEST(ClassificationDetailsLayout, OnlyAnItemFitsItsSubItemsWhateverTheListsState) {
    DesignPanel d = designPanel(13);
    d.host.appState.classificationDetailsRowType = 2;
    // Unlike the category view, a disabled msgCLD(0) leaves the subitem fit's arguments at 0 for
    // row type 2; row type 3 drops the subitem fit altogether.
    d.host.disabled.insert({"msgCLD", 0});
    MemoryHost h = laidOut(d, 9000, 7000);
    EXPECT_EQ(h.fits, (std::vector<FitCall>{{Fit::ClassificationDetailsSubItemColumn, 0, 0},
                                            {Fit::ClassificationDetailsPayeeColumn, 0, 0}}));
    d.host.appState.classificationDetailsRowType = 3;
    h = laidOut(d, 9000, 7000);
    EXPECT_EQ(h.fits, (std::vector<FitCall>{{Fit::ClassificationDetailsPayeeColumn, 0, 0}}));
}

TEST(ChartReportDetailsLayout, ChartAndReportShareOneRectangleOverTheBar) {
    const DesignPanel d = designPanel(14);
    const MemoryHost h = laidOut(d, 100, 100);
    EXPECT_EQ(at(h, {"mscCRD", 0}).height, 360);
    // The report and the chart share one rectangle, 360 high at the least size.
    EXPECT_EQ(at(h, {"rtfCRD", 0}), at(h, {"mscCRD", 0}));
    EXPECT_EQ(at(h, {"lblCRD", 0}).left, 120);
    EXPECT_EQ(at(h, {"txcCRDChartOrReportType", 0}).left, 180);
    // The buttons end 180 in from the least width 8865, and the first button starts 60 after the
    // last type tab.
    EXPECT_EQ(at(h, {"cmdCRD", 1}).right(), 8865 - 180);
    EXPECT_EQ(at(h, {"cmdCRD", 0}).left, at(h, {"txcCRDChartOrReportType", 1}).right() + 60);
}

TEST(BudgetLayout, TheSideColumnMovesAndTheGridTakesTheRest) {
    const DesignPanel d = designPanel(15);
    MemoryHost h = laidOut(d, 100, 100);
    EXPECT_EQ(at(h, {"msgBUD", 0}).height, 3315);
    EXPECT_EQ(at(h, {"lblBUD", 1}).left, 1995);
    EXPECT_EQ(at(h, {"cmdBUD", 0}).left, at(h, {"lblBUD", 0}).left + 30);
    EXPECT_EQ(at(h, {"fraBUD", 1}).bottom(), 4905 - 240);
    // At 20000 by 9000, the side frame moves to the right edge less 120 and the grid's box reaches
    // the bottom less 240, while txtBUD(12) keeps its designed rectangle; no fitting calls are
    // made.
    h = laidOut(d, 20000, 9000);
    EXPECT_EQ(at(h, {"fraBUD", 0}).right(), 20000 - 120);
    EXPECT_EQ(at(h, {"lblBUD", 0}).bottom(), 9000 - 240);
    EXPECT_EQ(at(h, {"txtBUD", 12}), at(d.host, {"txtBUD", 12}));
    EXPECT_TRUE(h.fits.empty());
}

} // namespace
} // namespace pelora::layout::test
