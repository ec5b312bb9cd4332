#pragma once
#include "DesignPanels.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pelora::layout::test {

// Lays panel `d` out at inner size w × h and returns the host with the result.
inline MemoryHost laidOut(const DesignPanel& d, double w, double h) {
    MemoryHost host = d.host;
    host.setPanelSize(w, h);
    layoutPanel(host, d.view);
    return host;
}

inline Rect at(const MemoryHost& h, Ctl c) { return h.controls.at(keyOf(c)); }

inline std::string str(Ctl c) { return std::string(c.name) + "(" + std::to_string(c.index) + ")"; }
inline std::string str(const Rect& r) {
    return "[" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.width) + " x " +
           std::to_string(r.height) + "]";
}

constexpr double kEps = 1e-3;

inline bool within(const Rect& inner, double l, double t, double r, double b) {
    return inner.left >= l - kEps && inner.top >= t - kEps && inner.right() <= r + kEps && inner.bottom() <= b + kEps;
}

inline bool overlaps(const Rect& a, const Rect& b) {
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
    const double l = std::floor(r.left / tpp + 0.5), t = std::floor(r.top / tpp + 0.5);
    const double w = std::floor(r.width / tpp + 0.5), h = std::floor(r.height / tpp + 0.5);
    return {l, t, w, h};
}

} // namespace pelora::layout::test
