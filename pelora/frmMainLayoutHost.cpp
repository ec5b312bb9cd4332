#include "pelora/frmMainLayoutHost.h"

#include "pelora/frmMain.h"
#include "pelora/layout/ColumnFit.h"
#include "pelora/modGlobal.h"
#include "platform/forms/Screen.h"

using namespace pelora::layout;

namespace {
QString nameOf(std::string_view name) { return QString::fromUtf8(name.data(), qsizetype(name.size())); }

// Units of a widget's container per pixel: the container's scale mode when it is a picture box,
// twips otherwise.
double unitsPerPixel(const QWidget* w) { return vbf::Control::unitsPerPixelX(w->parentWidget()); }
} // namespace

QWidget* frmMainLayoutHost::widget(Ctl c) const {
    QWidget* w = m_form.controlByName(nameOf(c.name), c.index);
    if (!w)
        throw PlacementRefused("control not loaded: " + std::string(c.name) + "(" + std::to_string(c.index) + ")");
    return w;
}

int frmMainLayoutHost::scaleMode(int panel) const { return m_form.picWindow(panel)->ScaleMode(); }
void frmMainLayoutHost::setScaleMode(int panel, int mode) { m_form.picWindow(panel)->setScaleMode(mode); }
double frmMainLayoutHost::scaleWidth(int panel) const { return m_form.picWindow(panel)->ScaleWidth(); }
double frmMainLayoutHost::scaleHeight(int panel) const { return m_form.picWindow(panel)->ScaleHeight(); }
double frmMainLayoutHost::panelWidth(int panel) const { return m_form.picWindow(panel)->Width(); }
double frmMainLayoutHost::panelHeight(int panel) const { return m_form.picWindow(panel)->Height(); }

Rect frmMainLayoutHost::rect(int, Ctl c) const {
    QWidget* w = widget(c);
    if (vbf::Control* ctl = vbf::Control::of(w); ctl && ctl->widget() == w)
        return {ctl->Left(), ctl->Top(), ctl->Width(), ctl->Height()};
    const double u = unitsPerPixel(w);
    return {w->x() * u, w->y() * u, w->width() * u, w->height() * u};
}

void frmMainLayoutHost::place(int, Ctl c, const Placement& p) {
    QWidget* w = widget(c);
    const Rect r = rect(0, c);
    const double left = p.left.value_or(r.left), top = p.top.value_or(r.top);
    const double width = p.width.value_or(r.width), height = p.height.value_or(r.height);
    if (width < 0 || height < 0)
        throw PlacementRefused("negative size refused: " + std::string(c.name));
    if (vbf::Control* ctl = vbf::Control::of(w); ctl && ctl->widget() == w) {
        ctl->Move(left, top, width, height);
    } else {
        const double u = unitsPerPixel(w);
        const auto px = [u](double v) { return int(std::floor(v / u + 0.5)); };
        w->setGeometry(px(left), px(top), px(width), px(height));
    }
}

int frmMainLayoutHost::lowerBound(int, std::string_view name) const {
    for (int i = 0; i < 256; ++i)
        if (m_form.objectByName(nameOf(name), i))
            return i;
    throw PlacementRefused("no element of " + std::string(name));
}

int frmMainLayoutHost::upperBound(int panel, std::string_view name) const {
    int ub = lowerBound(panel, name);
    for (int i = ub; i < 256; ++i)
        if (m_form.objectByName(nameOf(name), i))
            ub = i;
    return ub;
}

int frmMainLayoutHost::alignment(int, Ctl c) const {
    if (auto* l = qobject_cast<vbf::Label*>(widget(c)))
        return l->Alignment();
    return 0;
}

bool frmMainLayoutHost::enabled(int, Ctl c) const { return widget(c)->isEnabled(); }
double frmMainLayoutHost::screenWidth() const { return vbf::Screen::Width(); }
double frmMainLayoutHost::screenHeight() const { return vbf::Screen::Height(); }
double frmMainLayoutHost::twipsPerPixelX() const { return vbf::Screen::TwipsPerPixelX(); }
double frmMainLayoutHost::twipsPerPixelY() const { return vbf::Screen::TwipsPerPixelY(); }
double frmMainLayoutHost::titleBarHeight() const { return m_form.picToolbar->Height(); }

LayoutState frmMainLayoutHost::state() const {
    LayoutState s;
    s.showTransactionEditArea = gShowTransactionEditArea;
    s.currentAccountType = gCurrentAccountType;
    s.currentAccountFlags = gCurrentAccountFlags;
    s.editState = gEditState;
    s.maxTransactionTypeCount = gMaxTransactionTypeCount;
    s.registerTopMaxHeight = m_form.mRegisterTopMaxHeight;
    s.payeesAndCategoriesType = gPayeesAndCategoriesType;
    s.categoryDetailsRowType = gCategoryDetailsRowType == 0 ? 2 : gCategoryDetailsRowType;
    s.classificationDetailsRowType = gClassificationDetailsRowType == 0 ? 1 : gClassificationDetailsRowType;
    return s;
}

void frmMainLayoutHost::fitColumns(Fit routine, int mode, int arg) {
    if (viewFitting && viewFitting(routine, mode, arg))
        return;
    const FitTarget t = fitTargetOf(routine, routine == Fit::RegisterColumns ? gCurrentAccountFlags : arg);
    auto* grid = qobject_cast<vbf::FlexGrid*>(widget(t.grid));
    if (!grid)
        return;
    vbf::FlexGrid* heads = t.heads.index < 0 ? nullptr : qobject_cast<vbf::FlexGrid*>(widget(t.heads));
    fitElasticColumn(*grid, t.column, -1, heads, t.sample);
}

void frmMainLayoutHost::positionEditRowOverGrid() {
    if (editRowOverGrid)
        editRowOverGrid();
}
