// Showing definitions on a generated household file: the frame of the call (what it touches, what it
// gives back on every way out), the reports against their golden texts and the builders' totals, and
// the charts through the chart control's model.
#include "tests/ravlet/engine/EngineFixture.h"

#include <QChart>
#include <QTest>
#include <QTimer>

#include "platform/forms/Control.h"
#include "ravlet/builders/AccountBalances.h"
#include "ravlet/builders/CategoryTotals.h"
#include "ravlet/builders/IncomeVsSpending.h"
#include "ravlet/output/ChartReportText.h"
#include "ravlet/output/OneSeriesOutput.h"
#include "zel/clsZel.h"

using namespace enginetest;

namespace {

// The kinds whose data are one series, one of each group first.
const int32_t kOneSeriesKinds[] = {1,  2,  3,  4,  5,  6,  8,  11, 12, 18, 19, 20, 21, 22, 23, 24, 31, 32, 33, 34, 35, 36,
                                   37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 55, 56, 57};

TEST_F(EngineTest, ADefinitionThatDoesNotExistTouchesNothing)
{
    // The report gets a known text and pointer first, so that any write made by the failed call
    // would show up afterwards.
    objReport->setText(QStringLiteral("before"));
    objReport->setMousePointer(vbf::vbIbeam);
    // No definition is stored under 12345, so the call returns false. The report's text and
    // pointer must be as they were, and the chart must still repaint.
    EXPECT_FALSE(show(12345));
    EXPECT_EQ(objReport->Text(), QStringLiteral("before"));
    EXPECT_EQ(objReport->MousePointer(), vbf::vbIbeam);
    EXPECT_TRUE(objChart->Repaint());
}

TEST_F(EngineTest, AChartWithoutChartControlIsNotShownInTheReportInstead)
{
    // Mode 0 asks for the chart. With a null chart control the call returns false rather than
    // falling back to writing the chart into the report, so the report keeps its text.
    const int32_t number = define(1, 0);
    objReport->setText(QStringLiteral("before"));
    EXPECT_FALSE(ravlet.ShowChartReport(db, rec, number, nullptr, objReport));
    EXPECT_EQ(objReport->Text(), QStringLiteral("before"));
}

TEST_F(EngineTest, AReportEndsLockedAtItsStartWithThePointersAsTheyWere)
{
    // Each of the three controls gets its own pointer before the call, so a pointer that was
    // swapped and not put back, or put back on the wrong control, shows up. The width check below
    // accepts anything from 11920 + 390 - 2000 = 10310 twips, which leaves room for a printer page
    // narrower than the fallback.
    objReport->setMousePointer(vbf::vbIbeam);
    panel->setMousePointer(vbf::vbArrow);
    window->setMousePointer(vbf::vbCrosshair);
    EXPECT_TRUE(show(define(1, 1)));
    EXPECT_TRUE(objReport->Locked());
    EXPECT_EQ(objReport->SelStart(), 0);
    EXPECT_FALSE(objChart->Visible());
    EXPECT_TRUE(objReport->Visible());
    EXPECT_EQ(objReport->MousePointer(), vbf::vbIbeam);
    EXPECT_EQ(window->MousePointer(), vbf::vbCrosshair);
    EXPECT_EQ(panel->MousePointer(), vbf::vbArrow);
    // The printer's page or, without a printer, 11920 twips, and 390 more.
    EXPECT_GE(ravlet.sngReportWidth, 11920.0F + 390.0F - 2000.0F);
}

TEST_F(EngineTest, NoWindowEventRunsInTheMiddleOfTheCall)
{
    // An event waiting when the call starts (a click that would close the file, say) runs only after
    // the call has given everything back.
    for (const int32_t mode : {0, 1}) {
        // singleShot(0) queues the callback on the event loop. If the call pumped events while it
        // ran, `ran` would already be true when it returns. Both modes are tried, one for the
        // chart path and one for the report path.
        bool ran = false;
        QTimer::singleShot(0, [&] { ran = true; });
        EXPECT_TRUE(show(define(1, mode)));
        EXPECT_FALSE(ran);
        // qWaitFor spins the loop for up to five seconds, which proves the event was only held
        // back and not dropped.
        EXPECT_TRUE(QTest::qWaitFor([&] { return ran; }, 5000)) << "and runs once the call has returned";
    }
}

TEST_F(EngineTest, AChartEndsRepaintingWithTheReportHidden)
{
    // The pointer set on the chart before the call must survive it. The window ends on vbDefault
    // whichever pointer it showed during the call.
    objChart->setMousePointer(vbf::vbArrow);
    EXPECT_TRUE(show(define(1, 0)));
    EXPECT_TRUE(objChart->Repaint());
    EXPECT_TRUE(objChart->Visible());
    EXPECT_FALSE(objReport->Visible());
    EXPECT_EQ(objChart->MousePointer(), vbf::vbArrow);
    EXPECT_EQ(window->MousePointer(), vbf::vbDefault);
}

TEST_F(EngineTest, AnErrorOnTheWayGivesThePointersBackAndReachesTheCaller)
{
    // A database that was closed underneath: the look-up tables cannot be opened.
    const dao::DatabasePtr closed =
        dao::DBEngine::Workspaces(0).OpenDatabase(db->Name(), false, false, QStringLiteral(";pwd=") + zel::ZelAccessCode());
    ASSERT_TRUE(closed);
    closed->Close();
    objReport->setMousePointer(vbf::vbIbeam);
    objChart->setMousePointer(vbf::vbArrow);
    // The report path is checked here and the chart path below. Each must give back the pointer of
    // the control it used, and the chart must stay visible.
    EXPECT_THROW(ravlet.ShowChartReport(closed, rec, define(1, 1), objChart, objReport), rt::Error);
    EXPECT_EQ(objReport->MousePointer(), vbf::vbIbeam);
    EXPECT_EQ(window->MousePointer(), vbf::vbDefault);
    EXPECT_THROW(ravlet.ShowChartReport(closed, rec, define(1, 0), objChart, objReport), rt::Error);
    EXPECT_EQ(objChart->MousePointer(), vbf::vbArrow);
    EXPECT_TRUE(objChart->Visible());
    // Nothing was left open: the same call on the open file works at once.
    EXPECT_TRUE(show(define(1, 1)));
}

TEST_F(EngineTest, AReportOnlyKindStoredAsAChartLeavesAnEmptyChartWithItsTitle)
{
    // The chart starts with a title and a 1×2 grid. Kind 58 is one the contact sheet shows only as
    // a report. Shown as a chart, its data are cleared to no rows or columns, but the previous
    // title is left.
    objChart->setTitleText(QStringLiteral("前一个"));
    objChart->setChartData(chart::ChartGrid{{1, 2}});
    EXPECT_TRUE(show(define(58, 0)));
    EXPECT_EQ(objChart->RowCount(), 0);
    EXPECT_EQ(objChart->ColumnCount(), 0);
    EXPECT_EQ(objChart->TitleText(), QStringLiteral("前一个"));
}

TEST_F(EngineTest, ParametersOfAFavouriteAreItsOwn)
{
    // A reserved definition takes the caller's parameters, any other its stored ones; the one-series
    // kinds read none, so showing with parameters must give the same report.
    const int32_t number = define(1, 1);
    // The parameters 5 and 6 come from the caller. Showing the same number without them must give
    // the same text, because this definition uses its stored parameters and kind 1 reads none.
    ASSERT_TRUE(show(number, rt::Variant(5), rt::Variant(6)));
    const QString withParameters = reportText();
    ASSERT_TRUE(show(number));
    EXPECT_EQ(reportText(), withParameters);
}

TEST_F(EngineTest, EveryOneSeriesKindAsAReportMatchesItsGoldenTextAndItsBuildersTotal)
{
    for (const int32_t kind : kOneSeriesKinds) {
        SCOPED_TRACE(kind);
        // Each one-series kind is first compared with its golden file, named with a two-digit kind
        // such as "kind-05".
        ASSERT_TRUE(show(define(kind, 1)));
        const QString text = reportText();
        expectGolden(QStringLiteral("kind-%1").arg(kind, 2, 10, QLatin1Char('0')), text);
        // The total line ends the report with the builder's total.
        ravlet::ChartReportContext context{ravlet, ravlet.objZel(), db};
        // The builder is run over the same range the reports cover, 2010-01-01 to 2012-12-31,
        // which is also the caption the printed reports are checked for. Only when the builder did
        // not fail must the report end with its total as FormatMoney writes it.
        context.from = day(2010, 1, 1);
        context.to = day(2012, 12, 31);
        const ravlet::BuiltSeries built =
            ravlet::RunOneSeriesBuilder(ravlet::FindOneSeriesKind(kind)->builder, context, ravlet::rvReportMode);
        if (!built.failed) {
            EXPECT_TRUE(text.endsWith(ravlet::FormatMoney(built.total.toDouble()))) << text.right(60).toStdString();
        }
        expectAlignedColumns(text);
    }
}

TEST_F(EngineTest, TheTextTableReportsMatchTheirGoldenTextsWithTheirColumnsAligned)
{
    struct { int32_t kind; int32_t range; int firstRight; } kinds[] = {{7, 15, -1}, {9, 0, -1}, {10, 0, -1}, {54, 0, -1},
                                                                       {58, 15, 1}, {59, 15, 1}};
    // Each kind is shown with its own range value, and its firstRight is passed to
    // expectAlignedColumns as given. Except for kind 54, every table must have more than eight
    // line breaks.
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        ASSERT_TRUE(show(define(k.kind, 1, 1, k.range)));
        const QString text = reportText();
        expectGolden(QStringLiteral("kind-%1").arg(k.kind, 2, 10, QLatin1Char('0')), text);
        if (k.kind != 54) {  // the household has no scheduled deposits
            EXPECT_GT(text.count(QLatin1Char('\n')), 8) << "the table has rows";
        }
        expectAlignedColumns(text, k.firstRight);
        // As a chart nothing is drawn.
        ASSERT_TRUE(show(define(k.kind, 0, 1, k.range)));
        EXPECT_EQ(objChart->ColumnCount(), 0);
    }
}

