// A right click on the empty part of a manager's list, below its accounts or rows: the account
// manager leaves no account selected and offers its style menu with "新帐户(&N)"; the investment
// manager selects nothing and shows no menu.
#include "tests/pelora/views28/Views28Support.h"

#include "platform/forms/FlexGrid.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Units.h"
#include "tests/pelora/ViewInput.h"
#include "tests/pelora/menus/PopupSupport.h"
#include "vosket/frmVosket.h"

using namespace views28test;
using popuptest::popUpAndChoose;

namespace {

class EmptyAreaClicks : public Views28Test {
protected:
    void showActive(int window) {
        ASSERT_TRUE(activateMain());
        show(window);
    }
};

TEST_F(EmptyAreaClicks, AccountManagerEmptyAreaClearsTheSelectionAndOffersTheStyleMenu) {
    ASSERT_TRUE(startWith(false));
    showActive(wndAccountManager);
    vbf::ListView* list = main().lvwAM(0);
    const auto noneSelectedOnceTheFocusIsBack = [&] {
        EXPECT_TRUE(QTest::qWaitFor([&] { return list->currentView()->hasFocus(); }, 5000)) << "the list has the focus back";
        EXPECT_EQ(list->SelectedItem(), nullptr) << "no account is selected after the menu closed";
    };
    // The menu closed without a choice, by Esc or by a click elsewhere, in the report and icon styles.
    for (int view : {int(vbf::lvwReport), int(vbf::lvwIcon)}) {
        for (bool escape : {false, true}) {
            SCOPED_TRACE(testing::Message() << view << (escape ? " Esc" : " closed"));
            list->setView(view);
            QApplication::processEvents();
            viewinput::clickItem(list, list->ListItems(QStringLiteral("a%1").arg(hh.card)));
            ASSERT_NE(list->SelectedItem(), nullptr);
            const int32_t current = gCurrentAccountNumber;

            const auto styles = popUpAndChoose([&] { viewinput::rightClickEmpty(list); }, {}, escape);
            ASSERT_TRUE(styles.opened) << "a right click on the empty part pops up a menu";
            EXPECT_EQ(styles.shown, QStringList({"大图标(&L)", "小图标(&S)", "列表(&I)", "详细资料(&D)", "-", "新帐户(&N)"}));
            EXPECT_EQ(gCurrentAccountNumber, current) << "the current account stays";
            noneSelectedOnceTheFocusIsBack();
        }
    }
    // A style chosen from that menu: the list shows it, still with no account selected, and the
    // next right click on the list offers the style menu again.
    const auto chosen = popUpAndChoose([&] { viewinput::rightClickEmpty(list); }, QStringLiteral("列表(&I)"));
    ASSERT_TRUE(chosen.opened);
    EXPECT_EQ(gAccountViewType, 2);
    noneSelectedOnceTheFocusIsBack();
    const auto again = popUpAndChoose([&] { viewinput::rightClickEmpty(list); });
    ASSERT_TRUE(again.opened);
    EXPECT_TRUE(again.shown.contains(QStringLiteral("新帐户(&N)"))) << again.shown.join('|').toStdString();
    noneSelectedOnceTheFocusIsBack();

    // 新帐户(&N) of that menu runs the new-account wizard.
    viewinput::clickItem(list, list->ListItems(QStringLiteral("a%1").arg(hh.savings)));
    bool wizard = false;
    seam.onDialog([&](QDialog& d) {
        wizard = dynamic_cast<frmVosket*>(&d) != nullptr;
        d.reject();
    });
    const auto fresh = popUpAndChoose([&] { viewinput::rightClickEmpty(list); }, QStringLiteral("新帐户"));
    ASSERT_TRUE(fresh.opened);
    EXPECT_TRUE(wizard) << "新帐户(&N) opens the new-account wizard";

    // A left click on the empty part leaves nothing selected either; a right click on an account
    // then selects it and offers its own items.
    viewinput::clickItem(list, list->ListItems(QStringLiteral("a%1").arg(hh.card)));
    QWidget* port = list->currentView()->viewport();
    QTest::mouseClick(port, Qt::LeftButton, {}, QPoint(port->width() - 4, port->height() - 4));
    EXPECT_EQ(list->SelectedItem(), nullptr);
    const auto own = popUpAndChoose([&] { viewinput::rightClickItem(list, list->ListItems(QStringLiteral("a%1").arg(hh.card))); });
    ASSERT_TRUE(own.opened);
    EXPECT_TRUE(own.shown.contains("删除帐户(&D)"));
    ASSERT_NE(list->SelectedItem(), nullptr);
    EXPECT_EQ(list->SelectedItem()->Key(), QStringLiteral("a%1").arg(hh.card));
}

TEST_F(EmptyAreaClicks, InvestmentManagerBelowItsRowsSelectsNothingAndShowsNoMenu) {
    ASSERT_TRUE(startWith());
    showActive(wndInvestmentManager);
    main().resize(1400, 900);
    QApplication::processEvents();
    vbf::FlexGrid* g = main().msgIM(1);
    const int last = g->Rows() - 1;
    ASSERT_TRUE(g->RowIsVisible(last));
    int item = -1;
    for (int r = g->FixedRows(); r < g->Rows() && item < 0; ++r)
        if (g->TextMatrix(r, g->Cols() - 1).toInt() == 2)
            item = r;
    ASSERT_GE(item, g->FixedRows());
    viewinput::clickCell(g, item, 0);
    ASSERT_EQ(g->Row(), item);

    const QPoint lastCell = viewinput::cellCentre(g, last, 0);
    const QPoint below(lastCell.x(), lastCell.y() + vbf::twipsToPixelsY(g->RowHeight(last), g));
    ASSERT_LT(below.y(), g->viewport()->height()) << "the grid shows empty room below its rows";
    const auto none = popUpAndChoose([&] { QTest::mouseClick(g->viewport(), Qt::RightButton, {}, below); });
    EXPECT_FALSE(none.opened) << "no menu below the rows";
    EXPECT_EQ(g->Row(), item) << "the selected row stays selected";
    EXPECT_EQ(g->MouseRow(), -1);
}

} // namespace
