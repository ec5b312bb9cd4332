#pragma once
// A label: Caption with an access key ("&X" moves the focus to the next control in tab order),
// Alignment 0 left / 1 right / 2 centre, WordWrap, BorderStyle, a transparent background, and a
// DataChanged mark set by every Caption write.
#include "platform/forms/Control.h"

#include <QLabel>
#include <QPointer>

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
    bool DataChanged() const { return m_dataChanged; }
    void setDataChanged(bool on) { m_dataChanged = on; }

signals:
    void Click();
    void DblClick();
    void MouseDown(int Button, int Shift, double X, double Y);
    void MouseUp(int Button, int Shift, double X, double Y);

protected:
    void showEvent(QShowEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void findBuddy();
    QString m_caption;
    int m_alignment = 0;
    bool m_dataChanged = false;
};

} // namespace vbf
