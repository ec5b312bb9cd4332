#include "platform/forms/Screen.h"

#include "platform/forms/Control.h"
#include "platform/forms/Form.h"
#include "platform/forms/Units.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

namespace vbf {

namespace {
int gPointer = vbDefault;

QSize screenSize() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().size() : QSize(1024, 768);
}
} // namespace

double Screen::Width() { return screenSize().width() * twipsPerPixelX(); }
double Screen::Height() { return screenSize().height() * twipsPerPixelY(); }
double Screen::TwipsPerPixelX() { return twipsPerPixelX(); }
double Screen::TwipsPerPixelY() { return twipsPerPixelY(); }
int Screen::HeightInPixels() { return screenSize().height(); }

Control* Screen::ActiveControl() { return Control::of(QApplication::focusWidget()); }

Form* Screen::ActiveForm() { return dynamic_cast<Form*>(QApplication::activeWindow()); }

int Screen::MousePointer() { return gPointer; }

void Screen::setMousePointer(int pointer) {
    if (gPointer != vbDefault)
        QGuiApplication::restoreOverrideCursor();
    gPointer = pointer;
    if (pointer != vbDefault)
        QGuiApplication::setOverrideCursor(QCursor(cursorFor(pointer)));
}

} // namespace vbf
