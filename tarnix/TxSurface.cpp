/*
 * A drawing surface over a QPainter with antialiasing off, taking float coordinates and rounding
 * them to pixels through roundHalfEven. Boxes include both corner pixels. outlineBox fills inner
 * strips for solid styles and draws other styles with a one-pixel dashed pen. print treats
 * currentY as the top of the text line and advances currentX by the text's width, so successive
 * prints continue along one line.
 */
#include "tarnix/TxSurface.h"
#include "tarnix/TxButtonGeometry.h"
#include "tarnix/TarnixTypes.h"
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace tarnix {

namespace {
int pixel(float v) { return int(roundHalfEven(v)); }

QRect inclusiveBox(float x1, float y1, float x2, float y2) {
    const int ax = pixel(x1), ay = pixel(y1), bx = pixel(x2), by = pixel(y2);
    // The corners may come in any order. x1 = 10, x2 = 3 gives a box from 3 to 10, and since
    // QRect(QPoint, QPoint) is inclusive its width is 8.
    return QRect(QPoint(std::min(ax, bx), std::min(ay, by)), QPoint(std::max(ax, bx), std::max(ay, by)));
}

Qt::PenStyle dashPattern(qint32 drawStyle) {
    switch (drawStyle) {
    case txcDash: return Qt::DashLine;
    case txcDot: return Qt::DotLine;
    case txcDashDot: return Qt::DashDotLine;
    default: return Qt::DashDotDotLine;
    }
}
} // namespace

TxSurface::TxSurface(QPainter& painter, const QFont& font) : m_painter(painter), m_font(font) {
    m_painter.setRenderHint(QPainter::Antialiasing, false);
}

void TxSurface::fillBox(float x1, float y1, float x2, float y2, const QColor& color) {
    m_painter.fillRect(inclusiveBox(x1, y1, x2, y2), color);
}

bool TxSurface::outlineBox(float x1, float y1, float x2, float y2, const QColor& color, qint32 drawStyle,
                           int drawWidth) {
    // Styles outside the solid to inside-solid range return false and draw nothing. The invisible
    // style, or a width of 0 or less, returns true without drawing.
    if (drawStyle < txcSolid || drawStyle > txcInsideSolid)
        return false;
    if (drawStyle == txcInvisible || drawWidth <= 0)
        return true;
    const QRect box = inclusiveBox(x1, y1, x2, y2);
    if (drawStyle == txcSolid || drawStyle == txcInsideSolid) {
        // The outline lies inside the box, growing inwards with the width.
        const int w = std::min(drawWidth, std::min(box.width(), box.height()));
        m_painter.fillRect(QRect(box.left(), box.top(), box.width(), w), color);
        m_painter.fillRect(QRect(box.left(), box.bottom() - w + 1, box.width(), w), color);
        m_painter.fillRect(QRect(box.left(), box.top(), w, box.height()), color);
        m_painter.fillRect(QRect(box.right() - w + 1, box.top(), w, box.height()), color);
        return true;
    }
    // Dashed styles are always one pixel wide, whatever drawWidth is.
    QPen pen(color, 1, dashPattern(drawStyle), Qt::FlatCap, Qt::MiterJoin);
    m_painter.save();
    m_painter.setPen(pen);
    m_painter.setBrush(Qt::NoBrush);
    // Through the pixel centres, so that the one-pixel pen covers the box's edge pixels.
    m_painter.drawRect(QRectF(box.left() + 0.5, box.top() + 0.5, box.width() - 1, box.height() - 1));
    m_painter.restore();
    return true;
}

float TxSurface::textWidth(const QString& text) const { return float(QFontMetrics(m_font).horizontalAdvance(text)); }

// The height does not depend on the text; it is the font's line height.
float TxSurface::textHeight(const QString&) const { return float(QFontMetrics(m_font).height()); }

void TxSurface::print(const QString& text, const QColor& color, bool underline) {
    QFont font = m_font;
    font.setUnderline(underline);
    m_painter.setFont(font);
    m_painter.setPen(color);
    const QFontMetrics metrics(font);
    // Adding the ascent turns currentY, the top of the line, into the baseline QPainter expects.
    m_painter.drawText(QPoint(pixel(currentX), pixel(currentY) + metrics.ascent()), text);
    // Measured with the font as drawn, underline included.
    currentX += float(metrics.horizontalAdvance(text));
}

void TxSurface::paintPicture(const QImage& image, float x, float y) {
    m_painter.drawImage(QPoint(pixel(x), pixel(y)), image);
}

} // namespace tarnix
