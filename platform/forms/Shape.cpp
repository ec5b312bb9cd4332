/*
 * Paints a shape control entirely in paintEvent from its stored kind, border and fill. Every
 * setter stores its value and schedules a repaint. The widget is transparent to the mouse and
 * takes no focus.
 */
#include "platform/forms/Shape.h"

#include <QPainter>

namespace vbf {

Shape::Shape(QWidget* container) : QWidget(hostOf(container)), Control(this) {
    // Mouse clicks pass through to the widgets underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
}

void Shape::setShape(int shape) { m_shape = shape; update(); }
void Shape::setBorderColor(const QColor& c) { m_borderColor = c; update(); }
// A width of zero or below is stored as 1.
void Shape::setBorderWidth(int px) { m_borderWidth = std::max(1, px); update(); }
void Shape::setBorderStyle(int style) { m_borderStyle = style; update(); }
void Shape::setFillColor(const QColor& c) { m_fillColor = c; update(); }
void Shape::setFillStyle(int style) { m_fillStyle = style; update(); }

void Shape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Only oval, circle and the two rounded kinds are antialiased; rectangles keep crisp edges.
    p.setRenderHint(QPainter::Antialiasing, m_shape >= vbShapeOval);
    p.setPen(m_borderStyle ? QPen(m_borderColor, m_borderWidth) : QPen(Qt::NoPen));
    p.setBrush(m_fillStyle == vbFSSolid ? QBrush(m_fillColor) : QBrush(Qt::NoBrush));
    // The pen is centred on the outline, so it is inset by half its width. The extra -1 allows for
    // QRect's inclusive right and bottom. For example, width 4 on a 100 x 60 widget gives a 95 x
    // 55 rectangle at (2, 2).
    const int inset = m_borderWidth / 2;
    QRect r = rect().adjusted(inset, inset, -inset - 1, -inset - 1);
    const bool square = m_shape == vbShapeSquare || m_shape == vbShapeCircle || m_shape == vbShapeRoundedSquare;
    if (square) {
        const int side = std::min(r.width(), r.height());
        // A 95 x 55 rectangle becomes a 55 x 55 square centred on the same point.
        r = QRect(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    }
    switch (m_shape) {
    case vbShapeOval: case vbShapeCircle: p.drawEllipse(r); break;
    case vbShapeRoundedRectangle: case vbShapeRoundedSquare: p.drawRoundedRect(r, 15, 15, Qt::RelativeSize); break;
    // Rectangle, square and any unknown kind are drawn as plain rectangles.
    default: p.drawRect(r); break;
    }
}

} // namespace vbf