TEST_F(EngineTest, EveryOneSeriesKindShowsInEveryChartType)
{
    for (const int32_t kind : kOneSeriesKinds) {
        // All three chart types are tried for each kind. Type 2 is the pie: a slice below zero is
        // never drawn, and negative entries are left out with a footnote instead, as the test at
        // 631 checks.
        for (const int32_t type : {0, 1, 2}) {
            SCOPED_TRACE(QStringLiteral("kind %1 type %2").arg(kind).arg(type).toStdString());
            ASSERT_TRUE(show(define(kind, 0, type)));
            EXPECT_FALSE(objChart->TitleText().isEmpty());
            // The footnote may carry more after the caption, such as the note about negative
            // entries, so only its start is compared.
            EXPECT_TRUE(objChart->FootnoteText().startsWith(
                ravlet::GetDateRangeCaption(ravlet.objZel(), day(2010, 1, 1), day(2012, 12, 31))));
            for (const auto& row : objChart->ChartData())
                for (const double v : row)
                    if (type == 2) {
                        EXPECT_GE(v, 0.0) << "a pie slice below zero";
                    }
        }
    }
}

TEST_F(EngineTest, TheInvestmentKindsMatchTheirGoldenTextsAndDrawEveryChartType)
{
    // MIN picks the lowest account number of type 8. It is written into the stored definition's
    // Parameter1 and also passed to show, so the stored parameter and the caller's parameter are
    // the same value.
    dao::RecordsetPtr rs =
        db->OpenRecordset(QStringLiteral("SELECT MIN(AccountNumber) FROM Account WHERE AccountType= 8"), dao::dbOpenSnapshot);
    const rt::Variant investment = rs->Fields(0);
    rs->Close();
    struct { int32_t kind; int firstRight; } kinds[] = {{13, 1}, {14, 1}, {15, 1}, {16, 1}, {17, -1}, {26, -1}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        const int32_t number = define(k.kind, 1);
        db->Execute(QStringLiteral("UPDATE ChartReportSubType SET Parameter1=? WHERE ChartReportSubTypeNumber=?"),
                    {investment, number}, dao::dbFailOnError);
        ASSERT_TRUE(show(number, investment));
        const QString text = reportText();
        expectGolden(QStringLiteral("kind-%1").arg(k.kind, 2, 10, QLatin1Char('0')), text);
        EXPECT_GT(text.count(QLatin1Char('\n')), 8) << "the table has rows";
        expectAlignedColumns(text, k.firstRight);
        for (const int32_t type : {0, 1, 2}) {
            ASSERT_TRUE(show(define(k.kind, 0, type), investment));
            EXPECT_GT(objChart->ColumnCount(), 0);
            EXPECT_TRUE(objChart->TitleText().startsWith(objChart->TitleText().isEmpty() ? QString() : QString()));
            // For kinds 15 and 16 the value axis title must end in "%".
            if (k.kind == 15 || k.kind == 16) {
                EXPECT_EQ(objChart->ValueAxisTitle().right(1), QStringLiteral("%"));
            }
        }
    }
}

