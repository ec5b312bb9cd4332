// Saving a button into its container's bag and reading it back: round trips through the
// bag's bytes, defaults that leave no entry, defaults taken from the container at the
// moment of reading, and damaged values that cost only their own property.
#include "TarnixFixtures.h"
#include "tarnix/TxPicture.h"
#include "tarnix/TxPropertyBag.h"
#include "platform/runtime/Error.h"
#include <gtest/gtest.h>

using namespace tarnixtest;

namespace {

// Writes the button into a fresh bag, then builds a second bag from the first one's bytes. Every
// test that uses this helper therefore checks what survives serialization, not just what sits in
// the in-memory bag.
TxPropertyBag saved(const TxCommandButton& b) {
    TxPropertyBag bag;
    b.WriteProperties(bag);
    return TxPropertyBag::fromBytes(bag.toBytes());
}

// Name and ambient are set before ReadProperties because some defaults are taken from the
// container while reading. Example: a bag with no Caption entry gives the caption this name.
// userMode defaults to true, which is run time; the button is made directly rather than through
// newButton, so properties without an entry start from the constructor's zero values.
std::unique_ptr<TxCommandButton> loaded(const TxPropertyBag& bag, const QString& name = QStringLiteral("txcTest"),
                                        bool userMode = true) {
    auto b = std::make_unique<TxCommandButton>();
    b->setObjectName(name);
    TxAmbient ambient;
    ambient.UserMode = userMode;
    b->SetAmbient(ambient);
    b->ReadProperties(bag);
    return b;
}

// Wraps hand-written entries in the bag's JSON envelope, so tests can supply values of the wrong
// type. Entries must be comma-separated objects with name and value, e.g. {"name": "Style",
// "value": 7}.
TxPropertyBag bagFromJson(const char* entries) {
    return TxPropertyBag::fromBytes(QByteArray(R"({"TxPropertyBag": 1, "properties": [)") + entries + "]}");
}

} // namespace

TEST(TxCommandButtonPersistence, NewControlSavesOnlyItsFontAndLoadsBackTheSame) {
    auto b = newButton();
    const TxPropertyBag bag = saved(*b);
    // Exactly one name is expected, so any new property whose default is not recognised as equal
    // will show up in this list and fail the test.
    EXPECT_EQ(bag.names(), QStringList{QStringLiteral("Font")}) << "plain values equal to their defaults are omitted";

    auto back = loaded(bag);
    // Saving the loaded button again must give the same names. Loading then saving therefore adds
    // no entry that was absent.
    TxPropertyBag again;
    back->WriteProperties(again);
    EXPECT_EQ(again.names(), bag.names());
    EXPECT_EQ(back->Caption(), b->Caption());
    EXPECT_EQ(back->BorderColor(), b->BorderColor());
    EXPECT_EQ(back->BackColor2(), b->BackColor2());
    EXPECT_EQ(back->CaptionAlign(), b->CaptionAlign());
    EXPECT_EQ(back->PictureAlign(), b->PictureAlign());
    EXPECT_TRUE(back->Enabled());
    EXPECT_EQ(back->Font()->toString(), b->Font()->toString());
}

