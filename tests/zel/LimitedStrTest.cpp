// Fitting a text to a width, measured in a real Chinese font on the library's measuring surface.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>

#include "zel/clsZel.h"
#include "zel/frmZel.h"

namespace {

class LimitedStrTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = QFont(QStringLiteral("Noto Sans CJK SC"));
        font.setPointSize(9);
        ASSERT_EQ(QFontInfo(font).family(), QStringLiteral("Noto Sans CJK SC")) << "the CJK font is not installed";
    }

    // The width of a text in the test font, in twips, as the library measures it.
    float width(const QString& text) {
        frmZel::instance().picTextInfo->setFont(font);
        return frmZel::instance().textWidth(text);
    }

    QString fit(const QString& text, float w, bool safety = true, int depth = 1, bool colon = false, bool ellipsis = true) {
        return zel.LimitedStr(text, font, w, safety, depth, colon, ellipsis);
    }

    clsZel zel;
    QFont font;
    const QString name = QStringLiteral("中华人民共和国国家统计局");
};

TEST_F(LimitedStrTest, MeasuresInTwipsOnTheHiddenSurface) {
    const frmZel& form = frmZel::instance();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.picTextInfo->isVisible());
    EXPECT_FALSE(form.picTextInfo->isEnabled());
    // A Chinese character of a 9-point font is about 9 points wide: 180 twips.
    EXPECT_NEAR(width(QStringLiteral("中")), 180.0f, 20.0f);
    EXPECT_NEAR(width(QStringLiteral("中华")), 2 * width(QStringLiteral("中")), 1.0f);
}

TEST_F(LimitedStrTest, ATextThatFitsIsReturnedWholeWithItsColon) {
    const QString text = QStringLiteral("家庭帐本");
    EXPECT_EQ(fit(text, width(text + " ")), text);
    EXPECT_EQ(fit(text, width(text + "  "), true, 1, true), text + ":");
    // Without safety and colon nothing is added to the measurement: the exact width suffices.
    EXPECT_EQ(fit(text, width(text), false), text);
    // One twip less: the ellipsis is as wide as a character, so two characters make room for it.
    EXPECT_EQ(fit(text, width(text) - 1, false), QStringLiteral("家庭…"));
    EXPECT_EQ(fit(QString(), 0), QString());
}

TEST_F(LimitedStrTest, ACutTextEndsWithTheEllipsisAndFitsWithItsPad) {
    const QString ellipsis = QStringLiteral("…");
    const struct {
        bool safety;
        int depth;
        bool colon;
        QString pad;
    } pads[] = {{true, 1, false, " "}, {true, 3, false, "   "}, {false, 1, false, ""}, {true, 1, true, "  "}, {false, 1, true, " "}};
    for (const auto& p : pads) {
        SCOPED_TRACE(p.pad.size());
        const float w = width(QStringLiteral("中华人民") + ellipsis + p.pad);
        const QString expected = QStringLiteral("中华人民") + ellipsis + (p.colon ? ":" : "");
        EXPECT_EQ(fit(name, w, p.safety, p.depth, p.colon), expected);
        EXPECT_EQ(fit(name, w - 1, p.safety, p.depth, p.colon), QStringLiteral("中华人") + ellipsis + (p.colon ? ":" : ""));
    }
    // Without the ellipsis the longest prefix that fits with its pad is kept.
    EXPECT_EQ(fit(name, width(QStringLiteral("中华人民 ")), true, 1, false, false), QStringLiteral("中华人民"));
    EXPECT_EQ(fit(name, width(QStringLiteral("中华人民 ")), true, 1, true, false), QStringLiteral("中华人:"));
}

TEST_F(LimitedStrTest, LargerSafetyDepthKeepsMoreRoomFree) {
    const float w = width(QStringLiteral("中华人民") + QString(8, u' '));
    EXPECT_EQ(fit(name, w, true, 8, false, false), QStringLiteral("中华人民"));
    EXPECT_TRUE(fit(name, w, true, 1, false, false).startsWith(QStringLiteral("中华人民共")));
    // No safety is the same as a depth of 0.
    EXPECT_EQ(fit(name, w, false, 8, false, false), fit(name, w, true, 0, false, false));
}

TEST_F(LimitedStrTest, FallsBackToAPrefixWithoutPadEllipsisOrColon) {
    const float one = width(QStringLiteral("中"));
    // Not even the first character fits with its pad, but it fits alone.
    EXPECT_EQ(fit(name, one), QStringLiteral("中"));
    EXPECT_EQ(fit(name, one, true, 1, true), QStringLiteral("中"));
    // The first character fits with its pad but not with the ellipsis: the prefix measured
    // without any pad is returned, here longer than the one the pad allowed.
    const float two = width(QStringLiteral("中华"));
    ASSERT_LE(width(QStringLiteral("中 ")), two);
    ASSERT_GT(width(QStringLiteral("中… ")), two);
    EXPECT_EQ(fit(name, two), QStringLiteral("中华"));
    EXPECT_EQ(fit(name, two, true, 1, true), QStringLiteral("中华"));
    // Narrower than the first character alone: nothing.
    EXPECT_EQ(fit(name, one - 1), QString());
    EXPECT_EQ(fit(name, 0), QString());
}

} // namespace
