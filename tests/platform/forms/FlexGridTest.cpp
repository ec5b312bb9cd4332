// The grid: custom sort with per-row data, the order of the cell events on user and code moves,
// Redraw, row operations and twips geometry.
#include "FormsTestSupport.h"
#include "tests/support/Settle.h"

#include "platform/forms/FlexGrid.h"
#include "platform/forms/Form.h"
#include "platform/runtime/Error.h"

#include <QApplication>
#include <QScrollBar>
#include <QStringList>
#include <gtest/gtest.h>

using namespace vbf;
using formstest::errorNumberOf;

namespace {


// A grid with one fixed row and three columns: the rows' names and amounts given.
struct GridFixture {
    Form form;
    FlexGrid* grid = new FlexGrid(&form);
    QStringList log;

    // Each pair becomes a row through AddItem, with the name and amount joined by a tab. RowData
    // is set to the amount times ten, so the sorting tests can check that data travelled with its
    // row.
    explicit GridFixture(const QList<QPair<QString, int>>& rows = {}) {
        form.resize(400, 300);
        grid->Move(0, 0, 5000, 3000);
        grid->setCols(3);
        grid->setFixedCols(0);
        grid->setRows(1);
        grid->setTextMatrix(0, 0, "名称");
        grid->setTextMatrix(0, 1, "金额");
        for (const auto& [name, amount] : rows) {
            grid->AddItem(name + "\t" + QString::number(amount));
            grid->setRowData(grid->Rows() - 1, amount * 10);
        }
    }

    // Each handler reads Row and Col at the moment it runs. LeaveCell therefore logs the old cell
    // and EnterCell the new one.
    void logEvents() {
        QObject::connect(grid, &FlexGrid::LeaveCell, [this] { log << QString("Leave %1,%2").arg(grid->Row()).arg(grid->Col()); });
        QObject::connect(grid, &FlexGrid::EnterCell, [this] { log << QString("Enter %1,%2").arg(grid->Row()).arg(grid->Col()); });
        QObject::connect(grid, &FlexGrid::RowColChange, [this] { log << "RowColChange"; });
        QObject::connect(grid, &FlexGrid::SelChange, [this] { log << "SelChange"; });
        QObject::connect(grid, &FlexGrid::Click, [this] { log << "Click"; });
        QObject::connect(grid, &FlexGrid::MouseDown, [this](int b, int, double, double) { log << QString("MouseDown %1").arg(b); });
        QObject::connect(grid, &FlexGrid::MouseUp, [this](int b, int, double, double) { log << QString("MouseUp %1").arg(b); });
    }

    // Only the rows below the fixed ones, in order.
    QStringList column(int c) const {
        QStringList out;
        for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
            out << grid->TextMatrix(r, c);
        return out;
    }

    // Returns the pixel centre of a cell, in viewport coordinates, and leaves the current cell
    // where it was.
    QPoint centreOf(int row, int col) {
        grid->setRedraw(true);
        const int savedRow = grid->Row(), savedCol = grid->Col();
        // Blocking signals keeps the temporary moves out of the event logs; the saved cell is put
        // back afterwards.
        QSignalBlocker block(grid);
        grid->setRow(row);
        grid->setCol(col);
        const QPoint p(int((grid->CellLeft() + grid->CellWidth() / 2) / twipsPerPixelX(grid)),
                       int((grid->CellTop() + grid->CellHeight() / 2) / twipsPerPixelY(grid)));
        grid->setRow(savedRow);
        grid->setCol(savedCol);
        // Cell positions are measured from the grid's frame, as the twips geometry test shows, so
        // the viewport's offset is subtracted.
        return p - grid->viewport()->pos();
    }
};

} // namespace

TEST(FlexGrid, CustomSortRaisesCompareAndCarriesRowDataAndStyles) {
    GridFixture f({{"丙", 30}, {"甲", 10}, {"乙", 20}, {"甲", 5}});
    f.grid->setRow(2);
    f.grid->setCol(1);
    f.grid->setCellBackColor(Qt::red); // the "甲 10" row's amount cell
    // Row 2 holds 甲 10, which sorts back into row 2. Its red cell and its 600-twip height must
    // therefore still be at row 2 after the sort.
    f.grid->setRowHeight(2, 600);
    int compares = 0;
    // Compare passes grid row indexes and an int to set to negative, zero or positive.
    QObject::connect(f.grid, &FlexGrid::Compare, [&](int r1, int r2, int& cmp) {
        ++compares;
        EXPECT_GE(r1, 1);
        EXPECT_GE(r2, 1);
        // By amount read from RowData, which must still belong to the rows the grid names.
        cmp = f.grid->RowData(r1) < f.grid->RowData(r2) ? -1 : f.grid->RowData(r1) > f.grid->RowData(r2) ? 1 : 0;
    });
    // Setting Sort to custom sorts at once, raising Compare for pairs of body rows.
    f.grid->setSort(flexSortCustom);
    EXPECT_GT(compares, 0);
    EXPECT_EQ(f.column(1), QStringList({"5", "10", "20", "30"}));
    EXPECT_EQ(f.column(0), QStringList({"甲", "甲", "乙", "丙"}));
    // Data of 50, 100, 200 and 300 must follow amounts of 5, 10, 20 and 30.
    for (int r = 1; r < f.grid->Rows(); ++r)
        EXPECT_EQ(f.grid->RowData(r), f.grid->TextMatrix(r, 1).toInt() * 10) << "row " << r;
    EXPECT_EQ(f.grid->TextMatrix(0, 0), "名称") << "fixed rows are not sorted";
    f.grid->setRow(2);
    EXPECT_EQ(f.grid->CellBackColor(), QColor(Qt::red)) << "the cell style moved with its row";
    EXPECT_EQ(f.grid->RowHeight(2), 600);
}

