// Docking along the top edge: the toolbar and the title bar of a main window stay full width,
// stacked in order, through every resize.
#include "FormsTestSupport.h"

#include "platform/forms/Form.h"
#include "platform/forms/FormsError.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Toolbar.h"

#include <gtest/gtest.h>

using namespace vbf;
using formstest::errorNumberOf;

TEST(Docking, TopDockedControlsStackAndFollowTheContainersWidth) {
    Form form;
    form.resize(600, 400);
    Toolbar tlb(&form);
    PictureBox picToolbar(&form);
    PictureBox picStatus(&form);
    tlb.setFixedHeight(40);
    picToolbar.Move(300, 300, 1500, 600); // 40 pixels high
    picStatus.Move(0, 0, 1500, 300);
    tlb.setAlign(vbAlignTop);
    picToolbar.setAlign(vbAlignTop);
    picStatus.setAlign(vbAlignBottom);
    form.show();
    QWidget* client = tlb.parentWidget();
    EXPECT_EQ(tlb.Align(), vbAlignTop);
    EXPECT_EQ(tlb.geometry(), QRect(0, 0, client->width(), 40));
    EXPECT_EQ(picToolbar.geometry(), QRect(0, 40, client->width(), 40));
    EXPECT_EQ(picStatus.geometry(), QRect(0, client->height() - 20, client->width(), 20));

    form.resize(800, 500);
    EXPECT_EQ(picToolbar.geometry(), QRect(0, 40, client->width(), 40));
    EXPECT_EQ(picStatus.y(), client->height() - 20);

    // The title bar's height is its own; a hidden toolbar gives its room away.
    picToolbar.setHeight(900);
    EXPECT_EQ(picToolbar.height(), 60);
    tlb.hide();
    EXPECT_EQ(picToolbar.y(), 0);
    tlb.show();
    EXPECT_EQ(picToolbar.y(), 40);

    // Undocked, a control stays where it is and no longer follows.
    picToolbar.setAlign(vbAlignNone);
    const QRect undocked = picToolbar.geometry();
    form.resize(700, 500);
    EXPECT_EQ(picToolbar.geometry(), undocked);
    EXPECT_EQ(errorNumberOf([&] { picToolbar.setAlign(5); }), errInvalidPropertyValue);
}