// Every property is moved off its default so that each one gets an entry. The two pictures are
// filled with different solid colours so the pixel checks show which image came back under which
// name.
TEST(TxCommandButtonPersistence, EveryChangedPropertyRoundTripsThroughTheBytes) {
    auto b = newButton();
    QImage up(16, 12, QImage::Format_RGB32);
    up.fill(Qt::red);
    QImage down(16, 12, QImage::Format_RGB32);
    down.fill(Qt::blue);
    b->SetStyle(txcCustom);
    b->SetStatus(txcDown);
    b->SetEnabled(false);
    b->SetBorderStyle(txcDashDot);
    b->SetBorderColor(kRed);
    b->SetBorderWidth(2.5f);
    b->SetBackColor(kWhite);
    b->SetBackColor1(kGreen);
    b->SetBackColor2(kBlue);
    b->SetBackColor3(0x80000006u);
    b->SetWidthHeight1(3);
    b->SetWidthHeight2(0.5f);
    b->SetWidthHeight3(2);
    b->SetFaceTop(1);
    b->SetFaceBottom(2);
    b->SetFaceLeft(3);
    b->SetFaceRight(4);
    b->SetCaptionPictureDistance(7);
    // The access key is never set directly; the AccessKey check after reload shows it is derived
    // from the loaded caption's "&" marker.
    b->SetCaption(QStringLiteral("预算显示(&?):"));
    b->SetCaptionAlign(txcAlignRight);
    b->SetFont(std::make_shared<QFont>(QStringLiteral("Noto Sans CJK SC"), 11, QFont::Bold));
    b->SetForeColor(kBlue);
    b->SetForeColorDisabled(kGreen);
    b->SetPicture(TxPicture::make(up));
    b->SetPictureDown(TxPicture::make(down));
    b->SetPictureAlign(txcAlignBottomLeft);

    auto back = loaded(saved(*b));
    EXPECT_EQ(back->Style(), txcCustom);
    EXPECT_EQ(back->Status(), txcDown);
    EXPECT_FALSE(back->Enabled());
    EXPECT_EQ(back->BorderStyle(), txcDashDot);
    EXPECT_EQ(back->BorderColor(), kRed);
    // Exact float equality holds here because 2.5, 0.5 and the small whole numbers are exactly
    // representable.
    EXPECT_EQ(back->BorderWidth(), 2.5f);
    EXPECT_EQ(back->BackColor(), kWhite);
    EXPECT_EQ(back->BackColor1(), kGreen);
    EXPECT_EQ(back->BackColor2(), kBlue);
    EXPECT_EQ(back->BackColor3(), 0x80000006u);
    EXPECT_EQ(back->WidthHeight1(), 3.0f);
    EXPECT_EQ(back->WidthHeight2(), 0.5f);
    EXPECT_EQ(back->WidthHeight3(), 2.0f);
    EXPECT_EQ(back->FaceTop(), 1.0f);
    EXPECT_EQ(back->FaceBottom(), 2.0f);
    EXPECT_EQ(back->FaceLeft(), 3.0f);
    EXPECT_EQ(back->FaceRight(), 4.0f);
    EXPECT_EQ(back->CaptionPictureDistance(), 7.0f);
    EXPECT_EQ(back->Caption(), QStringLiteral("预算显示(&?):"));
    EXPECT_EQ(back->AccessKey(), QStringLiteral("?"));
    EXPECT_EQ(back->CaptionAlign(), txcAlignRight);
    EXPECT_EQ(back->Font()->toString(), b->Font()->toString());
    EXPECT_EQ(back->ForeColor(), kBlue);
    EXPECT_EQ(back->ForeColorDisabled(), kGreen);
    ASSERT_TRUE(back->Picture());
    EXPECT_EQ(back->Picture()->image().pixel(5, 5), qRgb(255, 0, 0));
    ASSERT_TRUE(back->PictureDown());
    EXPECT_EQ(back->PictureDown()->image().pixel(5, 5), qRgb(0, 0, 255));
    // PictureDisabled was never set, so it must stay empty and not pick up one of the other
    // pictures.
    EXPECT_FALSE(back->PictureDisabled());
    EXPECT_EQ(back->PictureAlign(), txcAlignBottomLeft);
}

TEST(TxCommandButtonPersistence, DefaultsFromTheContainerAreReadAtTheMomentOfSavingAndLoading) {
    auto b = newButton(QStringLiteral("txcOld"));
    // The first save uses the button's own name and the default ambient, so both derived values
    // equal their defaults and are omitted.
    TxPropertyBag bag = saved(*b);
    EXPECT_FALSE(bag.contains(QStringLiteral("Caption"))) << "the caption is the control's name";
    EXPECT_FALSE(bag.contains(QStringLiteral("BorderColor"))) << "the border colour is the container's fore colour";

    // Renamed in the container: the next load takes the new name as caption.
    EXPECT_EQ(loaded(bag, QStringLiteral("txcNewName"))->Caption(), QStringLiteral("txcNewName"));

    // A container fore colour that changed after saving: the one at saving time is kept.
    TxAmbient other;
    other.ForeColor = kGreen;
    b->SetAmbient(other);
    bag = saved(*b);
    // The border colour still holds the old fore colour, which no longer matches the new ambient
    // value, so this save writes it. The comparison with the default happens at saving time.
    EXPECT_TRUE(bag.contains(QStringLiteral("BorderColor")));
}

