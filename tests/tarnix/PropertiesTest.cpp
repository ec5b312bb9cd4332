// The button's properties: a new control's values, the setters' common rules (an unchanged
// value does nothing; a change is stored, reported by name and repainted; nothing is
// refused), and the special rules of Style, Status and Value.
#include "TarnixFixtures.h"
#include "tarnix/OleColor.h"
#include "tarnix/TxPicture.h"
#include <QTest>
#include <gtest/gtest.h>

using namespace tarnixtest;

namespace {

// A shown button whose log starts empty, so that each repaint can be counted.
struct ShownButton {
    // Shown button under test; the log is attached only after the window is exposed, so paints
    // caused by showing it are not counted.
    std::unique_ptr<TxCommandButton> button;
    std::unique_ptr<EventLog> log;
    explicit ShownButton(bool userMode = true) : button(newButton(QStringLiteral("txcShown"), 128, 27, userMode)) {
        button->show();
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a constructor; a timeout is
        // reported and construction goes on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(button.get()));
        log = std::make_unique<EventLog>(*button);
    }
};

} // namespace

// Defaults of a button made through newButton. The caption comes from the object name, and the
// border colour and font come from the ambient.
TEST(TxCommandButtonProperties, NewControlHasTheDesignerDefaults) {
    auto b = newButton(QStringLiteral("txcNew"));
    EXPECT_EQ(b->Caption(), QStringLiteral("txcNew"));
    EXPECT_EQ(b->Style(), txcStandard);
    EXPECT_EQ(b->Status(), txcUp);
    EXPECT_TRUE(b->Enabled());
    EXPECT_EQ(b->BorderStyle(), txcInvisible);
    EXPECT_EQ(b->BorderColor(), b->Ambient().ForeColor);
    EXPECT_EQ(b->Font(), b->Ambient().Font) << "the ambient font object itself";
    EXPECT_EQ(b->BorderWidth(), 1.0f);
    EXPECT_EQ(b->BackColor(), 0x8000000Fu);
    EXPECT_EQ(b->BackColor1(), 0x80000014u);
    EXPECT_EQ(b->BackColor2(), 0x80000015u);
    EXPECT_EQ(b->BackColor3(), 0x80000010u);
    EXPECT_EQ(b->ForeColor(), 0x80000012u);
    EXPECT_EQ(b->ForeColorDisabled(), 0x80000011u);
    for (float w : {b->WidthHeight1(), b->WidthHeight2(), b->WidthHeight3()})
        EXPECT_EQ(w, 1.0f);
    for (float d : {b->FaceTop(), b->FaceBottom(), b->FaceLeft(), b->FaceRight()})
        EXPECT_EQ(d, 0.0f);
    EXPECT_EQ(b->CaptionPictureDistance(), 2.0f);
    EXPECT_EQ(b->CaptionAlign(), txcAlignMiddle);
    EXPECT_EQ(b->PictureAlign(), txcAlignTop);
    EXPECT_FALSE(b->Picture());
    EXPECT_FALSE(b->PictureDown());
    EXPECT_FALSE(b->PictureDisabled());
    EXPECT_FALSE(b->Value());
    // The size hint reports the size newButton was given.
    EXPECT_EQ(b->sizeHint(), QSize(128, 27));
}

// Built without newButton, so nothing is initialised and every member reads zero. BorderStyle
// reads txcSolid, so that constant is the zero value, unlike the initialised default txcInvisible.
TEST(TxCommandButtonProperties, ObjectBeforeInitialisationHoldsZeroValues) {
    TxCommandButton b;
    EXPECT_EQ(b.Caption(), QString());
    EXPECT_EQ(b.BorderStyle(), txcSolid);
    EXPECT_EQ(b.BackColor1(), 0u);
    EXPECT_EQ(b.WidthHeight1(), 0.0f);
    EXPECT_FALSE(b.Font());
}

