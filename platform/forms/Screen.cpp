/*
 * Screen-wide queries for the forms layer: screen size in twips and pixels, the focused control
 * and active form, and one application-wide mouse pointer override. It also clamps window
 * rectangles to a screen's work area. The sizes come from the primary screen. The override cursor
 * that setMousePointer pushes is popped before the next one is pushed, so this code keeps at most
 * one override cursor on Qt's stack.
 */
#include "platform/forms/Screen.h"

#include "platform/forms/Control.h"
#include "platform/forms/Form.h"
#include "platform/forms/Units.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace vbf {

namespace {
// Pointer last set through setMousePointer; vbDefault means no override cursor has been pushed.
int gPointer = vbDefault;

QSize screenSize() {
    const QScreen* s = QGuiApplication::primaryScreen();
    // Without a primary screen, a 1024 x 768 screen is assumed so that Width and Height still
    // return sizes.
    return s ? s->geometry().size() : QSize(1024, 768);
}
} // namespace

// The size is clipped first, so the moves that follow never push the rectangle past the opposite
// edge. For example, outer (900, 700) 400 x 300 in area (0, 0) 1024 x 768 keeps its size, then
// moves to left 624 and top 468.
QRect placedInside(const QRect& outer, const QRect& area) {
    QRect r(outer.topLeft(), QSize(std::min(outer.width(), area.width()), std::min(outer.height(), area.height())));
    if (r.right() > area.right())
        r.moveRight(area.right());
    if (r.bottom() > area.bottom())
        r.moveBottom(area.bottom());
    if (r.left() < area.left())
        r.moveLeft(area.left());
    if (r.top() < area.top())
        r.moveTop(area.top());
    return r;
}

QRect workAreaAt(const QRect& outer) {
    const QScreen* s = QGuiApplication::screenAt(outer.center());
    if (!s)
        s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(QPoint(0, 0), screenSize());
}

QRect workAreaOf(const QWidget* window) {
    const QScreen* s = window ? window->screen() : nullptr;
    // A window without a screen falls back to the screen under the centre of its frame.
    return s ? s->availableGeometry() : workAreaAt(window ? window->frameGeometry() : QRect());
}

double Screen::Width() { return screenSize().width() * twipsPerPixelX(); }
double Screen::Height() { return screenSize().height() * twipsPerPixelY(); }
double Screen::TwipsPerPixelX() { return twipsPerPixelX(); }
double Screen::TwipsPerPixelY() { return twipsPerPixelY(); }
int Screen::HeightInPixels() { return screenSize().height(); }

Control* Screen::ActiveControl() { return Control::of(QApplication::focusWidget()); }

Form* Screen::ActiveForm() { return dynamic_cast<Form*>(QApplication::activeWindow()); }

int Screen::MousePointer() { return gPointer; }

// The previous override is popped only when one was pushed. Setting the same pointer twice pops it
// and pushes it again.
void Screen::setMousePointer(int pointer) {
    if (gPointer != vbDefault)
        QGuiApplication::restoreOverrideCursor();
    gPointer = pointer;
    if (pointer != vbDefault)
        QGuiApplication::setOverrideCursor(QCursor(cursorFor(pointer)));
}

} // namespace vbf