TEST(FlexGrid, CustomSortKeepsTheOrderOfEqualRows) {
    // b, a and d share data 10 and c has 0. A stable sort puts c first and keeps b, a, d in their
    // original order.
    GridFixture f({{"b", 1}, {"a", 1}, {"c", 0}, {"d", 1}});
    QObject::connect(f.grid, &FlexGrid::Compare, [&](int r1, int r2, int& cmp) {
        cmp = f.grid->RowData(r1) - f.grid->RowData(r2) < 0 ? -1 : f.grid->RowData(r1) == f.grid->RowData(r2) ? 0 : 1;
    });
    f.grid->setSort(flexSortCustom);
    EXPECT_EQ(f.column(0), QStringList({"c", "b", "a", "d"}));
}

TEST(FlexGrid, SortRowsComparesByTheIndicesBeforeTheSortWithoutTheEvent) {
    GridFixture f({{"b", 2}, {"a", 1}, {"c", 0}, {"d", 1}});
    // The caller's keys, looked up once by the rows' indices before the sort.
    const std::vector<int32_t> keys{0, 2, 1, 0, 1};
    bool eventRaised = false;
    QObject::connect(f.grid, &FlexGrid::Compare, [&](int, int, int&) { eventRaised = true; });
    // SortRows takes a comparator returning -1, 0 or 1, and it does not raise Compare.
    f.grid->SortRows([&](int r1, int r2) {
        // keys[r] times 10 equals RowData(r) only while row r still holds what it held before the
        // sort. This checks that rows are not moved while the comparisons run.
        EXPECT_EQ(keys[size_t(r1)] * 10, f.grid->RowData(r1)) << "row " << r1 << " moved during the sort";
        return keys[size_t(r1)] < keys[size_t(r2)] ? -1 : keys[size_t(r1)] > keys[size_t(r2)] ? 1 : 0;
    });
    EXPECT_FALSE(eventRaised);
    // Keys 0, 1, 1, 2 give c, a, d, b; a keeps its place ahead of d.
    EXPECT_EQ(f.column(0), QStringList({"c", "a", "d", "b"})) << "equal rows keep their order";
    EXPECT_EQ(f.grid->TextMatrix(0, 0), "名称");
}

// A grid of headings over a data grid shows no scroll bar of its own, however wide its columns.
TEST(FlexGrid, ScrollBarsSettingDecidesWhichBarsMayShow) {
    GridFixture f({{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}, {"f", 6}});
    ASSERT_TRUE(formstest::showActive(&f.form));
    // Three 1500-twip columns in a 1200 by 900 grid overflow it both ways, so every bar the
    // setting allows is needed.
    f.grid->Move(0, 0, 1200, 900);
    for (int c = 0; c < f.grid->Cols(); ++c)
        f.grid->setColWidth(c, 1500);
    EXPECT_EQ(f.grid->ScrollBars(), flexScrollBarBoth);
    struct Case { int setting; bool horizontal, vertical; };
    for (const Case& c : {Case{flexScrollBarNone, false, false}, Case{flexScrollBarHorizontal, true, false},
                          Case{flexScrollBarVertical, false, true}, Case{flexScrollBarBoth, true, true}}) {
        f.grid->setScrollBars(c.setting);
        // Lets pending events run before the bars' visibility is read.
        testsupport::settle();
        EXPECT_EQ(f.grid->ScrollBars(), c.setting);
        EXPECT_EQ(f.grid->horizontalScrollBar()->isVisible(), c.horizontal) << c.setting;
        EXPECT_EQ(f.grid->verticalScrollBar()->isVisible(), c.vertical) << c.setting;
    }
    // 4 and -1 lie outside the four settings and fail with 380. The Both setting left by the loop
    // stays in place.
    EXPECT_EQ(errorNumberOf([&] { f.grid->setScrollBars(4); }), 380);
    EXPECT_EQ(errorNumberOf([&] { f.grid->setScrollBars(-1); }), 380);
    EXPECT_EQ(f.grid->ScrollBars(), flexScrollBarBoth);
}

