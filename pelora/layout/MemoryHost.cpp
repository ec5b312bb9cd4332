/*
 * Keeps one panel's controls as twips rectangles in a map and serves a layout rule's reads and
 * placements from it, converting to and from the panel's scale mode except for controls that sit
 * in a frame. Reads and placements look a control up by its name-and-index key and throw
 * PlacementRefused when it is absent. Array bounds use the map's ordering: keys sort by name and
 * then index, so an array's elements lie next to each other. computeLayout fills a fresh host,
 * sets its size, runs the view's rule and returns the resulting rectangles.
 */
#include "pelora/layout/MemoryHost.h"

namespace pelora::layout {

namespace {
// Controls that sit inside a frame of their panel and so keep twips whatever the panel's mode.
bool isFrameChild(std::string_view name) {
    return name == "cmdARTE" || name == "lblARTE" || name == "cboARTE" || name == "txtARTE" ||
           name == "cboBUD" || name == "txtBUD" || name == "chkBUD";
}
} // namespace

bool MemoryHost::inFrame(Ctl c) const {
    // Only some elements of these two arrays sit in the frame (label indexes 2 and up, button
    // index 1); the rest follow the panel's mode.
    if (c.name == "lblBUD") return c.index >= 2;
    if (c.name == "cmdBUD") return c.index == 1;
    return isFrameChild(c.name);
}

void MemoryHost::setScaleMode(int, int m) {
    // Any other mode throws before anything is stored, so neither `mode` nor `modesSet` records
    // it.
    if (m != kScaleTwips && m != kScalePixels) throw PlacementRefused("scale mode not supported");
    mode = m;
    modesSet.push_back(m);
}

Rect MemoryHost::rect(int, Ctl c) const {
    auto it = controls.find(keyOf(c));
    if (it == controls.end()) throw PlacementRefused("control not loaded: " + std::string(c.name));
    if (inFrame(c)) return it->second;
    const Rect& t = it->second;
    // In pixel mode at 15 twips per pixel, a stored width of 1500 reads back as 100.
    return {fromTwips(t.left), fromTwips(t.top), fromTwips(t.width), fromTwips(t.height)};
}

void MemoryHost::place(int, Ctl c, const Placement& p) {
    auto it = controls.find(keyOf(c));
    if (it == controls.end()) throw PlacementRefused("control not loaded: " + std::string(c.name));
    // The checks run in this order and each throws before any change, so a refused placement
    // leaves the rectangle as it was and is not recorded in `placed`.
    if (refused.count(keyOf(c))) throw PlacementRefused("placement refused: " + std::string(c.name));
    if ((p.width && *p.width < 0) || (p.height && *p.height < 0))
        throw PlacementRefused("negative size refused: " + std::string(c.name));
    const bool twips = inFrame(c);
    auto conv = [&](double v) { return twips ? v : toTwips(v); };
    Rect& r = it->second;
    if (p.left) r.left = conv(*p.left);
    if (p.top) r.top = conv(*p.top);
    if (p.width) r.width = conv(*p.width);
    if (p.height) r.height = conv(*p.height);
    placed.push_back(keyOf(c));
}

int MemoryHost::lowerBound(int, std::string_view name) const {
    // Starting at the least possible index finds this name's lowest loaded index; a following key
    // with another name means the array has no elements.
    auto it = controls.lower_bound({std::string(name), std::numeric_limits<int>::min()});
    if (it == controls.end() || it->first.first != name) throw PlacementRefused("no such array");
    return it->first.second;
}

int MemoryHost::upperBound(int, std::string_view name) const {
    int ub = lowerBound(0, name);
    // Walks the array's keys upward and keeps the last one, so indexes 0, 1 and 3 give 3.
    for (auto it = controls.lower_bound({std::string(name), ub}); it != controls.end() && it->first.first == name; ++it)
        ub = it->first.second;
    return ub;
}

int MemoryHost::alignment(int, Ctl c) const {
    auto it = alignments.find(keyOf(c));
    // A control with no recorded alignment reads as 0.
    return it == alignments.end() ? 0 : it->second;
}

bool MemoryHost::enabled(int, Ctl c) const { return !disabled.count(keyOf(c)); }

void MemoryHost::fitColumns(Fit routine, int modeArg, int arg) { fits.push_back({routine, modeArg, arg}); }

std::map<CtlKey, Rect> computeLayout(int index, double w, double h, const std::map<CtlKey, Rect>& controls,
                                     const LayoutState& state, double twipsPerPixel) {
    // A fresh host per call, so each layout starts with empty records and the caller's map is not
    // changed.
    MemoryHost host(twipsPerPixel);
    host.controls = controls;
    host.appState = state;
    host.setPanelSize(w, h);
    layoutPanel(host, index);
    return host.controls;
}

} // namespace pelora::layout
