/*
 * Implements the mixin every control shares. Geometry lives in the widget's pixels and is
 * converted through the container's units per pixel on each read and write. Tab order is a key per
 * control drawn from one global counter: construction takes the next key, tabOrderOf sorts a
 * window's controls by key, and setTabIndex re-keys the whole window and rebuilds Qt's focus chain
 * to match. Container walks up the parents to the form, frame, picture box or window, while hostOf
 * gives the widget that actually takes children. SetFocus hands the target to the form while the
 * window is not yet shown.
 */
#include "platform/forms/Control.h"

#include "platform/forms/Focus.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormsError.h"
#include "platform/forms/Surface.h"

#include <algorithm>
#include <cmath>

namespace vbf {

namespace {
// Tab order keys: every control made, and every control placed by a TabIndex, takes the next one.
quint64 nextTabKey() {
    // Pre-increments, so the first key is 1; keys only grow, so a later key always sorts after an
    // earlier one.
    static quint64 key = 0;
    return ++key;
}

// The widget that takes a control's focus: its focus proxy (a text box's editor), else itself.
QWidget* focusTaker(QWidget* w) {
    // Follows chains of proxies to the widget that finally takes the focus.
    while (w->focusProxy())
        w = w->focusProxy();
    return w;
}
} // namespace

// A new control gets a key above every existing one, so it is last in its window's tab order until
// setTabIndex moves it.
Control::Control(QWidget* self) : m_self(self), m_tabKey(nextTabKey()) { ensureFocusTracking(); }

Control::~Control() = default;

Control* Control::of(const QWidget* w) {
    // Stops at the window boundary, so a control owning the window of a child dialog is never
    // reported.
    for (QWidget* p = const_cast<QWidget*>(w); p; p = p->parentWidget()) {
        if (auto* c = dynamic_cast<Control*>(p))
            return c;
        if (p->isWindow())
            break;
    }
    return nullptr;
}

QString Control::Name() const { return m_self->objectName(); }
void Control::setName(const QString& name) { m_self->setObjectName(name); }

QWidget* hostOf(QWidget* container) {
    if (auto* f = dynamic_cast<Form*>(container))
        return f->client();
    return container;
}

// Forms and surfaces answer with their own scale, one pixel expressed in their ScaleMode; any
// other container uses twips per pixel.
double Control::unitsPerPixelX(const QWidget* container) {
    if (auto* f = dynamic_cast<const Form*>(container))
        return f->ScaleX(1, vbPixels);
    if (auto* s = dynamic_cast<const Surface*>(container))
        return s->ScaleX(1, vbPixels);
    return twipsPerPixelX(container);
}

double Control::unitsPerPixelY(const QWidget* container) {
    if (auto* f = dynamic_cast<const Form*>(container))
        return f->ScaleY(1, vbPixels);
    if (auto* s = dynamic_cast<const Surface*>(container))
        return s->ScaleY(1, vbPixels);
    return twipsPerPixelY(container);
}

double Control::Left() const { return m_self->x() * unitsPerPixelX(Container()); }
double Control::Top() const { return m_self->y() * unitsPerPixelY(Container()); }
double Control::Width() const { return m_self->width() * unitsPerPixelX(Container()); }
double Control::Height() const { return m_self->height() * unitsPerPixelY(Container()); }

namespace {
// Rounds to the nearest pixel: 1000 twips at 15 twips per pixel is 66.67, which gives 67.
int toPixels(double units, double unitsPerPixel) { return int(std::lround(units / unitsPerPixel)); }
} // namespace

void Control::setLeft(double v) { m_self->move(toPixels(v, unitsPerPixelX(Container())), m_self->y()); }
void Control::setTop(double v) { m_self->move(m_self->x(), toPixels(v, unitsPerPixelY(Container()))); }
// A negative width or height becomes a size of 0 pixels.
void Control::setWidth(double v) { m_self->resize(std::max(0, toPixels(v, unitsPerPixelX(Container()))), m_self->height()); }
void Control::setHeight(double v) { m_self->resize(m_self->width(), std::max(0, toPixels(v, unitsPerPixelY(Container())))); }

void Control::Move(double left) { setLeft(left); }

// Supplies the current Height so the four-value form sets the whole geometry in one call.
void Control::Move(double left, double top, double width) { Move(left, top, width, Height()); }

void Control::Move(double left, double top) {
    const QWidget* c = Container();
    m_self->move(toPixels(left, unitsPerPixelX(c)), toPixels(top, unitsPerPixelY(c)));
}

void Control::Move(double left, double top, double width, double height) {
    const QWidget* c = Container();
    const double ux = unitsPerPixelX(c), uy = unitsPerPixelY(c);
    m_self->setGeometry(toPixels(left, ux), toPixels(top, uy), std::max(0, toPixels(width, ux)),
                        std::max(0, toPixels(height, uy)));
}

Qt::CursorShape cursorFor(int pointer) {
    switch (pointer) {
    case vbCrosshair: return Qt::CrossCursor;
    case vbIbeam: return Qt::IBeamCursor;
    case vbSizeNS: return Qt::SizeVerCursor;
    case vbSizeWE: return Qt::SizeHorCursor;
    case vbHourglass: return Qt::WaitCursor;
    case vbNoDrop: return Qt::ForbiddenCursor;
    default: return Qt::ArrowCursor;
    }
}

void Control::setMousePointer(int pointer) {
    m_mousePointer = pointer;
    if (pointer == vbDefault)
        m_self->unsetCursor();
    else
        m_self->setCursor(cursorFor(pointer));
}

void Control::SetFocus() {
    QWidget* target = m_self->focusProxy() ? m_self->focusProxy() : m_self;
    // While the window is hidden, the visibility and enabled checks are skipped; with no owning
    // form, the request is dropped.
    if (!m_self->window()->isVisible()) {
        if (Form* f = parentForm())
            f->setPendingFocus(target);
        return;
    }
    if (!m_self->isVisible() || !m_self->isEnabled())
        raiseForms(errInvalidProcedureCall, QStringLiteral("无法将焦点移到不可见或不可用的控件“%1”").arg(Name()));
    target->setFocus(Qt::OtherFocusReason);
}

QWidget* Control::Container() const {
    // The order matters. A form answers for itself. A widget marked "vbf.client", a form's client
    // area, reports its parent. The nearest Control ancestor answers next, and otherwise the
    // top-level window does.
    for (QWidget* p = m_self->parentWidget(); p; p = p->parentWidget()) {
        if (auto* f = dynamic_cast<Form*>(p))
            return f;
        if (p->property("vbf.client").toBool())
            return p->parentWidget();
        if (dynamic_cast<Control*>(p))
            return p;
        if (p->isWindow())
            return p;
    }
    return nullptr;
}

void Control::setContainer(QWidget* container) {
    // Left and Top are read in the old container's units and applied in the new one's. Visibility
    // is saved because Qt hides a widget whose parent changes.
    const double left = Left(), top = Top();
    const bool visible = Visible();
    m_self->setParent(hostOf(container));
    Move(left, top);
    m_self->setVisible(visible);
}

QList<Control*> Control::tabOrderOf(const QWidget* window) {
    QList<Control*> controls;
    if (!window)
        return controls;
    // findChildren is recursive. The checks keep only each control's own widget, and only those in
    // this window rather than a nested one.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        auto* c = dynamic_cast<Control*>(w);
        if (c && c->widget() == w && w->window() == window)
            controls.append(c);
    }
    std::stable_sort(controls.begin(), controls.end(), [](const Control* a, const Control* b) { return a->m_tabKey < b->m_tabKey; });
    return controls;
}

