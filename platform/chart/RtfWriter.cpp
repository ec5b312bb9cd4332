/*
 * Turns a QTextDocument into RTF in one pass over its blocks and fragments: each block yields
 * paragraph controls from its block format, and each fragment a brace group with its font, size,
 * bold and escaped text. FontTable numbers fonts in the order the body first names them, so the
 * font table and page header are built after the body and placed in front of it.
 */
#include "platform/chart/RtfWriter.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTextBlock>
#include <QTextDocument>
#include <cmath>

#include "platform/chart/FormatProperties.h"
#include "platform/chart/Fonts.h"

namespace chart {

namespace {

constexpr int kA4WidthTwips = 11906;
constexpr int kA4HeightTwips = 16838;
constexpr int kSideMarginTwips = 1134;  // 2 cm
constexpr int kCharsetChinese = 134;
constexpr int kCharsetAnsi = 0;

int twipsOf(double value) { return int(std::lround(value)); }

// 1440 twips to the inch over the primary screen's logical dpi; with no screen 96 dpi is assumed,
// giving 15, so a 100-pixel indent becomes 1500 twips.
double twipsPerDocumentPixel() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return 1440.0 / (screen ? screen->logicalDotsPerInchX() : 96.0);
}

// Text with RTF's special characters escaped and everything beyond printable ASCII written as
// \uN? (N the signed 16-bit value of each UTF-16 unit, "?" the fallback character).
QString escaped(const QString& text) {
    QString out;
    out.reserve(text.size() * 2);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // These would otherwise be read as RTF syntax, so they get a backslash in front.
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += u'\\';
            out += c;
        } else if (u == u'\t') {
            out += QStringLiteral("\\tab ");
        } else if (u == 0x2028 || u == 0x2029) {
            out += QStringLiteral("\\line ");
        } else if (u >= 0x20 && u < 0x7f) {
            out += c;
        } else if (u >= 0x80) {
            out += QStringLiteral("\\u%1?").arg(int(int16_t(u)));
        }
    }
    return out;
}

// The fonts in the order the document first uses them; the first is the default font (\deff0).
class FontTable {
public:
    // A family not seen yet is appended, so its index, written as \fN, stays fixed for the whole
    // write and repeated names share one entry.
    int indexOf(const QString& family) {
        const qsizetype i = m_families.indexOf(family);
        if (i >= 0)
            return int(i);
        m_families.append(family);
        return int(m_families.size() - 1);
    }

    bool isEmpty() const { return m_families.isEmpty(); }

    QString rtf() const {
        QString out = QStringLiteral("{\\fonttbl");
        for (qsizetype i = 0; i < m_families.size(); ++i) {
            const QString& family = m_families[i];
            // Families that isChineseFontFamily accepts get charset 134, all others 0.
            const int charset = isChineseFontFamily(family) ? kCharsetChinese : kCharsetAnsi;
            out += QStringLiteral("{\\f%1\\fnil\\fcharset%2 %3").arg(i).arg(charset).arg(escaped(family));
            const QString alias = latinFontAlias(family);
            if (!alias.isEmpty())
                out += QStringLiteral("{\\*\\falt %1}").arg(alias);
            out += QStringLiteral(";}");
        }
        return out + u'}';
    }

private:
    QStringList m_families;
};

struct CharProps {
    QString family;
    double points;
    bool bold;
};

// A missing family, or a size that is missing or not positive, falls back to the document's
// default font; bold means a weight of at least QFont::Bold, so demibold is written plain.
CharProps propsOf(const QTextCharFormat& format, const QFont& fallback) {
    const QString family = requestedFontName(format);
    const double points = format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : 0;
    return {family.isEmpty() ? fallback.family() : family, points > 0 ? points : fallback.pointSizeF(),
            format.fontWeight() >= QFont::Bold};
}

QString charControls(const CharProps& props, FontTable& fonts) {
    // \fs counts half-points: 10.5 points gives \fs21.
    return QStringLiteral("\\f%1\\fs%2%3 ")
        .arg(fonts.indexOf(props.family))
        .arg(int(std::lround(props.points * 2)))
        .arg(props.bold ? QStringLiteral("\\b") : QString());
}

QString paragraphControls(const QTextBlockFormat& format) {
    QString out = QStringLiteral("\\pard\\plain");
    const Qt::Alignment a = format.alignment();
    // Center wins over right and right over justify; anything else, left included, becomes \ql.
    out += (a & Qt::AlignHCenter)   ? QStringLiteral("\\qc")
           : (a & Qt::AlignRight)   ? QStringLiteral("\\qr")
           : (a & Qt::AlignJustify) ? QStringLiteral("\\qj")
                                    : QStringLiteral("\\ql");
    const double perPixel = twipsPerDocumentPixel();
    const int left = twipsOf(blockIndentTwips(format, perPixel));
    const int right = twipsOf(blockRightIndentTwips(format, perPixel));
    if (left != 0)
        out += QStringLiteral("\\li%1").arg(left);
    if (right != 0)
        out += QStringLiteral("\\ri%1").arg(right);
    QList<int> stops;
    for (double t : blockTabsTwips(format, perPixel))
        stops.append(twipsOf(t));
    // Stops go out in ascending order whatever order the format keeps them in.
    std::sort(stops.begin(), stops.end());
    for (int stop : stops)
        out += QStringLiteral("\\tx%1").arg(stop);
    return out;
}

} // namespace

QString writeRtf(const QTextDocument& document) {
    const QFont defaultFont = document.defaultFont();
    FontTable fonts;
    QString body;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // \pard\plain resets paragraph and character formatting, so nothing carries over from the
        // paragraph before.
        body += paragraphControls(block.blockFormat());
        // The paragraph's own character format sets the height of an empty line and of its mark.
        body += charControls(propsOf(block.charFormat(), defaultFont), fonts);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Its own group makes the fragment's font and bold end at the closing brace.
            body += u'{' + charControls(propsOf(fragment.charFormat(), defaultFont), fonts) +
                    escaped(fragment.text()) + u'}';
        }
        // Only between paragraphs: one after the last would read back as an extra empty paragraph.
        if (block.next().isValid())
            body += QStringLiteral("\\par\n");
    }

    // Keeps the table non-empty so that \deff0 always names a font.
    if (fonts.isEmpty())
        fonts.indexOf(defaultFont.family());
    const int widest = twipsOf(document.idealWidth() * twipsPerDocumentPixel());
    // Widest line plus both side margins, at least A4: 900 pixels at 96 dpi is 13500 twips, plus
    // 2268, giving 15768.
    const int paperWidth = std::max(kA4WidthTwips, widest + 2 * kSideMarginTwips);
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang1033\\deflangfe2052\\uc1\n");
    rtf += fonts.rtf() + u'\n';
    rtf += QStringLiteral("\\paperw%1\\paperh%2\\margl%3\\margr%3\\margt%4\\margb%4\n")
               .arg(paperWidth)
               .arg(kA4HeightTwips)
               .arg(kSideMarginTwips)
               .arg(1440);
    rtf += body;
    rtf += QStringLiteral("\n}\n");
    return rtf;
}

} // namespace chart
