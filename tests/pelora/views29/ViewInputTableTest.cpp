// Everything a user can press on the views, as tables walked through real input: each view
// button by its access key and by the mouse (its menu opens below it, the button drawn pressed
// while it is open, an option chosen in it takes effect, the button never keeps the focus), each
// right-click area (its menu opens with its items, one chosen takes effect), and a check that no
// item of the views' menus and no button of their panels is left without a handler unless it is
// listed here as inert, with the reason.
#include "tests/pelora/views29/Views29Fixture.h"

#include "pelora/frmMain.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/ListView.h"
#include "platform/forms/PictureBox.h"
#include "tarnix/TxCommandButton.h"
#include "tests/pelora/ViewInput.h"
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

// One right-click area: its view, the press, an item the menu must show, and an item chosen in it
// with the effect checked afterwards.
struct RightClickRow {
    const char* what;
    int window;
    std::function<void(frmMain&)> press;
    QString shows;
    QString choice;
    std::function<bool(frmMain&)> effect;
};

// The first data row of a grid whose last column (its row kind) is `kind`; the first data row when
// `kind` is negative.
int rowOfKind(vbf::FlexGrid* g, int kind) {
    for (int r = g->FixedRows(); r < g->Rows(); ++r)
        if (kind < 0 || g->TextMatrix(r, g->Cols() - 1).toInt() == kind)
            return r;
    return -1;
}

void rightClickRowOfKind(vbf::FlexGrid* g, int kind) {
    const int r = rowOfKind(g, kind);
    EXPECT_GE(r, 0) << "no row of kind " << kind;
    if (r >= 0)
        viewinput::rightClickCell(g, r, 0);
}

void rightClickChart(QWidget* chart) { popuptest::rightClickChart(chart); }

std::vector<RightClickRow> rightClickRows() {
    return {
        {"account manager: an account", wndAccountManager,
         [](frmMain& f) {
             vbf::ListView* l = f.lvwAM(0);
             viewinput::rightClickItem(l, l->ListItems(1));
         },
         "更改帐户名称(&R)...", "帐户登记薄", [](frmMain&) { return gCurrentWindow == wndAccountRegister; }},
        {"investment manager: an account row", wndInvestmentManager,
         [](frmMain& f) { rightClickRowOfKind(f.msgIM(1), 1); }, "帐户登记薄(&G)", "帐户登记薄",
         [](frmMain&) { return gCurrentWindow == wndAccountRegister; }},
        {"investment manager: the chart", wndInvestmentManager, [](frmMain& f) { rightClickChart(f.mscIM(0)); }, "", "",
         nullptr},
        {"finance of the day: the chart", wndFinanceOfTheDay, [](frmMain& f) { rightClickChart(f.mscFTD(0)); }, "", "",
         nullptr},
        {"payment calendar: the month grid", wndPaymentCalendar,
         [](frmMain& f) { viewinput::rightClickCell(f.msgPC(4), 3, 3); }, "", "新建下次到期日为",
         [](frmMain&) { return QApplication::activeModalWidget() == nullptr; }},
        {"payees and categories: a row", wndPayeesAndCategories,
         [](frmMain& f) { rightClickRowOfKind(f.msgPAC(1), -1); }, "详细资料(&G)", "详细资料",
         [](frmMain&) { return gCurrentWindow >= wndPayeeDetails && gCurrentWindow <= wndClassificationDetails; }},
        {"chart-and-report list: a row", wndChartReport, [](frmMain& f) { rightClickRowOfKind(f.msgCR(0), -1); },
         "显示此图形报表(&G)", "显示此图形报表", [](frmMain&) { return gCurrentWindow == wndChartReportDetails; }},
        {"budget: a category row", wndBudget, [](frmMain& f) { rightClickRowOfKind(f.msgBUD(0), 9); },
         "更改1月份预算(&1)", "更改3月份预算",
         [](frmMain& f) { return QApplication::focusWidget() == f.txtBUD(3); }},
    };
}

