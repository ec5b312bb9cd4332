// The rich-text control: text written at the caret through SelText, positions counted in the
// control's CR LF text, character and paragraph formatting in twips, the right margin, Locked and
// the mouse events.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include "platform/chart/RichTextControl.h"
#include "platform/forms/TextBox.h"
#include "tests/platform/chart/ChartTestSupport.h"

using chart::RichTextControl;
using charttest::expectError;
using charttest::SampleReport;

namespace {

// Walks the paragraphs from the first and returns the first whose text, without its paragraph
// break, equals `text` exactly; when none does, the test is failed and an invalid block is
// returned.
QTextBlock blockOf(const RichTextControl& box, const QString& text) {
    for (QTextBlock b = box.document()->begin(); b.isValid(); b = b.next())
        if (b.text() == text)
            return b;
    ADD_FAILURE() << "no paragraph " << text.toStdString();
    return {};
}

// The x of the character at a position of the document, in pixels from the text area's left edge.
double xAt(RichTextControl& box, int documentPosition) {
    // `documentPosition` counts one position per paragraph break, unlike the CR LF positions of
    // `Text()` and `SelStart()`.
    const QTextBlock block = box.document()->findBlock(documentPosition);
    box.document()->documentLayout()->blockBoundingRect(block);  // lays the block out
    const QTextLayout* layout = block.layout();
    // `cursorToX` takes the offset within the block's layout, so the block's own start is
    // subtracted first.
    const int inBlock = documentPosition - block.position();
    return layout->lineForTextPosition(inBlock).cursorToX(inBlock) + layout->position().x();
}

// The control fills a shown 900 by 600 window, and the test waits until the window is exposed, so
// layouts, the logical DPI and focus behave as they do on screen; the container owns and deletes
// `box`.
struct Fixture : ::testing::Test {
    QWidget container;
    RichTextControl* box = new RichTextControl(&container);
    void SetUp() override {
        container.resize(900, 600);
        box->setGeometry(0, 0, 900, 600);
        container.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&container));
    }
};

using RichTextReport = Fixture;
using RichTextSelection = Fixture;

// `write` ends by locking the control and putting the caret back at 0, which the last two checks
// see.
TEST_F(RichTextReport, TheCallsOfAReportGiveItsTextExactly) {
    SampleReport::write(*box, container);
    EXPECT_EQ(box->Text(), SampleReport::expectedText());
    // One CR LF is one paragraph break.
    EXPECT_EQ(box->document()->blockCount(), SampleReport::expectedText().count(QStringLiteral("\r\n")) + 1);
    EXPECT_TRUE(box->Locked());
    EXPECT_EQ(box->SelStart(), 0);
}

TEST_F(RichTextReport, HeadingIsCentredInTheTitleFontAndTheTableCarriesIndentsAndTabStops) {
    SampleReport::write(*box, container);

    const QTextBlock title = blockOf(*box, QStringLiteral("钱用到哪些方面去了？"));
    EXPECT_TRUE(title.blockFormat().alignment() & Qt::AlignHCenter);
    // The title holds no CR LF of its own, so its offset in `Text()` is also where the selection
    // must start.
    box->setSelStart(box->Text().indexOf(title.text()));
    box->setSelLength(int(title.text().size()));
    EXPECT_EQ(box->SelFontName(), QStringLiteral("宋体"));
    EXPECT_EQ(box->SelFontSize(), 12);
    EXPECT_TRUE(box->SelBold());
    // "宋体" is drawn by an installed font for Chinese whose Latin letters are half a Chinese
    // character wide, which the blank-padded columns of a report rely on.
    const QFont drawn = title.begin().fragment().charFormat().font();
    EXPECT_TRUE(QFontDatabase::writingSystems(QFontInfo(drawn).family()).contains(QFontDatabase::SimplifiedChinese));
    const QFontMetricsF metrics(drawn);
    // Two Latin characters as wide as one ideograph means each Latin character is half as wide.
    EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(QStringLiteral("1a")), metrics.horizontalAdvance(QStringLiteral("宽")));
    const QTextBlock caption = blockOf(*box, QStringLiteral("2024-1-1至2024-1-31"));
    EXPECT_TRUE(caption.blockFormat().alignment() & Qt::AlignHCenter);
    // The caption is written after the call back to 9 points without bold.
    EXPECT_EQ(caption.begin().fragment().charFormat().fontPointSize(), 9);
    EXPECT_NE(caption.begin().fragment().charFormat().fontWeight(), QFont::Bold);

    // Select a table line and read its paragraph formatting back in twips.
    const QTextBlock food = blockOf(*box, QStringLiteral("食品\t        1,234.50"));
    // A caret with no selection is enough to read the paragraph formatting of the paragraph it is
    // in.
    box->setSelStart(box->Text().indexOf(QStringLiteral("食品")));
    EXPECT_EQ(box->SelAlignment(), chart::kAlignLeft);
    EXPECT_EQ(box->SelIndent(), 283.5);
    EXPECT_EQ(box->SelRightIndent(), 283.5);
    ASSERT_EQ(box->SelTabCount(), 2);
    EXPECT_EQ(box->SelTabs(0), 283.5);
    // As in `write`: the label column is 10 bytes plus 2 blanks, so the second stop lies 12
    // blanks' width beyond the indent.
    const double amountStop = 283.5 + box->ContainerTextWidth(QString(12, u' '));
    EXPECT_DOUBLE_EQ(box->SelTabs(1), amountStop);

    // The tab stop is measured from the same edge as the indent: the amount column starts at it,
    // and with the padded amounts every line of the table ends at the same x.
    const double pixelsPerTwip = box->logicalDpiX() / 1440.0;
    // The first character after the tab, counted in document positions.
    const int amountStart = food.position() + int(food.text().indexOf(u'\t')) + 1;
    EXPECT_NEAR(xAt(*box, amountStart), amountStop * pixelsPerTwip, 1.0);
    // `length()` includes the paragraph separator, so `length() - 1` is the position just behind
    // the last character, where the line ends.
    const double lineEnd = xAt(*box, food.position() + food.length() - 1);
    for (const char* line : {"    早餐\t          200.00", "交通 {Bus}\t       12,000.00", "支出合计\t       13,434.50"}) {
        const QTextBlock b = blockOf(*box, QString::fromUtf8(line));
        EXPECT_NEAR(xAt(*box, b.position() + b.length() - 1), lineEnd, 1.0) << line;
    }
}