int Control::TabIndex() const { return int(tabOrderOf(m_self->window()).indexOf(const_cast<Control*>(this))); }

void Control::setTabIndex(int index) {
    QList<Control*> order = tabOrderOf(m_self->window());
    order.removeOne(this);
    // The index is clamped to the list. With order A,B,C,D, setting D to 1 gives A,D,B,C, and 99
    // puts D last.
    order.insert(std::clamp<qsizetype>(index, 0, order.size()), this);
    // Every control is renumbered with fresh keys, so the new order also stays ahead of controls
    // made later.
    for (Control* c : order)
        c->m_tabKey = nextTabKey();
    // Qt's focus chain, which the Tab key walks, follows the same order. A control is moved whole,
    // with the editor inside it; one that takes no focus itself is moved by the widget that does.
    QWidget* previous = nullptr;
    for (Control* c : order) {
        QWidget* w = c->widget();
        if (w->focusPolicy() == Qt::NoFocus)
            w = focusTaker(w);
        // Widgets that take no Tab focus are skipped, so the chain links neighbouring tab stops
        // directly.
        if (!(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

Control* Control::nextTabStop(const Control* from) {
    const QList<Control*> order = tabOrderOf(from->widget()->window());
    const qsizetype at = order.indexOf(const_cast<Control*>(from));
    if (at < 0)
        return nullptr;
    // Walks forward with wrap-around and never returns `from` itself. With four controls and
    // `from` at 2, it tries 3, 0, then 1.
    for (qsizetype k = 1; k < order.size(); ++k) {
        Control* c = order[(at + k) % order.size()];
        const QWidget* w = focusTaker(c->widget());
        if (c->widget()->isVisible() && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            return c;
    }
    return nullptr;
}

// Null when the top-level window is not a Form.
Form* Control::parentForm() const { return dynamic_cast<Form*>(m_self->window()); }

} // namespace vbf
