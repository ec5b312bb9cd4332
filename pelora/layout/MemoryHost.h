#pragma once
// A layout host over plain rectangles: one panel's controls with their present places and sizes.
// It lets a view's rule run without a window, so the layout of any panel size is a pure function
// of the size and the controls' present sizes (computeLayout). Like a real control it refuses a
// negative Width or Height, and it refuses any placement of a control named in `refused`.
#include "pelora/layout/LayoutHost.h"

#include <limits>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace pelora::layout {

using CtlKey = std::pair<std::string, int>;

inline CtlKey keyOf(Ctl c) { return {std::string(c.name), c.index}; }

class MemoryHost : public LayoutHost {
public:
    // Twips per pixel 15 is a 96 dpi screen, 7.5 a 192 dpi one.
    explicit MemoryHost(double twipsPerPixel = 15.0) : m_tpp(twipsPerPixel) {}

    // Controls and their present rectangles (twips; controls inside a frame relative to it).
    std::map<CtlKey, Rect> controls;
    std::map<CtlKey, int> alignments;
    std::set<CtlKey> disabled;
    std::set<CtlKey> refused;
    LayoutState appState;

    double innerWidth = 0, innerHeight = 0;  // the panel's ScaleWidth/ScaleHeight in twips
    double outerWidth = 0, outerHeight = 0;  // the panel's Width/Height in the window's twips
    double screenW = 1920 * 15.0, screenH = 1080 * 15.0, titleBarH = 0;
    int mode = kScaleTwips;

    // Every scale mode set, every fitting call made and every placement done, in order.
    std::vector<int> modesSet;
    struct FitCall {
        Fit routine;
        int mode, arg;
        friend bool operator==(const FitCall&, const FitCall&) = default;
    };
    std::vector<FitCall> fits;
    int editRowPositioned = 0;
    std::vector<CtlKey> placed;

    void setPanelSize(double w, double h) {
        innerWidth = outerWidth = w;
        innerHeight = outerHeight = h;
    }
    Rect& at(std::string_view name, int index) { return controls.at({std::string(name), index}); }

    int scaleMode(int) const override { return mode; }
    void setScaleMode(int, int m) override;
    double scaleWidth(int) const override { return fromTwips(innerWidth); }
    double scaleHeight(int) const override { return fromTwips(innerHeight); }
    double panelWidth(int) const override { return outerWidth; }
    double panelHeight(int) const override { return outerHeight; }
    Rect rect(int panel, Ctl c) const override;
    void place(int panel, Ctl c, const Placement& p) override;
    int lowerBound(int panel, std::string_view name) const override;
    int upperBound(int panel, std::string_view name) const override;
    int alignment(int panel, Ctl c) const override;
    bool enabled(int panel, Ctl c) const override;
    double screenWidth() const override { return screenW; }
    double screenHeight() const override { return screenH; }
    double twipsPerPixelX() const override { return m_tpp; }
    double twipsPerPixelY() const override { return m_tpp; }
    double titleBarHeight() const override { return titleBarH; }
    LayoutState state() const override { return appState; }
    void fitColumns(Fit routine, int modeArg, int arg) override;
    void positionEditRowOverGrid() override { ++editRowPositioned; }

private:
    // Children of a frame are always in twips; the panel's own children follow its ScaleMode.
    bool inFrame(Ctl c) const;
    double fromTwips(double v) const { return mode == kScalePixels ? v / m_tpp : v; }
    double toTwips(double v) const { return mode == kScalePixels ? v * m_tpp : v; }

    double m_tpp;
};

// The rectangles of every control after laying out view `index` on a panel of inner size
// w × h twips, starting from `controls` (design or present rectangles) and application state.
std::map<CtlKey, Rect> computeLayout(int index, double w, double h, const std::map<CtlKey, Rect>& controls,
                                     const LayoutState& state = {}, double twipsPerPixel = 15.0);

} // namespace pelora::layout
