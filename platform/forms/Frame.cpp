#include "platform/forms/Frame.h"

#include "platform/forms/Keys.h"
#include "platform/forms/Units.h"

#include <QMouseEvent>

namespace vbf {

Frame::Frame(QWidget* container, const QString& caption) : QGroupBox(caption, hostOf(container)), Control(this) {}

void Frame::setBorderStyle(int style) {
    m_borderStyle = style;
    setFlat(style == 0);
    setStyleSheet(style == 0 ? QStringLiteral("QGroupBox { border: none; margin: 0; padding: 0; }") : QString());
}

// Only a press over the frame itself is the frame's: one that a control inside it left unhandled
// (a button's right click, a label's) is not passed on as the frame's.
namespace {
bool overItself(const QWidget* frame, const QMouseEvent* e) { return frame->childAt(e->position().toPoint()) == nullptr; }
} // namespace

void Frame::mousePressEvent(QMouseEvent* e) {
    QGroupBox::mousePressEvent(e);
    if (overItself(this, e))
        emit MouseDown(buttonsOf(e->button()), shiftOf(e->modifiers()), e->position().x() * twipsPerPixelX(this),
                   e->position().y() * twipsPerPixelY(this));
}

void Frame::mouseReleaseEvent(QMouseEvent* e) {
    QGroupBox::mouseReleaseEvent(e);
    if (overItself(this, e))
        emit MouseUp(buttonsOf(e->button()), shiftOf(e->modifiers()), e->position().x() * twipsPerPixelX(this),
                 e->position().y() * twipsPerPixelY(this));
}

} // namespace vbf
