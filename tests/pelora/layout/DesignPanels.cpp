/*
 * Builds, for each numbered view, an in-memory model of a panel's design-time layout: a rectangle
 * (left, top, width, height) for each control keyed by name and index, plus the framing boxes and
 * the controls they hold, the sibling groups, and the shape pairs that shadow given controls.
 * designPanel first places the overlay label every view shares, then hands a Builder to that
 * view's routine. Each routine writes rectangles through Builder::add into the panel's host, then
 * assigns the boxes, siblings and shadows lists, which it composes with ctls, span and operator+.
 * Views with the same shape of details share helpers, so their geometry comes out alike.
 */
#include "DesignPanels.h"

#include <stdexcept>

namespace pelora::layout::test {

namespace {

// Holds a reference to the panel being filled, so every write lands in the DesignPanel that
// designPanel later returns; it owns nothing itself.
struct Builder {
    DesignPanel& d;
    // Assigns through the map's subscript, so adding the same name and index a second time
    // replaces the earlier rectangle.
    void add(std::string_view name, int i, double l, double t, double w, double h) {
        d.host.controls[{std::string(name), i}] = Rect{l, t, w, h};
    }
    // Every shape gets the same 75 by 75 rectangle at the origin, indices 0 to n-1; the shadows
    // lists are what tie each pair of shapes to the controls it belongs to.
    void shapes(std::string_view name, int n) {
        for (int i = 0; i < n; ++i) add(name, i, 0, 0, 75, 75);
    }
    // The overlay's index is the view number, so each panel has its own overlay control, always at
    // the same place and size.
    void overlay(int view) { add("lblWDWindowOverlay", view, 120, 5400, 555, 195); }
};

// Keeps the indices in the order given, duplicates included; an empty list gives an empty vector.
std::vector<Ctl> ctls(std::string_view name, std::initializer_list<int> idx) {
    std::vector<Ctl> v;
    for (int i : idx) v.push_back({name, i});
    return v;
}
// Both ends are included, so span("lblAR", 1, 4) gives indices 1, 2, 3 and 4; from greater than to
// gives nothing.
std::vector<Ctl> span(std::string_view name, int from, int to) {
    std::vector<Ctl> v;
    for (int i = from; i <= to; ++i) v.push_back({name, i});
    return v;
}
// Taking the left vector by value lets calls chain as a + b + c, each appending in order without
// changing the right operand.
std::vector<Ctl> operator+(std::vector<Ctl> a, const std::vector<Ctl>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The tab strip and the grid on the left share one shadow; the label box on the right holds eight
// caption and value rows plus an image, a note label and a second text tab.
void financeOfTheDay(Builder& b) {
    b.add("txcFTD", 0, 120, 120, 5535, 315);
    b.add("mscFTD", 0, 120, 420, 5535, 4815);
    b.add("lblFTD", 0, 6060, 120, 2895, 2535);
    // Row r puts caption 2r+1 and value 2r+2 at top 240 + 300r, so r = 0 gives labels 1 and 2 at
    // 240 and r = 7 gives 15 and 16 at 2340.
    for (int r = 0; r < 8; ++r) {
        b.add("lblFTD", 2 * r + 1, 6180, 240 + 300 * r, 855, 195);
        b.add("lblFTD", 2 * r + 2, 7020, 240 + 300 * r, 1875, 195);
    }
    b.add("imgFTD", 0, 6060, 2880, 435, 435);
    b.add("lblFTD", 17, 6540, 3060, 1455, 255);
    b.add("txcFTD", 1, 6060, 3420, 2895, 375);
    b.shapes("shpFTD", 4);
    b.d.boxes = {{{"lblFTD", 0}, span("lblFTD", 1, 16)}};
    b.d.siblings = {ctls("txcFTD", {0}) + ctls("mscFTD", {0}) + ctls("lblFTD", {0, 17}) + ctls("imgFTD", {0}) +
                        ctls("txcFTD", {1}),
                    span("lblFTD", 1, 16)};
    b.d.shadows = {{{"shpFTD", 0}, {"shpFTD", 1}, {{"txcFTD", 0}, {"mscFTD", 0}}},
                   {{"shpFTD", 2}, {"shpFTD", 3}, {{"lblFTD", 0}}}};
}

// n sets both the number of activity tabs built and the host's transaction type count, so the tabs
// and the app state always agree.
void accountRegister(Builder& b) {
    constexpr int n = 5;
    b.add("txcAR", 0, 120, 120, 7035, 315);
    b.add("msgAR", 0, 120, 420, 7035, 1455);
    b.add("lblAR", 0, 120, 1860, 7035, 315);
    b.add("lblAR", 1, 180, 1920, 1395, 195);
    b.add("lblAR", 2, 1620, 1920, 1695, 195);
    b.add("lblAR", 3, 4320, 1920, 1035, 195);
    b.add("lblAR", 4, 5400, 1920, 1695, 195);
    // The edit area as high as the register's set-up makes it for a fund account: the field
    // rows (to 2955 in the frame), the activity buttons and 60 above and below the frame.
    constexpr double editArea = 2955 + 315 + 120;
    // The edit area box is 2955 + 315 + 120 = 3390 tall, the same value given below as
    // registerTopMaxHeight.
    b.add("lblAR", 5, 120, 2280, 7035, editArea);
    b.add("lblAR", 6, 7620, 120, 1635, 2895);
    // Five side buttons 540 apart, tops 300 to 2460; the three below them (indices 5 to 7) are 195
    // squares at 3780, 4080 and 4380.
    for (int i = 0; i < 5; ++i) b.add("cmdAR", i, 7800, 300 + 540 * i, 1275, 315);
    for (int i = 5; i < 8; ++i) b.add("cmdAR", i, 7620, 3780 + 300 * (i - 5), 195, 195);
    // Every activity tab gets the same rectangle at the edit area's top-left corner.
    for (int i = 0; i < n; ++i) b.add("txcARActivity", i, 120, 2280, 1395, 315);
    b.add("fraAR", 0, 180, 2640, 6915, 2955);
    // The four field-area buttons sit on one row at top 0 of the frame, left edges taken from
    // cmdLeft.
    const double cmdLeft[] = {0, 840, 1800, 2640};
    for (int i = 0; i < 4; ++i) b.add("cmdARTE", i, cmdLeft[i], 0, 855, 315);
    b.add("lblARTE", 0, 3540, 60, 555, 195);
    // Caption i (2 to 10) takes capTop[i - 2], so caption 2 is at 420 and caption 10 at 2700; the
    // last three steps are 240 instead of 300.
    const double capTop[] = {420, 720, 1020, 1320, 1620, 1920, 2220, 2460, 2700};
    for (int i = 2; i <= 10; ++i) b.add("lblARTE", i, 0, capTop[i - 2], 855, 195);
    // Combos 0 to 3 span the first column's full width, 300 apart from top 360.
    for (int i = 0; i <= 3; ++i) b.add("cboARTE", i, 840, 360 + 300 * i, 3495, 300);
    // Pass k puts combo 4 + 2k at left 840 and combo 5 + 2k at 2580 on one row, so k = 0 to 2 give
    // rows at 1560, 1860 and 2160.
    for (int k = 0; k < 3; ++k) {
        b.add("cboARTE", 4 + 2 * k, 840, 1560 + 300 * k, 1755, 300);
        b.add("cboARTE", 5 + 2 * k, 2580, 1560 + 300 * k, 1755, 300);
    }
    b.add("txtARTE", 0, 840, 2460, 1755, 255);
    b.add("txtARTE", 1, 840, 2700, 3495, 255);
    const double cap2Top[] = {60, 420, 660, 960, 1260, 1560};
    // Captions 11 to 16 form the second field column at left 4440, their tops read from cap2Top.
    for (int i = 11; i <= 16; ++i) b.add("lblARTE", i, 4440, cap2Top[i - 11], 855, 195);
    b.add("cboARTE", 10, 5280, 0, 1455, 300);
    b.add("cboARTE", 11, 5280, 360, 1455, 300);
    for (int i = 2; i <= 5; ++i) b.add("txtARTE", i, 5280, 660 + 300 * (i - 2), 1455, 255);
    b.shapes("shpAR", 6);
    // Caption 10 is the only control given an entry in the host's alignments.
    b.d.host.alignments[{"lblARTE", 10}] = 0;
    // The app state is set up so the register shows its edit area, with editArea as its greatest
    // top height.
    b.d.host.appState.showTransactionEditArea = true;
    b.d.host.appState.currentAccountType = 0;
    b.d.host.appState.currentAccountFlags = 1;
    b.d.host.appState.maxTransactionTypeCount = n;
    b.d.host.appState.registerTopMaxHeight = editArea;
    // Lists every control inside the frame, the buttons, all captions, all combos and all text
    // boxes.
    const std::vector<Ctl> fields = span("cmdARTE", 0, 3) + span("lblARTE", 0, 0) + span("lblARTE", 2, 16) +
                                    span("cboARTE", 0, 11) + span("txtARTE", 0, 5);
    // The frame's box is the last entry and one of the only box entries given a trailing true; the
    // budget's two frames are the others.
    b.d.boxes = {{{"lblAR", 0}, span("lblAR", 1, 4)},
                 {{"lblAR", 6}, span("cmdAR", 0, 4)},
                 {{"lblAR", 5}, span("txcARActivity", 0, n - 1) + ctls("fraAR", {0})},
                 {{"fraAR", 0}, fields, true}};
    b.d.siblings = {ctls("txcAR", {0}) + ctls("msgAR", {0}) + ctls("lblAR", {0, 5, 6}),
                    span("lblAR", 1, 4), span("cmdAR", 0, 4), span("txcARActivity", 0, n - 1) + ctls("fraAR", {0}),
                    // The first field column, the second column's captions and its boxes.
                    // (txtARTE(0) is left out: at design it reaches one pixel into the comment box
                    // below it, and the rows' tops belong to the entry row, not to the layout.)
                    span("cmdARTE", 0, 3) + ctls("lblARTE", {0}) + ctls("cboARTE", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}) + ctls("txtARTE", {1}) +
                        span("lblARTE", 2, 10) + span("lblARTE", 11, 16) + ctls("cboARTE", {10, 11}) +
                        span("txtARTE", 2, 5)};
    // Three shadow pairs: one under the tab strip, grid and heading bar, one under the edit area,
    // one under the button box.
    b.d.shadows = {{{"shpAR", 0}, {"shpAR", 1}, {{"txcAR", 0}, {"msgAR", 0}, {"lblAR", 0}}},
                   {{"shpAR", 2}, {"shpAR", 3}, {{"lblAR", 5}}},
                   {{"shpAR", 4}, {"shpAR", 5}, {{"lblAR", 6}}}};
}

// Most controls here keep left and top at 0, so only their design sizes carry information; the two
// boxes and the overlay have real positions.
void paymentCalendar(Builder& b) {
    b.add("lblPC", 0, 120, 120, 5000, 4000);
    // Three icon and title pairs: odd labels are 315 squares at left 150, even labels 4500 wide at
    // left 480.
    for (int i : {1, 3, 5}) b.add("lblPC", i, 150, 0, 315, 315);
    for (int i : {2, 4, 6}) b.add("lblPC", i, 480, 0, 4500, 195);
    b.add("txcPC", 0, 480, 0, 4500, 315);
    b.add("msgPC", 0, 480, 0, 4500, 315);
    b.add("msgPC", 1, 480, 0, 4500, 1000);
    b.add("cmdPC", 0, 0, 0, 1395, 315);
    b.add("cmdPC", 1, 0, 0, 975, 315);
    b.add("cmdPC", 2, 0, 0, 975, 315);
    b.add("cmdPC", 3, 0, 0, 1275, 315);
    b.add("msgPC", 2, 480, 0, 4500, 315);
    b.add("msgPC", 3, 480, 0, 4500, 855);
    b.add("cmdPC", 4, 0, 0, 975, 315);
    b.add("lblPC", 7, 5500, 120, 3315, 3810);
    b.add("cboPC", 0, 0, 0, 1275, 300);
    b.add("txtPC", 0, 0, 0, 495, 300);
    b.add("updPC", 0, 0, 0, 270, 300);
    b.add("msgPC", 4, 0, 0, 3075, 2895);
    b.add("cmdPC", 5, 0, 0, 975, 315);
    b.shapes("shpPC", 4);
    // The left box holds the icon and title labels, the text tab, grids 0 to 3 and buttons 0 to 4;
    // the right box holds the option controls and grid 4.
    b.d.boxes = {{{"lblPC", 0}, span("lblPC", 1, 6) + ctls("txcPC", {0}) + span("msgPC", 0, 3) + span("cmdPC", 0, 4)},
                 {{"lblPC", 7}, ctls("cboPC", {0}) + ctls("txtPC", {0}) + ctls("updPC", {0}) + ctls("msgPC", {4}) +
                                    ctls("cmdPC", {5})}};
    b.d.siblings = {ctls("lblPC", {0, 7}),
                    span("lblPC", 1, 6) + ctls("txcPC", {0}) + span("msgPC", 0, 3) + span("cmdPC", 0, 4),
                    ctls("cboPC", {0}) + ctls("txtPC", {0}) + ctls("updPC", {0}) + ctls("msgPC", {4}) +
                        ctls("cmdPC", {5})};
    b.d.shadows = {{{"shpPC", 0}, {"shpPC", 1}, {{"lblPC", 0}}}, {{"shpPC", 2}, {"shpPC", 3}, {{"lblPC", 7}}}};
}

// One list view under a text tab, with a button box below it holding four buttons.
void accountManager(Builder& b) {
    b.add("txcAM", 0, 120, 120, 6000, 315);
    b.add("lvwAM", 0, 120, 435, 6000, 3000);
    b.add("lblAM", 0, 120, 3800, 6000, 675);
    for (int i = 0; i < 4; ++i) b.add("cmdAM", i, 0, 0, 1275, 315);
    b.shapes("shpAM", 4);
    b.d.boxes = {{{"lblAM", 0}, span("cmdAM", 0, 3)}};
    b.d.siblings = {ctls("txcAM", {0}) + ctls("lvwAM", {0}) + ctls("lblAM", {0}), span("cmdAM", 0, 3)};
    b.d.shadows = {{{"shpAM", 0}, {"shpAM", 1}, {{"txcAM", 0}, {"lvwAM", 0}}},
                   {{"shpAM", 2}, {"shpAM", 3}, {{"lblAM", 0}}}};
}

// Eight shapes make four shadow pairs, the last of them for the chart alone.
void investmentManager(Builder& b) {
    b.add("txcIM", 0, 120, 120, 4000, 315);
    b.add("msgIM", 0, 120, 435, 4000, 315);
    b.add("msgIM", 1, 120, 750, 4000, 1000);
    b.add("lblIM", 0, 120, 1750, 4000, 315);
    b.add("lblIM", 1, 0, 0, 3195, 195);
    b.add("lblIM", 2, 0, 0, 1635, 195);
    b.add("lblIM", 3, 0, 0, 4000, 555);
    for (int i = 0; i < 4; ++i) b.add("cmdIM", i, 0, 0, 1095, 315);
    b.add("mscIM", 0, 4500, 120, 3975, 3000);
    b.add("lblIM", 4, 4500, 3500, 3975, 1575);
    b.add("cmdIM", 4, 0, 0, 2235, 315);
    b.add("cmdIM", 5, 0, 0, 2235, 315);
    b.shapes("shpIM", 8);
    b.d.boxes = {{{"lblIM", 0}, ctls("lblIM", {1, 2})}, {{"lblIM", 3}, span("cmdIM", 0, 3)},
                 {{"lblIM", 4}, ctls("cmdIM", {4, 5})}};
    b.d.siblings = {ctls("txcIM", {0}) + ctls("msgIM", {0, 1}) + ctls("lblIM", {0, 3, 4}) + ctls("mscIM", {0}),
                    ctls("lblIM", {1, 2}), span("cmdIM", 0, 3), ctls("cmdIM", {4, 5})};
    b.d.shadows = {{{"shpIM", 0}, {"shpIM", 1}, {{"txcIM", 0}, {"msgIM", 0}, {"msgIM", 1}, {"lblIM", 0}}},
                   {{"shpIM", 2}, {"shpIM", 3}, {{"lblIM", 3}}},
                   {{"shpIM", 4}, {"shpIM", 5}, {{"lblIM", 4}}},
                   {{"shpIM", 6}, {"shpIM", 7}, {{"mscIM", 0}}}};
}

// All six type tabs share one rectangle inside the list box.
void chartReportList(Builder& b) {
    constexpr int tabs = 6;
    b.add("lblCR", 0, 120, 120, 5000, 3500);
    for (int i = 0; i < tabs; ++i) b.add("txcCRChartReportType", i, 240, 240, 2175, 315);
    b.add("lblCR", 1, 0, 0, 2175, 315);
    b.add("lblCR", 2, 0, 0, 2115, 195);
    b.add("msgCR", 0, 0, 0, 2175, 2535);
    b.add("lblCR", 3, 0, 0, 4000, 360);
    b.add("lblCR", 4, 0, 0, 2295, 1815);
    for (int i = 0; i < 3; ++i) b.add("cmdCR", i, 0, 0, 1875, 315);
    b.shapes("shpCR", 4);
    const std::vector<Ctl> tabCtls = span("txcCRChartReportType", 0, tabs - 1);
    // Label 1 is both a member of box 0 and a box itself, holding label 2.
    b.d.boxes = {{{"lblCR", 0}, tabCtls + ctls("lblCR", {1, 2, 3}) + ctls("msgCR", {0})},
                 {{"lblCR", 1}, ctls("lblCR", {2})},
                 {{"lblCR", 4}, span("cmdCR", 0, 2)}};
    b.d.siblings = {ctls("lblCR", {0, 4}), tabCtls + ctls("lblCR", {1, 3}) + ctls("msgCR", {0}), span("cmdCR", 0, 2)};
    b.d.shadows = {{{"shpCR", 0}, {"shpCR", 1}, {{"lblCR", 0}}}, {{"shpCR", 2}, {"shpCR", 3}, {{"lblCR", 4}}}};
}

// Four type tabs stacked 315 apart on the left; the text tab and two grids stack to their right at
// tops 240, 555 and 870.
void payeesAndCategories(Builder& b) {
    b.add("lblPAC", 0, 120, 120, 8955, 4155);
    for (int i = 0; i < 4; ++i) b.add("txcPACPayeesAndCategoriesType", i, 240, 240 + 315 * i, 1995, 315);
    b.add("txcPAC", 0, 2355, 240, 6075, 315);
    b.add("msgPAC", 0, 2355, 555, 6075, 315);
    b.add("msgPAC", 1, 2355, 870, 6075, 2895);
    b.add("lblPAC", 1, 0, 4635, 7395, 675);
    for (int i = 0; i < 4; ++i) b.add("cmdPAC", i, 0, 0, 1335, 315);
    b.shapes("shpPAC", 6);
    const std::vector<Ctl> tabs = span("txcPACPayeesAndCategoriesType", 0, 3);
    b.d.boxes = {{{"lblPAC", 0}, tabs + ctls("txcPAC", {0}) + ctls("msgPAC", {0, 1})},
                 {{"lblPAC", 1}, span("cmdPAC", 0, 3)}};
    b.d.siblings = {ctls("lblPAC", {0, 1}), tabs + ctls("txcPAC", {0}) + ctls("msgPAC", {0, 1}), span("cmdPAC", 0, 3)};
    // The tabs get no shadow of their own; the second pair shadows only the text tab and the two
    // grids.
    b.d.shadows = {{{"shpPAC", 0}, {"shpPAC", 1}, {{"lblPAC", 0}}},
                   {{"shpPAC", 2}, {"shpPAC", 3}, {{"txcPAC", 0}, {"msgPAC", 0}, {"msgPAC", 1}}},
                   {{"shpPAC", 4}, {"shpPAC", 5}, {{"lblPAC", 1}}}};
}

// Rows of an information box stacked under its button as the show routines stack them: each
// value at y, its caption 60 lower beside a text box (level beside a label), 105 between rows.
void stackRows(Builder& b, const std::vector<std::pair<Ctl, Ctl>>& rows, const std::vector<double>& valueHeights,
               double captionW, double valueW, double captionLeft, double valueLeft) {
    // The first row starts at 600; each later row starts at the previous top plus its height plus
    // 105.
    double y = 600;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // valueHeights is read by index, so it must hold at least as many entries as rows.
        const double h = valueHeights[i];
        // A value 315 or taller drops its caption by 60; a 195-high label value shares its
        // caption's top.
        b.add(rows[i].first.name, rows[i].first.index, captionLeft, h >= 315 ? y + 60 : y, captionW, 195);
        b.add(rows[i].second.name, rows[i].second.index, valueLeft, y, valueW, h);
        y += h + 105;
    }
}

// A title bar at the right column with its caption inset by 60 on both sides at index bar + 1, and
// the chart from top 420 down for chartH.
void detailsChartColumn(Builder& b, std::string_view lbl, int bar, std::string_view msc, double chartH) {
    b.add(lbl, bar, 5220, 120, 3915, 315);
    b.add(lbl, bar + 1, 5280, 180, 3795, 195);
    b.add(msc, 0, 5220, 420, 3915, chartH);
}

// Ten caption and text box rows on the left, a chart column on the right and a button box beneath
// the chart.
void accountDetails(Builder& b) {
    b.add("lblAD", 0, 120, 120, 4815, 5115);
    b.add("cmdAD", 0, 240, 240, 1155, 315);
    b.add("lblAD", 1, 1425, 300, 3315, 195);
    std::vector<std::pair<Ctl, Ctl>> rows;
    std::vector<double> heights;
    // Caption 2 + i pairs with text box i; rows 4 and 9 are 675 tall, so through stackRows the
    // tops run 600, 1020, 1440, 1860, 2280, then 3060.
    for (int i = 0; i < 10; ++i) {
        rows.push_back({{"lblAD", 2 + i}, {"txtAD", i}});
        heights.push_back(i == 4 || i == 9 ? 675 : 315);
    }
    stackRows(b, rows, heights, 1215, 3315, 240, 1425);
    detailsChartColumn(b, "lblAD", 12, "mscAD", 3735);
    b.add("lblAD", 14, 5220, 4500, 3915, 675);
    b.add("cmdAD", 1, 0, 0, 1635, 315);
    b.add("cmdAD", 2, 0, 0, 1635, 315);
    b.shapes("shpAD", 6);
    const std::vector<Ctl> inside = ctls("cmdAD", {0}) + span("lblAD", 1, 11) + span("txtAD", 0, 9);
    b.d.boxes = {{{"lblAD", 0}, inside}, {{"lblAD", 12}, ctls("lblAD", {13})}, {{"lblAD", 14}, ctls("cmdAD", {1, 2})}};
    b.d.siblings = {ctls("lblAD", {0, 12, 14}) + ctls("mscAD", {0}), inside, ctls("cmdAD", {1, 2})};
    b.d.shadows = {{{"shpAD", 0}, {"shpAD", 1}, {{"lblAD", 0}}},
                   {{"shpAD", 2}, {"shpAD", 3}, {{"lblAD", 12}, {"mscAD", 0}}},
                   {{"shpAD", 4}, {"shpAD", 5}, {{"lblAD", 14}}}};
}

void accountItemDetails(Builder& b) {
    b.add("lblAID", 0, 120, 120, 4815, 5115);
    b.add("cmdAID", 0, 240, 240, 1095, 315);
    b.add("lblAID", 1, 1365, 300, 3375, 195);
    const std::vector<std::pair<Ctl, Ctl>> rows{
        {{"lblAID", 2}, {"lblAID", 3}},  {{"lblAID", 4}, {"txtAID", 0}},  {{"lblAID", 5}, {"txtAID", 1}},
        {{"lblAID", 6}, {"txtAID", 2}},  {{"lblAID", 7}, {"txtAID", 3}},  {{"lblAID", 8}, {"lblAID", 9}},
        {{"lblAID", 10}, {"lblAID", 11}}, {{"lblAID", 12}, {"lblAID", 13}}};
    // Traced through stackRows, the rows start at 600, 900, 1320, 1740, 2160, 3060, 3360 and 3660;
    // text box 3 is the 795-tall row, its caption at 2220.
    stackRows(b, rows, {195, 315, 315, 315, 795, 195, 195, 195}, 1095, 3375, 240, 1365);
    detailsChartColumn(b, "lblAID", 14, "mscAID", 2595);
    b.add("msgAID", 0, 5220, 3375, 3915, 315);
    b.add("msgAID", 1, 5220, 3690, 3915, 1335);
    b.shapes("shpAID", 6);
    const std::vector<Ctl> inside = ctls("cmdAID", {0}) + span("lblAID", 1, 13) + span("txtAID", 0, 3);
    b.d.boxes = {{{"lblAID", 0}, inside}, {{"lblAID", 14}, ctls("lblAID", {15})}};
    b.d.siblings = {ctls("lblAID", {0, 14}) + ctls("mscAID", {0}) + ctls("msgAID", {0, 1}), inside};
    b.d.shadows = {{{"shpAID", 0}, {"shpAID", 1}, {{"lblAID", 0}}},
                   {{"shpAID", 2}, {"shpAID", 3}, {{"lblAID", 14}, {"mscAID", 0}}},
                   {{"shpAID", 4}, {"shpAID", 5}, {{"msgAID", 1}}}};
}

// Heading grid heads and body grid heads + 1 stack at tops 3600 and 3900; beneath them a total bar
// holds a narrow left label and a wider right one.
void listColumn(Builder& b, std::string_view lbl, int totalBar, std::string_view msg, int heads) {
    b.add(msg, heads, 5220, 3600, 3915, 315);
    b.add(msg, heads + 1, 5220, 3900, 3915, 1035);
    b.add(lbl, totalBar, 5220, 4920, 3915, 315);
    b.add(lbl, totalBar + 1, 5280, 4980, 495, 195);
    b.add(lbl, totalBar + 2, 7380, 4980, 1695, 195);
}

// Assigns boxes, siblings and shadows outright, so any extra entries a caller needs must be pushed
// after this call or they are lost.
void listDetailsMeta(Builder& b, std::string_view lbl, int bar, std::string_view msc, std::string_view msg, int heads,
                     int totalBar, std::string_view shp, const std::vector<Ctl>& inside) {
    b.d.boxes = {{{lbl, 0}, inside}, {{lbl, bar}, ctls(lbl, {bar + 1})},
                 {{lbl, totalBar}, ctls(lbl, {totalBar + 1, totalBar + 2})}};
    b.d.siblings = {ctls(lbl, {0, bar, totalBar}) + ctls(msc, {0}) + ctls(msg, {heads, heads + 1}),
                    ctls(lbl, {totalBar + 1, totalBar + 2})};
    // The third pair shadows the heading grid, the body grid and the total bar as one block.
    b.d.shadows = {{{shp, 0}, {shp, 1}, {{lbl, 0}}},
                   {{shp, 2}, {shp, 3}, {{lbl, bar}, {msc, 0}}},
                   {{shp, 4}, {shp, 5}, {{msg, heads}, {msg, heads + 1}, {lbl, totalBar}}}};
}

// Nine caption and text box rows, a chart column and a list column with its total bar.
void payeeDetails(Builder& b) {
    b.add("lblPD", 0, 120, 120, 4815, 5115);
    b.add("cmdPD", 0, 240, 240, 1395, 315);
    b.add("lblPD", 1, 1680, 300, 3135, 195);
    // The gaps follow the row heights: row 2 is 675 tall, so the next row starts at 1440 + 675 +
    // 105 = 2220.
    const double tops[] = {600, 1020, 1440, 2220, 2640, 3060, 3480, 3900, 4320};
    for (int k = 0; k < 9; ++k) {
        b.add("lblPD", k + 2, 240, tops[k] + 60, 1395, 195);
        b.add("txtPD", k, 1680, tops[k], 3135, k == 2 || k == 8 ? 675 : 315);
    }
    detailsChartColumn(b, "lblPD", 11, "mscPD", 2775);
    listColumn(b, "lblPD", 13, "msgPD", 0);
    b.shapes("shpPD", 6);
    const std::vector<Ctl> inside = ctls("cmdPD", {0}) + span("lblPD", 1, 10) + span("txtPD", 0, 8);
    listDetailsMeta(b, "lblPD", 11, "mscPD", "msgPD", 0, 13, "shpPD", inside);
    // Appended after listDetailsMeta so it survives that call's assignment of siblings.
    b.d.siblings.push_back(inside);
}

// shift moves the sub-list block (second button, its title bar and caption, the sub-list grid, the
// note box and its caption) down; views 12 and 13 pass 0 and 120.
void subListDetails(Builder& b, std::string_view lbl, std::string_view cmd, std::string_view msg,
                    std::string_view txt, std::string_view msc, std::string_view shp, double shift) {
    b.add(lbl, 0, 120, 120, 4815, 5115);
    b.add(cmd, 0, 240, 240, 1095, 315);
    b.add(lbl, 1, 1440, 300, 3375, 195);
    b.add(cmd, 1, 240, 900 + shift, 1095, 315);
    b.add(lbl, 5, 240, 2880 + shift, 1095, 195);
    b.add(lbl, 2, 1440, 540, 3375, 195);
    b.add(lbl, 3, 1440, 900 + shift, 3375, 315);
    // The sub-list grid takes msg index 0, so the list column is given heads = 1 and uses indices
    // 1 and 2.
    b.add(msg, 0, 1440, 1200 + shift, 3375, 1515);
    b.add(txt, 0, 1440, 2820 + shift, 3375, 675);
    b.add(lbl, 4, 1500, 960 + shift, 3255, 195);
    detailsChartColumn(b, lbl, 6, msc, 2655);
    listColumn(b, lbl, 8, msg, 1);
    b.shapes(shp, 6);
    const std::vector<Ctl> inside = ctls(cmd, {0, 1}) + ctls(lbl, {1, 2, 3, 4, 5}) + ctls(msg, {0}) + ctls(txt, {0});
    listDetailsMeta(b, lbl, 6, msc, msg, 1, 8, shp, inside);
    // The sub-list's title bar, label 3, boxes label 4, which sits 60 lower and 60 further right.
    b.d.boxes.push_back({{lbl, 3}, ctls(lbl, {4})});
    // The sub-list's title bar sits one pixel into the list at design (tops are the show routine's),
    // so it is left out of the group.
    b.d.siblings.push_back(ctls(cmd, {0, 1}) + ctls(lbl, {1, 2, 5}) + ctls(msg, {0}) + ctls(txt, {0}));
}

// The chart and the rich text box share one rectangle; each forms its own sibling group with the
// bottom bar, so the two never sit in one group together.
void chartReportDetails(Builder& b) {
    b.add("mscCRD", 0, 120, 120, 3915, 3915);
    b.add("rtfCRD", 0, 120, 120, 3915, 3915);
    b.add("lblCRD", 0, 120, 4500, 9015, 675);
    b.add("txcCRDChartOrReportType", 0, 0, 0, 1095, 315);
    b.add("txcCRDChartOrReportType", 1, 0, 0, 1095, 315);
    b.add("cmdCRD", 0, 0, 0, 1095, 315);
    b.add("imgCRD", 0, 0, 0, 435, 435);
    b.add("lblCRD", 1, 0, 0, 1455, 195);
    b.add("cmdCRD", 2, 0, 0, 1215, 315);
    b.add("cmdCRD", 1, 0, 0, 1935, 315);
    b.shapes("shpCRD", 4);
    const std::vector<Ctl> bar =
        span("txcCRDChartOrReportType", 0, 1) + span("cmdCRD", 0, 2) + ctls("imgCRD", {0}) + ctls("lblCRD", {1});
    b.d.boxes = {{{"lblCRD", 0}, bar}};
    b.d.siblings = {ctls("mscCRD", {0}) + ctls("lblCRD", {0}), ctls("rtfCRD", {0}) + ctls("lblCRD", {0}), bar};
    b.d.shadows = {{{"shpCRD", 0}, {"shpCRD", 1}, {{"mscCRD", 0}}}, {{"shpCRD", 2}, {"shpCRD", 3}, {{"lblCRD", 0}}}};
}

// A grid over a button bar on the left; on the right a caption over two frames, the first holding
// option fields and the second twelve label and text box pairs.
void budget(Builder& b) {
    b.add("txcBUD", 0, 120, 120, 6375, 315);
    b.add("msgBUD", 0, 120, 420, 6375, 3915);
    b.add("lblBUD", 0, 120, 4440, 6375, 675);
    b.add("cmdBUD", 0, 2520, 4620, 1575, 315);
    b.add("lblBUD", 1, 6720, 120, 2595, 195);
    b.add("fraBUD", 0, 6720, 420, 2595, 1995);
    b.add("fraBUD", 1, 6720, 2460, 2595, 2175);
    b.add("lblBUD", 2, 120, 300, 195, 195);
    b.add("cboBUD", 0, 360, 240, 975, 300);
    b.add("lblBUD", 3, 1380, 300, 795, 195);
    b.add("lblBUD", 4, 120, 660, 1635, 195);
    b.add("txtBUD", 0, 1800, 600, 675, 315);
    b.add("lblBUD", 5, 120, 1020, 1575, 195);
    b.add("cboBUD", 1, 1740, 960, 735, 300);
    b.add("chkBUD", 0, 120, 1320, 2355, 195);
    b.add("cmdBUD", 1, 120, 1620, 1095, 315);
    // Pass k fills row k of both columns: label 6 + k with text box 1 + k, then label 12 + k with
    // text box 7 + k, each text box 60 above its label, so k = 5 gives text boxes at 1740.
    for (int k = 0; k < 6; ++k) {
        b.add("lblBUD", 6 + k, 60, 300 + 300 * k, 495, 195);
        b.add("txtBUD", 1 + k, 600, 240 + 300 * k, 675, 315);
        b.add("lblBUD", 12 + k, 1320, 300 + 300 * k, 495, 195);
        b.add("txtBUD", 7 + k, 1860, 240 + 300 * k, 675, 315);
    }
    b.shapes("shpBUD", 4);
    b.d.boxes = {{{"lblBUD", 0}, ctls("cmdBUD", {0})},
                 {{"fraBUD", 0}, span("lblBUD", 2, 5) + span("cboBUD", 0, 1) + ctls("txtBUD", {0}) + ctls("chkBUD", {0}) +
                                     ctls("cmdBUD", {1}), true},
                 {{"fraBUD", 1}, span("lblBUD", 6, 17) + span("txtBUD", 1, 12), true}};
    // A single sibling group of the top-level controls; the frames' contents join no group.
    b.d.siblings = {ctls("txcBUD", {0}) + ctls("msgBUD", {0}) + ctls("lblBUD", {0, 1}) + ctls("fraBUD", {0, 1})};
    b.d.shadows = {{{"shpBUD", 0}, {"shpBUD", 1}, {{"txcBUD", 0}, {"msgBUD", 0}}},
                   {{"shpBUD", 2}, {"shpBUD", 3}, {{"lblBUD", 0}}}};
}

} // namespace

