// A frame tells which button was released over it and where, in twips from its top left; a
// click on a control inside it is that control's, not the frame's.
#include "FormsTestSupport.h"

#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Units.h"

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