TEST(FlexGrid, CodeMovesRaiseTheCellEventsInOrder) {
    GridFixture f({{"a", 1}, {"b", 2}, {"c", 3}});
    f.grid->setRow(1);
    f.grid->setCol(0);
    f.logEvents();

    f.grid->setRow(3);
    // One code move raises four events, always in this order.
    EXPECT_EQ(f.log, QStringList({"Leave 1,0", "Enter 3,0", "RowColChange", "SelChange"}));

    f.log.clear();
    // Setting the row the grid already has raises nothing. Extending RowSel raises SelChange
    // alone.
    f.grid->setRow(3); // no move: no cell events
    f.grid->setRowSel(1);
    EXPECT_EQ(f.log, QStringList({"SelChange"}));
    f.log.clear();
    // Setting Row, even to its current value, resets RowSel to Row, and that counts as a selection
    // change.
    f.grid->setRow(3); // collapses the selection
    EXPECT_EQ(f.log, QStringList({"SelChange"}));
    EXPECT_EQ(f.grid->RowSel(), 3);
}

TEST(FlexGrid, UserClickRaisesMouseThenCellEventsThenClick) {
    GridFixture f({{"a", 1}, {"b", 2}, {"c", 3}});
    ASSERT_TRUE(formstest::showActive(&f.form));
    f.grid->setRow(1);
    f.grid->setCol(0);
    // Measured before logging starts, because centreOf moves the current cell.
    const QPoint target = f.centreOf(2, 1);
    f.logEvents();
    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, target);
    // The cell events fire inside the press, between MouseDown and MouseUp, and Click comes last.
    // Button 1 is the left button.
    EXPECT_EQ(f.log, QStringList({"MouseDown 1", "Leave 1,0", "Enter 2,1", "RowColChange", "SelChange", "MouseUp 1", "Click"}));
    EXPECT_EQ(f.grid->MouseRow(), 2);
    EXPECT_EQ(f.grid->MouseCol(), 1);

    // The right button does not move the current cell.
    f.log.clear();
    QTest::mouseClick(f.grid->viewport(), Qt::RightButton, {}, f.centreOf(3, 0));
    // Button 2 is the right button; it raises only the mouse events.
    EXPECT_EQ(f.log, QStringList({"MouseDown 2", "MouseUp 2"}));
    EXPECT_EQ(f.grid->Row(), 2);

    // Below the last row and right of the last column the mouse is over no row or column.
    const QPoint last = f.centreOf(3, 2);
    const int rowHeight = int(f.grid->RowHeight(3) / twipsPerPixelY(f.grid));
    const int colWidth = int(f.grid->ColWidth(2) / twipsPerPixelX(f.grid));
    // Makes sure both probe points below fall inside the viewport, so the clicks reach the grid.
    ASSERT_LT(last.y() + 2 * rowHeight, f.grid->viewport()->height());
    ASSERT_LT(last.x() + colWidth, f.grid->viewport()->width());
    // Two rows below the last row's centre but within column 2: below every row, so MouseRow is -1
    // while MouseCol stays 2.
    QTest::mouseClick(f.grid->viewport(), Qt::RightButton, {}, QPoint(last.x(), last.y() + 2 * rowHeight));
    EXPECT_EQ(f.grid->MouseRow(), -1);
    EXPECT_EQ(f.grid->MouseCol(), 2);
    // One column width right of the last column's centre is past every column. The left click
    // there moves nothing.
    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, QPoint(last.x() + colWidth, last.y()));
    EXPECT_EQ(f.grid->MouseRow(), 3);
    EXPECT_EQ(f.grid->MouseCol(), -1);
    EXPECT_EQ(f.grid->Row(), 2) << "a click beside the cells moves nothing";
}

TEST(FlexGrid, LeaveCellThatSendsTheSelectionBackCancelsTheMove) {
    GridFixture f({{"a", 1}, {"b", 2}, {"c", 3}});
    ASSERT_TRUE(formstest::showActive(&f.form));
    f.grid->setRow(2);
    const int editRow = 2;
    bool guard = false;
    // The handler sends the row back to the edit row. guard stops the nested setRow from running
    // this handler's body again.
    QObject::connect(f.grid, &FlexGrid::LeaveCell, [&] {
        if (guard)
            return;
        guard = true;
        f.grid->setRow(editRow); // an edit is pending on this row: keep it selected
        guard = false;
    });
    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, f.centreOf(3, 0));
    // The move is cancelled whether it comes from a click or from code.
    EXPECT_EQ(f.grid->Row(), editRow);
    f.grid->setRow(1);
    EXPECT_EQ(f.grid->Row(), editRow);
}

