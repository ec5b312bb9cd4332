#pragma once
// A picture box: a container with its own scale mode, a picture, PaintPicture (tiling a picture is
// a loop of PaintPicture calls in the Paint handler), text measuring in its font (a hidden picture
// box is the usual measuring surface), and mouse events in its scale units.
#include "platform/forms/Control.h"
#include "platform/forms/Surface.h"

#include <QWidget>

namespace vbf {

class PictureBox : public QWidget, public Control, public Surface {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* container = nullptr);

    int BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int style);
    QColor BackColor() const;
    void setBackColor(const QColor& c);
    void Refresh() { repaint(); }

    void raiseGotFocus() override { emit GotFocus(); }
    void raiseLostFocus() override { emit LostFocus(); }

signals:
    void Paint();
    void Resize();
    void Click();
    void DblClick();
    void GotFocus();
    void LostFocus();
    void MouseDown(int Button, int Shift, double X, double Y);
    void MouseMove(int Button, int Shift, double X, double Y);
    void MouseUp(int Button, int Shift, double X, double Y);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    int m_borderStyle = 0;
};

} // namespace vbf