TEST(TxCommandButtonPersistence, StyleAndStatusAreRestoredUncheckedValueToo) {
    // A saved pressed look comes back in any style and mode; an odd style number too.
    auto b = loaded(bagFromJson(R"({"name": "Style", "value": 7}, {"name": "Status", "value": 1},
                                   {"name": "Value", "value": true})"),
                    QStringLiteral("txcX"), false);
    EXPECT_EQ(b->Style(), 7);
    EXPECT_EQ(b->Status(), txcDown);
    EXPECT_TRUE(b->Value());
}

TEST(TxCommandButtonPersistence, DamagedValueCostsOnlyItsOwnProperty) {
    // Each property gets either a damaged or a valid value, so the expectations show that one bad
    // entry does not stop the entries read after it.
    auto b = loaded(bagFromJson(R"({"name": "BorderWidth", "value": "wide"}, {"name": "BorderStyle", "value": 1},
                                   {"name": "WidthHeight1", "value": "3"}, {"name": "Caption", "value": "&Save"},
                                   {"name": "Font", "value": 12}, {"name": "Picture", "value": "none"},
                                   {"name": "CaptionAlign", "value": 1e12})"));
    // Zero is the constructor's value (see the zero-value test in the properties tests), so
    // reading zero proves nothing was written.
    EXPECT_EQ(b->BorderWidth(), 0.0f) << "not convertible: left as before loading";
    // The value 1 maps to txcDash.
    EXPECT_EQ(b->BorderStyle(), txcDash);
    EXPECT_EQ(b->WidthHeight1(), 3.0f) << "numeric text converts";
    EXPECT_EQ(b->Caption(), QStringLiteral("&Save"));
    // A number given where a font belongs leaves Font empty rather than producing some font.
    EXPECT_FALSE(b->Font()) << "a number is no font";
    EXPECT_FALSE(b->Picture());
    // The zero starting value equals txcAlignNone, so this shows the overflowing number was not
    // stored.
    EXPECT_EQ(b->CaptionAlign(), txcAlignNone) << "out of range: overflow, skipped";
    // PictureAlign has no entry at all, so this value is the default ReadProperties supplies for a
    // missing name.
    EXPECT_EQ(b->PictureAlign(), txcAlignTop) << "later steps still run";
}

TEST(TxCommandButtonPersistence, BagOmitsPlainDefaultsAndRefusesForeignBytes) {
    TxPropertyBag bag;
    // A, C and D equal their defaults, including two empty picture references, so they are
    // omitted; only B differs.
    bag.WriteProperty(QStringLiteral("A"), 5, 5);
    bag.WriteProperty(QStringLiteral("B"), 1.5f, 1.0f);
    bag.WriteProperty(QStringLiteral("C"), QStringLiteral("x"), QStringLiteral("x"));
    bag.WriteProperty(QStringLiteral("D"), QVariant::fromValue(TxPictureRef()), QVariant::fromValue(TxPictureRef()));
    EXPECT_EQ(bag.names(), QStringList{QStringLiteral("B")});
    // Lower-case "b" removes the entry written as "B", so names match regardless of case.
    bag.WriteProperty(QStringLiteral("b"), 1.0f, 1.0f);
    EXPECT_TRUE(bag.names().isEmpty()) << "writing the default again drops the old entry";
    // A name with no entry returns the default passed in.
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("missing"), 42).toInt(), 42);

    try {
        // Bytes without the bag's envelope are refused with an rt::Error instead of yielding an
        // empty bag.
        TxPropertyBag::fromBytes("not a saved bag");
        FAIL() << "foreign bytes were read as a bag";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), 321);
    }
    try {
        // Non-numeric text does not convert to a long and throws TypeMismatch. Numeric text such
        // as "3" does convert, as the damaged-value test shows.
        bagToLong(QVariant(QStringLiteral("abc")));
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), rt::err::TypeMismatch);
    }
}
