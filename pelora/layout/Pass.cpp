/*
 * Implements the parts of a pass that are not templates: the least-size rule, float reads of
 * control rectangles, placements that hand on only the given values, and twips-to-pixel conversion
 * across.
 */
#include "pelora/layout/Pass.h"

#include <cmath>

namespace pelora::layout {

void Pass::minimum(float minW, float minH) {
    // A panel whose size cannot be read is laid out at the least size.
    W = minW;
    H = minH;
    step([&] {
        const float sw = static_cast<float>(m_host.scaleWidth(m_panel));
        // A scale width of 8000 with a least width of 9000 lays out at 9000.
        W = sw > minW ? sw : minW;
    });
    step([&] {
        const float sh = static_cast<float>(m_host.scaleHeight(m_panel));
        H = sh > minH ? sh : minH;
    });
}

FRect Pass::r(Ctl c) const {
    const Rect x = m_host.rect(m_panel, c);
    return {static_cast<float>(x.left), static_cast<float>(x.top), static_cast<float>(x.width),
            static_cast<float>(x.height)};
}

void Pass::place(Ctl c, std::optional<float> left, std::optional<float> top, std::optional<float> width,
                 std::optional<float> height) {
    Placement p;
    // Each absent value stays unset, so the host leaves that property unchanged.
    if (left) p.left = *left;
    if (top) p.top = *top;
    if (width) p.width = *width;
    if (height) p.height = *height;
    m_host.place(m_panel, c, p);
}

int Pass::toPixelsX(float twips) const {
    const double px = twips / m_host.twipsPerPixelX();
    // floor(x + 0.5) rounds halves upward: 22.5 pixels gives 23, -0.5 gives 0.
    return static_cast<int>(std::floor(px + 0.5));
}

float Pass::fromPixelsX(int pixels) const {
    return static_cast<float>(pixels * m_host.twipsPerPixelX());
}

} // namespace pelora::layout
