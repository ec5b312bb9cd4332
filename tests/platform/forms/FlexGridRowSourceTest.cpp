// The grid's rows from a source: only the rows asked for are made, the source's texts, data and
// styles read and paint like stored rows, and a write turns the source's rows into ordinary rows.
#include "FormsTestSupport.h"

#include "platform/forms/FlexGrid.h"
#include "platform/forms/Form.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <set>

using namespace vbf;

namespace {

// A million rows "r<i>" with the data i; row 3's first cell is red. Remembers the rows asked for.
struct NumberedRows : FlexRowSource {
    // The count the grid reads. Tests lower it and call RefreshRowSource to make the grid follow.
    int n = 1000000;
    FlexCellStyle red;
    // mutable because text() is const but records every row it is asked for. Tests clear the set
    // before painting and inspect it afterwards.
    mutable std::set<int> asked;
    NumberedRows() { red.back = QColor(255, 0, 0); }
    int count() const override { return n; }
    QString text(int row, int col) const override {
        asked.insert(row);
        // Column 0 gives r followed by the row, and column 1 gives twice the row. Source row
        // 500000 therefore reads 1000000 in column 1.
        return col == 0 ? QStringLiteral("r%1").arg(row) : QString::number(row * 2);
    }
    std::int32_t data(int row) const override { return row; }
    // Returns the address of a member, so the style lives as long as the source does; no other
    // cell has a style.
    const FlexCellStyle* style(int row, int col) const override { return row == 3 && col == 0 ? &red : nullptr; }
};

struct SourcedGrid {
    Form form;
    FlexGrid* grid = new FlexGrid(&form);
    // Shared with the grid through setRowSource, so the tests can still change n after handing the
    // source over.
    std::shared_ptr<NumberedRows> rows = std::make_shared<NumberedRows>();
    SourcedGrid() {
        form.resize(400, 300);
        grid->Move(0, 0, 5000, 3000);
        grid->setCols(2);
        grid->setFixedCols(0);
        // One fixed row with a stored heading comes before the source; the source then supplies
        // every row below it.
        grid->setRows(1);
        grid->setTextMatrix(0, 0, "名称");
        grid->setRowSource(rows);
    }
};

TEST(FlexGridRowSource, RowsComeFromTheSourceAndOnlyTheVisibleOnesArePainted) {
    SourcedGrid f;
    ASSERT_TRUE(formstest::showActive(&f.form));
    // The one fixed row plus the source's million rows.
    EXPECT_EQ(f.grid->Rows(), 1000001);
    EXPECT_EQ(f.grid->TextMatrix(0, 0), "名称") << "the fixed row stays stored";
    EXPECT_EQ(f.grid->TextMatrix(500001, 1), "1000000");
    EXPECT_EQ(f.grid->RowData(1000000), 999999);
    f.rows->asked.clear();
    const QImage img = f.grid->viewport()->grab().toImage();
    EXPECT_FALSE(f.rows->asked.empty());
    EXPECT_LT(f.rows->asked.size(), 100u) << "painting asks for the rows on screen only";
    // The middle of source row 3, vertically: the fixed row plus 3.5 body rows, in twips,
    // converted to pixels.
    const QPoint cell(5, int((f.grid->RowHeight(0) + 3.5 * f.grid->RowHeight(1)) / twipsPerPixelY(f.grid)));
    EXPECT_EQ(img.pixelColor(cell), QColor(255, 0, 0)) << "the source's style paints";
    f.grid->setTopRow(900000);
    f.rows->asked.clear();
    f.grid->viewport()->grab();
    // Grid row 900000 is source row 899999, because of the one fixed row above the source's rows.
    EXPECT_TRUE(f.rows->asked.count(900000 - 1));
    // A new count follows on refresh.
    f.rows->n = 10;
    f.grid->RefreshRowSource();
    EXPECT_EQ(f.grid->Rows(), 11);
    EXPECT_LE(f.grid->TopRow(), 10);
}

TEST(FlexGridRowSource, AWriteMakesOrdinaryRowsAndFewerRowsDropTheSource) {
    SourcedGrid f;
    f.rows->n = 5;
    f.grid->RefreshRowSource();
    // Writing a cell turns the source's rows into stored rows and detaches the source.
    f.grid->setTextMatrix(2, 0, "改");
    EXPECT_FALSE(f.grid->RowSource());
    EXPECT_EQ(f.grid->Rows(), 6);
    EXPECT_EQ(f.grid->TextMatrix(2, 0), "改");
    EXPECT_EQ(f.grid->TextMatrix(3, 1), "4") << "the other rows keep the source's texts";
    // Grid row 5 is source row 4, whose data is 4.
    EXPECT_EQ(f.grid->RowData(5), 4);
    f.grid->setRow(4);
    f.grid->setCol(0);
    // Grid row 4 is source row 3, the red one.
    EXPECT_EQ(f.grid->CellBackColor(), QColor(255, 0, 0)) << "and its styles";
    // Now that the rows are ordinary, RemoveItem shifts the written row from 2 up to 1.
    f.grid->RemoveItem(1);
    EXPECT_EQ(f.grid->TextMatrix(1, 0), "改");

    f.grid->setRowSource(f.rows);
    // n is still 5, so attaching the source again gives 1 fixed row plus 5.
    EXPECT_EQ(f.grid->Rows(), 6) << "a new source replaces the rows below the fixed ones";
    // Asking for fewer rows drops the source together with its rows; the fixed row keeps its
    // stored heading.
    f.grid->setRows(1);
    EXPECT_FALSE(f.grid->RowSource());
    EXPECT_EQ(f.grid->Rows(), 1);
    EXPECT_EQ(f.grid->TextMatrix(0, 0), "名称");
}

} // namespace
