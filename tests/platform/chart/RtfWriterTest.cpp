// The RTF the rich-text control saves: plain ASCII, fonts with their character sets, paragraph
// and character formatting in twips and half-points, and the text itself recoverable exactly.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include "tests/platform/chart/LibreOffice.h"
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>

#include "platform/chart/RichTextControl.h"
#include "tests/platform/chart/ChartTestSupport.h"

using chart::RichTextControl;
using charttest::SampleReport;

namespace {

// The plain text of an RTF body, read the simple way: destinations marked \* and the font table
// are skipped, \par ends a paragraph (CR LF), \tab is a tab, \uN is the character N followed by one
// fallback character that is dropped, escaped braces and backslashes are literal.
QString plainTextOfRtf(const QString& rtf) {
    // `depth` counts open braces. `skipBelow` holds the depth of the outermost skipped group, or
    // -1 when text is being kept.
    QString out;
    int depth = 0, skipBelow = -1;
    for (qsizetype i = 0; i < rtf.size();) {
        const QChar c = rtf[i];
        if (c == u'{') {
            ++depth;
            ++i;
            // Only the first skipped group sets `skipBelow`. A nested `{\*\falt ...}` inside the
            // font table leaves it alone, so skipping lasts until the font table's own closing
            // brace.
            if (rtf.mid(i, 2) == QStringLiteral("\\*") || rtf.mid(i, 8) == QStringLiteral("\\fonttbl"))
                if (skipBelow < 0)
                    skipBelow = depth;
            continue;
        }
        if (c == u'}') {
            // Compared before `depth` is lowered, because `skipBelow` was recorded after `depth`
            // was raised for the matching opening brace.
            if (depth == skipBelow)
                skipBelow = -1;
            --depth;
            ++i;
            continue;
        }
        const bool skipping = skipBelow >= 0;
        if (c == u'\\') {
            const QChar next = rtf[i + 1];
            // A control symbol such as `\{`, `\}` or `\\` is one backslash and one character, and
            // the character is kept literally.
            if (!next.isLetter()) {
                if (!skipping)
                    out += next;
                i += 2;
                continue;
            }
            // A control word is letters, then an optional signed number, then one optional space
            // that belongs to the word. For example, `\tab ` adds only the tab.
            qsizetype j = i + 1;
            while (j < rtf.size() && rtf[j].isLetter())
                ++j;
            const QString word = rtf.mid(i + 1, j - i - 1);
            qsizetype k = j;
            if (k < rtf.size() && (rtf[k] == u'-' || rtf[k].isDigit()))
                ++k;
            while (k < rtf.size() && rtf[k].isDigit())
                ++k;
            // An empty parameter, as after `\par`, gives 0.
            const int number = rtf.mid(j, k - j).toInt();
            if (k < rtf.size() && rtf[k] == u' ')
                ++k;
            if (!skipping) {
                if (word == QStringLiteral("par"))
                    out += QStringLiteral("\r\n");
                else if (word == QStringLiteral("tab"))
                    out += u'\t';
                else if (word == QStringLiteral("u")) {
                    // The number is a signed 16-bit value: -27471 wraps to 65536 - 27471 = 38065,
                    // which is U+94B1.
                    out += QChar(char16_t(number));
                    ++k;  // the fallback character
                }
            }
            i = k;
            continue;
        }
        // Raw CR and LF in the RTF source are layout only; paragraph breaks come from `\par`
        // alone.
        if (!skipping && c != u'\n' && c != u'\r')
            out += c;
        ++i;
    }
    return out;
}

// The control is a child of `container`, which deletes it. `SetUp` writes the sample report and
// keeps the RTF once for each test.
struct RtfOfReport : ::testing::Test {
    QWidget container;
    RichTextControl* box = new RichTextControl(&container);
    QString rtf;
    void SetUp() override {
        SampleReport::write(*box, container);
        rtf = box->TextRTF();
    }
};

TEST_F(RtfOfReport, HoldsTheReportTextExactlyInPlainAscii) {
    // Checked over the whole string, so any non-ASCII character in a font name or in the text
    // fails here.
    for (QChar c : rtf)
        ASSERT_LT(c.unicode(), 0x80) << "every character beyond ASCII is escaped";
    // `\ansicpg936` declares code page 936 for the document.
    EXPECT_TRUE(rtf.startsWith(QStringLiteral("{\\rtf1\\ansi\\ansicpg936")));
    EXPECT_EQ(plainTextOfRtf(rtf), SampleReport::expectedText());
    // Characters above U+7FFF are written as negative 16-bit numbers: 钱 is U+94B1.
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\u-27471?")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\u9472?")));  // the rule character
    // Braces in the report text are written escaped; `plainTextOfRtf` turns them back, which is
    // how the exact-text comparison above holds.
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\{Bus\\}")));
}

