#pragma once
// Helpers of the chart-and-report definition tests: one call's arguments as a value that a test
// changes field by field, the call itself, the built-in row of a kind and the stored columns.
#include "platform/runtime/testing/Printers.h"
#include "tests/zel/RecordsSupport.h"

namespace charttest {

using recordstest::M;
using recordstest::Null;

// Every argument after the recordset; 255 and missing mean "not given".
struct Def {
    long kind = 255;
    long group = 255;
    rt::Variant name = M;
    long chartOrReport = 255;
    long chartType = 255;
    rt::Variant legend = M;
    rt::Variant title = M;
    long dateRange = 255;
    rt::Variant extInfo = M;
    rt::Variant from = M;
    rt::Variant to = M;
    rt::Variant parameter1 = M;
    rt::Variant parameter2 = M;
    rt::Variant comment = M;
};

class ChartReportSubTypeTest : public ZelNewFileTest {
protected:
    void SetUp() override
    {
        ZelNewFileTest::SetUp();
        rec = recordstest::table(db, QStringLiteral("ChartReportSubType"));
        rec->setIndex(QStringLiteral("PrimaryIndex"));
    }
    void TearDown() override
    {
        rec.reset();
        ZelNewFileTest::TearDown();
    }

    // The error of one call (0 when it returned True), with the database and recordset given.
    long modify(long mode, rt::Variant& number, const Def& d)
    {
        return modifyOn(mode, db, rec, number, d);
    }
    long modifyOn(long mode, const dao::DatabasePtr& onDb, dao::RecordsetPtr onRec,
                  rt::Variant& number, const Def& d)
    {
        return recordstest::errorOf([&] {
            EXPECT_TRUE(zel().ModifyChartReportSubTypeTableRecord(
                mode, onDb, onRec, number, d.kind, d.group, d.name, d.chartOrReport, d.chartType,
                d.legend, d.title, d.dateRange, d.extInfo, d.from, d.to, d.parameter1,
                d.parameter2, d.comment));
        });
    }
    long edit(long number, const Def& d)
    {
        rt::Variant n(number);
        return modify(zelMTRTEdit, n, d);
    }
    // Creates a row; its number, or 0 after a failure (reported).
    long create(const Def& d)
    {
        rt::Variant n = rt::Variant::empty();
        const long error = modify(zelMTRTNew, n, d);
        EXPECT_EQ(error, 0) << "creating " << d.name.toString().toStdString();
        return error ? 0 : n.toLong();
    }

    // A favourite of `kind` with the kind's defaults, as the favourites dialog passes them.
    Def favourite(long kind, const QString& name)
    {
        const auto info = [&](long q) { return zel().GetChartReportSubTypeInfo(q, kind).toLong(); };
        Def d;
        d.kind = kind;
        d.group = zelCRTMyFavorites;
        d.name = name;
        d.chartOrReport = info(zelChartReportSubTypeDefaultChartOrReportType);
        d.chartType = info(zelChartReportSubTypeDefaultChartType);
        d.legend = zel().GetChartReportSubTypeInfo(zelChartReportSubTypeDefaultLegend, kind);
        d.title = name;
        d.dateRange = info(zelChartReportSubTypeDefaultDateRangeType);
        d.extInfo = 1;
        return d;
    }

    // The first column of the first row of a query, as a number.
    long scalar(const QString& sql)
    {
        auto rs = db->OpenRecordset(sql, dao::dbOpenSnapshot);
        const long n = rs->Fields(0).toLong();
        rs->Close();
        return n;
    }
    // The number of the built-in row of `kind`.
    long builtIn(long kind)
    {
        return scalar(QStringLiteral("SELECT ChartReportSubTypeNumber FROM ChartReportSubType "
                                     "WHERE ChartReportType<>4 AND ChartReportSubTypeAttr=%1")
                          .arg(kind));
    }
    rt::Variant value(long number, const char* field)
    {
        return recordstest::valueOf(db, QStringLiteral("ChartReportSubType"),
                                    QStringLiteral("ChartReportSubTypeNumber"), number,
                                    QLatin1String(field));
    }
    // The stored row as text, column by column.
    QString row(long number)
    {
        auto rs = db->OpenRecordset(
            QStringLiteral("SELECT * FROM ChartReportSubType WHERE ChartReportSubTypeNumber=%1")
                .arg(number),
            dao::dbOpenSnapshot);
        QStringList columns;
        for (int i = 0; !rs->EOF_() && i < rs->FieldCount(); ++i)
            columns << recordstest::text(rs->Fields(i));
        rs->Close();
        return columns.join(QLatin1Char('|'));
    }
    // The settings columns of a row: chart-or-report to the parameters.
    QString settings(long number) { return row(number).section(QLatin1Char('|'), 4, 13); }
    long rows() { return recordstest::count(db, QStringLiteral("ChartReportSubType")); }

    void exec(const char* sql) { recordstest::exec(db, QString::fromUtf8(sql)); }

    dao::RecordsetPtr rec;
};

// One step of a validation sequence: the error the call raises while the step's fault is in
// place, and the repair of that fault.
struct Step {
    const char* what;
    long error;
    std::function<void()> repair;
};

} // namespace charttest
