#pragma once
// A small generated household file, opened once for the whole engine suite, a window with a panel
// that holds a chart control and a rich-text control as the program's chart-and-report view does,
// and helpers that set a built-in definition's mode, chart type and range before it is shown.
#include "bench/zel/HouseholdGenerator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <memory>

#include "platform/chart/ChartControl.h"
#include "platform/chart/RichTextControl.h"
#include "platform/db/DBEngine.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/runtime/Error.h"
#include "ravlet/clsRavlet.h"
#include "tests/support/TestSupport.h"
#include "zel/ZelAccessCode.h"

namespace enginetest {

inline rt::Date day(int y, int m, int d) { return rt::DateSerial(y, m, d); }

// The generated file, made once per run of the suite.
inline const QString& householdPath()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("household.zel"));
        zelbench::generateHousehold(p, 900, 7);
        return p;
    }();
    return path;
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QTemporaryDir* copyDir = new QTemporaryDir;
        copyDir_.reset(copyDir);
        const QString copy = copyDir->filePath(QStringLiteral("h.zel"));
        ASSERT_TRUE(QFile::copy(householdPath(), copy));
        db = dao::DBEngine::Workspaces(0).OpenDatabase(copy, false, false, QStringLiteral(";pwd=") + zel::ZelAccessCode());
        ASSERT_TRUE(db);
        rec = db->OpenRecordset(QStringLiteral("ChartReportSubType"), dao::dbOpenTable);
        window = std::make_unique<vbf::Form>();
        window->resize(1000, 760);
        panel = new vbf::Frame(window->client());
        panel->setGeometry(0, 0, 1000, 760);
        objChart = new chart::ChartControl(panel);
        objChart->setGeometry(10, 20, 960, 700);
        objReport = new chart::RichTextControl(panel);
        objReport->setGeometry(10, 20, 960, 700);
    }
    void TearDown() override
    {
        window.reset();
        if (rec)
            rec->Close();
        if (db)
            db->Close();
    }

    // The number of the built-in definition of a kind, after setting how it shows: mode 0 chart or
    // 1 report, a chart type, and a custom range (Null ends are open).
    int32_t define(int32_t kind, int32_t mode, int32_t chartType = 1, int32_t rangeType = 15,
                   const rt::Variant& from = rt::Variant(day(2010, 1, 1)),
                   const rt::Variant& to = rt::Variant(day(2012, 12, 31)), int32_t extInfo = 1)
    {
        db->Execute(QStringLiteral("UPDATE ChartReportSubType SET ChartOrReportType=?,ChartType=?,DateRangeType=?,"
                                   "DateRangeExtInfo=?,FromDate=?,ToDate=? WHERE ChartReportSubTypeAttr=? AND ChartReportType<>4"),
                    {mode, chartType, rangeType, extInfo, from, to, kind}, dao::dbFailOnError);
        dao::RecordsetPtr rs = db->OpenRecordset(
            QStringLiteral("SELECT ChartReportSubTypeNumber FROM ChartReportSubType WHERE ChartReportSubTypeAttr=%1 AND ChartReportType<>4")
                .arg(kind),
            dao::dbOpenSnapshot);
        const int32_t number = rs->EOF_() ? 0 : rs->Fields(0).toLong();
        rs->Close();
        return number;
    }

    bool show(int32_t number, const rt::Variant& p1 = rt::Variant::missing(), const rt::Variant& p2 = rt::Variant::missing())
    {
        return ravlet.ShowChartReport(db, rec, number, objChart, objReport, p1, p2);
    }

    // The report's text with one line feed per line break.
    QString reportText() const { return objReport->Text().replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

    dao::DatabasePtr db;
    dao::RecordsetPtr rec;
    clsRavlet ravlet;
    std::unique_ptr<vbf::Form> window;
    vbf::Frame* panel = nullptr;
    chart::ChartControl* objChart = nullptr;
    chart::RichTextControl* objReport = nullptr;

private:
    std::unique_ptr<QTemporaryDir> copyDir_;
};

// The golden text of a kind's report: compared exactly; written when LUMARIN_UPDATE_GOLDEN is set.
inline void expectGolden(const QString& name, const QString& text)
{
    const QString path = QDir::cleanPath(QStringLiteral(LUMARIN_TEST_DATA_DIR "/../engine/golden/") + name + QStringLiteral(".txt"));
    QFile file(path);
    if (qEnvironmentVariableIsSet("LUMARIN_UPDATE_GOLDEN")) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        return;
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "no golden text " << path.toStdString();
    EXPECT_EQ(QString::fromUtf8(file.readAll()).toStdString(), text.toStdString()) << name.toStdString();
}

// Right-aligned columns line up: among the lines with tabs, cell k (from `firstRight` on; a negative
// value counts from the end) has the same byte width on every line.
inline void expectAlignedColumns(const QString& text, int firstRight = -1)
{
    std::map<int, int> widths;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QStringList cells = line.split(QLatin1Char('\t'));
        if (cells.size() < 2)
            continue;
        const int from = firstRight < 0 ? int(cells.size()) + firstRight : firstRight;
        for (int k = from; k < cells.size(); ++k) {
            if (cells[k].isEmpty())  // a column the line has no figure for
                continue;
            int bytes = 0;
            for (const QChar ch : cells[k])
                bytes += ch.unicode() <= 255 ? 1 : 2;
            const auto [it, fresh] = widths.emplace(k, bytes);
            EXPECT_TRUE(fresh || it->second == bytes) << "column " << k << " of: " << line.toStdString();
        }
    }
}

} // namespace enginetest
