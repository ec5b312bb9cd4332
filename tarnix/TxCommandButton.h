#pragma once
// TxCommandButton: a command button that draws itself. A face framed by two pairs of
// coloured bands and a shadow strip, an optional border, a caption with an access key and
// up to three pictures; the standard style behaves as a push button, the custom style
// shows the up or down status the program sets.
//
// Every property setter does nothing for an unchanged value; otherwise it stores the
// value, recomputes the drawing state that depends on it, reports the change by name
// (propertyChanged) and repaints at once. No setter validates: odd values are stored and
// drawn as they fall. Events are raised synchronously as signals whose arguments the
// handler may change (connect them directly).
//
// On a form the button is a control of the forms layer like any other: name and index in a
// control array, Tag, ToolTipText, Left/Top/Width/Height and Move in the container's units,
// Visible, Container, SetFocus, and GotFocus/LostFocus from the forms layer's focus tracking (the
// focused button itself is the active control, never the panel holding it). A copy loaded into a
// control array at run time keeps every property of the element it copies (LoadCopy).
#include "platform/forms/Control.h"
#include "tarnix/TarnixTypes.h"
#include "tarnix/TxButtonGeometry.h"
#include <QWidget>

namespace tarnix {

class TxPropertyBag;
class TxSurface;

// What the control asks of its container: whether the program runs (false in a designer),
// the container's text colour and font, and how many of the container's coordinate units
// make one pixel (15 for a container in twips, 1 for one in pixels).
struct TxAmbient {
    bool UserMode = true;
    OleColor ForeColor = 0x80000012u;
    TxFontRef Font; // none: a font object made once from the container widget's font
    float UnitsPerPixel = kTwipsPerPixel;
};

class TxCommandButton : public QWidget, public vbf::Control {
    Q_OBJECT
    Q_CLASSINFO("DefaultProperty", "Value")
    Q_PROPERTY(tarnix::TarnixStyleConstants Style READ Style WRITE SetStyle)
    Q_PROPERTY(tarnix::TarnixStatusConstants Status READ Status WRITE SetStatus DESIGNABLE false)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(tarnix::TarnixBorderStyleConstants BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(quint32 BorderColor READ BorderColor WRITE SetBorderColor)
    Q_PROPERTY(float BorderWidth READ BorderWidth WRITE SetBorderWidth)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE SetBackColor)
    Q_PROPERTY(quint32 BackColor1 READ BackColor1 WRITE SetBackColor1)
    Q_PROPERTY(quint32 BackColor2 READ BackColor2 WRITE SetBackColor2)
    Q_PROPERTY(quint32 BackColor3 READ BackColor3 WRITE SetBackColor3)
    Q_PROPERTY(float WidthHeight1 READ WidthHeight1 WRITE SetWidthHeight1)
    Q_PROPERTY(float WidthHeight2 READ WidthHeight2 WRITE SetWidthHeight2)
    Q_PROPERTY(float WidthHeight3 READ WidthHeight3 WRITE SetWidthHeight3)
    Q_PROPERTY(float FaceTop READ FaceTop WRITE SetFaceTop)
    Q_PROPERTY(float FaceBottom READ FaceBottom WRITE SetFaceBottom)
    Q_PROPERTY(float FaceLeft READ FaceLeft WRITE SetFaceLeft)
    Q_PROPERTY(float FaceRight READ FaceRight WRITE SetFaceRight)
    Q_PROPERTY(float CaptionPictureDistance READ CaptionPictureDistance WRITE SetCaptionPictureDistance)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption USER true)
    Q_PROPERTY(tarnix::TarnixAlignConstants CaptionAlign READ CaptionAlign WRITE SetCaptionAlign)
    Q_PROPERTY(tarnix::TxFontRef Font READ Font WRITE SetFont)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE SetForeColor)
    Q_PROPERTY(quint32 ForeColorDisabled READ ForeColorDisabled WRITE SetForeColorDisabled)
    Q_PROPERTY(tarnix::TxPictureRef Picture READ Picture WRITE SetPicture)
    Q_PROPERTY(tarnix::TxPictureRef PictureDown READ PictureDown WRITE SetPictureDown)
    Q_PROPERTY(tarnix::TxPictureRef PictureDisabled READ PictureDisabled WRITE SetPictureDisabled)
    Q_PROPERTY(tarnix::TarnixAlignConstants PictureAlign READ PictureAlign WRITE SetPictureAlign)
    Q_PROPERTY(bool Value READ Value WRITE SetValue DESIGNABLE false)