// Every view designPanel builds except 7 and 8, which get only the overlay.
std::vector<int> viewsWithRules() { return {0, 1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14, 15}; }

// Any view outside 0 to 15 throws std::out_of_range.
DesignPanel designPanel(int view, double twipsPerPixel) {
    DesignPanel d{view, {}, MemoryHost(twipsPerPixel), {}, {}, {}};
    Builder b{d};
    // Placed before the switch, so even views 7 and 8 carry their overlay label.
    b.overlay(view);
    switch (view) {
    case 0: d.name = "0-finance-of-the-day"; financeOfTheDay(b); break;
    case 1: d.name = "1-account-register"; accountRegister(b); break;
    case 2: d.name = "2-payment-calendar"; paymentCalendar(b); break;
    case 3: d.name = "3-account-manager"; accountManager(b); break;
    case 4: d.name = "4-investment-manager"; investmentManager(b); break;
    case 5: d.name = "5-chart-report-list"; chartReportList(b); break;
    case 6: d.name = "6-payees-and-categories"; payeesAndCategories(b); break;
    case 7: case 8: d.name = std::to_string(view) + "-empty"; break;
    case 9: d.name = "9-account-details"; accountDetails(b); break;
    case 10: d.name = "10-account-item-details"; accountItemDetails(b); break;
    case 11: d.name = "11-payee-details"; payeeDetails(b); break;
    case 12: d.name = "12-category-details"; subListDetails(b, "lblCD", "cmdCD", "msgCD", "txtCD", "mscCD", "shpCD", 0); break;
    case 13: d.name = "13-classification-details"; subListDetails(b, "lblCLD", "cmdCLD", "msgCLD", "txtCLD", "mscCLD", "shpCLD", 120); break;
    case 14: d.name = "14-chart-report-details"; chartReportDetails(b); break;
    case 15: d.name = "15-budget"; budget(b); break;
    default: throw std::out_of_range("no such view");
    }
    return d;
}

} // namespace pelora::layout::test
