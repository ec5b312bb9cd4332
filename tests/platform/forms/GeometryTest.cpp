// Twips geometry, scale modes and text measuring.
#include "platform/forms/Fonts.h"
#include "platform/forms/Form.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Screen.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Units.h"

#include <QFontInfo>
#include <gtest/gtest.h>

using namespace vbf;

namespace {
struct DpiOverride {
    explicit DpiOverride(double dpi) { setDpiOverride(dpi); }
    ~DpiOverride() { setDpiOverride(0); }
};
} // namespace

TEST(Twips, RoundTripAtNormalAndDoubleResolution) {
    struct Case { double dpi; double twipsPerPixel; };
    for (const Case c : {Case{96, 15}, Case{192, 7.5}}) {
        SCOPED_TRACE(c.dpi);
        DpiOverride o(c.dpi);
        EXPECT_DOUBLE_EQ(twipsPerPixelX(), c.twipsPerPixel);
        for (int px : {0, 1, 7, 640, 1999})
            EXPECT_EQ(twipsToPixelsX(pixelsToTwipsX(px)), px);
        // A length in twips comes back as the nearest whole number of pixels.
        EXPECT_EQ(twipsToPixels(1440, c.dpi), int(c.dpi));
        EXPECT_DOUBLE_EQ(pixelsToTwips(twipsToPixels(1000, c.dpi), c.dpi),
                         std::round(1000 / c.twipsPerPixel) * c.twipsPerPixel);
    }
}

TEST(Twips, ControlGeometryFollowsItsContainersScaleMode) {
    DpiOverride o(192);
    Form form;
    form.resize(400, 300);
    TextBox& txt = *new TextBox(&form);
    txt.Move(1440, 720, 2880, 360);
    EXPECT_EQ(txt.geometry(), QRect(192, 96, 384, 48));
    EXPECT_DOUBLE_EQ(txt.Left(), 1440);
    EXPECT_DOUBLE_EQ(txt.Height(), 360);
    EXPECT_EQ(txt.Container(), &form);

    PictureBox& pic = *new PictureBox(&form);
    pic.setScaleMode(vbPixels);
    txt.setContainer(&pic); // Left and Top keep their numbers, now read in pixels
    EXPECT_EQ(txt.Container(), &pic);
    EXPECT_EQ(txt.pos(), QPoint(1440, 720));
    txt.Move(10, 20);
    EXPECT_DOUBLE_EQ(txt.Left(), 10);
    pic.setScaleMode(vbTwips);
    EXPECT_DOUBLE_EQ(txt.Left(), 75);
    EXPECT_DOUBLE_EQ(pic.ScaleX(1440, vbTwips, vbPixels), 192);
    EXPECT_THROW(pic.setScaleMode(vbCharacters), std::exception);
}

TEST(Fonts, TextWidthInTwipsScalesWithTheFontAndTheResolution) {
    const QFont song = makeFont(QStringLiteral("宋体"), 9);
    const QFont big = makeFont(QStringLiteral("宋体"), 18);
    const QString text = QStringLiteral("项目/资金/注释X");
    double at96 = 0;
    {
        DpiOverride o(96);
        at96 = TextWidth(song, text);
        EXPECT_GT(at96, 0);
        EXPECT_GT(TextWidth(big, text), at96 * 1.6);
        EXPECT_DOUBLE_EQ(TextWidth(song, text, vbPixels) * 15, at96);
        EXPECT_DOUBLE_EQ(TextWidth(song, QString()), 0);
        // Two lines: the wider line's width, twice the height.
        EXPECT_DOUBLE_EQ(TextWidth(song, text + "\r\n" + "X"), at96);
        EXPECT_DOUBLE_EQ(TextHeight(song, "a\rb"), 2 * TextHeight(song, "a"));
    }
    DpiOverride o(192);
    // A length in twips is a physical length: the same text measures about the same.
    EXPECT_NEAR(TextWidth(song, text), at96, at96 * 0.1);
}

TEST(Fonts, ChineseSystemFontNamesFindInstalledCjkFaces) {
    struct Case { const char* name; const char* expectedFace; };
    for (const Case c : {Case{"宋体", "Serif CJK"}, Case{"黑体", "Sans CJK"}}) {
        const QFontInfo info(makeFont(QString::fromUtf8(c.name), 10.5));
        EXPECT_TRUE(info.family().contains(c.expectedFace)) << c.name << " -> " << info.family().toStdString();
    }
}

// A window's outer rectangle cut to a work area: no larger than it, and moved back onto it.
TEST(Placement, AWindowIsCutToTheWorkAreaAndMovedOntoIt) {
    const QRect area(0, 0, 1600, 960);          // a screen of 1600 x 1000 less a 40-pixel task bar
    const QRect second(1600, 100, 1024, 768);   // a smaller screen to its right
    struct Case { QRect outer, area, expected; const char* what; };
    const Case cases[] = {
        {{100, 50, 800, 600}, area, {100, 50, 800, 600}, "inside: unchanged"},
        {{0, 0, 1600, 1000}, area, {0, 0, 1600, 960}, "as tall as the screen: cut to the work area"},
        {{0, 30, 1600, 960}, area, {0, 0, 1600, 960}, "framed below the top: moved up"},
        {{-2000, 60000, 500, 400}, area, {0, 560, 500, 400}, "far off the screen: pulled onto it"},
        {{1500, 900, 400, 300}, area, {1200, 660, 400, 300}, "past the right and bottom edges"},
        {{1700, 150, 1600, 1000}, second, {1600, 100, 1024, 768}, "on the second screen: cut to it"},
        {{0, 0, 1, 1}, area, {0, 0, 1, 1}, "the least window"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(placedInside(c.outer, c.area), c.expected);
    }
}
