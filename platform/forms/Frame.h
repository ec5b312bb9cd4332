#pragma once
// A frame: a container with a caption and a border (BorderStyle 0 hides both). The frame draws
// them itself as the forms are designed for: the caption's glyphs from the top edge in the label's
// line (Label.h), the border's top line through the caption's middle, so that a control placed a
// caption's height below the frame's top stands clear of both.
#include "platform/forms/Control.h"

#include <QGroupBox>

namespace vbf {

class Frame : public QGroupBox, public Control {
    Q_OBJECT
public:
    explicit Frame(QWidget* container = nullptr, const QString& caption = {});
    QString Caption() const { return title(); }
    void setCaption(const QString& c) { setTitle(c); }
    int BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int style);
    // The border's top line, in pixels from the frame's top.
    int lineTop() const;
    // The width in pixels the caption may take on the top line: from its start, half an em in
    // from the left edge, to half an em before the right edge.
    int captionRoom() const;

signals:
    // A button pressed or released over the frame itself (not over a control inside it); X and Y
    // in twips from the frame's top left.
    void MouseDown(int Button, int Shift, double X, double Y);
    void MouseUp(int Button, int Shift, double X, double Y);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    int m_borderStyle = 1;
};

} // namespace vbf
