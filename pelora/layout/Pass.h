#pragma once
// One layout pass over one panel: the layout size W × H, reads of the controls' present
// rectangles and placements, each statement run on its own (a statement that throws is skipped
// and the pass goes on, as the resume-next error mode of the layouts requires).
//
// Every number is single precision, as the layouts were designed: reads are narrowed to float,
// arithmetic is float, and placements hand the float values on unchanged.
#include "pelora/layout/LayoutHost.h"

#include <optional>

namespace pelora::layout {

inline constexpr std::nullopt_t keep = std::nullopt;

struct FRect {
    float left = 0, top = 0, width = 0, height = 0;
    float right() const { return left + width; }
    float bottom() const { return top + height; }
};

class Pass {
public:
    Pass(LayoutHost& host, int panel) : m_host(host), m_panel(panel) {}

    LayoutHost& host() const { return m_host; }
    int panel() const { return m_panel; }

    // Runs one statement; whatever it throws is swallowed and the statement has no effect.
    template <class F>
    void step(F&& f) noexcept {
        try {
            f();
        } catch (...) {
        }
    }
    // Evaluates a test; a test that cannot be evaluated counts as passed, so the statement it
    // guards runs, as in the resume-next mode.
    template <class F>
    bool test(F&& f) noexcept {
        try {
            return static_cast<bool>(f());
        } catch (...) {
            return true;
        }
    }

    // Rule R1: the layout size is the panel's inner size raised to the minimum.
    void minimum(float minW, float minH);
    float W = 0, H = 0;

    FRect r(Ctl c) const;
    float L(Ctl c) const { return r(c).left; }
    float T(Ctl c) const { return r(c).top; }
    float Wd(Ctl c) const { return r(c).width; }
    float Ht(Ctl c) const { return r(c).height; }

    void place(Ctl c, std::optional<float> left, std::optional<float> top, std::optional<float> width,
               std::optional<float> height);

    // Rule R4: the pair of shadows of a framed block, each placement a statement of its own.
    // `block` is evaluated for each of the two placements, after the earlier ones.
    template <class B>
    void shadows(Ctl bottom, Ctl right, B&& block) {
        step([&] {
            const FRect b = block();
            place(bottom, b.left + 60, b.top + b.height, b.width, 60.f);
        });
        step([&] {
            const FRect b = block();
            place(right, b.left + b.width, b.top + 60, 60.f, b.height);
        });
    }
    void shadowsOf(Ctl bottom, Ctl right, Ctl block) {
        shadows(bottom, right, [&] { return r(block); });
    }

    // Rule R5: the Top that centres c vertically in box b, the Left that centres it across.
    float centredTop(Ctl c, Ctl box) const { return (Ht(box) - Ht(c)) / 2 + T(box); }
    float centredLeft(Ctl c, Ctl box) const { return (Wd(box) - Wd(c)) / 2 + L(box); }

    // Rule R6 conversions between twips and whole pixels of this panel.
    int toPixelsX(float twips) const;
    float fromPixelsX(int pixels) const;

    // The lowest and highest loaded index of a control array; each read a statement of its own.
    void bounds(std::string_view name, int& lb, int& ub) {
        step([&] { lb = m_host.lowerBound(m_panel, name); });
        step([&] { ub = m_host.upperBound(m_panel, name); });
    }
    // Stacks elements from..to of a control array one under the other without a gap, from (x, y);
    // each element advances the stack by its own height.
    void stack(std::string_view name, int from, int to, float x, float y) {
        for (int i = from; i <= to; ++i) {
            step([&] { place({name, i}, x, y, std::nullopt, std::nullopt); });
            step([&] { y = y + Ht({name, i}); });
        }
    }

    void fit(Fit routine, int mode, int arg = 0) {
        step([&] { m_host.fitColumns(routine, mode, arg); });
    }

private:
    LayoutHost& m_host;
    int m_panel;
};

} // namespace pelora::layout
