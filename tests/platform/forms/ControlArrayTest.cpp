// Control arrays: elements loaded at run time copy the lowest element, one handler gets the index,
// and missing elements fail with the forms runtime's numbers.
#include "FormsTestSupport.h"

#include "platform/forms/CommandButton.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/TimerControl.h"
#include "platform/runtime/Error.h"

#include <QPushButton>
#include <gtest/gtest.h>

using namespace vbf;
using formstest::errorNumberOf;

// Element 0 is registered with add and set up first, because Load copies whatever the lowest
// element holds at the moment of the call. Settings made after Load would not reach the copy.
TEST(ControlArrays, LoadedElementsCopyTheFirstAndShareOneHandler) {
    Form form;
    PictureBox* panel = new PictureBox(&form);
    // The name given here is the one every element reports through Name(), loaded ones included.
    ControlArray<Label> lblAD{"lblAD"};
    Label* first = lblAD.add(0, new Label(panel, "名称(&N):"));
    first->Move(100, 200, 1500, 300);
    first->setTag("7");
    first->setAlignment(1);

    // Loading index 3 skips 1 and 2. The bounds checked below then run from 0 to 3, with no
    // elements in between.
    Label* loaded = lblAD.Load(3);
    EXPECT_EQ(loaded->Index(), 3);
    EXPECT_EQ(loaded->Name(), "lblAD");
    EXPECT_EQ(loaded->Container(), panel);
    EXPECT_EQ(loaded->geometry(), first->geometry());
    EXPECT_EQ(loaded->Caption(), "名称(&N):");
    EXPECT_EQ(loaded->Alignment(), 1);
    EXPECT_EQ(loaded->Tag(), "7");
    EXPECT_FALSE(loaded->Visible()) << "a loaded element starts hidden";
    EXPECT_EQ(lblAD.LBound(), 0);
    EXPECT_EQ(lblAD.UBound(), 3);
    EXPECT_EQ(lblAD(3), loaded);

    ControlArray<CommandButton> cmdAD{"cmdAD"};
    cmdAD.add(0, new CommandButton(&form, "甲"));
    QList<int> clicked;
    // on connects one lambda to every element's Click, the current ones and any loaded later. The
    // element's index comes first, so pressing element 0 and then element 2 logs 0 and 2.
    cmdAD.on(&CommandButton::Click, &form, [&](int index) { clicked << index; });
    CommandButton* later = cmdAD.Load(2); // registered before, serves the new element too
    // Setting Value to true raises Click, which is what the expected log relies on.
    cmdAD(0)->setValue(true);
    later->setValue(true);
    EXPECT_EQ(clicked, QList<int>({0, 2}));

    ControlArray<TextBox> txtAD{"txtAD"};
    txtAD.add(0, new TextBox(&form, true));
    // The multi-line flag given to element 0's constructor carries over to the loaded copy.
    EXPECT_TRUE(txtAD.Load(1)->MultiLine());
    QList<QPair<int, int>> keys;
    // KeyDown's own parameters follow the index. code arrives by reference, so a write in the
    // handler reaches the variable of whoever emitted the signal.
    txtAD.on(&TextBox::KeyDown, &form, [&](int index, int& code, int shift) {
        keys << qMakePair(index, code);
        code = 0; // handlers may swallow the key through the reference
        (void)shift;
    });
    int code = 38;
    emit txtAD(1)->KeyDown(code, 0);
    // Only element 1 fired: 38 went in and the handler left 0 in the caller's variable.
    EXPECT_EQ(keys, (QList<QPair<int, int>>{{1, 38}}));
    EXPECT_EQ(code, 0);
}

TEST(ControlArrays, MissingDuplicateAndDesignElementsFail) {
    Form form;
    ControlArray<TextBox> txt{"txtX"};
    // With no element to copy from, Load fails with 340.
    EXPECT_EQ(errorNumberOf([&] { txt.Load(1); }), 340) << "nothing to copy";
    txt.add(0, new TextBox(&form));
    // From here the array holds element 0, made with add, and element 4, loaded. Indexes 1 to 3
    // and 7 are absent.
    txt.Load(4);
    struct Case { const char* what; std::function<void()> f; long number; };
    // Every case runs against the two elements left above, and each is expected to fail with the
    // number beside it.
    const Case cases[] = {
        {"unload a missing element", [&] { txt.Unload(2); }, 340},
        {"address a missing element", [&] { (void)txt(7); }, 340},
        {"load an index in use", [&] { txt.Load(4); }, 360},
        {"unload an element made with the form", [&] { txt.Unload(0); }, 362},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorNumberOf(c.f), c.number) << c.what;
    // Unloading 4 frees the index: exists turns false, a second Unload fails like any other
    // missing element, and Load(4) works again.
    txt.Unload(4);
    EXPECT_FALSE(txt.exists(4));
    EXPECT_EQ(errorNumberOf([&] { txt.Unload(4); }), 340) << "unloading twice";
    EXPECT_EQ(txt.Load(4)->Index(), 4) << "the index can be loaded again";
}

TEST(ControlArrays, TimersAndWidgetsOfOtherLibraries) {
    Form form;
    ControlArray<TimerControl> tmr{"tmrPelora"};
    // add returns the element it was given, so the interval is set in the same statement; Load
    // then copies the 50 to element 1.
    tmr.add(0, new TimerControl(&form))->setInterval(50);
    TimerControl* second = tmr.Load(1);
    EXPECT_EQ(second->Interval(), 50);
    QList<int> fired;
    // Timer has no parameters of its own, so the handler takes only the index.
    tmr.on(&TimerControl::Timer, &form, [&](int index) { fired << index; });
    emit second->Timer();
    EXPECT_EQ(fired, QList<int>({1}));

    // A widget that is no Control, like the drawn button: loaded beside the first, hidden.
    ControlArray<QPushButton> txc{"txcX"};
    // A plain widget on the form's client area. Load must reproduce its parent and geometry
    // without any Control methods.
    auto* first = txc.add(0, new QPushButton("甲", form.client()));
    first->setGeometry(10, 20, 80, 30);
    QList<int> pressed;
    // clicked's bool argument follows the index.
    txc.on(&QPushButton::clicked, &form, [&](int index, bool) { pressed << index; });
    QPushButton* loaded = txc.Load(6);
    EXPECT_EQ(loaded->parentWidget(), form.client());
    EXPECT_EQ(loaded->geometry(), first->geometry());
    EXPECT_TRUE(loaded->isHidden());
    loaded->click();
    EXPECT_EQ(pressed, QList<int>({6}));
    // A widget without Index() carries its index as the dynamic property vbf.index.
    EXPECT_EQ(loaded->property("vbf.index").toInt(), 6);
}