TEST_F(RichTextReport, NothingWrapsBeforeTheRightMargin) {
    // At 200 pixels, 120 ideographs at any ordinary size are far wider than the control.
    box->resize(200, 300);
    const QString line(120, u'宽');
    box->setSelText(line);
    // Lays out the only paragraph and counts the lines it was broken into.
    auto lines = [&] {
        QTextBlock b = box->document()->begin();
        box->document()->documentLayout()->blockBoundingRect(b);
        return b.layout()->lineCount();
    };
    // 40000 twips is about 27.8 inches, far beyond the 200-pixel control.
    box->setRightMargin(40000);
    EXPECT_EQ(lines(), 1) << "a margin wider than the control scrolls instead of wrapping";
    box->setRightMargin(0);
    EXPECT_GT(lines(), 1) << "margin 0 wraps at the control's width";
}

TEST_F(RichTextSelection, PositionsCountEveryParagraphBreakAsCrLf) {
    // A CR LF, a lone LF and a lone CR each become one paragraph break, and every break is read
    // back as CR LF.
    box->setSelText(QStringLiteral("第一行\r\n第二行\n第三\r行"));
    EXPECT_EQ(box->Text(), QStringLiteral("第一行\r\n第二行\r\n第三\r\n行"));
    // 3 + 2 + 3 + 2 + 2 + 2 + 1 = 15 positions, with each break counted as 2.
    EXPECT_EQ(box->SelStart(), 15);  // the caret behind the inserted text

    const struct {
        int start, length;
        const char* text;
    } cases[] = {{0, 3, "第一行"}, {3, 2, "\r\n"}, {5, 3, "第二行"}, {2, 4, "行\r\n第"}, {12, 3, "\r\n行"}, {14, 9, "行"}};
    for (const auto& c : cases) {
        box->setSelStart(c.start);
        box->setSelLength(c.length);
        SCOPED_TRACE(c.start);
        EXPECT_EQ(box->SelText(), QString::fromUtf8(c.text));
    }

    // Replacing a selection across a paragraph break joins the paragraphs.
    box->setSelStart(2);
    box->setSelLength(4);
    // Positions 2 to 5 are "行", CR, LF and "第"; X replaces them and the caret lands behind it at
    // 3.
    box->setSelText(QStringLiteral("X"));
    EXPECT_EQ(box->Text(), QStringLiteral("第一X二行\r\n第三\r\n行"));
    EXPECT_EQ(box->SelStart(), 3);
    EXPECT_EQ(box->SelLength(), 0);

    // Setting the whole text puts the caret back at 0.
    box->setText(QStringLiteral("a\r\nb"));
    EXPECT_EQ(box->Text(), QStringLiteral("a\r\nb"));
    EXPECT_EQ(box->SelStart(), 0);
    box->setText(QString());
    EXPECT_EQ(box->Text(), QString());
}

TEST_F(RichTextSelection, CharacterFormatGoesToTheSelectionOrToTheNextInsertedText) {
    // With no selection these settings are held for the next inserted text, and "普通" gets its own
    // settings after them.
    box->setSelFontName(QStringLiteral("黑体"));
    box->setSelFontSize(14);
    box->setSelBold(true);
    box->setSelText(QStringLiteral("粗体"));
    box->setSelBold(false);
    box->setSelFontSize(9);
    box->setSelText(QStringLiteral("普通"));

    box->setSelStart(0);
    box->setSelLength(2);
    EXPECT_TRUE(box->SelBold());
    EXPECT_EQ(box->SelFontName(), QStringLiteral("黑体"));
    EXPECT_EQ(box->SelFontSize(), 14);

    // A mixed selection has no single value.
    box->setSelLength(4);
    EXPECT_FALSE(box->SelBold());
    EXPECT_EQ(box->SelFontSize(), 0);
    EXPECT_EQ(box->SelFontName(), QStringLiteral("黑体"));

    // Formatting a selection changes that text only.
    box->setSelStart(2);
    box->setSelLength(1);
    box->setSelBold(true);
    box->setSelStart(0);
    box->setSelLength(4);
    EXPECT_EQ(box->document()->begin().text(), QStringLiteral("粗体普通"));
    box->setSelStart(3);
    box->setSelLength(1);
    EXPECT_FALSE(box->SelBold());
    box->setSelStart(2);
    box->setSelLength(1);
    EXPECT_TRUE(box->SelBold());
}