TEST(TxCommandButtonProperties, ChangeIsReportedAndRepaintedOnceUnchangedValueDoesNothing) {
    ShownButton s;
    TxCommandButton& b = *s.button;
    const auto picture = TxPicture::make(QImage(4, 4, QImage::Format_RGB32));
    const auto font = std::make_shared<QFont>(QStringLiteral("Sans"), 12);
    // Each setter once with a new value, then once more with the same value.
    const struct {
        const char* name;
        // Each lambda sets a value different from newButton's default, and calling it a second
        // time sets the same value again.
        std::function<void()> set;
    } cases[] = {
        {"BorderStyle", [&] { b.SetBorderStyle(txcDot); }},
        {"BorderColor", [&] { b.SetBorderColor(kRed); }},
        {"BorderWidth", [&] { b.SetBorderWidth(2.5f); }},
        {"BackColor", [&] { b.SetBackColor(kWhite); }},
        {"BackColor1", [&] { b.SetBackColor1(kRed); }},
        {"BackColor2", [&] { b.SetBackColor2(kRed); }},
        {"BackColor3", [&] { b.SetBackColor3(kRed); }},
        {"WidthHeight1", [&] { b.SetWidthHeight1(3); }},
        {"WidthHeight2", [&] { b.SetWidthHeight2(3); }},
        {"WidthHeight3", [&] { b.SetWidthHeight3(3); }},
        {"FaceTop", [&] { b.SetFaceTop(1); }},
        {"FaceBottom", [&] { b.SetFaceBottom(1); }},
        {"FaceLeft", [&] { b.SetFaceLeft(1); }},
        {"FaceRight", [&] { b.SetFaceRight(1); }},
        {"CaptionPictureDistance", [&] { b.SetCaptionPictureDistance(5); }},
        {"Caption", [&] { b.SetCaption(QStringLiteral("&OK")); }},
        {"CaptionAlign", [&] { b.SetCaptionAlign(txcAlignLeft); }},
        {"Font", [&] { b.SetFont(font); }},
        {"ForeColor", [&] { b.SetForeColor(kRed); }},
        {"ForeColorDisabled", [&] { b.SetForeColorDisabled(kRed); }},
        {"Picture", [&] { b.SetPicture(picture); }},
        {"PictureDown", [&] { b.SetPictureDown(picture); }},
        {"PictureDisabled", [&] { b.SetPictureDisabled(picture); }},
        {"PictureAlign", [&] { b.SetPictureAlign(txcAlignBottom); }},
        {"Enabled", [&] { b.SetEnabled(false); }},
    };
    for (const auto& c : cases) {
        // take() returns the log and empties it, so each case starts from nothing.
        s.log->take();
        c.set();
        // A change must give exactly one notice named after the property, followed by one repaint.
        // Even SetEnabled(false) repaints in the up state.
        EXPECT_EQ(s.log->take(), (QStringList{QStringLiteral("changed:") + c.name, QStringLiteral("paint:up")})) << c.name;
        c.set();
        // The repeated value must produce neither a notice nor a repaint.
        EXPECT_TRUE(s.log->take().isEmpty()) << c.name << " set again to the same value";
    }
}

// No setter validates its value: a negative width, style number 99, an empty caption and alignment
// -4 are all stored as given.
TEST(TxCommandButtonProperties, SettersStoreOddValuesUnchecked) {
    auto b = newButton();
    b->SetBorderWidth(-3);
    b->SetBorderStyle(TarnixBorderStyleConstants(99));
    b->SetCaption(QString());
    b->SetCaptionAlign(TarnixAlignConstants(-4));
    EXPECT_EQ(b->BorderWidth(), -3.0f);
    EXPECT_EQ(b->BorderStyle(), 99);
    EXPECT_EQ(b->Caption(), QString());
    EXPECT_EQ(b->CaptionAlign(), -4);
}

// Captions compare as exact strings, so a change of case counts. Pictures and fonts compare by
// object identity, so an equal copy still counts as a change.
TEST(TxCommandButtonProperties, CaptionComparesCaseSensitivelyObjectsByIdentity) {
    auto b = newButton();
    EventLog log(*b);
    b->SetCaption(QStringLiteral("ok"));
    log.take();
    b->SetCaption(QStringLiteral("OK"));
    EXPECT_EQ(log.take(), QStringList{QStringLiteral("changed:Caption")});

    const auto picture = TxPicture::make(QImage(8, 8, QImage::Format_RGB32));
    b->SetPicture(picture);
    log.take();
    b->SetPicture(picture);
    EXPECT_TRUE(log.take().isEmpty()) << "the same object";
    b->SetPicture(TxPicture::make(picture->image()));
    EXPECT_EQ(log.take(), QStringList{QStringLiteral("changed:Picture")}) << "another object with the same image";

    // Passing back the font object the button already holds is no change.
    b->SetFont(b->Font());
    EXPECT_TRUE(log.take().isEmpty());
    b->SetFont(std::make_shared<QFont>(*b->Font()));
    EXPECT_EQ(log.take(), QStringList{QStringLiteral("changed:Font")}) << "another object with equal attributes";
}

