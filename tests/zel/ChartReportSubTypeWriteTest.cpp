// Chart-and-report definitions: what New and Edit store for each kind of row, names within a
// group, date ranges with their numbers and dates, the parameters of favourites, and a failed
// write that leaves everything as it was.
#include "tests/zel/ChartReportSubTypeSupport.h"

using namespace charttest;
using recordstest::contents;

namespace {

// The account-details kind has no chart and no date range. Every chart, legend, range, extra
// number and date passed in is replaced by the "absent" values.
TEST_F(ChartReportSubTypeTest, NewRowOfAKindWithoutChartOrRangeStoresTheirAbsence)
{
    Def d = favourite(zelCRSTAWIHAccountDetails, QStringLiteral("明细"));
    d.chartType = zelCHTPie;
    d.legend = true;
    d.dateRange = zelDRTLastSeveralDays;
    d.extInfo = 9;
    d.from = rt::DateSerial(2002, 1, 1);
    d.to = rt::DateSerial(2002, 2, 1);
    const long n = create(d);
    // Tracing the settings columns: report 1, chart type 255, Legend False, the title, range 255
    // and extra number 1. The dates and parameters are Null even though pie, True, a several-days
    // range, 9 and two dates were passed.
    EXPECT_EQ(settings(n), QStringLiteral("1|255|False|明细|255|1|<null>|<null>|<null>|<null>"));

    // Starting from the kind's defaults, asking for a chart is the only change, so the refusal
    // comes from the chart-or-report check.
    Def chart = favourite(zelCRSTAWIOUpcomingBills, QStringLiteral("图表"));
    chart.chartOrReport = zelCORTChart;
    rt::Variant none = M;
    EXPECT_EQ(modify(zelMTRTNew, none, chart), zelENInvalidPara) << "kind 9 is a report only";
}

TEST_F(ChartReportSubTypeTest, NewRowStartsWithoutLegendAndWithExtraNumberOne)
{
    // The highest number in a fresh file is expected to be the last built-in row, so the new row
    // should receive the number right after it.
    const long lastBuiltIn = scalar(QStringLiteral("SELECT MAX(ChartReportSubTypeNumber) FROM ChartReportSubType"));
    Def d = favourite(zelCRSTASHWhereTheMoneyGoes, QStringLiteral("默认"));
    // A missing legend and a missing extra number are stored as False and 1 (columns 6 and 9
    // below).
    d.legend = M;
    d.extInfo = M;
    d.comment = QStringLiteral("备注");
    rt::Variant number = rt::Variant::empty();
    // A different index is selected before the call; the call must leave the recordset on
    // PrimaryIndex.
    rec->setIndex(QStringLiteral("ChartReportType_ChartReportSubTypeNameIndex"));
    ASSERT_EQ(modify(zelMTRTNew, number, d), 0);
    EXPECT_EQ(rec->Index(), QStringLiteral("PrimaryIndex"));
    EXPECT_EQ(number.toLong(), lastBuiltIn + 1) << "the free number comes back";
    // Columns: kind 1, group 4, the name, report 0, chart type 1, Legend False, title equal to the
    // name, range 8, extra number 1, Null dates and parameters, and the comment as given.
    EXPECT_EQ(row(number.toLong()),
              QStringLiteral("%1|1|4|默认|0|1|False|默认|8|1|<null>|<null>|<null>|<null>|备注")
                  .arg(number.toLong()));

    d.name = QStringLiteral("不取号");
    // When the number argument is missing, the row is still created but no number is written back.
    rt::Variant notPassed = M;
    EXPECT_EQ(modify(zelMTRTNew, notPassed, d), 0);
    EXPECT_TRUE(notPassed.isMissing());

    // Without a group the engine refuses the row (the column takes no Null); nothing is stored.
    d.name = QStringLiteral("无组");
    // 255 means "group not given". The resulting error must not be the too-big error, and the row
    // count must not change.
    d.group = 255;
    const long total = rows();
    const long error = modify(zelMTRTNew, notPassed, d);
    EXPECT_NE(error, 0);
    EXPECT_NE(error, zelENDataIsTooBig);
    EXPECT_EQ(rows(), total);
}

TEST_F(ChartReportSubTypeTest, EditKeepsWhatIsNotGivenAndClearsParametersOfBuiltInRows)
{
    const long n = builtIn(zelCRSTASHWhereTheMoneyGoes);
    // The expected row is derived from the old one: only column 5 (chart type) and columns 12–13
    // (parameters) change.
    const QString before = row(n);
    Def pie;
    pie.chartType = zelCHTPie;
    ASSERT_EQ(edit(n, pie), 0);
    QStringList expected = before.split(QLatin1Char('|'));
    expected[5] = QStringLiteral("2");
    expected[12] = expected[13] = QStringLiteral("<null>");
    EXPECT_EQ(row(n), expected.join(QLatin1Char('|')))
        << "only the chart type changes; the parameters of a built-in row are written Null";

    // parameter1 = 1 is given, yet the settings below show Null for both parameters because the
    // row is built-in.
    Def restore;  // what the customise dialog's restore passes, and a comment
    restore.chartOrReport = zelCORTReport;
    restore.chartType = zelCHTBar;
    restore.legend = true;
    restore.title = QStringLiteral("新标题");
    restore.dateRange = zelDRTCustomDate;
    restore.from = rt::DateSerial(2001, 12, 1);
    restore.to = rt::DateSerial(2001, 12, 31);
    restore.parameter1 = 1;
    restore.comment = QStringLiteral("注");
    ASSERT_EQ(edit(n, restore), 0);
    EXPECT_EQ(settings(n),
              QStringLiteral("1|1|True|新标题|15|1|2001-12-1|2001-12-31|<null>|<null>"));
    Def clearComment;
    // Null, unlike a missing value, clears the stored comment.
    clearComment.comment = Null;
    ASSERT_EQ(edit(n, clearComment), 0);
    EXPECT_TRUE(value(n, "Comment").isNull());
}

// Each case edits the same favourite and reads columns 8–11. The cases run in order, so each
// stored value carries over from the previous call.
TEST_F(ChartReportSubTypeTest, DateRangeDecidesTheExtraNumberAndDates)
{
    const long n = create(favourite(zelCRSTASHWhereTheMoneyGoes, QStringLiteral("范围")));
    struct Case {
        long range;
        rt::Variant extInfo, from, to;
        long error;
        const char* stored;  // DateRangeType|DateRangeExtInfo|FromDate|ToDate after the call
    };
    const rt::Date d1 = rt::DateSerial(2002, 5, 1), d2 = rt::DateSerial(2002, 5, 31);
    // Traces: 0, 32768 and 2.5 are refused and leave "8|1". A value of 32767 is kept, but dates
    // are dropped for several days. Months reuses 32767 when none is given, while last 30 days
    // resets it to 1. Custom needs both dates with from not after to; range 255 keeps custom and
    // changes only the given to date. All-to-one-date keeps only the to date, and all dates clears
    // everything.
    const Case cases[] = {
        {zelDRTLastSeveralDays, 0, M, M, zelENInvalidPara, "8|1|<null>|<null>"},
        {zelDRTLastSeveralDays, 32768, M, M, zelENInvalidPara, "8|1|<null>|<null>"},
        {zelDRTLastSeveralDays, 2.5, M, M, zelENInvalidPara, "8|1|<null>|<null>"},
        {zelDRTLastSeveralDays, 32767, d1, d2, 0, "13|32767|<null>|<null>"},
        {zelDRTLastSeveralMonths, M, M, M, 0, "14|32767|<null>|<null>"},
        {zelDRTLast30Days, 5, M, M, 0, "8|1|<null>|<null>"},
        {zelDRTCustomDate, M, M, d2, zelENInvalidPara, "8|1|<null>|<null>"},
        {zelDRTCustomDate, M, d2, d1, zelENInvalidPara, "8|1|<null>|<null>"},
        {zelDRTCustomDate, M, d1, d2, 0, "15|1|2002-5-1|2002-5-31"},
        {255, M, Null, M, zelENInvalidPara, "15|1|2002-5-1|2002-5-31"},
        {255, M, M, d1, 0, "15|1|2002-5-1|2002-5-1"},
        {zelDRTAllToOneDate, M, d1, M, 0, "12|1|<null>|2002-5-1"},
        {zelDRTAllToOneDate, M, d1, d2, 0, "12|1|<null>|2002-5-31"},
        {zelDRTCustomDate, M, M, M, zelENInvalidPara, "12|1|<null>|2002-5-31"},
        {zelDRTAllDates, M, M, M, 0, "0|1|<null>|<null>"},
    };
    for (const Case& c : cases) {
        Def d;
        d.dateRange = c.range;
        d.extInfo = c.extInfo;
        d.from = c.from;
        d.to = c.to;
        EXPECT_EQ(edit(n, d), c.error) << "range " << c.range;
        EXPECT_EQ(row(n).section(QLatin1Char('|'), 8, 11), QLatin1String(c.stored)) << "range " << c.range;
    }
}

// Name checks: unique within a group regardless of letter case. A row's own name is left out of
// the comparison, a built-in row cannot be renamed, and missing, empty and Null names each fail
// differently.
TEST_F(ChartReportSubTypeTest, NamesAreUniqueWithinTheGroupIgnoringLetterCase)
{
    const long abc = create(favourite(1, QStringLiteral("abc")));
    const long other = create(favourite(1, QStringLiteral("其他")));
    const QString builtInName = value(builtIn(zelCRSTASHCashFlow), "ChartReportSubTypeName").toString();
    struct Case {
        long number;  // 0: a new favourite
        QString name;
        long error;
    };
    // The upper-cased built-in name plus "x" differs from the stored name, so it is a rename and
    // is refused as reserved; the unchanged built-in name is accepted.
    const Case cases[] = {
        {0, QStringLiteral("ABC"), zelENNameIsBeingUsed},
        {other, QStringLiteral("Abc"), zelENNameIsBeingUsed},
        {0, builtInName, 0},                      // a built-in row's name in another group
        {abc, QStringLiteral("abc"), 0},          // unchanged
        {abc, QStringLiteral("ABC"), 0},          // letter case only: its own row is left out
        {abc, QStringLiteral("  ABC "), 0},       // blanks are kept, not trimmed
        {builtIn(zelCRSTASHCashFlow), builtInName, 0},
        {builtIn(zelCRSTASHCashFlow), builtInName.toUpper() + QStringLiteral("x"), zelENRecordIsReserved},
        {0, QString(33, QChar(0x4E2D)), zelENDataIsTooBig},  // 66 bytes
        {0, QString(32, QChar(0x4E2D)), 0},                  // 64 bytes
        {0, QString(), zelENNameCannotBeEmpty},
        {abc, QString(), zelENNameCannotBeEmpty},
    };
    for (const Case& c : cases) {
        // A snapshot is taken per case, so a refused name must leave the whole file unchanged.
        const auto before = contents(db);
        long error = 0;
        if (c.number) {
            Def d;
            d.name = c.name;
            error = edit(c.number, d);
        } else {
            rt::Variant n = M;
            // New cases go through favourite(1, …), so they land in the favourites group and can
            // clash only with "abc" and "其他", not with built-in names.
            error = modify(zelMTRTNew, n, favourite(1, c.name));
        }
        EXPECT_EQ(error, c.error) << c.name.toStdString();
        if (error) {
            EXPECT_EQ(contents(db), before) << c.name.toStdString();
        } else if (c.number) {
            // On success the name is stored exactly as given, with its letter case and blanks.
            EXPECT_EQ(value(c.number, "ChartReportSubTypeName").toString(), c.name);
        }
    }
    Def nullName;
    nullName.name = Null;
    // A Null name is a different fault from an empty one: zelENInvalidPara instead of
    // zelENNameCannotBeEmpty.
    EXPECT_EQ(edit(abc, nullName), zelENInvalidPara);
}

TEST_F(ChartReportSubTypeTest, UpgradeSettingsAndMissingBuiltInRowsAreAccepted)
{
    // Each entry is paired with a kind by its offset from zelCRSTARESAssetsAndLiabilities. Each
    // built-in row of those kinds must accept its listed range with extra number 1.
    const long ranges[] = {1, 8, 1, 1, 6, 6};
    for (long kind = zelCRSTARESAssetsAndLiabilities; kind <= zelCRSTARESExpensesForLastMonth; ++kind) {
        Def d;
        d.dateRange = ranges[kind - zelCRSTARESAssetsAndLiabilities];
        d.extInfo = 1;
        EXPECT_EQ(edit(builtIn(kind), d), 0) << "kind " << kind;
    }

    // The built-in rows that an older file lacks come back through New with their own settings.
    const QString rowsAdded = QStringLiteral(
        "SELECT ChartReportSubTypeAttr,ChartReportType,ChartReportSubTypeName,ChartOrReportType,"
        "ChartType,Legend,DateRangeType,DateRangeExtInfo FROM ChartReportSubType WHERE "
        "ChartReportSubTypeAttr>=31 ORDER BY ChartReportSubTypeAttr");
    // The snapshot reads the stored columns of rows with ChartReportSubTypeAttr 31 or above, one
    // text line per row, in kind order. The row number is not selected, so recreated rows may
    // receive other numbers.
    const auto snapshot = [&] {
        QStringList all;
        auto rs = db->OpenRecordset(rowsAdded, dao::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList cols;
            for (int i = 0; i < rs->FieldCount(); ++i)
                cols << recordstest::text(rs->Fields(i));
            all << cols.join(QLatin1Char('|'));
        }
        rs->Close();
        return all;
    };
    const QStringList original = snapshot();
    // A new file holds 29 rows from kind 31 upward, and the comparison below relies on that count.
    ASSERT_EQ(original.size(), 29);
    std::vector<Def> missing;
    for (long kind = zelCRSTARESCurrentAssetsAndLiabilities; kind <= zelCRSTABUDHowIamDoingOnMyBudget; ++kind) {
        // Each recreated row takes the built-in row's name and group, together with the kind's
        // defaults from favourite().
        Def d = favourite(kind, value(builtIn(kind), "ChartReportSubTypeName").toString());
        d.group = value(builtIn(kind), "ChartReportType").toLong();
        missing.push_back(d);
    }
    exec("DELETE FROM ChartReportSubType WHERE ChartReportSubTypeAttr>=31");
    for (const Def& d : missing)
        create(d);
    // Recreating through New must reproduce every compared column, which shows that New stores the
    // kind defaults a built-in row has.
    EXPECT_EQ(snapshot(), original);
}

TEST_F(ChartReportSubTypeTest, FavouritesNameTheRecordOfTheirKind)
{
    // Fixtures: account 1 of type 0, account 2 of type 8, payee 3, and subcategory 4 under the
    // smallest category.
    exec("INSERT INTO Account (AccountNumber,AccountType,AccountName,OpeningBalance,Balance) "
         "VALUES (1,0,'储蓄',0,0)");
    exec("INSERT INTO Account (AccountNumber,AccountType,AccountName,OpeningBalance,Balance) "
         "VALUES (2,8,'投资',0,0)");
    exec("INSERT INTO Payee (PayeeNumber,PayeeName) VALUES (3,'甲')");
    const long category = scalar(QStringLiteral("SELECT MIN(CategoryNumber) FROM Category"));
    exec("INSERT INTO SubCategory (SubCategoryNumber,CategoryNumber,SubCategoryName) "
         "SELECT 4,MIN(CategoryNumber),'子' FROM Category");
    struct Case {
        long kind;
        rt::Variant p1, p2;
        long error;
        const char* stored;  // Parameter1|Parameter2
    };
    // Traces: kind 26 keeps account 2 but drops parameter2. Kind 29 keeps only the category when
    // one is given, or stores Null and subcategory 4 otherwise. Both Null, a fraction, or the
    // absent subcategory 99 are refused.
    const Case cases[] = {
        {25, 1, M, 0, "1|<null>"},
        {25, 2, M, zelENInvalidPara, ""},  // an investment account has no balance history
        {26, 2, 4, 0, "2|<null>"},
        {26, 1, M, zelENInvalidPara, ""},
        {26, 1.5, M, zelENInvalidPara, ""},
        {27, 5, M, zelENInvalidPara, ""},  // no account item 5
        {28, 3, M, 0, "3|<null>"},
        {28, Null, M, zelENInvalidPara, ""},
        {29, category, 4, 0, "%1|<null>"},
        {29, Null, 4, 0, "<null>|4"},
        {29, M, 4, 0, "<null>|4"},
        {29, Null, Null, zelENInvalidPara, ""},
        {29, Null, 4.5, zelENInvalidPara, ""},
        {29, Null, 99, zelENInvalidPara, ""},
        {30, Null, 4, zelENInvalidPara, ""},  // no classification subitem 4
    };
    int i = 0;
    for (const Case& c : cases) {
        // Each case gets its own name, so name uniqueness never causes an error here.
        Def d = favourite(c.kind, QStringLiteral("收藏%1").arg(++i));
        d.parameter1 = c.p1;
        d.parameter2 = c.p2;
        rt::Variant n = rt::Variant::empty();
        // A refused case must add no row; only successful ones compare parameters.
        const long rowsBefore = rows();
        EXPECT_EQ(modify(zelMTRTNew, n, d), c.error) << "case " << i;
        if (c.error) {
            EXPECT_EQ(rows(), rowsBefore) << "case " << i;
            continue;
        }
        // "%1" in the expected text stands for the category number found above.
        EXPECT_EQ(row(n.toLong()).section(QLatin1Char('|'), 12, 13),
                  QString::fromUtf8(c.stored).replace(QStringLiteral("%1"), QString::number(category))) << "case " << i;
    }

    // A favourite of another kind, or a built-in row of kind 25, keeps no parameters.
    Def plain = favourite(1, QStringLiteral("无参数"));
    plain.parameter1 = 1;
    plain.parameter2 = 2;
    EXPECT_EQ(row(create(plain)).section(QLatin1Char('|'), 12, 13), QStringLiteral("<null>|<null>"));
    Def reserved;
    reserved.parameter1 = 1;
    // A built-in row of kind 25 accepts the edit but stores parameter1 as Null.
    ASSERT_EQ(edit(builtIn(25), reserved), 0);
    EXPECT_TRUE(value(builtIn(25), "Parameter1").isNull());
}

TEST_F(ChartReportSubTypeTest, AFailedEditLeavesTheRowAndTheRecordsetUsable)
{
    Def d = favourite(zelCRSTASHWhereTheMoneyGoes, QStringLiteral("改前"));
    const long fav = create(d);
    const auto before = contents(db);
    // A name and title change arrive together with a custom range that has no dates. The range
    // check refuses the edit, so the new name must not be stored either.
    Def bad;
    bad.name = QStringLiteral("改后");
    bad.title = QStringLiteral("新标题");
    bad.dateRange = zelDRTCustomDate;  // and no dates
    EXPECT_EQ(edit(fav, bad), zelENInvalidPara);
    EXPECT_EQ(contents(db), before);
    bad.from = bad.to = rt::DateSerial(2003, 1, 1);
    // Adding equal dates to the same faulty definition now succeeds, so the failed edit did not
    // leave the recordset unusable.
    EXPECT_EQ(edit(fav, bad), 0) << "the recordset is usable after the failure";
    EXPECT_EQ(value(fav, "ChartReportSubTypeName").toString(), QStringLiteral("改后"));
}

} // namespace