public:
    // A new object: every property zero, empty or none until InitProperties or ReadProperties.
    // The parent is the container (a form, picture box or frame), or none.
    explicit TxCommandButton(QWidget* parent = nullptr);
    ~TxCommandButton() override;

    // --- life cycle -------------------------------------------------------------------
    // Gives a control without saved state its defaults, each through its setter.
    void InitProperties();
    // Restores saved state; a value that cannot be read costs only its own property.
    void ReadProperties(const TxPropertyBag& bag);
    // Saves every property; values equal to their defaults leave no entry.
    void WriteProperties(TxPropertyBag& bag) const;

    // The container's side. Until a container sets the ambient explicitly, UnitsPerPixel follows
    // the scale of the container the button sits in (twips on a form, pixels on a picture box
    // in pixels).
    const TxAmbient& Ambient() const;
    void SetAmbient(const TxAmbient& ambient);

    // A new element for a control array: same container, place, size, Tag, ToolTipText and
    // enabled state, every saved property read back from this one's bag (so style, caption,
    // colours, pictures and face metrics carry over) with a font object of its own, hidden.
    // vbf::ControlArray::Load calls it; the array sets the name and index.
    TxCommandButton* LoadCopy() const;

    void raiseGotFocus() override { emit GotFocus(); }
    void raiseLostFocus() override { emit LostFocus(); }

    // --- methods ----------------------------------------------------------------------
    // Repaints the control at once.
    void Refresh();
    // Shows the about box modally, a fresh one for each call.
    void About();

    // --- properties -------------------------------------------------------------------
    TarnixStyleConstants Style() const { return m_style; }
    void SetStyle(TarnixStyleConstants NewStyle);
    TarnixStatusConstants Status() const { return m_status; }
    // Taken only at run time and in the custom style; otherwise silently ignored.
    void SetStatus(TarnixStatusConstants NewStatus);
    bool Enabled() const;
    void SetEnabled(bool NewEnabled);
    TarnixBorderStyleConstants BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TarnixBorderStyleConstants NewBorderStyle);
    OleColor BorderColor() const { return m_borderColor; }
    void SetBorderColor(OleColor NewBorderColor);
    float BorderWidth() const { return m_borderWidth; }
    void SetBorderWidth(float NewBorderWidth);
    OleColor BackColor() const { return m_backColor; }
    void SetBackColor(OleColor NewBackColor);
    OleColor BackColor1() const { return m_backColor1; }
    void SetBackColor1(OleColor NewBackColor1);
    OleColor BackColor2() const { return m_backColor2; }
    void SetBackColor2(OleColor NewBackColor2);
    OleColor BackColor3() const { return m_backColor3; }
    void SetBackColor3(OleColor NewBackColor3);
    float WidthHeight1() const { return m_frame.w1; }
    void SetWidthHeight1(float NewWidthHeight1);
    float WidthHeight2() const { return m_frame.w2; }
    void SetWidthHeight2(float NewWidthHeight2);
    float WidthHeight3() const { return m_frame.w3; }
    void SetWidthHeight3(float NewWidthHeight3);
    float FaceTop() const { return m_frame.faceTop; }
    void SetFaceTop(float NewFaceTop);
    float FaceBottom() const { return m_frame.faceBottom; }
    void SetFaceBottom(float NewFaceBottom);
    float FaceLeft() const { return m_frame.faceLeft; }
    void SetFaceLeft(float NewFaceLeft);
    float FaceRight() const { return m_frame.faceRight; }
    void SetFaceRight(float NewFaceRight);
    float CaptionPictureDistance() const { return m_captionPictureDistance; }
    void SetCaptionPictureDistance(float NewCaptionPictureDistance);
    QString Caption() const { return m_caption; }
    void SetCaption(const QString& NewCaption);
    TarnixAlignConstants CaptionAlign() const { return m_captionAlign; }
    void SetCaptionAlign(TarnixAlignConstants NewCaptionAlign);
    TxFontRef Font() const { return m_font; }
    void SetFont(const TxFontRef& NewFont);
    OleColor ForeColor() const { return m_foreColor; }
    void SetForeColor(OleColor NewForeColor);
    OleColor ForeColorDisabled() const { return m_foreColorDisabled; }
    void SetForeColorDisabled(OleColor NewForeColorDisabled);
    TxPictureRef Picture() const { return m_picture; }
    void SetPicture(const TxPictureRef& NewPicture);
    TxPictureRef PictureDown() const { return m_pictureDown; }
    void SetPictureDown(const TxPictureRef& NewPictureDown);
    TxPictureRef PictureDisabled() const { return m_pictureDisabled; }
    void SetPictureDisabled(const TxPictureRef& NewPictureDisabled);
    TarnixAlignConstants PictureAlign() const { return m_pictureAlign; }
    void SetPictureAlign(TarnixAlignConstants NewPictureAlign);
    bool Value() const { return m_value; }
    // At run time, True runs the access-key handling (Click, or AccessKeyPress with 0);
    // Value reads True while that runs and False afterwards. Ignored in a designer.
    void SetValue(bool NewValue);

    // The access key the caption marks, empty for none.
    QString AccessKey() const { return m_captionParts.key; }

    QSize sizeHint() const override;