TEST(TxCommandButtonProperties, StatusIsTakenOnlyAtRunTimeInTheCustomStyle) {
    ShownButton run;
    TxCommandButton& b = *run.button;
    // At run time in the standard style the request is dropped silently: Status stays up, with no
    // notice and no repaint.
    b.SetStatus(txcDown);
    EXPECT_EQ(b.Status(), txcUp) << "standard style: the pointer owns the status";
    EXPECT_TRUE(run.log->take().isEmpty());

    // In the custom style at run time the status is accepted, reported and repainted as down.
    b.SetStyle(txcCustom);
    run.log->take();
    b.SetStatus(txcDown);
    EXPECT_EQ(b.Status(), txcDown);
    EXPECT_EQ(run.log->take(), (QStringList{QStringLiteral("changed:Status"), QStringLiteral("paint:down")}));
    b.SetStatus(txcDown);
    EXPECT_TRUE(run.log->take().isEmpty());

    // Each iteration makes a fresh designer-mode button, which refuses the status in either style.
    for (TarnixStyleConstants style : {txcStandard, txcCustom}) {
        ShownButton design(false);
        design.button->SetStyle(style);
        design.log->take();
        design.button->SetStatus(txcDown);
        EXPECT_EQ(design.button->Status(), txcUp) << "designer, style " << style;
        EXPECT_TRUE(design.log->take().isEmpty());
    }
}

// Leaving the custom style while down forces the status up. The Style notice comes first, then the
// Status notice, then a single repaint.
TEST(TxCommandButtonProperties, ChangingStyleLetsAPressedButtonUp) {
    ShownButton s;
    TxCommandButton& b = *s.button;
    b.SetStyle(txcCustom);
    b.SetStatus(txcDown);
    s.log->take();
    b.SetStyle(txcStandard);
    EXPECT_EQ(b.Status(), txcUp);
    EXPECT_EQ(s.log->take(),
              (QStringList{QStringLiteral("changed:Style"), QStringLiteral("changed:Status"), QStringLiteral("paint:up")}));
    // Returning to custom finds the status already up, so only Style is reported.
    b.SetStyle(txcCustom);
    EXPECT_EQ(s.log->take(), QStringList{QStringLiteral("changed:Style")}) << "already up: no repaint";
}

TEST(TxCommandButtonProperties, ValueTrueRunsTheAccessKeyHandlingAndReadsFalseAfterwards) {
    // SetValue(true) raises Click in the standard style and AccessKeyPress in the custom style.
    // Both handlers read Value as true during the event, and it reads false once the call returns.
    for (TarnixStyleConstants style : {txcStandard, txcCustom}) {
        auto b = newButton();
        b->SetStyle(style);
        EventLog log(*b);
        bool valueDuringEvent = false;
        QObject::connect(b.get(), &TxCommandButton::Click, [&] { valueDuringEvent = b->Value(); });
        QObject::connect(b.get(), &TxCommandButton::AccessKeyPress, [&](short&) { valueDuringEvent = b->Value(); });
        log.take();
        b->SetValue(true);
        const QString expected = style == txcStandard ? QStringLiteral("Click") : QStringLiteral("AccessKeyPress:0");
        EXPECT_EQ(log.take(), QStringList{expected}) << "style " << style;
        EXPECT_TRUE(valueDuringEvent);
        EXPECT_FALSE(b->Value());
    }
}

TEST(TxCommandButtonProperties, ValueIsIgnoredInTheDesigner) {
    // Designer mode: the request raises no event and the value stays false.
    auto b = newButton(QStringLiteral("txcD"), 128, 27, false);
    EventLog log(*b);
    b->SetValue(true);
    EXPECT_TRUE(log.take().isEmpty());
    EXPECT_FALSE(b->Value());
}

TEST(TxCommandButtonProperties, ValueStaysTrueWhenTheClickHandlerFails) {
    auto b = newButton();
    // The handler's exception leaves SetValue, and Value still reads true afterwards, so the reset
    // to false only happens after the event returns normally.
    QObject::connect(b.get(), &TxCommandButton::Click, [] { throw std::runtime_error("handler failed"); });
    EXPECT_THROW(b->SetValue(true), std::runtime_error);
    EXPECT_TRUE(b->Value());
}

// Setting properties by name goes through the same setters. Status is accepted because the style
// is custom, and Style 0 then forces Status up. The caption still derives its access key.
TEST(TxCommandButtonProperties, PropertiesCanBeSetByName) {
    auto b = newButton();
    b->SetStyle(txcCustom);
    EXPECT_TRUE(b->setProperty("Status", 1));
    EXPECT_EQ(b->Status(), txcDown);
    EXPECT_TRUE(b->setProperty("Style", 0));
    EXPECT_EQ(b->Status(), txcUp) << "the by-name setter keeps the setter's rules";
    EXPECT_TRUE(b->setProperty("Caption", QStringLiteral("预算显示(&?):")));
    EXPECT_EQ(b->AccessKey(), QStringLiteral("?"));
    // A double is passed for a float property and converted on the way in; reading back through
    // property() gives 3.
    EXPECT_TRUE(b->setProperty("BorderWidth", 3.0));
    EXPECT_EQ(b->property("BorderWidth").toFloat(), 3.0f);
    EXPECT_TRUE(b->setProperty("BackColor1", 0x80000014u));
    // The raw colour number compares equal to the fixture constant k3DHighlight.
    EXPECT_EQ(b->BackColor1(), k3DHighlight);
}
