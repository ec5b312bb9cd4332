#pragma once
// An image control: shows a picture at its natural size, or stretched to the control.
#include "platform/forms/Control.h"
#include "platform/forms/Picture.h"

#include <QLabel>

namespace vbf {

class Image : public QLabel, public Control {
    Q_OBJECT
public:
    explicit Image(QWidget* container = nullptr);
    const vbf::Picture& Picture() const { return m_picture; }
    void setPicture(const vbf::Picture& p);
    bool Stretch() const { return hasScaledContents(); }
    void setStretch(bool on) { setScaledContents(on); }

signals:
    void Click();
    void DblClick();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    vbf::Picture m_picture;
};

} // namespace vbf
