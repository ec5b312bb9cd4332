// The elastic column of a list grid takes the width the other columns leave, in whole pixels,
// never less than its sample text, and its heading grid follows.
#include "pelora/layout/ColumnFit.h"

#include "platform/forms/FlexGrid.h"

#include <gtest/gtest.h>

namespace pelora::layout {
namespace {

TEST(ElasticColumn, TakesTheRestInWholePixelsButNotLessThanItsLeast) {
    struct Case {
        double inner;
        std::vector<double> others;
        double least, tpp, width;
    };
    const Case cases[] = {
        {6000, {1500, 990}, 900, 15, 3510},
        {6007, {1500, 990}, 900, 15, 3510},     // 400.47 pixels: the partial pixel is not used
        {6000, {1508, 990}, 900, 15, 3495},     // 1508 twips show as 101 pixels
        {3000, {1500, 990}, 900, 15, 900},      // too narrow: the least width
        {6000, {1500, 990}, 900, 7.5, 3510},
        {6003.75, {1503.75, 990}, 900, 7.5, 3502.5},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(elasticColumnWidth(c.inner, c.others, c.least, c.tpp), c.width) << c.inner;
}

TEST(ElasticColumn, FitsTheGridAndItsHeadingGridAndSaysWhenTheWidthChanged) {
    vbf::FlexGrid heads, grid;
    for (vbf::FlexGrid* g : {&heads, &grid}) {
        g->setCols(5);
        g->setColWidth(0, 1500);
        g->setColWidth(2, 900);
        g->setColWidth(3, 1200);
        g->setColWidth(4, 0);
        g->resize(600, 200);
    }
    // The grid need not be shown: a hidden panel's grid is fitted too.
    const double inner = (600 - 2 * grid.frameWidth()) * 15.0;
    ASSERT_TRUE(fitElasticColumn(grid, 1, 600, &heads));
    EXPECT_DOUBLE_EQ(grid.ColWidth(1), inner - 3600);
    EXPECT_DOUBLE_EQ(heads.ColWidth(1), grid.ColWidth(1));
    EXPECT_FALSE(fitElasticColumn(grid, 1, 600, &heads));
    grid.resize(200, 200);
    EXPECT_TRUE(fitElasticColumn(grid, 1, 600, &heads));
    EXPECT_DOUBLE_EQ(grid.ColWidth(1), 600);
    EXPECT_DOUBLE_EQ(heads.ColWidth(1), 600);
}

TEST(ElasticColumn, TheRegisterCountsItsLastColumnToo) {
    vbf::FlexGrid grid;
    grid.setCols(3);
    grid.setColWidth(0, 1500);
    grid.setColWidth(2, 900);
    grid.resize(600, 200);
    const double inner = (600 - 2 * grid.frameWidth()) * 15.0;
    fitElasticColumn(grid, 1, 300, nullptr, {}, true);
    EXPECT_DOUBLE_EQ(grid.ColWidth(1), inner - 2400);
    fitElasticColumn(grid, 1, 300, nullptr, {}, false);
    EXPECT_DOUBLE_EQ(grid.ColWidth(1), inner - 1500);
}

TEST(ElasticColumn, EachRoutineNamesItsGridColumnAndSample) {
    EXPECT_EQ(fitTargetOf(Fit::PaymentCalendarPayeeColumn).grid, (Ctl{"msgPC", 1}));
    EXPECT_EQ(fitTargetOf(Fit::PaymentCalendarPayeeColumn).heads, (Ctl{"msgPC", 0}));
    EXPECT_EQ(fitTargetOf(Fit::PaymentCalendarPayeeColumn).column, 2);
    EXPECT_EQ(fitTargetOf(Fit::PaymentCalendarAccountColumn).grid, (Ctl{"msgPC", 3}));
    EXPECT_EQ(fitTargetOf(Fit::PayeesAndCategoriesNameColumn, 1).sample, QStringLiteral("类别X"));
    EXPECT_EQ(fitTargetOf(Fit::RegisterColumns, 2).column, 1);
    EXPECT_EQ(fitTargetOf(Fit::RegisterColumns, 1).column, 2);
    EXPECT_EQ(fitTargetOf(Fit::CategoryDetailsSubCategoryColumn).heads.index, -1);
    EXPECT_TRUE(fitTargetOf(Fit::RegisterColumns, 1).lastColumnCounts);
    EXPECT_FALSE(fitTargetOf(Fit::InvestmentNameColumn).lastColumnCounts);
}

} // namespace
} // namespace pelora::layout