signals:
    // The persisted property of this name changed.
    void propertyChanged(const QString& PropertyName);

    void AccessKeyPress(short& KeyAscii);
    void Click();
    void KeyDown(short& KeyCode, short& Shift);
    void KeyPress(short& KeyAscii);
    void KeyUp(short& KeyCode, short& Shift);
    void MouseDown(short& Button, short& Shift, float& X, float& Y);
    void MouseMove(short& Button, short& Shift, float& X, float& Y);
    void MouseUp(short& Button, short& Shift, float& X, float& Y);
    // From the forms layer's focus tracking.
    void GotFocus();
    void LostFocus();

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    // Derived drawing state, recomputed when the properties it rests on change.
    void UpdateBorderMetrics();
    void UpdateFaceRectangle();
    void ParseCaptionAccessKey();
    void ResolveAlignment();
    void ChooseStatePictures();
    void updateAllDerivedState();

    void paintButton(TxSurface& surface);
    QColor colorOf(OleColor value) const;

    // Input: the press state machine and the access key.
    void handleMouseDown(short button, short shift, float x, float y);
    void handleMouseMove(short button, short shift, float x, float y);
    void handleMouseUp(short button, short shift, float x, float y);
    void handleAccessKey(short keyAscii);
    void setStatusDirectly(TarnixStatusConstants status);
    void toContainerUnits(float& x, float& y) const;

    // Ambient and extender values, read at the moment they are needed.
    TxFontRef ambientFont() const;
    QString extenderName() const { return objectName(); }

    // The common shape of a plain setter: compare, store, recompute, report, repaint.
    template <typename T, typename Recompute>
    void assign(T& field, const T& value, const char* name, Recompute recompute);
    void changed(const char* name);

    // Stored properties.
    TarnixStyleConstants m_style = txcStandard;
    TarnixStatusConstants m_status = txcUp;
    TarnixBorderStyleConstants m_borderStyle = txcSolid;
    OleColor m_borderColor = 0;
    float m_borderWidth = 0;
    OleColor m_backColor = 0; // held by the surface: the colour filled before every paint
    OleColor m_backColor1 = 0, m_backColor2 = 0, m_backColor3 = 0;
    FrameWidths m_frame;
    float m_captionPictureDistance = 0;
    QString m_caption;
    TarnixAlignConstants m_captionAlign = txcAlignNone;
    TxFontRef m_font; // held by the surface: the font the caption is printed in
    OleColor m_foreColor = 0, m_foreColorDisabled = 0;
    TxPictureRef m_picture, m_pictureDown, m_pictureDisabled;
    TarnixAlignConstants m_pictureAlign = txcAlignNone;
    bool m_value = false;

    // Private state.
    bool m_mouseCaptured = false;
    int m_shortcutId = 0;
    mutable TxAmbient m_ambient;
    bool m_ambientFromContainer = true; // UnitsPerPixel follows the container until SetAmbient

    // Derived drawing state.
    BorderMetrics m_border;
    FaceRect m_face;
    CaptionParts m_captionParts;
    Alignment m_alignment;
    TxPictureRef m_upPicture, m_downPicture, m_disabledPicture;
};

} // namespace tarnix
