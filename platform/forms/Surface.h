#pragma once
// The drawing surface of a form or picture box: its own scale mode for the lengths of its children
// and of its drawing, text measuring in its font, a background picture, and PaintPicture, which
// draws onto the window during a Paint event and onto a kept canvas otherwise.
#include "platform/forms/Picture.h"
#include "platform/forms/Units.h"

#include <QImage>
#include <QPixmap>

class QPainter;
class QWidget;

namespace vbf {

class Surface {
public:
    explicit Surface(QWidget* self) : m_self(self) {}
    virtual ~Surface() = default;

    int ScaleMode() const { return m_scaleMode; }
    // Any fixed unit (twips, points, pixels, inches, millimetres, centimetres, HiMetric).
    void setScaleMode(int mode);
    // The inner size in the scale mode.
    double ScaleWidth() const;
    double ScaleHeight() const;
    // Converts between scale modes; toMode -1 means the surface's own ScaleMode.
    double ScaleX(double value, int fromMode = vbHimetric, int toMode = -1) const;
    double ScaleY(double value, int fromMode = vbHimetric, int toMode = -1) const;
    // Size of a text in the surface's font, in its scale mode.
    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text) const;

    const Picture& picture() const { return m_picture; }
    void setPicture(const Picture& p);
    // Draws a picture at (x, y) in scale units, at its natural size or stretched to w x h.
    void PaintPicture(const Picture& pic, double x, double y, double w = -1, double h = -1);
    // Clears what PaintPicture left on the canvas.
    void Cls();

protected:
    void setSurfaceWidget(QWidget* w) { m_self = w; }
    // Paints picture and canvas, then runs the Paint event with PaintPicture drawing on p.
    template <class F>
    void paintSurface(QPainter& p, F&& raisePaint) {
        paintBackground(p);
        m_active = &p;
        raisePaint();
        m_active = nullptr;
    }

private:
    void paintBackground(QPainter& p);
    double unitToPixelX() const;
    double unitToPixelY() const;

    QWidget* m_self;
    int m_scaleMode = vbTwips;
    Picture m_picture;
    QImage m_canvas;
    QPainter* m_active = nullptr;
};

} // namespace vbf
