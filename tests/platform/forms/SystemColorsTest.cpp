// Stored colours: system colours by palette role, plain colours by their bytes, and a label's
// ForeColor painted.
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/SystemColors.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace vbf;

// Each palette role gets a distinct colour, so every expectation shows which role and colour group
// a system colour reads. The grey-text colour comes from the Disabled group and the others from
// Active.
TEST(SystemColors, SystemColoursComeFromThePaletteRoles) {
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::Button, QColor(1, 2, 3));
    palette.setColor(QPalette::Active, QPalette::Text, QColor(4, 5, 6));
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(7, 8, 9));
    palette.setColor(QPalette::Active, QPalette::HighlightedText, QColor(10, 11, 12));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(13, 14, 15));
    // Plain colours keep red in the low byte: 0x00123456 reads as red 0x56, green 0x34 and blue
    // 0x12. oleColorOf packs the colour back the same way.
    const std::pair<quint32, QColor> cases[] = {
        {vbButtonFace, QColor(1, 2, 3)},     {vbWindowText, QColor(4, 5, 6)},
        {vbHighlight, QColor(7, 8, 9)},      {vbHighlightText, QColor(10, 11, 12)},
        {vbGrayText, QColor(13, 14, 15)},    {0x80000019u, QColor(Qt::black)},
        {RGB(255, 0, 0), QColor(255, 0, 0)}, {vbBlue, QColor(0, 0, 255)},
        {0x00123456u, QColor(0x56, 0x34, 0x12)},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(colorOf(value, palette), expected) << std::hex << value;
    EXPECT_EQ(oleColorOf(QColor(0x56, 0x34, 0x12)), 0x00123456u);
}

TEST(SystemColors, LabelForeColorPaintsTheCaption) {
    Form form;
    Label lbl(&form, "软件有新版本！");
    QFont f = lbl.font();
    f.setBold(true);
    f.setPointSize(14);
    lbl.setFont(f);
    lbl.Move(0, 0, 3000, 450);
    // Before setForeColor is called, the label reports its palette's WindowText colour.
    EXPECT_EQ(lbl.ForeColor(), lbl.palette().color(QPalette::WindowText));
    lbl.setForeColor(colorOf(vbRed));
    EXPECT_EQ(lbl.ForeColor(), QColor(255, 0, 0));
    form.show();
    // The label is painted offscreen by grab. Requiring more than ten pixels exactly equal to pure
    // red shows that the caption itself is drawn in the colour set.
    const QImage image = lbl.grab().toImage();
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            red += image.pixelColor(x, y) == QColor(255, 0, 0);
    EXPECT_GT(red, 10) << "the caption is painted in the colour set";
}
