// TxCommandButton: a new control's defaults and the saved state in the container's bag.
#include "tarnix/TxCommandButton.h"
#include "tarnix/OleColor.h"
#include "tarnix/TxPropertyBag.h"
#include "platform/runtime/Error.h"

namespace tarnix {

namespace {

// Defaults of a new control, also those against which saved values are compared.
constexpr qint32 kDefaultBorderStyle = txcInvisible;
// InitProperties, ReadProperties and WriteProperties all use these constants. Changing one changes
// what a new control gets, what an absent bag entry reads as, and which values are left out of the
// bag.
constexpr float kDefaultBorderWidth = 1;
constexpr float kDefaultWidthHeight = 1;
constexpr float kDefaultFaceDistance = 0;
constexpr float kDefaultCaptionPictureDistance = 2;
constexpr qint32 kDefaultCaptionAlign = txcAlignMiddle;
constexpr qint32 kDefaultPictureAlign = txcAlignTop;

// Runs one step of reading or saving; a step that fails is skipped and the next one runs.
template <typename Step>
void guarded(Step step) {
    // Only rt::Error is caught; any other exception still reaches the caller.
    try {
        step();
    } catch (const rt::Error&) {
    }
}

// The bag holds colours as 32-bit integers, as the container's own type for them.
QVariant colorValue(OleColor c) { return QVariant(qint32(c)); }

} // namespace

// Every property goes through its setter here. Border colour follows the ambient ForeColor and the
// caption takes extenderName(), so these two defaults depend on the container at the moment of the
// call. All three pictures start as null.
void TxCommandButton::InitProperties() {
    SetStyle(txcStandard);
    SetStatus(txcUp);
    SetEnabled(true);
    SetBorderStyle(TarnixBorderStyleConstants(kDefaultBorderStyle));
    SetBorderColor(m_ambient.ForeColor);
    SetBorderWidth(kDefaultBorderWidth);
    SetBackColor(kButtonFace);
    SetBackColor1(k3DHighlight);
    SetBackColor2(k3DDarkShadow);
    SetBackColor3(kButtonShadow);
    SetWidthHeight1(kDefaultWidthHeight);
    SetWidthHeight2(kDefaultWidthHeight);
    SetWidthHeight3(kDefaultWidthHeight);
    SetFaceTop(kDefaultFaceDistance);
    SetFaceBottom(kDefaultFaceDistance);
    SetFaceLeft(kDefaultFaceDistance);
    SetFaceRight(kDefaultFaceDistance);
    SetCaptionPictureDistance(kDefaultCaptionPictureDistance);
    SetCaption(extenderName());
    SetCaptionAlign(TarnixAlignConstants(kDefaultCaptionAlign));
    SetFont(ambientFont());
    SetForeColor(kButtonText);
    SetForeColorDisabled(kGrayText);
    SetPicture(nullptr);
    SetPictureDown(nullptr);
    SetPictureDisabled(nullptr);
    SetPictureAlign(TarnixAlignConstants(kDefaultPictureAlign));
    SetValue(false);
    // Runs once at the end, after every property holds its new value, so the derived values are
    // computed from the final set.
    updateAllDerivedState();
}

// The five recomputations run in this fixed order, each on its own guard. One that raises
// rt::Error does not stop the ones after it.
void TxCommandButton::updateAllDerivedState() {
    guarded([this] { UpdateBorderMetrics(); });
    guarded([this] { UpdateFaceRectangle(); });
    guarded([this] { ParseCaptionAccessKey(); });
    guarded([this] { ResolveAlignment(); });
    guarded([this] { ChooseStatePictures(); });
}

// Each property is read against the default InitProperties would give, so an absent entry yields
// that default. A value that does not convert (rt::Error 13 or 6 from the bagTo functions), or a
// setter that raises, leaves that property as it was, and reading goes on with the next one.
void TxCommandButton::ReadProperties(const TxPropertyBag& bag) {
    const auto read = [&bag](const char* name, const QVariant& def) {
        return bag.ReadProperty(QString::fromLatin1(name), def);
    };
    // The default is handed to the bag as a 32-bit integer, the same form stored colours take. The
    // result goes through bagToLong before it becomes an OleColor.
    const auto color = [&](const char* name, OleColor def) { return OleColor(bagToLong(read(name, colorValue(def)))); };
    const auto single = [&](const char* name, float def) { return bagToSingle(read(name, def)); };

    // Style and Status are stored as saved, without their setters, so that a saved
    // pressed look comes back in any style and mode.
    guarded([&] { m_style = TarnixStyleConstants(bagToLong(read("Style", 0))); });
    guarded([&] { m_status = TarnixStatusConstants(bagToLong(read("Status", 0))); });
    // Enabled goes through its setter, unlike Style and Status above.
    guarded([&] { SetEnabled(bagToBoolean(read("Enabled", true))); });
    guarded([&] { SetBorderStyle(TarnixBorderStyleConstants(bagToLong(read("BorderStyle", kDefaultBorderStyle)))); });
    guarded([&] { SetBorderColor(color("BorderColor", m_ambient.ForeColor)); });
    guarded([&] { SetBorderWidth(single("BorderWidth", kDefaultBorderWidth)); });
    guarded([&] { SetBackColor(color("BackColor", kButtonFace)); });
    guarded([&] { SetBackColor1(color("BackColor1", k3DHighlight)); });
    guarded([&] { SetBackColor2(color("BackColor2", k3DDarkShadow)); });
    guarded([&] { SetBackColor3(color("BackColor3", kButtonShadow)); });
    guarded([&] { SetWidthHeight1(single("WidthHeight1", kDefaultWidthHeight)); });
    guarded([&] { SetWidthHeight2(single("WidthHeight2", kDefaultWidthHeight)); });
    guarded([&] { SetWidthHeight3(single("WidthHeight3", kDefaultWidthHeight)); });
    guarded([&] { SetFaceTop(single("FaceTop", kDefaultFaceDistance)); });
    guarded([&] { SetFaceBottom(single("FaceBottom", kDefaultFaceDistance)); });
    guarded([&] { SetFaceLeft(single("FaceLeft", kDefaultFaceDistance)); });
    guarded([&] { SetFaceRight(single("FaceRight", kDefaultFaceDistance)); });
    guarded([&] { SetCaptionPictureDistance(single("CaptionPictureDistance", kDefaultCaptionPictureDistance)); });
    guarded([&] { SetCaption(bagToString(read("Caption", extenderName()))); });
    guarded([&] { SetCaptionAlign(TarnixAlignConstants(bagToLong(read("CaptionAlign", kDefaultCaptionAlign)))); });
    // The default is the ambient font. bagToFont raises TypeMismatch on anything that is not a
    // non-null font (for example a damaged entry), and the font then stays unchanged.
    guarded([&] { SetFont(bagToFont(read("Font", QVariant::fromValue(ambientFont())))); });
    guarded([&] { SetForeColor(color("ForeColor", kButtonText)); });
    guarded([&] { SetForeColorDisabled(color("ForeColorDisabled", kGrayText)); });
    // An absent picture reads as an invalid QVariant, which bagToPicture turns into no picture.
    guarded([&] { SetPicture(bagToPicture(read("Picture", QVariant()))); });
    guarded([&] { SetPictureDown(bagToPicture(read("PictureDown", QVariant()))); });
    guarded([&] { SetPictureDisabled(bagToPicture(read("PictureDisabled", QVariant()))); });
    guarded([&] { SetPictureAlign(TarnixAlignConstants(bagToLong(read("PictureAlign", kDefaultPictureAlign)))); });
    // Value is assigned directly, like Style and Status, without its setter.
    guarded([&] { m_value = bagToBoolean(read("Value", false)); });
    updateAllDerivedState();
}

// Each write is guarded on its own, so one that fails does not stop the rest. The defaults match
// ReadProperties, so a value equal to its default is left out and reads back the same. BorderColor
// and Caption are compared with the ambient ForeColor and extenderName() at save time. When equal,
// they are not stored and take the container's value on the next load.
void TxCommandButton::WriteProperties(TxPropertyBag& bag) const {
    const auto write = [&bag](const char* name, const QVariant& value, const QVariant& def) {
        guarded([&] { bag.WriteProperty(QString::fromLatin1(name), value, def); });
    };
    // A button without a picture compares against picture(nullptr), which the bag treats as no
    // picture, so no entry is stored for it.
    const auto picture = [](const TxPictureRef& p) { return QVariant::fromValue(p); };

    // Enumerations are written as qint32, so the bag sees a plain number and can compare it with
    // the default 0.
    write("Style", qint32(Style()), 0);
    write("Status", qint32(Status()), 0);
    write("Enabled", Enabled(), true);
    write("BorderStyle", qint32(BorderStyle()), kDefaultBorderStyle);
    write("BorderColor", colorValue(BorderColor()), colorValue(m_ambient.ForeColor));
    write("BorderWidth", BorderWidth(), kDefaultBorderWidth);
    write("BackColor", colorValue(BackColor()), colorValue(kButtonFace));
    write("BackColor1", colorValue(BackColor1()), colorValue(k3DHighlight));
    write("BackColor2", colorValue(BackColor2()), colorValue(k3DDarkShadow));
    write("BackColor3", colorValue(BackColor3()), colorValue(kButtonShadow));
    write("WidthHeight1", WidthHeight1(), kDefaultWidthHeight);
    write("WidthHeight2", WidthHeight2(), kDefaultWidthHeight);
    write("WidthHeight3", WidthHeight3(), kDefaultWidthHeight);
    write("FaceTop", FaceTop(), kDefaultFaceDistance);
    write("FaceBottom", FaceBottom(), kDefaultFaceDistance);
    write("FaceLeft", FaceLeft(), kDefaultFaceDistance);
    write("FaceRight", FaceRight(), kDefaultFaceDistance);
    write("CaptionPictureDistance", CaptionPictureDistance(), kDefaultCaptionPictureDistance);
    write("Caption", Caption(), extenderName());
    write("CaptionAlign", qint32(CaptionAlign()), kDefaultCaptionAlign);
    // A font is not a plain value to the bag, so it is stored even when it equals the ambient
    // font.
    write("Font", QVariant::fromValue(Font()), QVariant::fromValue(ambientFont()));
    write("ForeColor", colorValue(ForeColor()), colorValue(kButtonText));
    write("ForeColorDisabled", colorValue(ForeColorDisabled()), colorValue(kGrayText));
    write("Picture", picture(Picture()), picture(nullptr));
    write("PictureDown", picture(PictureDown()), picture(nullptr));
    write("PictureDisabled", picture(PictureDisabled()), picture(nullptr));
    write("PictureAlign", qint32(PictureAlign()), kDefaultPictureAlign);
    write("Value", Value(), false);
}

} // namespace tarnix