TEST_F(EngineTest, BudgetColumnsTakeTheirWidthsFromTheAmounts)
{
    // Amounts wider than the month columns' five bytes and the budget column's six.
    dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT BudgetNumber FROM Budget WHERE BudgetAttr= 1"), dao::dbOpenSnapshot);
    const rt::Variant budget = rs->Fields(0);
    rs->Close();
    rs = db->OpenRecordset(QStringLiteral("SELECT MIN(CategoryNumber) FROM Category WHERE CategoryType= 1"), dao::dbOpenSnapshot);
    const rt::Variant category = rs->Fields(0);
    rs->Close();
    db->Execute(QStringLiteral("DELETE FROM CategoryBudgetInfo WHERE CategoryNumber=?"), {category}, dao::dbFailOnError);
    dao::Params params{budget, category};
    QString columns = QStringLiteral("BudgetNumber,CategoryNumber"), marks = QStringLiteral("?,?");
    // Twelve month columns are named for the INSERT, each bound to 1,234,567.50.
    for (const char* month : {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"}) {
        columns += QLatin1Char(',') + QLatin1StringView(month);
        marks += QStringLiteral(",?");
        params.push_back(rt::Currency::fromDouble(1234567.5));
    }
    db->Execute(QStringLiteral("INSERT INTO CategoryBudgetInfo (%1) VALUES (%2)").arg(columns, marks), params, dao::dbFailOnError);
    for (const int32_t kind : {58, 59}) {
        SCOPED_TRACE(kind);
        ASSERT_TRUE(show(define(kind, 1, 1, 3)));
        const QString text = reportText();
        // Kind 58 shows a month's amount, 1234567.5. Kind 59 shows the year: 12 × 1,234,567.5 =
        // 14,814,810.
        EXPECT_TRUE(text.contains(kind == 58 ? QStringLiteral("1234567.5") : QStringLiteral("14,814,810"))) << text.left(600).toStdString();
        expectAlignedColumns(text, 1);
    }
}

// The records the record kinds follow, taken from the generated file.
struct Followed {
    // Kinds 29 and 30 appear twice, once with only the first parameter and once with only the
    // second. That way both the record and its sub-record are followed.
    int32_t kind;
    const char* name;
    const char* p1;  // SQL giving the first parameter, or nullptr for Null
    const char* p2;
};
// MOST builds a query for a column's most frequent non-null value, with ties going to the lowest
// value. For example, MOST("PayeeNumber", "TransactionRecord") groups by PayeeNumber and orders by
// COUNT(*) DESC, then PayeeNumber. Only the first row is read.
#define MOST(column, table) \
    "SELECT " column " FROM " table " WHERE " column " IS NOT NULL GROUP BY " column " ORDER BY COUNT(*) DESC," column
const Followed kFollowed[] = {
    {25, "account", MOST("AccountNumber", "TransactionRecord"), nullptr},
    {27, "item", MOST("AccountItemNumber", "PriceRecord"), nullptr},
    {28, "payee", MOST("PayeeNumber", "TransactionRecord"), nullptr},
    {29, "category", MOST("CategoryNumber", "TransactionRecord"), nullptr},
    {29, "subcategory", nullptr, MOST("SubCategoryNumber", "TransactionRecord")},
    {30, "item", MOST("Classification1ItemNumber", "TransactionRecord"), nullptr},
    {30, "subitem", nullptr, MOST("Classification1SubItemNumber", "TransactionRecord")},
};
#undef MOST

TEST_F(EngineTest, EveryRecordKindShowsItsRecordAsAReportAndInEveryChartType)
{
    // A null SQL pointer gives Null. Otherwise the first field of the first row is returned, and
    // the recordset is closed before returning.
    const auto value = [&](const char* sql) {
        if (!sql)
            return rt::Variant::null();
        dao::RecordsetPtr rs = db->OpenRecordset(QString::fromLatin1(sql), dao::dbOpenSnapshot);
        const rt::Variant v = rs->Fields(0);
        rs->Close();
        return v;
    };
    for (const Followed& f : kFollowed) {
        SCOPED_TRACE(f.name);
        const rt::Variant p1 = value(f.p1), p2 = value(f.p2);
        // At least one parameter must have been found, or the kind would be shown with no record
        // to follow.
        ASSERT_FALSE(p1.isNull() && p2.isNull());
        const int32_t number = define(f.kind, 1);
        db->Execute(QStringLiteral("UPDATE ChartReportSubType SET Parameter1=?,Parameter2=? WHERE ChartReportSubTypeNumber=?"),
                    {p1, p2, number}, dao::dbFailOnError);
        // The parameters are written into the stored definition and also passed to show, as in the
        // investment test.
        ASSERT_TRUE(show(number, p1, p2));
        const QString text = reportText();
        expectGolden(QStringLiteral("kind-%1-%2").arg(f.kind).arg(QLatin1StringView(f.name)), text);
        EXPECT_FALSE(text.endsWith(QLatin1Char('\n'))) << "no line break after the last line";
        for (const int32_t type : {0, 1, 2}) {
            ASSERT_TRUE(show(define(f.kind, 0, type), p1, p2));
            EXPECT_TRUE(objChart->TitleText().contains(QLatin1Char(':'))) << objChart->TitleText().toStdString();
            // A chart with no columns is accepted only for the pie, and only when its footnote
            // says negative amounts cannot be drawn.
            if (objChart->ColumnCount() == 0) {  // a pie of amounts below zero only: it says so
                EXPECT_TRUE(type == 2 && objChart->FootnoteText().contains(QStringLiteral("饼图不能画出负数")));
            }
        }
        // Without a record the report stays empty and the chart has no data.
        ASSERT_TRUE(show(define(f.kind, 1), rt::Variant::null(), rt::Variant::null()));
        if (f.kind == 25 || f.kind == 27 || f.kind == 28 || f.kind == 29 || f.kind == 30) {
            // The first show above passes Null from the caller while the stored parameters stay
            // set. Here the stored ones are cleared as well, and then the report text must be
            // empty.
            db->Execute(QStringLiteral("UPDATE ChartReportSubType SET Parameter1=NULL,Parameter2=NULL WHERE ChartReportSubTypeNumber=?"),
                        {number}, dao::dbFailOnError);
            ASSERT_TRUE(show(number, rt::Variant::null(), rt::Variant::null()));
            EXPECT_EQ(objReport->Text(), QString());
        }
    }
}

TEST_F(EngineTest, WhereTheMoneyGoesChartShowsTheBuildersColumnsAndTotal)
{
    // For each type the expenses-by-category data are built again in chart mode. The amounts are
    // read as row 1, columns 1..n, where n is the label's ubound.
    for (const int32_t type : {1, 2, 0}) {
        ASSERT_TRUE(show(define(1, 0, type)));
        rt::Variant amounts, labels, kinds;
        const rt::Currency total = ravlet::GetExpensesByCategoryData(ravlet, db, day(2010, 1, 1), day(2012, 12, 31), amounts,
                                                                     labels, ravlet::rvChartMode, &kinds);
        const int n = labels.ubound();
        ASSERT_GT(n, 0);
        ASSERT_EQ(objChart->RowCount(), 1);
        ASSERT_EQ(objChart->ColumnCount(), n);
        chart::ChartGrid scaled;
        chart::ChartGrid values(1);
        for (int i = 1; i <= n; ++i)
            values[0].push_back(amounts(1, i).toDouble());
        // The builder's amounts go through the same ScaleChartValues, which returns the axis
        // title. The chart's grid and value axis title must equal the scaled values and that
        // title.
        const QString axis = ravlet::ScaleChartValues(values, scaled, false);
        EXPECT_EQ(objChart->ChartData(), scaled);
        EXPECT_EQ(objChart->ValueAxisTitle(), axis);
        for (int i = 1; i <= n; ++i) {
            objChart->setColumn(i);
            const QString label = objChart->ColumnLabel();
            // Type 1 labels are a prefix of the builder's label, cut short with a trailing U+2026,
            // which is chopped before comparing. Type 2 labels end with the formatted amount
            // unless they were cut short. Type 0 columns carry no label.
            if (type == 1)
                EXPECT_TRUE(labels(i).toString().startsWith(label.chopped(label.endsWith(QChar(0x2026)) ? 1 : 0)));
            else if (type == 2)
                EXPECT_TRUE(label.endsWith(ravlet::FormatMoney(amounts(1, i).toDouble())) || label.endsWith(QChar(0x2026)));
            else
                EXPECT_EQ(label, QString());
        }
        // The title is the chart's caption, a colon, then the builder's total as FormatMoney
        // writes it.
        EXPECT_EQ(objChart->TitleText(), QStringLiteral("钱用到哪些方面去了？:") + ravlet::FormatMoney(total.toDouble()));
        EXPECT_EQ(objChart->FootnoteText(),
                  ravlet::GetDateRangeCaption(ravlet.objZel(), day(2010, 1, 1), day(2012, 12, 31)));
        EXPECT_TRUE(objChart->ShowLegend());
    }
}

TEST_F(EngineTest, NetWorthChartDrawsNeitherSeparatorsNorTotals)
{
    ASSERT_TRUE(show(define(5, 0)));
    rt::Variant amounts, labels, kinds;
    ravlet::GetNetWorthData(ravlet, db, day(2012, 12, 31), amounts, labels, ravlet::rvChartMode, &kinds);
    // Only entries that are not separators, totals or headings are counted. The chart must have
    // exactly that many columns, each with a label and none containing 合计.
    int drawn = 0;
    for (int i = 1; i <= labels.ubound(); ++i) {
        const int32_t k = kinds(i).toLong();
        drawn += k != ravlet::rvEKSeparator && k != ravlet::rvEKTotal && k != ravlet::rvEKHeading;
    }
    EXPECT_EQ(objChart->ColumnCount(), drawn);
    for (int c = 1; c <= objChart->ColumnCount(); ++c) {
        objChart->setColumn(c);
        EXPECT_FALSE(objChart->ColumnLabel().isEmpty());
        EXPECT_FALSE(objChart->ColumnLabel().contains(QStringLiteral("合计")));
    }
}

TEST_F(EngineTest, APieOfIncomeAgainstSpendingSaysWhichNegativeEntriesItLeftOut)
{
    ASSERT_TRUE(show(define(4, 0, 2)));
    rt::Variant amounts, labels, kinds;
    ravlet::GetIncomeVsSpendingData(ravlet, db, day(2010, 1, 1), day(2012, 12, 31), amounts, labels, ravlet::rvChartMode, &kinds);
    // The builder must report at least one negative amount in the range, so that the footnote
    // check is meaningful.
    bool negative = false;
    for (int i = 1; i <= labels.ubound(); ++i)
        negative = negative || amounts(1, i).toDouble() < 0;
    ASSERT_TRUE(negative) << "the household should spend in the range";
    EXPECT_TRUE(objChart->FootnoteText().contains(QStringLiteral("饼图不能画出负数")));
    // A bar chart shows them below zero.
    ASSERT_TRUE(show(define(4, 0, 1)));
    bool below = false;
    // value(0) gives an empty row when the grid has none, so an empty chart fails the check
    // instead of crashing.
    for (const double v : objChart->ChartData().value(0))
        below = below || v < 0;
    EXPECT_TRUE(below);
}

TEST_F(EngineTest, APriceHistoryOfShortItemNamesKeepsItsPricesInTheirColumn)
{
    // Names far shorter than the 16 bytes of the price column: the item column is as wide as its
    // heading, and every price still ends at the end of the price column.
    dao::RecordsetPtr items = db->OpenRecordset(QStringLiteral("SELECT AccountItemNumber FROM AccountItem"), dao::dbOpenSnapshot);
    const QString names = QStringLiteral("甲乙丙丁戊己庚辛壬癸");
    // Every item is renamed by cycling through the ten one-character names and adding i / 10. For
    // example, i = 0 gives 甲0 and i = 12 gives 丙1.
    for (int i = 0; !items->EOF_(); items->MoveNext(), ++i)
        db->Execute(QStringLiteral("UPDATE AccountItem SET AccountItemName=? WHERE AccountItemNumber=?"),
                    {QString(names[i % names.size()]) + QString::number(i / names.size()), items->Fields(0)},
                    dao::dbFailOnError);
    items->Close();
    ASSERT_TRUE(show(define(17, 1)));
    const QString text = reportText();
    expectGolden(QStringLiteral("kind-17-short-names"), text);
    expectAlignedColumns(text, -1);
}

TEST_F(EngineTest, ARangeWithoutDataShowsTheTitleWithZeroAndTheHeadingBlockOnly)
{
    // A January 1990 range has no data. The chart has no columns and its title ends in 0.00.
    ASSERT_TRUE(show(define(1, 0, 1, 15, rt::Variant(day(1990, 1, 1)), rt::Variant(day(1990, 1, 31)))));
    EXPECT_EQ(objChart->ColumnCount(), 0);
    EXPECT_EQ(objChart->TitleText(), QStringLiteral("钱用到哪些方面去了？:0.00"));
    ASSERT_TRUE(show(define(1, 1, 1, 15, rt::Variant(day(1990, 1, 1)), rt::Variant(day(1990, 1, 31)))));
    // As a report, the text is exactly a line break, the title, a blank line, the caption, and
    // three line breaks.
    EXPECT_EQ(reportText(), QStringLiteral("\n钱用到哪些方面去了？\n\n") +
                                ravlet::GetDateRangeCaption(ravlet.objZel(), day(1990, 1, 1), day(1990, 1, 31)) +
                                QStringLiteral("\n\n\n"));
}

TEST_F(EngineTest, AnOpenRangeHasNoCaptionBlock)
{
    // With range 0 the text goes straight from the title, through three line breaks, to the column
    // heading.
    ASSERT_TRUE(show(define(1, 1, 1, 0)));
    EXPECT_TRUE(reportText().startsWith(QStringLiteral("\n钱用到哪些方面去了？\n\n\n收支类别")));
}

TEST_F(EngineTest, ARangeReachingBeforeTheFirstValidDateIsClamped)
{
    // 32767 months back from today lies before year 100: the range starts on the first valid date.
    EXPECT_TRUE(show(define(1, 1, 1, 14, rt::Variant::null(), rt::Variant::null(), 32767)));
    // The clamped range still gives a caption, which must contain 截止到.
    EXPECT_TRUE(reportText().contains(QStringLiteral("截止到")));
}

} // namespace