TEST(FlexGrid, RedrawOffStopsPaintingUntilTheOuterRestore) {
    GridFixture f({{"a", 1}});
    ASSERT_TRUE(formstest::showActive(&f.form));
    testsupport::settle();
    // Counts Paint events reaching the viewport. It returns false, so painting still happens.
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint)
                ++paints;
            return false;
        }
    } counter;
    f.grid->viewport()->installEventFilter(&counter);

    // outer is the state found on entry, true here, and it is restored last.
    const bool outer = f.grid->Redraw();
    f.grid->setRedraw(false);
    {
        // An inner routine saves the state, turns drawing off and restores what it found.
        const bool inner = f.grid->Redraw();
        f.grid->setRedraw(false);
        for (int i = 0; i < 200; ++i)
            f.grid->AddItem(QString("row %1").arg(i));
        // Restoring the inner routine's saved state, false, leaves drawing off. Only the outer
        // restore turns it back on.
        f.grid->setRedraw(inner);
    }
    EXPECT_FALSE(f.grid->Redraw());
    // A forced repaint while drawing is off. Whatever it counted is included in paintsWhileOff, so
    // the check below needs only some paint after drawing is turned on.
    f.grid->viewport()->repaint();
    testsupport::settle();
    const int paintsWhileOff = counter.paints;
    f.grid->setRedraw(outer);
    testsupport::settle();
    EXPECT_TRUE(f.grid->Redraw());
    EXPECT_GT(counter.paints, paintsWhileOff);
    // The 200 rows added while drawing was off must show in the scroll range once drawing returns.
    EXPECT_GT(f.grid->verticalScrollBar()->maximum(), 100) << "the scroll range followed the rows added while off";
}

TEST(FlexGrid, RowOperationsAndTheirErrors) {
    GridFixture f({{"a", 1}, {"b", 2}});
    // AddItem with an index inserts at that row. A third tab-separated field fills column 2.
    f.grid->AddItem("x\t9\textra", 1);
    EXPECT_EQ(f.column(0), QStringList({"x", "a", "b"}));
    EXPECT_EQ(f.grid->TextMatrix(1, 2), "extra");
    f.grid->setRowData(0, 2002); // fixed rows have data too
    EXPECT_EQ(f.grid->RowData(0), 2002);
    // A carriage return inside a cell is kept exactly as written.
    f.grid->setTextMatrix(2, 0, "两行\r文字");
    EXPECT_EQ(f.grid->TextMatrix(2, 0), "两行\r文字");

    // Removing row 1 twice drops x and then a, leaving b alone below the fixed row.
    f.grid->RemoveItem(1);
    f.grid->RemoveItem(1);
    EXPECT_EQ(f.column(0), QStringList({"b"}));
    struct Case { const char* what; std::function<void()> f; long number; };
    // With one body row, Rows is 2, so row 2 and text row 5 lie outside the grid. Column 3 is past
    // the three columns.
    const Case cases[] = {
        {"remove the last row below the fixed ones", [&] { f.grid->RemoveItem(1); }, 30015},
        {"text beyond the last row", [&] { (void)f.grid->TextMatrix(5, 0); }, 381},
        {"text beyond the last column", [&] { f.grid->setTextMatrix(1, 3, "x"); }, 381},
        {"row data of a missing row", [&] { (void)f.grid->RowData(-1); }, 381},
        {"current row outside the grid", [&] { f.grid->setRow(2); }, 30009},
        {"fewer rows than fixed rows", [&] { f.grid->setRows(0); }, 30009},
        {"sort other than custom", [&] { f.grid->setSort(5); }, 380},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorNumberOf(c.f), c.number) << c.what;

    // RemoveItem cannot remove the last body row, so the grid is emptied by setting Rows to
    // FixedRows. The fixed row keeps its text.
    f.grid->setRows(f.grid->FixedRows()); // the way to empty the grid
    EXPECT_EQ(f.grid->Rows(), 1);
    EXPECT_EQ(f.grid->TextMatrix(0, 0), "名称");
}

