// View 1, the account register: heading button, grid and balance bar in the main column, the
// side box with its buttons, and, when shown, the transaction edit area with one activity button
// per transaction type tiled in whole pixels and the edit fields in two columns.
#include "pelora/layout/Rules.h"
#include "pelora/layout/Tiling.h"

#include <algorithm>

namespace pelora::layout {

namespace {
constexpr Ctl heading{"txcAR", 0}, grid{"msgAR", 0}, bar{"lblAR", 0}, editBox{"lblAR", 5}, sideBox{"lblAR", 6},
    frame{"fraAR", 0};

Ctl arte(std::string_view n, int i) { return {n, i}; }

// The edit fields inside fraAR(0), in the frame's twips.
void layoutEditFields(Pass& p) {
    const Ctl cmd0 = arte("cmdARTE", 0), cmd1 = arte("cmdARTE", 1), cmd2 = arte("cmdARTE", 2),
              cmd3 = arte("cmdARTE", 3), caption2 = arte("lblARTE", 2), caption11 = arte("lblARTE", 11),
              combo0 = arte("cboARTE", 0), combo4 = arte("cboARTE", 4), combo5 = arte("cboARTE", 5),
              combo10 = arte("cboARTE", 10), comment = arte("lblARTE", 10);
    p.step([&] { p.place(cmd1, p.L(cmd0) + p.Wd(cmd0), p.T(cmd0), keep, keep); });
    p.step([&] { p.place(cmd2, p.L(cmd1) + p.Wd(cmd1) + 60, p.T(cmd1), keep, keep); });
    p.step([&] { p.place(cmd3, p.L(cmd2) + p.Wd(cmd2), p.T(cmd2), keep, keep); });
    p.step([&] {
        const Ctl text = arte("lblARTE", 0);
        p.place(text, p.L(cmd3) + p.Wd(cmd3) + 15, (p.Ht(cmd3) - p.Ht(text)) / 2 + p.T(cmd3), keep, keep);
    });
    p.step([&] {
        const float u = (p.Wd(frame) - p.L(caption2) - p.Wd(caption2) - 60 - p.Wd(caption11)) / 3;
        p.place(combo0, p.L(caption2) + p.Wd(caption2), keep, 2 * u, keep);
    });
    p.step([&] { p.place(caption11, p.L(combo0) + p.Wd(combo0) + 60, keep, keep, keep); });
    // The second column starts on a whole pixel and ends, to the pixel, at the frame's right edge:
    // a left and a width rounded each on its own would carry it a pixel past the frame.
    p.step([&] {
        const int left = p.toPixelsX(p.L(caption11) + p.Wd(caption11)), right = p.toPixelsX(p.Wd(frame));
        p.place(combo10, p.fromPixelsX(left), keep, p.fromPixelsX(std::max(0, right - left)), keep);
    });
    for (int i = 1; i <= 3; ++i)
        p.step([&] { p.place(arte("cboARTE", i), p.L(combo0), keep, p.Wd(combo0), keep); });
    p.step([&] { p.place(combo4, p.L(combo0), keep, p.Wd(combo0) / 2, keep); });
    // The right half starts at the pixel after the left half ends and ends, to the pixel, where
    // the full-width boxes above end.
    p.step([&] {
        const int l4 = p.toPixelsX(p.L(combo4)), w4 = p.toPixelsX(p.Wd(combo4)), w0 = p.toPixelsX(p.Wd(combo0));
        p.place(combo5, p.fromPixelsX(l4 + w4), keep, p.fromPixelsX(w0 - w4), keep);
    });
    for (int i : {6, 8}) p.step([&] { p.place(arte("cboARTE", i), p.L(combo4), keep, p.Wd(combo4), keep); });
    for (int i : {7, 9}) p.step([&] { p.place(arte("cboARTE", i), p.L(combo5), keep, p.Wd(combo5), keep); });
    p.step([&] { p.place(arte("txtARTE", 0), p.L(combo0), keep, p.Wd(combo0) / 2, keep); });
    for (int i = 12; i <= 16; ++i) p.step([&] { p.place(arte("lblARTE", i), p.L(caption11), keep, keep, keep); });
    p.step([&] { p.place(arte("cboARTE", 11), p.L(combo10), keep, p.Wd(combo10), keep); });
    for (int i = 2; i <= 5; ++i)
        p.step([&] { p.place(arte("txtARTE", i), p.L(combo10), keep, p.Wd(combo10), keep); });
    // The comment goes under the column its caption's alignment names.
    bool firstColumn = true;
    p.step([&] { firstColumn = p.host().alignment(p.panel(), comment) == 0; });
    p.step([&] {
        const Ctl c = firstColumn ? caption2 : caption11;
        p.place(comment, p.L(c), keep, p.Wd(c), keep);
    });
    p.step([&] {
        const Ctl c = firstColumn ? combo0 : combo10;
        p.place(arte("txtARTE", 1), p.L(c), keep, p.Wd(c), keep);
    });
}
} // namespace

void layoutRegister(Pass& p) {
    LayoutState s;
    p.step([&] { s = p.host().state(); });
    float minW = 0, minH = 0;
    p.step([&] { minW = p.Wd(sideBox) + 6360 + 120; });
    // The balance bar holds its two captions and two values with 60 around each; the main column
    // is never narrower than that, so the two figures cannot run into each other.
    p.step([&] {
        const float bar = 60 + p.Wd({"lblAR", 1}) + 60 + p.Wd({"lblAR", 2}) + 60 + p.Wd({"lblAR", 3}) + 60 +
                          p.Wd({"lblAR", 4}) + 60;
        const float withBar = 120 + bar + 240 + p.Wd(sideBox) + 120;
        if (withBar > minW) minW = withBar;
    });
    // The edit frame holds the button row with its text left of the second field column's
    // captions, so that the text beside the buttons and the first caption never overlap.
    p.step([&] {
        const Ctl cmd0{"cmdARTE", 0}, c2{"lblARTE", 2};
        const float row = p.L(cmd0) + p.Wd(cmd0) + p.Wd({"cmdARTE", 1}) + 60 + p.Wd({"cmdARTE", 2}) +
                          p.Wd({"cmdARTE", 3}) + 15 + p.Wd({"lblARTE", 0});
        const float u = (row - p.L(c2) - p.Wd(c2) - 60) / 2;
        const float frameW = 3 * u + p.L(c2) + p.Wd(c2) + 60 + p.Wd({"lblARTE", 11});
        const float withFields = 120 + frameW + 120 + 240 + p.Wd(sideBox) + 120;
        if (withFields > minW) minW = withFields;
    });
    // The edit area's height is the largest over the account kinds once the register has measured
    // them; until then (or should the present area be higher) the present area counts, so that the
    // grid above it never gets less than its 720.
    p.step([&] {
        float top = static_cast<float>(s.registerTopMaxHeight);
        p.step([&] { top = std::max(top, p.Ht(editBox)); });
        minH = p.Ht(heading) + 120 + 720 + p.Ht(bar) + 120 + top + 240;
    });
    p.minimum(minW, minH);
    const float W = p.W, H = p.H;

    p.step([&] { p.place(heading, 120.f, 120.f, W - 120 - 240 - p.Wd(sideBox) - 120, keep); });
    p.step([&] {
        const float rest = H - p.T(heading) - p.Ht(heading) - p.Ht(bar);
        const float h = s.showTransactionEditArea ? rest - 120 - p.Ht(editBox) - 240 : rest - 240;
        p.place(grid, p.L(heading), p.T(heading) + p.Ht(heading), p.Wd(heading), h);
    });
    p.step([&] { p.place(bar, p.L(grid), p.T(grid) + p.Ht(grid), p.Wd(grid), keep); });
    const Ctl cap1{"lblAR", 1}, val2{"lblAR", 2}, cap3{"lblAR", 3}, val4{"lblAR", 4};
    p.step([&] { p.place(cap1, p.L(bar) + 60, p.centredTop(cap1, bar), keep, keep); });
    p.step([&] { p.place(val2, p.L(cap1) + p.Wd(cap1) + 60, p.T(cap1), keep, keep); });
    p.step([&] { p.place(val4, p.L(bar) + p.Wd(bar) - p.Wd(val4) - 60, p.centredTop(val4, bar), keep, keep); });
    p.step([&] { p.place(cap3, p.L(val4) - p.Wd(cap3) - 60, p.T(val4), keep, keep); });
    p.shadows({"shpAR", 0}, {"shpAR", 1}, [&] {
        return FRect{p.L(bar), p.T(heading), p.Wd(bar), p.Ht(grid) + p.Ht(heading) + p.Ht(bar)};
    });
    p.step([&] { p.place(sideBox, p.L(heading) + p.Wd(heading) + 240, p.T(heading), keep, keep); });
    for (int i = 0; i <= 4; ++i)
        p.step([&] { p.place({"cmdAR", i}, p.centredLeft({"cmdAR", i}, sideBox), keep, keep, keep); });
    p.shadowsOf({"shpAR", 4}, {"shpAR", 5}, sideBox);

    if (p.test([&] { return s.showTransactionEditArea; })) {
        p.step([&] { p.place(editBox, p.L(bar), p.T(bar) + p.Ht(bar) + 120, p.Wd(bar), keep); });
        // Activity buttons: equal whole-pixel widths, the last one takes the rest of the box.
        p.step([&] {
            const float left = p.L(editBox), top = p.T(editBox);
            const int n = s.maxTransactionTypeCount;
            const std::vector<int> widths = tileWidths(p.toPixelsX(p.Wd(editBox)), n);
            int x = 0;
            for (int k = 0; k < n; ++k) {
                p.step([&] { p.place({"txcARActivity", k}, left + p.fromPixelsX(x), top, p.fromPixelsX(widths[k]), keep); });
                x += widths[k];
            }
        });
        p.step([&] {
            if (s.currentAccountType == 255) return;
            const float below = (s.currentAccountFlags & 1) ? p.Ht({"txcARActivity", 0}) + 60 : 60.f;
            p.place(frame, p.L(editBox) + 60, p.T(editBox) + below, p.Wd(editBox) - 120,
                    p.Ht(editBox) - below - 60);
        });
        p.shadowsOf({"shpAR", 2}, {"shpAR", 3}, editBox);
        layoutEditFields(p);
    }

    p.fit(Fit::RegisterColumns, 0);
    if (p.test([&] { return s.editState != 0 && !s.showTransactionEditArea; }))
        p.step([&] { p.host().positionEditRowOverGrid(); });
}

} // namespace pelora::layout
