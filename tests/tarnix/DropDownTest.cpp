// A drop-down button: the click on the button of an open pop-up menu closes the menu and does not
// open it again. The pop-up keeps the closing press to itself, so the button never sees it; the
// window's 50 ms tick after a menu closed then has nothing to catch, and is cleared all the same.
#include "TarnixFixtures.h"
#include "platform/forms/Form.h"
#include "platform/forms/Menu.h"
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace tarnixtest;

TEST(TxDropDown, ClickOnTheButtonOfAnOpenMenuClosesItWithoutReopening) {
    vbf::Form form;
    form.resize(400, 300);
    auto* mnuChart = new vbf::Menu(&form, "图表");
    new vbf::Menu(mnuChart, "消费习惯");
    mnuChart->setVisible(false);
    auto* txc = new TxCommandButton(&form);
    txc->InitProperties();
    txc->Move(150, 150, 1500, 405);
    int opened = 0, pressesWhileTicking = 0, ticks = 0;
    QTimer tmr;
    tmr.setInterval(50);
    QObject::connect(&tmr, &QTimer::timeout, [&] { ticks = 0, tmr.stop(); });
    QObject::connect(txc, &TxCommandButton::MouseDown, [&](short& button, short&, float&, float&) {
        if (button != 1)
            return;
        if (ticks == 1) {
            ++pressesWhileTicking; // the press that closed the menu: leave it closed
            return;
        }
        if (++opened > 1)
            return; // reopened: the test fails below, without opening pop-ups for ever
        // While the pop-up is open the user clicks the same button again. An open pop-up holds
        // the mouse: the window system hands that press to the pop-up, outside its own area.
        QTimer::singleShot(0, [txc] {
            QWidget* popup = QApplication::activePopupWidget();
            ASSERT_NE(popup, nullptr);
            const QPoint onButton = popup->mapFromGlobal(txc->mapToGlobal(QPoint(10, 10)));
            ASSERT_FALSE(popup->rect().contains(onButton));
            QTest::mouseClick(popup, Qt::LeftButton, {}, onButton);
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the press outside closes the menu";
            if (QApplication::activePopupWidget())
                QApplication::activePopupWidget()->close();
        });
        form.PopupMenu(mnuChart, 0, txc->Left(), txc->Top() + txc->Height());
        ticks = 1;
        tmr.start();
    });
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    QTest::mouseClick(txc, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !tmr.isActive(); }, 5000)) << "the tick timer ran out";
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(pressesWhileTicking, 0) << "the closing press is not replayed to the button";
    EXPECT_EQ(ticks, 0) << "the tick is cleared by the timer";
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(txc->Status(), txcUp) << "the button is not left pressed";
}
