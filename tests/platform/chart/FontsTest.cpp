// Chinese font names are drawn by installed CJK fonts; other names stay as they are; RTF learns
// which fonts are Chinese.
#include <gtest/gtest.h>

#include <QFontDatabase>

#include "platform/chart/Fonts.h"

TEST(Fonts, ChineseNamesAreDrawnByInstalledCjkFontsOfTheirKind) {
    if (!QFontDatabase::hasFamily(QStringLiteral("Noto Sans Mono CJK SC")))
        GTEST_SKIP() << "the Noto CJK fonts are not installed";
    const struct {
        const char* name;
        const char* family;
    } cases[] = {
        {"宋体", "Noto Sans Mono CJK SC"},  // Latin half as wide as Chinese, as report columns need
        {"SimSun", "Noto Sans Mono CJK SC"},
        {"新宋体", "Noto Sans Mono CJK SC"},
        {"黑体", "Noto Sans CJK SC"},
        {"楷体_GB2312", "Noto Sans CJK SC"},
        {"方正舒体", "Noto Sans CJK SC"},  // any other Chinese name
        {"DejaVu Sans", "DejaVu Sans"},
        {"Arial", "Arial"},  // a Latin name is left to the system's own matching
    };
    for (const auto& c : cases)
        EXPECT_EQ(chart::installedFamilyFor(QString::fromUtf8(c.name)), QString::fromUtf8(c.family)) << c.name;
}

TEST(Fonts, ChineseFontsAreKnownForTheirCharacterSet) {
    EXPECT_TRUE(chart::isChineseFontFamily(QStringLiteral("宋体")));
    EXPECT_TRUE(chart::isChineseFontFamily(QStringLiteral("simhei")));
    EXPECT_FALSE(chart::isChineseFontFamily(QStringLiteral("DejaVu Sans")));
    EXPECT_EQ(chart::latinFontAlias(QStringLiteral("黑体")), QStringLiteral("SimHei"));
    EXPECT_EQ(chart::latinFontAlias(QStringLiteral("DejaVu Sans")), QString());
}