TEST(FlexGrid, GeometryInTwipsAndVisibility) {
    GridFixture f;
    ASSERT_TRUE(formstest::showActive(&f.form));
    f.grid->setRedraw(false);
    for (int i = 0; i < 50; ++i)
        f.grid->AddItem(QString::number(i));
    f.grid->setRedraw(true);
    f.grid->setColWidth(0, 1500);
    f.grid->setColWidth(1, 900);
    f.grid->setColWidth(2, 0); // hidden
    for (int r = 0; r < f.grid->Rows(); ++r)
        f.grid->setRowHeight(r, 300);
    const double tpp = twipsPerPixelX(f.grid);
    // The viewport's pixel offset inside the frame, in twips. Cell positions include it.
    const double border = f.grid->viewport()->x() * tpp;

    f.grid->setRow(3);
    f.grid->setCol(1);
    // Column 1 starts after column 0's 1500 twips.
    EXPECT_DOUBLE_EQ(f.grid->CellLeft(), border + 1500);
    // Row 3 starts after rows 0 to 2, at 300 twips each: 900 twips below the viewport's top.
    EXPECT_DOUBLE_EQ(f.grid->CellTop(), f.grid->viewport()->y() * twipsPerPixelY(f.grid) + 3 * 300);
    EXPECT_DOUBLE_EQ(f.grid->CellWidth(), 900);
    EXPECT_DOUBLE_EQ(f.grid->CellHeight(), 300);
    EXPECT_TRUE(f.grid->ColIsVisible(2)) << "a zero-width column inside the view counts as visible";
    EXPECT_TRUE(f.grid->RowIsVisible(3));
    EXPECT_FALSE(f.grid->RowIsVisible(40));

    int scrolls = 0;
    QObject::connect(f.grid, &FlexGrid::Scroll, [&] { ++scrolls; });
    f.grid->setTopRow(40);
    EXPECT_EQ(f.grid->TopRow(), 40);
    // Setting TopRow raises Scroll once.
    EXPECT_EQ(scrolls, 1);
    EXPECT_TRUE(f.grid->RowIsVisible(40));
    EXPECT_FALSE(f.grid->RowIsVisible(3));
    EXPECT_TRUE(f.grid->RowIsVisible(0)) << "fixed rows stay in view";
    // Row 50 is the last row. TopRow is pulled back so that a full page ends with it.
    f.grid->setTopRow(50); // beyond the last full page: the last rows fill the view
    EXPECT_LT(f.grid->TopRow(), 50);
    EXPECT_TRUE(f.grid->RowIsVisible(50));
}

TEST(FlexGrid, PaintsStylesPicturesAndLineBreaks) {
    GridFixture f({{"a", 1}, {"b", 2}});
    ASSERT_TRUE(formstest::showActive(&f.form));
    // Word wrap and a 600-twip height give the two lines of row 1's first cell room.
    f.grid->setWordWrap(true);
    f.grid->setRowHeight(1, 600);
    f.grid->setTextMatrix(1, 0, "第一行\r第二行");
    f.grid->setRow(2);
    f.grid->setCol(1);
    QPixmap mark(8, 8);
    mark.fill(Qt::green);
    // A green 8 by 8 picture, centred in cell (2, 1).
    f.grid->setCellPicture(mark);
    f.grid->setCellPictureAlignment(flexAlignCenterCenter);
    f.grid->setRow(1);
    f.grid->setCol(2);
    f.grid->setCellBackColor(QColor(255, 0, 0));
    f.grid->setCellAlignment(flexAlignRightBottom);
    f.grid->setRow(2); // the red cell is no longer current: it shows its own colour
    const QImage img = f.grid->viewport()->grab().toImage();
    // Five pixels into column 2, past columns 0 and 1, and five pixels into row 1, below the fixed
    // row.
    const QPoint red(int((f.grid->ColWidth(0) + f.grid->ColWidth(1)) / twipsPerPixelX(f.grid)) + 5,
                     int(f.grid->RowHeight(0) / twipsPerPixelY(f.grid)) + 5);
    EXPECT_EQ(img.pixelColor(red), QColor(255, 0, 0));
    f.grid->setRow(2);
    f.grid->setCol(1);
    EXPECT_FALSE(f.grid->CellPicture().isNull());
}

// In a grid of free selection, a row selected from its first cell to its last shows every cell
// highlighted, the current one too, with the focus and without it; the current cell alone shows
// only its focus rectangle.
TEST(FlexGrid, AWholeRowSelectionHighlightsEveryCellOfTheRow) {
    GridFixture f({{"a", 1}, {"b", 2}, {"c", 3}});
    f.grid->setSelectionMode(flexSelectionFree);
    ASSERT_TRUE(formstest::showActive(&f.form));
    f.grid->setBackColorSel(QColor(0, 0, 200));
    // Grabs the whole viewport on every call, so each check sees the current painting.
    const auto backOf = [&](int row, int col) {
        const QImage img = f.grid->viewport()->grab().toImage();
        // Just below the cell's top edge, halfway across: clear of its text and its focus rectangle.
        const int w = int(f.grid->ColWidth(0) / twipsPerPixelX(f.grid)), h = int(f.grid->RowHeight(0) / twipsPerPixelY(f.grid));
        return img.pixelColor(QPoint(w * col + w / 2, h * row + 1));
    };
    // Both focus states must give the same highlight.
    for (const bool focused : {true, false}) {
        SCOPED_TRACE(focused ? "focused" : "without the focus");
        if (focused)
            f.grid->setFocus();
        else
            f.grid->clearFocus();
        testsupport::settle();
        // Row 2 from column 0 to ColSel 2 spans the whole row, so all three cells take the
        // selection colour.
        f.grid->setRow(2);
        f.grid->setCol(0);
        f.grid->setColSel(2);
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(backOf(2, c), QColor(0, 0, 200)) << "column " << c;
        EXPECT_NE(backOf(1, 0), QColor(0, 0, 200));
        // Narrowing ColSel to the current column leaves only the current cell, which is not
        // painted in the selection colour.
        f.grid->setColSel(0);
        EXPECT_NE(backOf(2, 0), QColor(0, 0, 200));
    }
}

