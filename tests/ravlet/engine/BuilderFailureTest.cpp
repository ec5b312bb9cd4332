// A builder that cannot read its data is not shown as a household without data: the chart keeps its
// titles and no data, the report its heading block, the controls end ready as after any showing,
// and the builder's error then reaches the caller so that the program can tell the user.
#include "tests/ravlet/engine/EngineFixture.h"

#include <functional>

#include "platform/db/DaoErrors.h"
#include "platform/forms/Control.h"
#include "ravlet/output/ChartReportText.h"
#include "tests/ravlet/engine/RefusedReading.h"

// A namespace of its own: the file is compiled together with others.
namespace builderfailure {

using namespace enginetest;
using enginetest::day;

// Shows a definition and gives back the number of the error it raised, 0 when none.
long errorOfShowing(const std::function<bool()>& show)
{
    try {
        show();
        return 0;
    } catch (const rt::Error& e) {
        return e.number();
    }
}

TEST_F(EngineTest, ABuilderThatCannotReadShowsNoDataAndItsErrorReachesTheCaller)
{
    // One kind of each writer: one series, cash flow, portfolio and performance, price history,
    // and the text tables of the bills and the budgets.
    const int32_t kinds[] = {1, 3, 5, 13, 14, 15, 17, 9, 58, 59};
    std::map<int32_t, QString> whole;
    for (const int32_t kind : kinds) {
        ASSERT_TRUE(show(define(kind, 1)));
        whole[kind] = reportText();
    }
    for (const char* table : {"BalanceInfo", "CheckInfo", "PaymentCalendar", "SplitTransactionInfo", "TransactionRecord",
                              "PriceRecord", "CategoryBudgetInfo", "SubCategoryBudgetInfo"})
        db->Execute(QStringLiteral("DROP TABLE ") + QLatin1StringView(table));
    const QString caption = ravlet::GetDateRangeCaption(ravlet.objZel(), day(2010, 1, 1), day(2012, 12, 31));
    for (const int32_t kind : kinds) {
        SCOPED_TRACE(kind);
        objReport->setMousePointer(vbf::vbIbeam);
        const long reportError = errorOfShowing([&] { return show(define(kind, 1)); });
        EXPECT_EQ(reportError, dao::err::TableNotFound);
        const QString text = reportText();
        EXPECT_TRUE(text.endsWith(caption + QStringLiteral("\n\n\n"))) << "the heading block alone: " << text.toStdString();
        EXPECT_TRUE(whole[kind].startsWith(text));
        EXPECT_FALSE(text.contains(QLatin1Char('\t')));
        EXPECT_TRUE(objReport->Locked());
        EXPECT_TRUE(objReport->Visible());
        EXPECT_EQ(objReport->MousePointer(), vbf::vbIbeam);
        EXPECT_EQ(window->MousePointer(), vbf::vbDefault);
        // The reports only, and the chart that reads nothing of the tables dropped (the portfolio
        // by account takes the stored balances of the accounts).
        if (kind == 9 || kind == 58 || kind == 59 || kind == 13)
            continue;
        objChart->setChartData(chart::ChartGrid{{1, 2}});
        EXPECT_EQ(errorOfShowing([&] { return show(define(kind, 0)); }), dao::err::TableNotFound);
        EXPECT_EQ(objChart->ColumnCount(), 0);
        EXPECT_FALSE(objChart->TitleText().isEmpty());
        EXPECT_EQ(objChart->FootnoteText(), caption);
        EXPECT_TRUE(objChart->Visible());
    }
}

TEST_F(EngineTest, AQueryTheFileRefusesReachesTheCallerAndOtherKindsStillShow)
{
    // The categories of one type, as the spending charts read them, are refused.
    const refusedreading::RefusedSelection refused(db, QStringLiteral("Category"), QStringLiteral("CategoryType"));
    const long error = errorOfShowing([&] { return show(define(1, 0)); });
    EXPECT_NE(error, 0);
    EXPECT_GT(refused.refused(), 0);
    EXPECT_EQ(objChart->ColumnCount(), 0);
    // A kind that reads no category by type is shown as ever.
    EXPECT_EQ(errorOfShowing([&] { return show(define(6, 0)); }), 0);
    EXPECT_GT(objChart->ColumnCount(), 0);
}

} // namespace builderfailure
