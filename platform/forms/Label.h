#pragma once
// A label: Caption with an access key ("&X" moves the focus to the next control in tab order, the
// first after the label that can take the focus at the time the key is pressed),
// Alignment 0 left / 1 right / 2 centre, WordWrap, BorderStyle, BackStyle (0 transparent, the
// default here, 1 opaque in BackColor), and a DataChanged mark set by every Caption write.
//
// The caption is drawn by the label itself with lines one em and a tenth apart, the first line's
// glyphs starting at the top edge: the forms are designed for a face whose line is as high as its
// em (a 9-point label is 195 twips high), and the CJK faces of this platform add a third of an
// em of line gap, which would cut the glyphs' lower part off and lose a wrapped second line.
#include "platform/forms/Control.h"

#include <QLabel>
#include <QPointer>

class QPainter;

namespace vbf {

class Label : public QLabel, public Control {
    Q_OBJECT
public:
    explicit Label(QWidget* container = nullptr, const QString& caption = {});

    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption);
    int Alignment() const { return m_alignment; }
    void setAlignment(int a);
    bool WordWrap() const { return wordWrap(); }
    void setWordWrap(bool on) { QLabel::setWordWrap(on); }
    int BorderStyle() const { return frameShape() == QFrame::NoFrame ? 0 : 1; }
    void setBorderStyle(int style);
    // The colour of the caption (the palette's window text until set).
    QColor ForeColor() const;
    void setForeColor(const QColor& color);
    int BackStyle() const { return m_backStyle; }
    void setBackStyle(int style);
    QColor BackColor() const { return m_backColor; }
    // Sets the colour and makes the label opaque.
    void setBackColor(const QColor& color);
    // The baseline of the caption's first line, in pixels from the top of the text area, and the
    // distance of its lines, for the label's font.
    static int firstBaseline(const QFont& font);
    static int lineDistance(const QFont& font);
    // A caption laid out and drawn as a label draws it (option buttons and check boxes draw
    // theirs so too): the size its lines take in `width` pixels, and the drawing in `area`, in
    // the painter's pen, clipped to the area.
    static QSize captionExtent(const QFont& font, const QString& caption, int width, bool wrap);
    static void drawCaption(QPainter& p, const QRect& area, const QFont& font, const QString& caption, Qt::Alignment align,
                            bool wrap);
    bool DataChanged() const { return m_dataChanged; }
    void setDataChanged(bool on) { m_dataChanged = on; }

signals:
    void Click();
    void DblClick();
    void MouseDown(int Button, int Shift, double X, double Y);
    void MouseUp(int Button, int Shift, double X, double Y);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    QString m_caption;
    int m_accessKeyId = 0;
    int m_alignment = 0;
    int m_backStyle = 0;
    QColor m_backColor = Qt::white;
    bool m_dataChanged = false;
};

} // namespace vbf