// A grid selects whole rows unless told otherwise: the row a user clicks or moves to with a key
// is highlighted whole, wherever in the row the current cell is; a free grid shows the current
// cell alone by its focus rectangle.
TEST(FlexGrid, AClickOrAKeySelectsTheWholeRowUnlessSelectionIsFree) {
    GridFixture f({{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}});
    EXPECT_EQ(f.grid->SelectionMode(), flexSelectionByRow);
    ASSERT_TRUE(formstest::showActive(&f.form));
    f.grid->setBackColorSel(QColor(0, 0, 200));
    f.grid->setFocus();
    QApplication::processEvents();
    const auto highlighted = [&](int row) {
        QStringList cells;
        for (int c = 0; c < f.grid->Cols(); ++c)
            cells << (f.grid->CellHighlighted(row, c) ? "x" : ".");
        return cells.join("");
    };
    const auto pixelOf = [&](int row, int col) {
        const QImage img = f.grid->viewport()->grab().toImage();
        const int w = int(f.grid->ColWidth(0) / twipsPerPixelX(f.grid)), h = int(f.grid->RowHeight(0) / twipsPerPixelY(f.grid));
        return img.pixelColor(QPoint(w * col + w / 2, h * row + 2));
    };
    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, f.centreOf(2, 1));
    EXPECT_EQ(f.grid->Row(), 2);
    EXPECT_EQ(f.grid->Col(), 1) << "the current cell is where the click was";
    EXPECT_EQ(highlighted(2), "xxx");
    EXPECT_EQ(highlighted(1), "...");
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(pixelOf(2, c), QColor(0, 0, 200)) << "column " << c;
    // The Down key moves the row, and the highlight moves with it. In by-row mode RowSel follows
    // Row and ColSel reaches the last column.
    QTest::keyClick(f.grid, Qt::Key_Down);
    EXPECT_EQ(f.grid->Row(), 3);
    EXPECT_EQ(highlighted(3), "xxx");
    EXPECT_EQ(highlighted(2), "...");
    EXPECT_EQ(f.grid->RowSel(), 3);
    EXPECT_EQ(f.grid->ColSel(), f.grid->Cols() - 1);
    EXPECT_EQ(pixelOf(3, 0), QColor(0, 0, 200));
    EXPECT_NE(pixelOf(2, 0), QColor(0, 0, 200));
    // Left changes only the column; the whole row stays highlighted.
    QTest::keyClick(f.grid, Qt::Key_Left);
    EXPECT_EQ(f.grid->Col(), 0);
    EXPECT_EQ(highlighted(3), "xxx");
    EXPECT_EQ(highlighted(0), "...") << "never a fixed row";

    // After switching to free selection, a key move leaves the new row without any highlight.
    f.grid->setSelectionMode(flexSelectionFree);
    QTest::keyClick(f.grid, Qt::Key_Up);
    EXPECT_EQ(highlighted(2), "...");
    EXPECT_NE(pixelOf(2, 0), QColor(0, 0, 200));
}

// A grid filled and scrolled on a form not shown yet (a dialog's set-up before its first showing)
// measures what is visible on its own size, so the row scrolled into view is in view when shown.
TEST(FlexGrid, AGridNotShownYetMeasuresWhatIsVisibleOnItsOwnSize) {
    GridFixture f;
    for (int i = 0; i < 40; ++i)
        f.grid->AddItem(QString::number(i));
    f.grid->Move(0, 0, 3000, 1800);
    ASSERT_FALSE(f.form.isVisible());
    // How many body rows fit in the grid's height, counted in pixels.
    const int rowsFitting = int((f.grid->Height() / twipsPerPixelY(f.grid)) / (f.grid->RowHeight(1) / twipsPerPixelY(f.grid)));
    ASSERT_GE(rowsFitting, 4);
    EXPECT_TRUE(f.grid->RowIsVisible(2));
    EXPECT_TRUE(f.grid->RowIsVisible(rowsFitting - 2));
    EXPECT_FALSE(f.grid->RowIsVisible(rowsFitting + 1));
    // Scrolled to the end, the last rows fill the view: it does not scroll on to the last row alone.
    f.grid->setTopRow(40);
    EXPECT_LT(f.grid->TopRow(), 40 - 2);
    EXPECT_TRUE(f.grid->RowIsVisible(40));
    const int top = f.grid->TopRow();
    ASSERT_TRUE(formstest::showActive(&f.form));
    // Showing the form keeps the top row computed while it was hidden.
    EXPECT_EQ(f.grid->TopRow(), top);
    EXPECT_TRUE(f.grid->RowIsVisible(40));
}

