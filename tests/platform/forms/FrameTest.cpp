// A frame tells which button was released over it and where, in twips from its top left; a
// click on a control inside it is that control's, not the frame's.
#include "FormsTestSupport.h"

#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/Units.h"

#include <QFontInfo>
#include <QImage>
#include <gtest/gtest.h>

using namespace vbf;

TEST(Frame, RaisesMouseUpWithTheButtonAndTwipsOverItselfOnly)
{
    Form form;
    form.resize(400, 300);
    auto* frame = new Frame(&form, QStringLiteral("编辑"));
    frame->Move(0, 0, 4500, 3000);
    auto* button = new CommandButton(frame, QStringLiteral("确定"));
    button->Move(2400, 1800, 1200, 400);
    ASSERT_TRUE(formstest::showActive(&form));

    struct Up { int button; double x, y; };
    std::vector<Up> ups;
    QObject::connect(frame, &Frame::MouseUp, [&](int b, int, double x, double y) { ups.push_back({b, x, y}); });
    int downs = 0;
    QObject::connect(frame, &Frame::MouseDown, [&](int, int, double, double) { ++downs; });

    QTest::mouseClick(frame, Qt::RightButton, {}, QPoint(20, 30));
    QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseClick(button, Qt::RightButton);

    ASSERT_EQ(ups.size(), 2u);
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(ups[0].button, 2);
    EXPECT_DOUBLE_EQ(ups[0].x, 20 * twipsPerPixelX(frame));
    EXPECT_DOUBLE_EQ(ups[0].y, 30 * twipsPerPixelY(frame));
    EXPECT_EQ(ups[1].button, 1);
}

// A frame's caption is drawn whole when it fits the room the frame gives it, from half an em in
// from the left to half an em before the right edge, and the top line is left open under it.
TEST(Frame, DrawsACaptionWholeThatFitsItsRoom)
{
    Form form;
    form.resize(400, 300);
    auto* frame = new Frame(&form, QStringLiteral("收支类别及子类别范围"));
    ASSERT_TRUE(formstest::showActive(&form));
    const int em = QFontInfo(frame->font()).pixelSize();
    const int text = Label::captionExtent(frame->font(), frame->Caption(), 100000, false).width();
    // Just wide enough: the caption with an em of margins and the two pixels of the border.
    frame->resize(text + em + 2, 80);
    EXPECT_GE(frame->captionRoom(), text);
    QImage drawn(frame->size(), QImage::Format_ARGB32);
    drawn.fill(Qt::white);
    frame->render(&drawn, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    // The last character is drawn: ink in the caption's last em before its end.
    bool ink = false;
    for (int x = em / 2 + 2 + text - em / 2; x < em / 2 + 2 + text && !ink; ++x)
        for (int y = 0; y < em + 2 && !ink; ++y)
            ink = drawn.pixelColor(x, y).lightness() < 128;
    EXPECT_TRUE(ink) << "the caption's last character is cut";
}
