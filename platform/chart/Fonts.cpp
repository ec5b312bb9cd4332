#include "platform/chart/Fonts.h"

#include <QFontDatabase>
#include <QList>
#include <QStringList>
#include <array>
#include <mutex>

namespace chart {

namespace {

struct ChineseFontName {
    const char16_t* name;  // the name reports use
    const char* latin;     // its usual Latin name
    bool monospaceLatin;   // Latin glyphs half the width of a Chinese one, as reports assume
};

// Report columns are padded with blanks counted in double-byte widths, so the serif book face must
// keep every Latin glyph exactly half a Chinese glyph wide: the mono CJK family does.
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

const QStringList kMonoCandidates{QStringLiteral("Noto Sans Mono CJK SC"), QStringLiteral("Noto Sans CJK SC"),
                                  QStringLiteral("Noto Serif CJK SC")};
const QStringList kSansCandidates{QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Serif CJK SC"),
                                  QStringLiteral("Noto Sans Mono CJK SC")};

} // namespace

void installCjkFontSubstitutes() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (const auto& f : kChineseFonts) {
            const QStringList& candidates = f.monospaceLatin ? kMonoCandidates : kSansCandidates;
            QFont::insertSubstitutions(QString::fromUtf16(f.name), candidates);
            QFont::insertSubstitutions(QString::fromLatin1(f.latin), candidates);
        }
    });
}

QFont defaultChineseFont() {
    installCjkFontSubstitutes();
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(9);
    return font;
}

bool isChineseFontFamily(const QString& family) {
    for (QChar c : family)
        if (c.unicode() > 0x7f)
            return true;
    for (const auto& f : kChineseFonts)
        if (family.compare(QLatin1String(f.latin), Qt::CaseInsensitive) == 0)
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
