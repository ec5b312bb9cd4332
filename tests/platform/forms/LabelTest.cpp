// A label draws its caption inside its own box at the forms' design heights, wrapped lines
// included, and fills its box when opaque.
#include "FormsTestSupport.h"

#include "platform/forms/Form.h"
#include "platform/forms/Label.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace vbf;

namespace {

// Starts with no dark row: top and bottom stay -1 and rows stays 0, so two blank renderings
// compare equal.
struct Ink {
    int top = -1, bottom = -1, rows = 0;
};

// The rows of the label's picture that hold dark pixels of the caption.
Ink inkOf(Label* label) {
    // The label is drawn on white at its own size. Only dark caption pixels, or a dark background,
    // mark a row, and anything outside the label's box is clipped away.
    QImage img(label->size(), QImage::Format_ARGB32);
    img.fill(Qt::white);
    label->render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    Ink ink;
    // A row counts as inked as soon as one pixel is darker than mid-gray, which is why the inner
    // loop stops at the first one. rows counts inked rows, not a run of them: dark rows 2, 3 and 9
    // give top 2, bottom 9 and rows 3.
    for (int y = 0; y < img.height(); ++y) {
        bool dark = false;
        for (int x = 0; x < img.width() && !dark; ++x)
            dark = qGray(img.pixel(x, y)) < 128;
        if (dark) {
            if (ink.top < 0)
                ink.top = y;
            ink.bottom = y;
            ++ink.rows;
        }
    }
    return ink;
}

// The same caption drawn in a box as high as it likes: its full ink.
Ink fullInkOf(Form& form, const QString& caption, int width, bool wrap) {
    // Same caption, same width and same wrap, but 200 pixels high, so nothing is clipped. The form
    // owns the new label, so the caller never deletes it.
    auto* tall = new Label(&form, caption);
    tall->setWordWrap(wrap);
    tall->setGeometry(0, 0, width, 200);
    return inkOf(tall);
}

} // namespace

TEST(Label, CaptionAtTheDesignHeightKeepsAllItsInkForEveryAlignment) {
    Form form;
    QFont face = form.font();
    face.setPixelSize(12); // the main window's face
    form.setFont(face);
    // The three alignment values go straight to setAlignment; SCOPED_TRACE names the failing one.
    for (int align : {0, 1, 2}) {
        SCOPED_TRACE(align);
        auto* label = new Label(&form, QStringLiteral("当前资产:"));
        label->setAlignment(align);
        label->setGeometry(0, 0, 57, 13); // 855 x 195 twips
        const Ink ink = inkOf(label);
        const Ink full = fullInkOf(form, label->Caption(), 57, false);
        // More than six inked rows rules out comparing two nearly blank renderings, which would
        // match trivially.
        ASSERT_GT(full.rows, 6);
        EXPECT_EQ(ink.top, full.top);
        EXPECT_EQ(ink.bottom, full.bottom) << "the lower part of the glyphs is cut off";
        // Row 12 is the last row of a 13-pixel box, so the full glyphs must fit inside the design
        // height.
        EXPECT_LE(full.bottom, 12);
    }
}

TEST(Label, AWrappedTwoLinePromptShowsItsSecondLineInTwoDesignLines) {
    Form form;
    QFont face = form.font();
    face.setPixelSize(12);
    form.setFont(face);
    const QString prompt = QStringLiteral("有以下相同名称的收付人，请选择一个特定的收付人，然后单击“确定”按钮。(&C)");
    auto* label = new Label(&form, prompt);
    label->setWordWrap(true);
    // 26 is twice the 13-pixel single-line height used in the first test.
    label->setGeometry(0, 0, 310, 26); // two 195-twip lines
    const Ink ink = inkOf(label);
    const Ink full = fullInkOf(form, prompt, 310, true);
    // Ink below row 13 in the tall box proves the caption really wraps onto a second line at 310
    // pixels.
    EXPECT_GT(full.bottom, 13) << "the prompt should take two lines at this width";
    EXPECT_EQ(ink.bottom, full.bottom) << "the second line is cut";
    EXPECT_LE(full.bottom, 25);
}

TEST(Label, OpaqueLabelFillsItsBoxAndTransparentOneDoesNot) {
    Form form;
    // The style sheet is cleared so that only the label's own BackStyle and BackColor decide
    // whether the box is painted.
    form.setStyleSheet(QString());
    auto* box = new Label(&form);
    box->setGeometry(0, 0, 40, 20);
    EXPECT_EQ(box->BackStyle(), 0);
    QImage img(box->size(), QImage::Format_ARGB32);
    // A black background makes a transparent label leave the centre pixel black. An opaque white
    // one turns it white.
    img.fill(Qt::black);
    box->render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(img.pixelColor(20, 10), QColor(Qt::black));
    // Setting BackColor switches BackStyle from 0 to 1 by itself; the test never sets BackStyle.
    box->setBackColor(QColor(0xff, 0xff, 0xff));
    EXPECT_EQ(box->BackStyle(), 1);
    img.fill(Qt::black);
    box->render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(img.pixelColor(20, 10), QColor(0xff, 0xff, 0xff));
}

TEST(Label, AccessKeyIsUnderlinedNotShownAsAnAmpersand) {
    Form form;
    auto* withKey = new Label(&form, QStringLiteral("A&B"));
    auto* plain = new Label(&form, QStringLiteral("AB"));
    auto* doubled = new Label(&form, QStringLiteral("A&&B"));
    for (Label* l : {withKey, plain, doubled})
        l->setGeometry(0, 0, 60, 20);
    // Matching tops with "AB" mean "A&B" draws no visible ampersand. The allowed lower bottom
    // leaves room for the underline under the access key. The doubled ampersand must still draw
    // something.
    const Ink k = inkOf(withKey), p = inkOf(plain), d = inkOf(doubled);
    EXPECT_EQ(k.top, p.top);
    EXPECT_GE(k.bottom, p.bottom); // the underline
    EXPECT_GT(d.rows, 0);
}