TEST_F(RichTextSelection, ParagraphFormatCarriesOnIntoNewParagraphsAndCoversTheSelection) {
    // Set before any text, these apply to each paragraph that the next insertion creates.
    box->setSelAlignment(chart::kAlignCenter);
    box->setSelIndent(500);
    box->setSelText(QStringLiteral("一\r\n二\r\n"));
    // The caret is now in the empty third paragraph, so only that paragraph turns right-aligned.
    box->setSelAlignment(chart::kAlignRight);
    box->setSelText(QStringLiteral("三"));
    const QTextBlock first = box->document()->begin();
    EXPECT_TRUE(first.blockFormat().alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(first.next().blockFormat().alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(first.next().next().blockFormat().alignment() & Qt::AlignRight);
    // The indent set at the start carried on into the third paragraph.
    EXPECT_EQ(first.next().next().blockFormat().leftMargin(), first.blockFormat().leftMargin());

    // A selection over two paragraphs formats both.
    box->setSelStart(0);
    // Positions 0 to 3 are "一", CR LF and "二", so two paragraphs are touched.
    box->setSelLength(4);
    box->setSelAlignment(chart::kAlignLeft);
    box->setSelTabCount(3);
    box->setSelTabs(2, 5000);
    // Stop 0 reads 720 twips even though only stop 2 was set.
    EXPECT_EQ(box->SelTabs(0), 720);
    EXPECT_EQ(box->SelTabs(2), 5000);
    box->setSelStart(3);  // the second paragraph
    EXPECT_EQ(box->SelAlignment(), chart::kAlignLeft);
    EXPECT_EQ(box->SelTabCount(), 3);
    // "一", CR LF, "二", CR LF puts "三" at position 6.
    box->setSelStart(6);  // the third was not selected
    EXPECT_EQ(box->SelAlignment(), chart::kAlignRight);
    EXPECT_EQ(box->SelTabCount(), 0);
}

TEST_F(RichTextSelection, BadValuesRaiseError380) {
    // Alignment 3, 33 tab stops, reading a stop when none are set, index 1 when only index 0
    // exists, size 0, an empty name and negative margin, start or length are each refused.
    expectError(380, [&] { box->setSelAlignment(3); });
    expectError(380, [&] { box->setSelTabCount(33); });
    expectError(380, [&] { box->SelTabs(0); });
    box->setSelTabCount(1);
    expectError(380, [&] { box->setSelTabs(1, 100); });
    expectError(380, [&] { box->setSelFontSize(0); });
    expectError(380, [&] { box->setSelFontName(QString()); });
    expectError(380, [&] { box->setRightMargin(-1); });
    expectError(380, [&] { box->setSelStart(-1); });
    expectError(380, [&] { box->setSelLength(-1); });
}

TEST_F(RichTextSelection, LockedRefusesTypingButNotTheProgram) {
    box->setSelText(QStringLiteral("报表"));
    box->setLocked(true);
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("abc"));
    EXPECT_EQ(box->Text(), QStringLiteral("报表"));
    // The caret is still behind "报表", so the program's text is appended there.
    box->setSelText(QStringLiteral("!"));
    EXPECT_EQ(box->Text(), QStringLiteral("报表!"));
}

TEST_F(RichTextSelection, RightButtonReleaseAndFocusReachTheCallerWithoutAMenuOfItsOwn) {
    // Focus has to move from another control to `box` for `GotFocus` to be raised exactly once.
    auto* other = new vbf::TextBox(&container);  // the control that has the focus first
    other->show();
    container.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&container));
    other->setFocus();
    QSignalSpy up(box, &RichTextControl::MouseUp);
    QSignalSpy focus(box, &RichTextControl::GotFocus);
    QTest::mouseClick(box->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(30, 15));
    box->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(focus.size(), 1);
    ASSERT_EQ(up.size(), 1);
    // The first argument carries the button, and the right button reads 2.
    EXPECT_EQ(up[0][0].toInt(), 2);
    // The click lands on the viewport, but the reported x is measured from the control's own edge.
    const QPoint inControl = box->viewport()->mapTo(box, QPoint(30, 15));
    // Pixels times 1440 over the DPI gives twips: 30 pixels at 96 dpi is 450 twips.
    EXPECT_NEAR(up[0][2].toDouble(), inControl.x() * 1440.0 / box->logicalDpiX(), 1);
    EXPECT_EQ(box->contextMenuPolicy(), Qt::PreventContextMenu);
}

} // namespace
