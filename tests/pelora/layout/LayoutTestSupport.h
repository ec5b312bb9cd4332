/*
 * Shared helpers for the layout tests. laidOut runs a view's rule on a copy of a design panel at a
 * given size. at, str, within, overlaps, near and pixels look up, print, compare and round
 * rectangles in twips. checkGeometry uses them to assert that each control sits inside the panel
 * and its box, that sibling groups do not overlap, and that shadows hug their blocks.
 */
#pragma once
#include "DesignPanels.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pelora::layout::test {

// Lays panel `d` out at inner size w × h and returns the host with the result.
inline MemoryHost laidOut(const DesignPanel& d, double w, double h) {
    // A copy, so the design panel keeps its design places and every call starts from the same
    // state.
    MemoryHost host = d.host;
    host.setPanelSize(w, h);
    layoutPanel(host, d.view);
    return host;
}

// Uses map::at, so asking for a control that is not in the host throws std::out_of_range instead
// of inventing an empty rectangle.
inline Rect at(const MemoryHost& h, Ctl c) { return h.controls.at(keyOf(c)); }

inline std::string str(Ctl c) { return std::string(c.name) + "(" + std::to_string(c.index) + ")"; }
inline std::string str(const Rect& r) {
    return "[" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.width) + " x " +
           std::to_string(r.height) + "]";
}

// Tolerance in twips that absorbs floating error from fractional sizes such as 8707.5 or 7.5 twips
// per pixel.
constexpr double kEps = 1e-3;

inline bool within(const Rect& inner, double l, double t, double r, double b) {
    return inner.left >= l - kEps && inner.top >= t - kEps && inner.right() <= r + kEps && inner.bottom() <= b + kEps;
}

inline bool overlaps(const Rect& a, const Rect& b) {
    // Strict on both sides: rectangles that only share an edge do not overlap, e.g. a at left 0
    // width 80 and b at left 80 gives 80 < 80 − kEps, which is false.
    return a.left < b.right() - kEps && b.left < a.right() - kEps && a.top < b.bottom() - kEps &&
           b.top < a.bottom() - kEps;
}

inline bool near(const Rect& a, const Rect& b) {
    constexpr double e = 0.01;
    return std::abs(a.left - b.left) < e && std::abs(a.top - b.top) < e && std::abs(a.width - b.width) < e &&
           std::abs(a.height - b.height) < e;
}

// A rectangle as a control shows it: edges on whole pixels.
inline Rect pixels(const Rect& r, double tpp) {
    // Rounds half up: 1177.5 / 15 = 78.5 gives 79. Width and height are rounded on their own, not
    // as the rounded right edge minus the rounded left.
    const double l = std::floor(r.left / tpp + 0.5), t = std::floor(r.top / tpp + 0.5);
    const double w = std::floor(r.width / tpp + 0.5), h = std::floor(r.height / tpp + 0.5);
    return {l, t, w, h};
}

// Checks every box, sibling group and shadow of the panel after a layout of size w × h.
inline void checkGeometry(const DesignPanel& d, const MemoryHost& h, double w, double hgt) {
    SCOPED_TRACE(d.name + " at " + std::to_string(w) + " x " + std::to_string(hgt) + ", twips per pixel " +
                 std::to_string(h.twipsPerPixelX()));
    for (const auto& [key, r] : h.controls) {
        // The overlay label and the cmdAR buttons from index 5 are not checked against the panel.
        if (key.first == "lblWDWindowOverlay" || (key.first == "cmdAR" && key.second >= 5)) continue;
        // These controls are placed relative to a frame (every ARTE control, and view 15's
        // controls except those listed), so the panel's bounds do not apply to them.
        const bool inFrame = key.first.find("ARTE") != std::string::npos ||
                             (d.view == 15 && !(key.first == "txcBUD" || key.first == "msgBUD" ||
                                                key.first == "fraBUD" || key.first == "shpBUD" ||
                                                (key.first == "lblBUD" && key.second <= 1) ||
                                                (key.first == "cmdBUD" && key.second == 0)));
        if (inFrame) continue;
        EXPECT_TRUE(within(r, 0, 0, w, hgt)) << key.first << "(" << key.second << ") " << str(r) << " outside the panel";
        EXPECT_GE(r.width, 0);
        EXPECT_GE(r.height, 0);
    }
    // Boxes and siblings are compared as the screen shows them, in whole pixels.
    const double tpp = h.twipsPerPixelX();
    for (const Box& b : d.boxes) {
        const Rect box = pixels(at(h, b.box), tpp);
        for (Ctl c : b.inside) {
            const Rect r = pixels(at(h, c), tpp);
            // Children of a relative box are measured from its origin, so they must lie within
            // 0..width and 0..height.
            const bool ok = b.relative ? within(r, 0, 0, box.width, box.height)
                                       : within(r, box.left, box.top, box.right(), box.bottom());
            EXPECT_TRUE(ok) << str(c) << " " << str(r) << " outside its box " << str(b.box) << " " << str(box);
        }
    }
    for (const auto& group : d.siblings)
        for (std::size_t i = 0; i < group.size(); ++i)
            for (std::size_t j = i + 1; j < group.size(); ++j)
                EXPECT_FALSE(overlaps(pixels(at(h, group[i]), tpp), pixels(at(h, group[j]), tpp)))
                    << str(group[i]) << " " << str(at(h, group[i])) << " overlaps " << str(group[j]) << " "
                    << str(at(h, group[j]));
    for (const ShadowPair& s : d.shadows) {
        // The block's left, top and width come from its first control; the loop stretches the
        // height down to the bottom of the last one listed.
        Rect b = at(h, s.block.front());
        for (Ctl c : s.block) {
            const Rect r = at(h, c);
            b.height = r.bottom() - b.top;
        }
        // The bottom shadow is 60 thick and offset 60 to the right; e.g. a block at 120, 435, 6000
        // × 3000 wants it at 180, 3435, 6000 × 60.
        EXPECT_TRUE(near(at(h, s.bottom), Rect{b.left + 60, b.bottom(), b.width, 60})) << str(s.bottom);
        // The right shadow for that block would be at 6120, 495, 60 × 3000.
        EXPECT_TRUE(near(at(h, s.right), Rect{b.right(), b.top + 60, 60, b.height})) << str(s.right);
    }
}

} // namespace pelora::layout::test
