#pragma once
// The main window's design geometry of every view panel, for laying the views out without a
// window: the controls with their design places and sizes, the boxes whose controls must stay
// inside them, the groups of controls that must not overlap, and the shadow pairs.
#include "pelora/layout/MemoryHost.h"

#include <string>
#include <vector>

namespace pelora::layout::test {

struct ShadowPair {
    Ctl bottom, right;
    std::vector<Ctl> block;  // the framed control, or the stack of controls the pair frames
};

struct Box {
    Ctl box;
    std::vector<Ctl> inside;
    bool relative = false;  // the controls are children of the box (positions relative to it)
};

struct DesignPanel {
    int view = 0;
    std::string name;
    MemoryHost host;
    std::vector<Box> boxes;
    std::vector<std::vector<Ctl>> siblings;  // each group: no two controls overlap
    std::vector<ShadowPair> shadows;
};

// n activity buttons for the register and the design state it is laid out with (a fund account
// with the edit area shown, the largest edit area as high as the design's).
DesignPanel designPanel(int view, double twipsPerPixel = 15.0);
std::vector<int> viewsWithRules();

} // namespace pelora::layout::test
