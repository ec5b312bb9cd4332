#include "platform/chart/Fonts.h"

#include <QFontDatabase>
#include <QList>
#include <QStringList>
#include <algorithm>
#include <array>

namespace chart {

namespace {

struct ChineseFontName {
    const char16_t* name;  // the name reports use
    const char* latin;     // its usual Latin name
    bool monospaceLatin;   // Latin glyphs half the width of a Chinese one, as reports assume
};

constexpr std::array<ChineseFontName, 10> kChineseFonts{{
    {u"宋体", "SimSun", true},
    {u"新宋体", "NSimSun", true},
    {u"黑体", "SimHei", false},
    {u"楷体", "KaiTi", false},
    {u"楷体_GB2312", "KaiTi_GB2312", false},
    {u"仿宋", "FangSong", false},
    {u"仿宋_GB2312", "FangSong_GB2312", false},
    {u"微软雅黑", "Microsoft YaHei", false},
    {u"幼圆", "YouYuan", false},
    {u"隶书", "LiSu", false},
}};

// Report columns are padded with blanks counted in double-byte widths, so the book face keeps every
// Latin glyph exactly half a Chinese one wide, as the mono CJK family does.
const QStringList kMonoCandidates{QStringLiteral("Noto Sans Mono CJK SC"), QStringLiteral("Noto Sans CJK SC"),
                                  QStringLiteral("Noto Serif CJK SC")};
const QStringList kSansCandidates{QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Serif CJK SC"),
                                  QStringLiteral("Noto Sans Mono CJK SC")};

const ChineseFontName* chineseFont(const QString& name) {
    for (const auto& f : kChineseFonts)
        if (name == QString::fromUtf16(f.name) || name.compare(QLatin1String(f.latin), Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

bool hasChineseCharacters(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0x7f; });
}

} // namespace

QString installedFamilyFor(const QString& name) {
    const ChineseFontName* known = chineseFont(name);
    if (!known && !hasChineseCharacters(name))
        return name;
    if (QFontDatabase::hasFamily(name))
        return name;
    for (const QString& candidate : (known && known->monospaceLatin) ? kMonoCandidates : kSansCandidates)
        if (QFontDatabase::hasFamily(candidate))
            return candidate;
    return name;
}

QFont drawingFont(QFont font) {
    font.setFamilies(QStringList{installedFamilyFor(font.family())});
    return font;
}

QString defaultFontName() { return QStringLiteral("宋体"); }

bool isChineseFontFamily(const QString& family) {
    if (hasChineseCharacters(family) || chineseFont(family))
        return true;
    return QFontDatabase::writingSystems(family).contains(QFontDatabase::SimplifiedChinese);
}

QString latinFontAlias(const QString& family) {
    for (const auto& f : kChineseFonts)
        if (family == QString::fromUtf16(f.name))
            return QString::fromLatin1(f.latin);
    return {};
}

} // namespace chart
