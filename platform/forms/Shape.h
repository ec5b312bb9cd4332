/*
 * Declares the shape control and its kind and fill constants. By default it draws a one-pixel
 * black rectangle border with no fill. paintEvent draws the border when BorderStyle is nonzero. It
 * fills only for vbFSSolid, so any other fill style paints like vbFSTransparent.
 */
#pragma once
// A shape: rectangle, square, oval, circle or rounded forms with a border and a fill; it takes no
// mouse input.
#include "platform/forms/Control.h"

#include <QColor>
#include <QWidget>

namespace vbf {

enum ShapeConstants { vbShapeRectangle = 0, vbShapeSquare = 1, vbShapeOval = 2, vbShapeCircle = 3,
                      vbShapeRoundedRectangle = 4, vbShapeRoundedSquare = 5 };
enum FillStyleConstants { vbFSSolid = 0, vbFSTransparent = 1 };

class Shape : public QWidget, public Control {
    Q_OBJECT
public:
    explicit Shape(QWidget* container = nullptr);
    int ShapeKind() const { return m_shape; }
    void setShape(int shape);
    QColor BorderColor() const { return m_borderColor; }
    void setBorderColor(const QColor& c);
    int BorderWidth() const { return m_borderWidth; }
    void setBorderWidth(int px);
    int BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int style);
    QColor FillColor() const { return m_fillColor; }
    void setFillColor(const QColor& c);
    int FillStyle() const { return m_fillStyle; }
    void setFillStyle(int style);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    int m_shape = vbShapeRectangle;
    QColor m_borderColor = Qt::black;
    int m_borderWidth = 1;
    // A nonzero border style draws the border; 0 hides it.
    int m_borderStyle = 1;
    QColor m_fillColor = Qt::black;
    // Because of this default, FillColor shows nothing until FillStyle is set to vbFSSolid.
    int m_fillStyle = vbFSTransparent;
};

} // namespace vbf
