/*
 * Serves the layout rules from the real window: panels come from the PanelOf function and controls
 * from ControlOf, and a panel or control that is not loaded throws PlacementRefused, which a Pass
 * step swallows. Controls of the forms layer are read and set through their own Left, Top, Width
 * and Height in their container's scale units. Plain widgets are converted through the parent's
 * units per pixel to and from Qt pixel geometry. Panel scale and size reads go to the picture box,
 * screen metrics to the forms layer's Screen.
 */
#include "pelora/layout/PanelLayoutHost.h"

#include "pelora/layout/ColumnFit.h"

#include "platform/forms/FlexGrid.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Screen.h"

#include <cmath>

namespace pelora::layout {

namespace {
// The view's length is passed, so the name needs no terminating null.
QString qname(std::string_view name) { return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())); }
} // namespace

PanelLayoutHost::PanelLayoutHost(PanelOf panel, ControlOf control)
    : m_panel(std::move(panel)), m_control(std::move(control)) {}

vbf::PictureBox& PanelLayoutHost::panelAt(int index) const {
    // An empty PanelOf is treated like a panel that is not loaded.
    vbf::PictureBox* p = m_panel ? m_panel(index) : nullptr;
    if (!p) throw PlacementRefused("panel not loaded: " + std::to_string(index));
    return *p;
}

QWidget& PanelLayoutHost::widget(Ctl c) const {
    QWidget* w = m_control ? m_control(qname(c.name), c.index) : nullptr;
    if (!w) throw PlacementRefused("control not loaded: " + std::string(c.name) + "(" + std::to_string(c.index) + ")");
    return *w;
}

namespace {
// The forms layer's control when the widget is one; a plain widget (a drawn command button) has
// none, and Control::of would name the panel that holds it.
vbf::Control* formsControl(QWidget& w) {
    vbf::Control* c = vbf::Control::of(&w);
    // For a plain widget Control::of yields the holding control, whose widget is not `w`; that
    // case returns nullptr.
    return c && c->widget() == &w ? c : nullptr;
}

// lround rounds halves away from zero: 345 twips at 15 per pixel gives 23.
int toPixels(double v, double unitsPerPixel) { return static_cast<int>(std::lround(v / unitsPerPixel)); }
} // namespace

int PanelLayoutHost::scaleMode(int panel) const { return panelAt(panel).ScaleMode(); }
void PanelLayoutHost::setScaleMode(int panel, int mode) { panelAt(panel).setScaleMode(mode); }
double PanelLayoutHost::scaleWidth(int panel) const { return panelAt(panel).ScaleWidth(); }
double PanelLayoutHost::scaleHeight(int panel) const { return panelAt(panel).ScaleHeight(); }
double PanelLayoutHost::panelWidth(int panel) const { return panelAt(panel).Width(); }
double PanelLayoutHost::panelHeight(int panel) const { return panelAt(panel).Height(); }

Rect PanelLayoutHost::rect(int, Ctl c) const {
    QWidget& w = widget(c);
    if (const vbf::Control* x = formsControl(w)) return {x->Left(), x->Top(), x->Width(), x->Height()};
    // A plain widget's pixel geometry is scaled by its parent's units per pixel: x 10 at 15 units
    // per pixel reads as 150.
    const double ux = vbf::Control::unitsPerPixelX(w.parentWidget()), uy = vbf::Control::unitsPerPixelY(w.parentWidget());
    return {w.x() * ux, w.y() * uy, w.width() * ux, w.height() * uy};
}

void PanelLayoutHost::place(int, Ctl c, const Placement& p) {
    QWidget& w = widget(c);
    // Checked before any property is set, so a refused size moves nothing.
    if ((p.width && *p.width < 0) || (p.height && *p.height < 0))
        throw PlacementRefused("negative size refused: " + std::string(c.name));
    if (vbf::Control* x = formsControl(w)) {
        // All four values go to a single Move; otherwise only the given properties are set and the
        // rest stay as they are.
        if (p.left && p.top && p.width && p.height) {
            x->Move(*p.left, *p.top, *p.width, *p.height);
            return;
        }
        if (p.left) x->setLeft(*p.left);
        if (p.top) x->setTop(*p.top);
        if (p.width) x->setWidth(*p.width);
        if (p.height) x->setHeight(*p.height);
        return;
    }
    const double ux = vbf::Control::unitsPerPixelX(w.parentWidget()), uy = vbf::Control::unitsPerPixelY(w.parentWidget());
    // Starts from the present geometry so an omitted value keeps its pixels; moveLeft and moveTop
    // keep the size, setWidth and setHeight keep the top-left corner.
    QRect g = w.geometry();
    if (p.left) g.moveLeft(toPixels(*p.left, ux));
    if (p.top) g.moveTop(toPixels(*p.top, uy));
    if (p.width) g.setWidth(toPixels(*p.width, ux));
    if (p.height) g.setHeight(toPixels(*p.height, uy));
    w.setGeometry(g);
}

int PanelLayoutHost::lowerBound(int, std::string_view name) const {
    // Only indexes 0 to kMaxArrayIndex are searched; the first one loaded is the lower bound.
    for (int i = 0; i <= kMaxArrayIndex; ++i)
        if (m_control(qname(name), i)) return i;
    throw PlacementRefused("no such control array: " + std::string(name));
}

int PanelLayoutHost::upperBound(int panel, std::string_view name) const {
    int ub = lowerBound(panel, name);
    // Gaps are allowed: with indexes 0 and 2 loaded the upper bound is 2.
    for (int i = ub + 1; i <= kMaxArrayIndex; ++i)
        if (m_control(qname(name), i)) ub = i;
    return ub;
}

int PanelLayoutHost::alignment(int, Ctl c) const {
    auto* label = dynamic_cast<vbf::Label*>(&widget(c));
    // Only a label has an alignment; any other control throws.
    if (!label) throw PlacementRefused("not a label: " + std::string(c.name));
    return label->Alignment();
}

bool PanelLayoutHost::enabled(int, Ctl c) const { return widget(c).isEnabled(); }

double PanelLayoutHost::screenWidth() const { return vbf::Screen::Width(); }
double PanelLayoutHost::screenHeight() const { return vbf::Screen::Height(); }
double PanelLayoutHost::twipsPerPixelX() const { return vbf::Screen::TwipsPerPixelX(); }
double PanelLayoutHost::twipsPerPixelY() const { return vbf::Screen::TwipsPerPixelY(); }

bool PanelLayoutHost::fitElasticFallback(Fit routine, int arg) {
    // For the register the caller's `arg` is replaced by the current account's flags.
    if (routine == Fit::RegisterColumns) arg = state().currentAccountFlags;
    const FitTarget t = fitTargetOf(routine, arg);
    auto* grid = dynamic_cast<vbf::FlexGrid*>(&widget(t.grid));
    // A target that is not a FlexGrid changes nothing and reports no change.
    if (!grid) return false;
    vbf::FlexGrid* heads = nullptr;
    // A negative heading index means the grid has no heading grid to fit with it.
    if (t.heads.index >= 0) heads = dynamic_cast<vbf::FlexGrid*>(&widget(t.heads));
    return fitElasticColumn(*grid, t.column, -1, heads, t.sample, t.lastColumnCounts);
}

} // namespace pelora::layout
