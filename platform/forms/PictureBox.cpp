/*
 * A picture box widget: it fills its background with the palette's Window colour and passes
 * paintSurface a callback that raises Paint. It draws an optional border over the surface and
 * turns mouse events into MouseDown, MouseMove, MouseUp, Click and DblClick, with positions scaled
 * from pixels.
 */
#include "platform/forms/PictureBox.h"

#include "platform/forms/Keys.h"

#include <QMouseEvent>
#include <QPainter>

namespace vbf {

PictureBox::PictureBox(QWidget* container) : QWidget(hostOf(container)), Control(this), Surface(this) {
    // Auto-filling paints the Window colour set by setBackColor behind each paint.
    setAutoFillBackground(true);
}

void PictureBox::setBorderStyle(int style) {
    m_borderStyle = style;
    update();
}

QColor PictureBox::BackColor() const { return palette().color(QPalette::Window); }

void PictureBox::setBackColor(const QColor& c) {
    QPalette p = palette();
    p.setColor(QPalette::Window, c);
    setPalette(p);
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintSurface(p, [this] { emit Paint(); });
    if (m_borderStyle) {
        p.setPen(palette().color(QPalette::Dark));
        // The -1 adjustment keeps the right and bottom edges inside the widget: a 100x50 box draws
        // from 0,0 to 99,49.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void PictureBox::resizeEvent(QResizeEvent*) { emit Resize(); }

void PictureBox::mousePressEvent(QMouseEvent* e) {
    emit MouseDown(buttonsOf(e->button()), shiftOf(e->modifiers()), ScaleX(e->position().x(), vbPixels),
                   ScaleY(e->position().y(), vbPixels));
}

void PictureBox::mouseMoveEvent(QMouseEvent* e) {
    emit MouseMove(buttonsOf(e->buttons()), shiftOf(e->modifiers()), ScaleX(e->position().x(), vbPixels),
                   ScaleY(e->position().y(), vbPixels));
}

void PictureBox::mouseReleaseEvent(QMouseEvent* e) {
    emit MouseUp(buttonsOf(e->button()), shiftOf(e->modifiers()), ScaleX(e->position().x(), vbPixels),
                 ScaleY(e->position().y(), vbPixels));
    // Click needs a left-button release still inside the box, so releasing after dragging outside
    // raises no Click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit Click();
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent*) { emit DblClick(); }

} // namespace vbf
