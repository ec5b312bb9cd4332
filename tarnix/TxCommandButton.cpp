// TxCommandButton: construction and the property setters.
#include "tarnix/TxCommandButton.h"
#include "tarnix/TxPicture.h"
#include "tarnix/TxPropertyBag.h"
#include <QEvent>

namespace tarnix {

// The widget is parented to what vbf::hostOf returns for parent, not to parent itself. Derived
// drawing state keeps its member defaults until a setter, InitProperties or ReadProperties
// recomputes it.
TxCommandButton::TxCommandButton(QWidget* parent) : QWidget(vbf::hostOf(parent)), vbf::Control(this) {
    // The surface is filled with BackColor in every paint: nothing of Qt's own shows through.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The button takes focus by Tab and by click, so keyPressEvent can raise KeyDown and KeyPress.
    setFocusPolicy(Qt::StrongFocus);
    // Moves are reported with no button held too.
    setMouseTracking(true);
    m_mouseCaptured = false;
}

TxCommandButton::~TxCommandButton() = default;

// Although const, this writes the mutable m_ambient. Until SetAmbient, each call reads the scale
// of the current container again, so on a form in twips UnitsPerPixel becomes 15. With no parent,
// or when Container() gives none, the last stored value stays.
const TxAmbient& TxCommandButton::Ambient() const {
    if (m_ambientFromContainer && parentWidget()) {
        if (const QWidget* container = Container())
            m_ambient.UnitsPerPixel = float(unitsPerPixelX(container));
    }
    return m_ambient;
}

// From here on UnitsPerPixel is frozen at the given value. A null Font makes ambientFont build a
// new one on its next call.
void TxCommandButton::SetAmbient(const TxAmbient& ambient) {
    m_ambient = ambient;
    m_ambientFromContainer = false;
}

TxCommandButton* TxCommandButton::LoadCopy() const {
    auto* copy = new TxCommandButton(parentWidget());
    // The name first: a caption equal to the name is not stored in the bag and reads back as it.
    copy->setObjectName(objectName());
    // The ambient and its frozen-or-following flag are copied before the bag is read, so the copy
    // reports the same scale and mode from the start.
    copy->m_ambient = m_ambient;
    copy->m_ambientFromContainer = m_ambientFromContainer;
    TxPropertyBag bag;
    WriteProperties(bag);
    copy->ReadProperties(bag);
    // The bag hands over this button's font object; the copy prints in a font of its own, so a
    // change of one element's font leaves the others alone.
    if (m_font)
        copy->SetFont(std::make_shared<QFont>(*m_font));
    copy->setGeometry(geometry());
    copy->setTag(Tag());
    copy->setToolTipText(ToolTipText());
    copy->setMousePointer(MousePointer());
    // The copy stays invisible until the program shows it.
    copy->hide();
    return copy;
}

// At 15 twips per pixel, 1920 / 15 = 128 and 405 / 15 = 27. This pixel size is returned whatever
// the container's scale.
QSize TxCommandButton::sizeHint() const {
    // A new control is 1920 by 405 twips.
    return QSize(128, 27);
}

// The name is reported before the repaint, and Refresh paints synchronously, so a directly
// connected handler runs before the new pixels appear.
void TxCommandButton::changed(const char* name) {
    emit propertyChanged(QString::fromLatin1(name));
    Refresh();
}

// recompute runs before changed, so the repaint already sees fresh derived state. A NaN Single
// never equals itself, so setting NaN always recomputes and repaints. For font and picture
// references, a different object with equal content still counts as a change.
template <typename T, typename Recompute>
void TxCommandButton::assign(T& field, const T& value, const char* name, Recompute recompute) {
    // Exact comparison: Singles by their bits' value, strings case-sensitively, objects by identity.
    if (field == value)
        return;
    field = value;
    recompute();
    changed(name);
}

namespace {
// Used by properties read straight from their fields at paint time, which have no derived state.
constexpr auto kNothing = [] {};
} // namespace

// Style is reported without a repaint. A repaint happens only through the Status change when the
// button was not up.
void TxCommandButton::SetStyle(TarnixStyleConstants NewStyle) {
    if (NewStyle == m_style)
        return;
    m_style = NewStyle;
    emit propertyChanged(QStringLiteral("Style"));
    // The style alone changes no pixel; a pressed button is let up.
    if (m_status != txcUp) {
        m_status = txcUp;
        changed("Status");
    }
}

// In the standard style, or in a designer, SetStatus(txcDown) returns with nothing stored,
// reported or repainted.
void TxCommandButton::SetStatus(TarnixStatusConstants NewStatus) {
    if (NewStatus == m_status || m_style != txcCustom || !m_ambient.UserMode)
        return;
    m_status = NewStatus;
    changed("Status");
}

// This reads only the button's own setting. Painting uses isEnabled(), which also turns false
// under a disabled container.
bool TxCommandButton::Enabled() const { return !testAttribute(Qt::WA_ForceDisabled); }

void TxCommandButton::SetEnabled(bool NewEnabled) {
    if (NewEnabled == Enabled())
        return;
    QWidget::setEnabled(NewEnabled);
    changed("Enabled");
}

// Order matters: faceRectangle reads m_border.width, so the metrics are rebuilt before the face.
void TxCommandButton::SetBorderStyle(TarnixBorderStyleConstants NewBorderStyle) {
    assign(m_borderStyle, NewBorderStyle, "BorderStyle", [this] {
        UpdateBorderMetrics();
        UpdateFaceRectangle();
    });
}

void TxCommandButton::SetBorderColor(OleColor NewBorderColor) {
    assign(m_borderColor, NewBorderColor, "BorderColor", kNothing);
}

void TxCommandButton::SetBorderWidth(float NewBorderWidth) {
    assign(m_borderWidth, NewBorderWidth, "BorderWidth", [this] {
        UpdateBorderMetrics();
        UpdateFaceRectangle();
    });
}

void TxCommandButton::SetBackColor(OleColor NewBackColor) { assign(m_backColor, NewBackColor, "BackColor", kNothing); }
void TxCommandButton::SetBackColor1(OleColor NewBackColor1) {
    assign(m_backColor1, NewBackColor1, "BackColor1", kNothing);
}
void TxCommandButton::SetBackColor2(OleColor NewBackColor2) {
    assign(m_backColor2, NewBackColor2, "BackColor2", kNothing);
}
void TxCommandButton::SetBackColor3(OleColor NewBackColor3) {
    assign(m_backColor3, NewBackColor3, "BackColor3", kNothing);
}

void TxCommandButton::SetWidthHeight1(float NewWidthHeight1) {
    // The band and face widths feed only the face rectangle; painting reads the bands from m_frame
    // directly.
    assign(m_frame.w1, NewWidthHeight1, "WidthHeight1", [this] { UpdateFaceRectangle(); });
}
void TxCommandButton::SetWidthHeight2(float NewWidthHeight2) {
    assign(m_frame.w2, NewWidthHeight2, "WidthHeight2", [this] { UpdateFaceRectangle(); });
}
void TxCommandButton::SetWidthHeight3(float NewWidthHeight3) {
    assign(m_frame.w3, NewWidthHeight3, "WidthHeight3", [this] { UpdateFaceRectangle(); });
}
void TxCommandButton::SetFaceTop(float NewFaceTop) {
    assign(m_frame.faceTop, NewFaceTop, "FaceTop", [this] { UpdateFaceRectangle(); });
}
void TxCommandButton::SetFaceBottom(float NewFaceBottom) {
    assign(m_frame.faceBottom, NewFaceBottom, "FaceBottom", [this] { UpdateFaceRectangle(); });
}
void TxCommandButton::SetFaceLeft(float NewFaceLeft) {
    assign(m_frame.faceLeft, NewFaceLeft, "FaceLeft", [this] { UpdateFaceRectangle(); });
}
void TxCommandButton::SetFaceRight(float NewFaceRight) {
    assign(m_frame.faceRight, NewFaceRight, "FaceRight", [this] { UpdateFaceRectangle(); });
}

void TxCommandButton::SetCaptionPictureDistance(float NewCaptionPictureDistance) {
    assign(m_captionPictureDistance, NewCaptionPictureDistance, "CaptionPictureDistance", kNothing);
}

void TxCommandButton::SetCaption(const QString& NewCaption) {
    // Reparsing also replaces the Alt shortcut for the new access key, or drops it when there is
    // none.
    assign(m_caption, NewCaption, "Caption", [this] { ParseCaptionAccessKey(); });
}

void TxCommandButton::SetCaptionAlign(TarnixAlignConstants NewCaptionAlign) {
    assign(m_captionAlign, NewCaptionAlign, "CaptionAlign", [this] { ResolveAlignment(); });
}

void TxCommandButton::SetFont(const TxFontRef& NewFont) {
    // A null font leaves the widget's previous font in place. The same font object, even after its
    // content changes, is not a change.
    assign(m_font, NewFont, "Font", [this] {
        // The surface prints in the very font object handed to it.
        if (m_font)
            QWidget::setFont(*m_font);
    });
}

void TxCommandButton::SetForeColor(OleColor NewForeColor) { assign(m_foreColor, NewForeColor, "ForeColor", kNothing); }
void TxCommandButton::SetForeColorDisabled(OleColor NewForeColorDisabled) {
    assign(m_foreColorDisabled, NewForeColorDisabled, "ForeColorDisabled", kNothing);
}

void TxCommandButton::SetPicture(const TxPictureRef& NewPicture) {
    // Each picture setter rechooses all three state pictures, since down and disabled fall back on
    // the up picture.
    assign(m_picture, NewPicture, "Picture", [this] { ChooseStatePictures(); });
}
void TxCommandButton::SetPictureDown(const TxPictureRef& NewPictureDown) {
    assign(m_pictureDown, NewPictureDown, "PictureDown", [this] { ChooseStatePictures(); });
}
void TxCommandButton::SetPictureDisabled(const TxPictureRef& NewPictureDisabled) {
    assign(m_pictureDisabled, NewPictureDisabled, "PictureDisabled", [this] { ChooseStatePictures(); });
}

void TxCommandButton::SetPictureAlign(TarnixAlignConstants NewPictureAlign) {
    assign(m_pictureAlign, NewPictureAlign, "PictureAlign", [this] { ResolveAlignment(); });
}

// No propertyChanged is emitted. In the standard style this clicks; in the custom style it raises
// AccessKeyPress with 0. Any other value of m_style raises nothing.
void TxCommandButton::SetValue(bool NewValue) {
    if (!m_ambient.UserMode)
        return;
    if (NewValue) {
        m_value = true;
        handleAccessKey(0);
    }
    m_value = false;
}

// The font is built once and cached in the mutable ambient. Later changes to the parent's font are
// not followed unless SetAmbient clears Font.
TxFontRef TxCommandButton::ambientFont() const {
    if (!m_ambient.Font)
        m_ambient.Font = std::make_shared<QFont>(parentWidget() ? parentWidget()->font() : QWidget::font());
    return m_ambient.Font;
}

} // namespace tarnix