class ViewInputTableTest : public Views29Test {
protected:
    void SetUp() override {
        Views29Test::SetUp();
        startOnHousehold();
        main().show();
        main().activateWindow();
        QApplication::setActiveWindow(&main());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    }
    void go(int window) {
        main().GotoWindow(window, rt::Variant::null(), rt::Variant::null(), rt::Variant::null(), false);
        QApplication::processEvents();
        main().FocusCurrentWindow();
        QApplication::processEvents();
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

        QTest::qWait(120); // past the drop-down timer: the next press opens the menu again
        const auto again = popUpAndChoose([&] { QTest::mousePress(b, Qt::LeftButton, {}, QPoint(8, 8)); });
        QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(8, 8));
        EXPECT_TRUE(again.opened) << "the mouse opens it too";
        EXPECT_EQ(b->Status(), tarnix::txcUp);
        QTest::qWait(120);
    }
}

TEST_F(ViewInputTableTest, EveryRightClickAreaPopsUpItsMenuAndTheChosenItemActs) {
    for (const RightClickRow& row : rightClickRows()) {
        SCOPED_TRACE(row.what);
        go(row.window);
        ASSERT_EQ(gCurrentWindow, row.window);
        seam.onDialog([](QDialog& d) { d.reject(); });
        const auto p = popUpAndChoose([&] { row.press(main()); }, row.choice);
        ASSERT_TRUE(p.opened) << "a right click pops up a menu";
        EXPECT_FALSE(p.shown.isEmpty());
        if (!row.shows.isEmpty())
            EXPECT_TRUE(p.shown.contains(row.shows)) << p.shown.join(' ').toStdString();
        if (row.effect)
            EXPECT_TRUE(row.effect(main())) << "the chosen item took effect";
    }
}

// Items and buttons of the views with nothing to do on a click, and why.
const QStringList kInertMenus = {
    // The parent of the account submenu: choosing it opens the submenu.
    "mnuInvestmentViewType(2)",
};
const QStringList kInertButtons = {};

QString nameOf(QObject* o, int index) { return o->objectName() + (index >= 0 ? QStringLiteral("(%1)").arg(index) : QString()); }

TEST_F(ViewInputTableTest, NoItemOrButtonOfTheViewsIsLeftWithoutAHandler) {
    // Make every view's own menus and pop-up families exist as they do once each view was shown.
    for (int w : {wndFinanceOfTheDay, wndAccountRegister, wndPaymentCalendar, wndAccountManager, wndInvestmentManager,
                  wndChartReport, wndPayeesAndCategories, wndBudget})
        go(w);
    QStringList unhandled;
    const char* families[] = {"mnuAME", "mnuIME", "mnuPCE", "mnuBUDE", "mnuCRE", "mnuPACE", "mnuAIDE", "mnuPDE",
                              "mnuCDE", "mnuCLDE"};
    for (const char* family : families)
        for (int i = 1; i < 40; ++i)
            if (auto* m = qobject_cast<vbf::Menu*>(main().objectByName(QString::fromLatin1(family), i)))
                if (!m->action()->isSeparator() && !m->hasClickHandler() && !kInertMenus.contains(nameOf(m, i)))
                    unhandled << QString::fromLatin1(family) + QStringLiteral("(%1)").arg(i);
    for (vbf::Menu* top : {main().mnuChartOfTheDay, main().mnuTransactionView, main().mnuPaymentCalendarTransactionView,
                           main().mnuAccountView, main().mnuInvestmentView, main().mnuPayeeView, main().mnuCategoryView,
                           main().mnuClassificationView, main().mnuBudgetView})
        for (vbf::Menu* m : top->findChildren<vbf::Menu*>())
            if (!m->action()->isSeparator() && !m->hasClickHandler() && !kInertMenus.contains(nameOf(m, m->Index())))
                unhandled << nameOf(m, m->Index());
    for (int w = 0; w < kWindowCount; ++w)
        for (vbf::CommandButton* b : main().picWindow(w)->findChildren<vbf::CommandButton*>())
            if (!b->hasClickHandler() && !kInertButtons.contains(QStringLiteral("%1(%2)").arg(b->Name()).arg(b->Index())))
                unhandled << QStringLiteral("%1(%2) in view %3").arg(b->Name()).arg(b->Index()).arg(w);
    EXPECT_TRUE(unhandled.isEmpty()) << unhandled.join(", ").toStdString();
}

} // namespace
