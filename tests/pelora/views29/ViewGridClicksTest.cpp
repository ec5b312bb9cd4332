// A double click in the budget grid takes the user to the month box of the column clicked: the
// month itself by month, a quarter's first month by quarter, January for the year.
#include "tests/pelora/views29/Views29Fixture.h"
#include "tests/support/Settle.h"

#include "platform/forms/FlexGrid.h"
#include "platform/forms/Screen.h"

namespace {
using namespace views29test;

class ViewGridClicksTest : public Views29Test {};

TEST_F(ViewGridClicksTest, ADoubleClickInTheBudgetGridOpensTheMonthOfItsColumn) {
    startOnHousehold();
    ASSERT_TRUE(activateMain());
    choose(main().mnuToolsBudget);
    ASSERT_EQ(shownWindow(), wndBudget);
    vbf::FlexGrid* g = main().msgBUD(0);
    struct Case {
        int viewType, col, month;
    };
    // Each case is view type, grid column, month box: by month column 5 gives month 5; by quarter
    // column 2 gives 4 and column 4 gives 10; by year column 1 gives January.
    for (const Case& c : {Case{0, 5, 5}, Case{0, 3, 3}, Case{1, 2, 4}, Case{1, 4, 10}, Case{2, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << "view " << c.viewType << " column " << c.col);
        if (!main().mnuBudgetViewType(c.viewType)->Checked())
            choose(main().mnuBudgetViewType(c.viewType));
        // Takes the first non-fixed row whose last column reads 9, so row stays above zero once
        // found.
        int row = -1;
        for (int r = g->FixedRows(); r < g->Rows() && row < 0; ++r)
            if (g->TextMatrix(r, g->Cols() - 1).toInt() == 9)
                row = r;
        ASSERT_GT(row, 0);
        g->setFocus();
        g->setRow(row);
        g->setCol(c.col);
        testsupport::settle();
        // Cell positions are in twips, so dividing by twips per pixel gives the cell's centre in
        // grid pixels.
        const double tx = vbf::Screen::TwipsPerPixelX(), ty = vbf::Screen::TwipsPerPixelY();
        const QPoint inGrid(int((g->CellLeft() + g->CellWidth() / 2) / tx), int((g->CellTop() + g->CellHeight() / 2) / ty));
        QWidget* viewport = g->viewport();
        const QPoint at = viewport->mapFrom(g, inGrid);
        ASSERT_TRUE(viewport->rect().contains(at));
        // The single click selects the cell before the double click.
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
        testsupport::settle();
        ASSERT_TRUE(main().txtBUD(c.month)->isEnabled());
        // Control::of maps the focused widget to its control, so focus on an inner widget still
        // matches the month box.
        EXPECT_EQ(vbf::Control::of(QApplication::focusWidget()), static_cast<vbf::Control*>(main().txtBUD(c.month)));
    }
}

} // namespace
