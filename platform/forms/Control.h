#pragma once
// What every control of a form has: a name and an index in its control array, a Tag, a position
// and size in the units of its container (twips unless the container's ScaleMode says otherwise),
// visibility, enabled state, focus and a container that can change at run time.
//
// Control is a mixin beside the Qt widget class of each control (TextBox is a QWidget and a
// Control); Control::of() finds the control that owns any widget, inner widgets included.
#include "platform/forms/Units.h"

#include <QPointer>
#include <QString>
#include <QWidget>

namespace vbf {

class Form;

// Mouse-button and shift masks of the mouse and key events.
enum MouseButtonConstants { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };
enum ShiftConstants { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

// Docking of a control along an edge of its container (picture boxes, toolbars).
enum AlignConstants { vbAlignNone = 0, vbAlignTop = 1, vbAlignBottom = 2 };

enum MousePointerConstants { vbDefault = 0, vbArrow = 1, vbCrosshair = 2, vbIbeam = 3, vbSizeNS = 7, vbSizeWE = 9, vbHourglass = 11, vbNoDrop = 12 };

class Control {
public:
    explicit Control(QWidget* self);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    QWidget* widget() const { return m_self; }

    // The control that owns w: w itself or its nearest ancestor that is a control.
    static Control* of(const QWidget* w);

    QString Name() const;
    void setName(const QString& name);
    // Index in a control array; -1 for a control that is no array element.
    int Index() const { return m_index; }
    void setIndex(int index) { m_index = index; }
    QString Tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }

    // Geometry in the container's scale units.
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    void setLeft(double v);
    void setTop(double v);
    void setWidth(double v);
    void setHeight(double v);
    // Move with one to four of left, top, width and height; those left out keep their value.
    void Move(double left);
    void Move(double left, double top);
    void Move(double left, double top, double width);
    void Move(double left, double top, double width, double height);

    // Visible, Enabled and Font are set through the widget's own setVisible, setEnabled, setFont.
    bool Visible() const { return !m_self->isHidden(); }
    bool Enabled() const { return m_self->isEnabled(); }
    QFont Font() const { return m_self->font(); }
    QString ToolTipText() const { return m_self->toolTip(); }
    void setToolTipText(const QString& t) { m_self->setToolTip(t); }
    int MousePointer() const { return m_mousePointer; }
    void setMousePointer(int pointer);

    // Moves the focus here. LostFocus of the control that had it runs before this returns. On a
    // shown form a hidden or disabled control cannot take the focus (error 5); on a form not shown
    // yet the focus goes here when it is shown.
    void SetFocus();

    // Align: a docked control spans the full inner width of its container at the top (or bottom)
    // edge, keeping its own height, and follows every resize of the container. Controls docked
    // to one edge stack in the order they were docked (the first lies on the edge), and a hidden
    // one gives its room to the next. vbAlignNone leaves the control where it is.
    int Align() const { return m_align; }
    void setAlign(int align);

    // The form, frame or picture box holding the control (a Form's controls report the form).
    QWidget* Container() const;
    // Moves the control into another container, keeping Left and Top as numbers.
    void setContainer(QWidget* container);
    Form* parentForm() const;

    // The control's place in its window's tab order, 0 first. Controls take their places in the
    // order they are made; setting TabIndex moves the control to that place and the controls from
    // there on one place down. The Tab key and the access keys of labels follow this order.
    int TabIndex() const;
    void setTabIndex(int index);
    // The controls of a window in tab order (controls inside frames and picture boxes included).
    static QList<Control*> tabOrderOf(const QWidget* window);
    // The control a label's access key gives the focus to: the first control after `from` in its
    // window's tab order (from the start again after the last) that can take the focus now,
    // being shown, enabled and a tab stop; nothing when none can.
    static Control* nextTabStop(const Control* from);

    // Called by the focus tracking, never by code of the forms.
    virtual void raiseGotFocus() {}
    virtual void raiseLostFocus() {}

    // Units of a container per pixel (twips per pixel, or 1 for a pixel-scaled picture box).
    static double unitsPerPixelX(const QWidget* container);
    static double unitsPerPixelY(const QWidget* container);

private:
    QWidget* m_self;
    int m_index = -1;
    QString m_tag;
    int m_mousePointer = vbDefault;
    int m_align = vbAlignNone;
    quint64 m_tabKey;
};

// The widget that really holds the children of a container: a form's client area, else itself.
QWidget* hostOf(QWidget* container);

// Qt cursor for a mouse-pointer constant.
Qt::CursorShape cursorFor(int pointer);

} // namespace vbf
