/*
 * Implements a widget's scale mode, text measuring, background picture and PaintPicture. Lengths
 * are converted to pixels with convertScale at the widget's logical DPI. PaintPicture draws on the
 * painter that paintSurface holds while the Paint event runs. At any other time it draws into
 * m_canvas, which persists and which paintBackground draws over the picture on every repaint.
 */
#include "platform/forms/Surface.h"

#include "platform/forms/Fonts.h"

#include <QPainter>
#include <QWidget>

namespace vbf {

void Surface::setScaleMode(int mode) {
    convertScale(1, mode, vbTwips, 96); // refuses modes that are no fixed unit
    // The mode is stored only once the check above has returned.
    m_scaleMode = mode;
}

double Surface::unitToPixelX() const { return convertScale(1, m_scaleMode, vbPixels, logicalDpiX(m_self)); }
double Surface::unitToPixelY() const { return convertScale(1, m_scaleMode, vbPixels, logicalDpiY(m_self)); }

// The pixel width divided by the pixels per unit. In pixel mode, a 400-pixel-wide widget gives
// 400.
double Surface::ScaleWidth() const { return m_self->width() / unitToPixelX(); }
double Surface::ScaleHeight() const { return m_self->height() / unitToPixelY(); }

double Surface::ScaleX(double value, int fromMode, int toMode) const {
    // A negative toMode converts to the surface's own scale mode.
    return convertScale(value, fromMode, toMode < 0 ? m_scaleMode : toMode, logicalDpiX(m_self));
}

double Surface::ScaleY(double value, int fromMode, int toMode) const {
    return convertScale(value, fromMode, toMode < 0 ? m_scaleMode : toMode, logicalDpiY(m_self));
}

double Surface::TextWidth(const QString& text) const { return vbf::TextWidth(m_self->font(), text, m_scaleMode, m_self); }
double Surface::TextHeight(const QString& text) const { return vbf::TextHeight(m_self->font(), text, m_scaleMode, m_self); }

void Surface::setPicture(const Picture& p) {
    m_picture = p;
    m_self->update();
}

void Surface::PaintPicture(const Picture& pic, double x, double y, double w, double h) {
    if (pic.isNull())
        return;
    // With w or h negative, the picture keeps its device-independent pixel size instead of a size
    // in scale units.
    const QSizeF natural = pic.pixmap().deviceIndependentSize();
    const QRectF target(x * unitToPixelX(), y * unitToPixelY(), w < 0 ? natural.width() : w * unitToPixelX(),
                        h < 0 ? natural.height() : h * unitToPixelY());
    // Inside Paint, the drawing goes straight to the window and is not kept, so the handler has to
    // draw it again on every repaint.
    if (m_active) {
        m_active->drawPixmap(target, pic.pixmap(), QRectF(QPointF(0, 0), pic.pixmap().size()));
        return;
    }
    // The canvas follows the widget's size: the old content is copied at the top left, and is
    // cropped when the widget has shrunk. A null canvas starts at 0 x 0, so the first call creates
    // it; expandedTo avoids a zero-size image.
    if (m_canvas.size() != m_self->size()) {
        QImage grown(m_self->size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        grown.fill(Qt::transparent);
        QPainter gp(&grown);
        gp.drawImage(0, 0, m_canvas);
        m_canvas = grown;
    }
    QPainter cp(&m_canvas);
    cp.drawPixmap(target, pic.pixmap(), QRectF(QPointF(0, 0), pic.pixmap().size()));
    m_self->update();
}

void Surface::Cls() {
    // Only the canvas is dropped; the background picture stays. The next PaintPicture outside
    // Paint creates a new canvas.
    m_canvas = QImage();
    m_self->update();
}

void Surface::paintBackground(QPainter& p) {
    // The picture goes first and the canvas on top of it, both at the top left and unscaled.
    if (!m_picture.isNull())
        p.drawPixmap(0, 0, m_picture.pixmap());
    if (!m_canvas.isNull())
        p.drawImage(0, 0, m_canvas);
}

} // namespace vbf