TEST_F(RtfOfReport, DeclaresChineseFontsWithTheirCharacterSet) {
    // 宋体 is U+5B8B U+4F53.
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\fcharset134 \\u23435?\\u20307?{\\*\\falt SimSun};")));

    // A fresh control with a Latin font, to show the other case: charset 0 and the name written as
    // plain ASCII.
    RichTextControl latin;
    latin.setSelFontName(QStringLiteral("DejaVu Sans"));
    latin.setSelText(QStringLiteral("abc"));
    const QString latinRtf = latin.TextRTF();
    EXPECT_TRUE(latinRtf.contains(QStringLiteral("{\\fonttbl{\\f0\\fnil\\fcharset0 DejaVu Sans;}}")));
}

TEST_F(RtfOfReport, WritesAlignmentIndentsTabStopsSizesAndBold) {
    // 283.5 rounds to the 284 used for `\li`, `\ri` and the first stop. The second stop adds the
    // width of twelve spaces, taken here in twips, before rounding.
    const int amountStop = qRound(283.5 + box->ContainerTextWidth(QString(12, u' ')));
    const QString table = QStringLiteral("\\pard\\plain\\ql\\li284\\ri284\\tx284\\tx%1").arg(amountStop);
    // `\fs` counts half-points, so `\fs18` is 9 points.
    EXPECT_TRUE(rtf.contains(table + QStringLiteral("\\f0\\fs18 {\\f0\\fs18 \\u-26401?\\u21697?\\tab ")))
        << "the line of 食品 (U+98DF U+54C1) in 9 points";
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\pard\\plain\\qc\\li284\\ri284")));
    // `\fs24` is 24 half-points, 12 points.
    EXPECT_TRUE(rtf.contains(QStringLiteral("{\\f0\\fs24\\b \\u-27471?")))  // the title: 12 points, bold
        << rtf.toStdString();
    // 11906 twips is 210 mm.
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\paperw11906")));
}

TEST(RtfWriter, APageWideEnoughForTheWidestLine) {
    RichTextControl box;
    // The huge right margin keeps the 300 characters on one line, so the document's ideal width is
    // that one line.
    box.setRightMargin(60000);
    box.setSelText(QString(300, u'宽'));
    const QString rtf = box.TextRTF();
    const qsizetype at = rtf.indexOf(QStringLiteral("\\paperw"));
    // The digits between "\paperw" (7 characters) and the next backslash.
    const int paperWidth = rtf.mid(at + 7, rtf.indexOf(u'\\', at + 1) - at - 7).toInt();
    // Pixels to twips: 1440 twips per inch, divided by the dots per inch.
    const double lineTwips = box.document()->idealWidth() * 1440.0 / box.logicalDpiX();
    // The paper must hold the line plus two margins of 1134 twips, 2 cm each.
    EXPECT_GE(paperWidth, lineTwips + 2 * 1134);
}

TEST_F(RtfOfReport, SaveFileWritesTheRtfOrThePlainTextAndReportsAFailedWrite) {
    QTemporaryDir dir;
    // No extension: the file is written under exactly the name given.
    const QString rtfPath = dir.filePath(QStringLiteral("报表"));  // no extension: the name as given
    box->SaveFile(rtfPath);
    QFile saved(rtfPath);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Latin-1 decoding reproduces the bytes exactly because the saved RTF is pure ASCII.
    EXPECT_EQ(QString::fromLatin1(saved.readAll()), rtf);

    const QString textPath = dir.filePath(QStringLiteral("报表.txt"));
    // Format 1 writes the plain text, read back here as UTF-8.
    box->SaveFile(textPath, 1);
    QFile text(textPath);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(text.readAll()), SampleReport::expectedText());

    // A path through a directory that does not exist raises error 75; format 2 raises 380.
    charttest::expectError(75, [&] { box->SaveFile(dir.filePath(QStringLiteral("无此目录/报表.rtf"))); });
    charttest::expectError(380, [&] { box->SaveFile(rtfPath, 2); });
}

TEST_F(RtfOfReport, AWordProcessorReadsBackTheSameText) {
    // Skipped rather than failed when no `soffice` is found.
    if (charttest::sofficePath().isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.rtf"));
    box->SaveFile(path);
    const QString converted = charttest::convertWithLibreOffice(path, QStringLiteral("txt:Text (encoded):UTF8"), dir.path());
    QFile out(converted);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly)) << "LibreOffice could not convert the report";
    QString expected = SampleReport::expectedText();
    // CR LF pairs in the expected text become LF before it is compared with the converted text.
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(charttest::readerText(QString::fromUtf8(out.readAll())).toStdString(), expected.toStdString());
}

} // namespace
