#pragma once
// The drawing primitives the button paints with, over a QPainter: boxes whose two corner
// points both belong to the box, outlined boxes in the seven drawing styles, text printed
// in pieces that continue on one line, and pictures at their natural size. Coordinates are
// surface pixels in single precision; each is rounded to its pixel, halves to even.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

class QPainter;

namespace tarnix {

class TxSurface {
public:
    TxSurface(QPainter& painter, const QFont& font);

    // Filled box from (x1, y1) to (x2, y2), both corners inclusive, in either order.
    void fillBox(float x1, float y1, float x2, float y2, const QColor& color);
    // Outlined box in a drawing style (0 to 6) and width; style 6 grows inwards. A style
    // outside 0 to 6 is refused: nothing is drawn and false comes back.
    bool outlineBox(float x1, float y1, float x2, float y2, const QColor& color, qint32 drawStyle, int drawWidth);

    float textWidth(const QString& text) const;
    float textHeight(const QString& text) const;

    // The drawing position of the next text or picture.
    float currentX = 0;
    float currentY = 0;
    // Prints at the drawing position, top of the text at currentY, and moves currentX just
    // behind the text so that the next piece follows on the same line.
    void print(const QString& text, const QColor& color, bool underline);
    void paintPicture(const QImage& image, float x, float y);

private:
    QPainter& m_painter;
    QFont m_font;
};

} // namespace tarnix
