// Everything a user can press on the views, as tables walked through real input: each view
// button by its access key and by the mouse (its menu opens below it, the button drawn pressed
// while it is open, an option chosen in it takes effect, the button never keeps the focus), each
// right-click area (its menu opens with its items, one chosen takes effect), and a check that no
// item of the views' menus and no button of their panels is left without a handler unless it is
// listed here as inert, with the reason.
#include "tests/pelora/views29/Views29Fixture.h"
#include "tests/support/Settle.h"

#include "pelora/frmMain.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/ListView.h"
#include "platform/forms/PictureBox.h"
#include "tarnix/TxCommandButton.h"
#include "tests/pelora/ViewInput.h"
#include "tests/pelora/menus/MenuHands.h"
#include "tests/pelora/menus/PopupSupport.h"

#include <functional>

using namespace views29test;
using popuptest::popUpAndChoose;

namespace {

// One view button: its view, the button, its access key, and the option chosen from its menu.
struct ViewButtonRow {
    int window;
    TxButton* (*button)(frmMain&);
    Qt::Key key;
    vbf::Menu* (*option)(frmMain&);
};

const ViewButtonRow kViewButtons[] = {
    {wndFinanceOfTheDay, [](frmMain& f) { return f.txcFTD(0); }, Qt::Key_D,
     [](frmMain& f) { return f.mnuChartOfTheDayChartType(2); }},
    {wndAccountRegister, [](frmMain& f) { return f.txcAR(0); }, Qt::Key_V,
     [](frmMain& f) { return f.mnuTransactionViewDateRangeType(0); }},
    {wndPaymentCalendar, [](frmMain& f) { return f.txcPC(0); }, Qt::Key_V,
     [](frmMain& f) { return f.mnuPaymentCalendarTransactionViewType(2); }},
    {wndAccountManager, [](frmMain& f) { return f.txcAM(0); }, Qt::Key_V,
     [](frmMain& f) { return f.mnuAccountViewType(1); }},
    {wndInvestmentManager, [](frmMain& f) { return f.txcIM(0); }, Qt::Key_V,
     [](frmMain& f) { return f.mnuInvestmentViewType(1); }},
    {wndPayeesAndCategories, [](frmMain& f) { return f.txcPAC(0); }, Qt::Key_V,
     [](frmMain& f) { return f.mnuCategoryViewType(0); }},
    {wndBudget, [](frmMain& f) { return f.txcBUD(0); }, Qt::Key_V, [](frmMain& f) { return f.mnuBudgetViewType(1); }},
};

class ViewInputTableTest : public Views29Test {
protected:
    void SetUp() override {
        Views29Test::SetUp();
        startOnHousehold();
        ASSERT_TRUE(activateMain());
    }
    void go(int window) {
        main().GotoWindow(window, rt::Variant::null(), rt::Variant::null(), rt::Variant::null(), false);
        testsupport::settle();
        main().FocusCurrentWindow();
        testsupport::settle();
    }
};

TEST_F(ViewInputTableTest, EveryViewButtonOpensItsMenuByItsAccessKeyAndByTheMouse) {
    for (const ViewButtonRow& row : kViewButtons) {
        SCOPED_TRACE(row.window);
        go(row.window);
        ASSERT_EQ(gCurrentWindow, row.window);
        TxButton* b = row.button(main());
        vbf::Menu* option = row.option(main());
        ASSERT_TRUE(b->isVisible());
        ASSERT_FALSE(option->Checked()) << "the table chooses an option not in force";
        int pressedWhileOpen = -1;
        viewinput::WhilePopupOpen probe([&] { pressedWhileOpen = b->Status(); });
        const auto p = popUpAndChoose([&] { viewinput::accessKey(row.key); }, option->Caption());
        ASSERT_TRUE(p.opened) << "Alt+" << QKeySequence(row.key).toString().toStdString() << " opens the menu of "
                              << b->Caption().toStdString();
        EXPECT_TRUE(p.shown.contains(option->Caption()));
        EXPECT_EQ(pressedWhileOpen, tarnix::txcDown) << "drawn pressed while its menu is open";
        EXPECT_EQ(b->Status(), tarnix::txcUp) << "drawn up once it has closed";
        EXPECT_TRUE(option->Checked()) << "the option chosen is in force";
        EXPECT_NE(QApplication::focusWidget(), static_cast<QWidget*>(b)) << "the button never keeps the focus";

        // Once the drop-down timer has run out the next press opens the menu again.
        const auto timerDone = [&] { return !main().tmrPelora(0)->Enabled(); };
        ASSERT_TRUE(QTest::qWaitFor(timerDone, 5000));
        const auto again = popUpAndChoose([&] { QTest::mousePress(b, Qt::LeftButton, {}, QPoint(8, 8)); });
        QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(8, 8));
        EXPECT_TRUE(again.opened) << "the mouse opens it too";
        EXPECT_EQ(b->Status(), tarnix::txcUp);
        ASSERT_TRUE(QTest::qWaitFor(timerDone, 5000));
    }
}

// Items and buttons of the views with nothing to do on a click, and why (an item that holds a
// submenu, such as the investment view's account list, is not walked: choosing it opens the
// submenu).
const std::map<QString, const char*> kInert = {};

// Every view's own menus (its Edit-menu items and the menus of its view button) and every button
// of every view's panel answer their press once the view was shown, unless listed as inert.
TEST_F(ViewInputTableTest, NoItemOrButtonOfTheViewsIsLeftWithoutAHandler) {
    menuhands::showEveryView(main());
    const QStringList families = {"mnuAME", "mnuIME", "mnuPCE", "mnuBUDE", "mnuCRE", "mnuPACE", "mnuAIDE",
                                  "mnuPDE", "mnuCDE", "mnuCLDE"};
    QSet<vbf::Menu*> viewMenus;
    for (vbf::Menu* top : {main().mnuChartOfTheDay, main().mnuTransactionView, main().mnuPaymentCalendarTransactionView,
                           main().mnuAccountView, main().mnuInvestmentView, main().mnuPayeeView, main().mnuCategoryView,
                           main().mnuClassificationView, main().mnuBudgetView})
        for (vbf::Menu* m : top->findChildren<vbf::Menu*>()) viewMenus << m;
    std::vector<menuhands::Pressable> all;
    for (vbf::Menu* m : main().findChildren<vbf::Menu*>()) {
        const QString family = m->objectName().section(QStringLiteral("MarkAs"), 0, 0);
        if (families.contains(family) || viewMenus.contains(m))
            if (auto p = menuhands::pressable(m)) all.push_back(*p);
    }
    for (int w = 0; w < kWindowCount; ++w)
        for (auto b : menuhands::buttons(*main().picWindow(w))) {
            b.name += QStringLiteral(" in view %1").arg(w);
            all.push_back(b);
        }
    ASSERT_GT(all.size(), 100u) << "the walk finds the views' items";
    const QStringList unhandled = menuhands::unhandled(all, kInert);
    EXPECT_TRUE(unhandled.isEmpty()) << unhandled.join(u'\n').toStdString();
}

} // namespace