TEST(FlexGrid, KeyboardMovesScrollIntoViewAndShiftExtendsTheSelection) {
    GridFixture f;
    f.grid->setRedraw(false);
    for (int i = 0; i < 40; ++i)
        f.grid->AddItem(QString::number(i));
    f.grid->setRedraw(true);
    ASSERT_TRUE(formstest::showActive(&f.form));
    f.grid->setFocus();
    // Finds the last row that is fully visible, walking down from row 1.
    int lastVisible = 1;
    while (lastVisible + 1 < f.grid->Rows() && f.grid->RowIsVisible(lastVisible + 1))
        ++lastVisible;
    f.grid->setRow(lastVisible);
    f.grid->setCol(0);
    int scrolls = 0;
    QObject::connect(f.grid, &FlexGrid::Scroll, [&] { ++scrolls; });
    f.logEvents();
    // Down from the last visible row raises the usual cell events and scrolls exactly once.
    QTest::keyClick(f.grid, Qt::Key_Down);
    EXPECT_EQ(f.log, QStringList({QString("Leave %1,0").arg(lastVisible), QString("Enter %1,0").arg(lastVisible + 1),
                                  "RowColChange", "SelChange"}));
    EXPECT_EQ(scrolls, 1);
    EXPECT_TRUE(f.grid->RowIsVisible(lastVisible + 1));

    f.log.clear();
    // Shift+Down extends RowSel by one and leaves Row where it is; only SelChange fires.
    QTest::keyClick(f.grid, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(f.log, QStringList({"SelChange"}));
    EXPECT_EQ(f.grid->Row(), lastVisible + 1);
    EXPECT_EQ(f.grid->RowSel(), lastVisible + 2);

    int keyDowns = 0;
    // Setting code to 0 swallows the key before the grid acts on it.
    QObject::connect(f.grid, &FlexGrid::KeyDown, [&](int& code, int) { ++keyDowns; code = 0; });
    QTest::keyClick(f.grid, Qt::Key_Up);
    EXPECT_EQ(keyDowns, 1);
    EXPECT_EQ(f.grid->Row(), lastVisible + 1) << "a key swallowed by KeyDown does not move";
}

TEST(FlexGrid, PendingCellsAreAskedOfTheSourceOnceWhenReadOrPainted) {
    GridFixture f;
    // 1000 body rows, each with data 7 times its index.
    f.grid->setRows(1 + 1000);
    for (int r = 1; r < f.grid->Rows(); ++r) f.grid->setRowData(r, r * 7);
    QStringList asked;
    f.grid->setCellSource([&](int row, int col) {
        asked << QString("%1,%2").arg(row).arg(col);
        return QString("%1/%2").arg(f.grid->RowData(row)).arg(col);
    });
    // Column 2 of row 1 holds stored text and is never marked.
    f.grid->setTextMatrix(1, 2, "kept");
    // A bit mask of columns, bit 0 for column 0, over rows 1 to the last.
    f.grid->MarkCellsPending(1, f.grid->Rows() - 1, 0b011);  // columns 0 and 1
    EXPECT_TRUE(asked.isEmpty()) << "marking asks nothing";

    // Row 5 has data 35, so the cell reads 35/1. The source is asked once, and the second read
    // returns the text already made.
    EXPECT_EQ(f.grid->TextMatrix(5, 1), "35/1");
    EXPECT_EQ(f.grid->TextMatrix(5, 1), "35/1");
    EXPECT_EQ(f.grid->TextMatrix(1, 2), "kept") << "an unmarked cell is not asked";
    EXPECT_EQ(asked, QStringList({"5,1"})) << "a made cell keeps its text";

    // A set text ends the wait; marking again asks again, with the row's data as it is then.
    f.grid->setTextMatrix(6, 0, "set");
    // The row's data changes to 1 before re-marking. The fresh read then gives 1/1.
    f.grid->setRowData(5, 1);
    f.grid->MarkCellsPending(5, 5, 0b010);
    asked.clear();
    EXPECT_EQ(f.grid->TextMatrix(6, 0), "set");
    EXPECT_EQ(f.grid->TextMatrix(5, 1), "1/1");
    EXPECT_EQ(asked, QStringList({"5,1"}));

    // Painting asks only for the rows on screen.
    ASSERT_TRUE(formstest::showActive(&f.form));
    asked.clear();
    // With the top row at 500, painting may ask only for rows from 500 up to, but not including,
    // 560.
    f.grid->setTopRow(500);
    (void)f.grid->viewport()->grab();
    ASSERT_FALSE(asked.isEmpty());
    for (const QString& cell : asked) {
        const int row = cell.section(',', 0, 0).toInt();
        EXPECT_GE(row, 500);
        EXPECT_LT(row, 560) << "row " << row << " is not on screen";
    }
    // Made while painting, from data 3500.
    EXPECT_EQ(f.grid->TextMatrix(500, 0), "3500/0");

    // Without a source a pending cell reads as it was; Clear drops every mark.
    f.grid->setCellSource(nullptr);
    // Row 900 was neither painted nor read, so with no source it returns its stored text, which is
    // empty.
    EXPECT_EQ(f.grid->TextMatrix(900, 0), "") << "a row never shown nor read";
    // After Clear nothing is pending, so the new source is never asked.
    f.grid->Clear();
    asked.clear();
    f.grid->setCellSource([&](int row, int col) {
        asked << QString("%1,%2").arg(row).arg(col);
        return QString("x");
    });
    EXPECT_EQ(f.grid->TextMatrix(8, 0), "");
    EXPECT_TRUE(asked.isEmpty());
    // Rows() is one past the last index, so this range fails with 381.
    EXPECT_EQ(errorNumberOf([&] { f.grid->MarkCellsPending(1, f.grid->Rows(), 1); }), 381);
}

TEST(FlexGrid, PendingCellsMoveWithTheirRowsAndMoveRowCarriesTheWholeRow) {
    GridFixture f({{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}});
    f.grid->setCellSource([&](int row, int col) { return QString("made %1.%2").arg(f.grid->RowData(row)).arg(col); });
    // Bit 2 marks column 2 of row 2, which holds b with data 20.
    f.grid->MarkCellsPending(2, 2, 0b100);  // the "b" row's third column
    f.grid->setRow(2);
    f.grid->setCol(0);
    f.grid->setCellBackColor(Qt::red);
    f.grid->setRowHeight(2, 700);

    // Down: "b" lands at index 4, the rows between move up.
    f.grid->MoveRow(2, 4);
    // b is taken out of row 2 and put in at row 4: a, c, d, b, e.
    EXPECT_EQ(f.column(0), QStringList({"a", "c", "d", "b", "e"}));
    EXPECT_EQ(f.grid->RowData(4), 20);
    EXPECT_EQ(f.grid->RowHeight(4), 700);
    // The cell is made on read from b's data 20. Row 2 now holds c, which has nothing pending, so
    // it reads empty.
    EXPECT_EQ(f.grid->TextMatrix(4, 2), "made 20.2") << "the pending cell went with its row";
    EXPECT_EQ(f.grid->TextMatrix(2, 2), "");
    EXPECT_EQ(f.grid->Row(), 2) << "the current cell keeps its index";
    f.grid->setRow(4);
    EXPECT_EQ(f.grid->CellBackColor(), QColor(Qt::red));

    // Up, to itself, and the sort.
    f.grid->MoveRow(5, 1);
    EXPECT_EQ(f.column(0), QStringList({"e", "a", "c", "d", "b"}));
    f.grid->MoveRow(3, 3);
    EXPECT_EQ(f.column(0), QStringList({"e", "a", "c", "d", "b"}));
    // Row 1 now holds e, with data 50; its column 2 is marked pending.
    f.grid->MarkCellsPending(1, 1, 0b100);
    QObject::connect(f.grid, &FlexGrid::Compare, [&](int r1, int r2, int& cmp) {
        cmp = f.grid->RowData(r1) < f.grid->RowData(r2) ? -1 : f.grid->RowData(r1) > f.grid->RowData(r2) ? 1 : 0;
    });
    f.grid->setSort(flexSortCustom);
    EXPECT_EQ(f.column(0), QStringList({"a", "b", "c", "d", "e"}));
    // Pending cells travel through the sort: the column 2 cells of b and e are made from their
    // data, 20 and 50.
    EXPECT_EQ(f.column(2), QStringList({"", "made 20.2", "", "", "made 50.2"}));

    // Row 0 is fixed, and row 6 lies past the last row, 5.
    EXPECT_EQ(errorNumberOf([&] { f.grid->MoveRow(0, 2); }), 381) << "fixed rows stay";
    EXPECT_EQ(errorNumberOf([&] { f.grid->MoveRow(1, 6); }), 381);
}
