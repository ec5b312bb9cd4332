// What leaves the screen: reports printed to PDF and saved as RTF keep their columns, read back by
// pdftotext and by LibreOffice; and contact sheets of every kind as a chart and as a report for a
// reviewer to look at.
#include "tests/ravlet/engine/EngineFixture.h"
#include "tests/support/Settle.h"

#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "tests/platform/chart/LibreOffice.h"

using namespace enginetest;

namespace {

// What leaves the screen, each a suite (and a test process) of its own, so that none of them
// holds up a test run: the printed reports (pdftotext), the reports saved as RTF (the word
// processor), and the contact sheet, which draws every kind twice, in two halves.
class EngineOutputTest : public EngineTest {};
class EngineRtfOutputTest : public EngineTest {};
class EngineContactSheetTest : public EngineTest {
protected:
    // Every kind from `first` to `last` as a chart (where it has one) and as a report, each saved
    // as a picture, and all of them on one sheet, ten to a row.
    void contactSheet(int32_t first, int32_t last, const QString& sheetName);
};
class EngineContactSheetLaterKindsTest : public EngineContactSheetTest {};

QString pdfLayoutText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    QString text = QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    text.replace(QChar(0x2EDD), QChar(0x98DF));
    return text;
}

// The words of a PDF with their boxes, as pdftotext -bbox gives them.
struct Word {
    double xMax, yMin;
    QString text;
};
std::vector<Word> pdfWords(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    std::vector<Word> words;
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        words.push_back({m.captured(3).toDouble(), m.captured(2).toDouble(), m.captured(5)});
    }
    return words;
}

// On the printed page the amounts of the report end in one column: every word that is an amount
// ("1,234.56") ends at the same distance from the left edge, to a fraction of a point.
void expectAmountsEndInOneColumn(const QString& pdf, int atLeast, double tolerance = 0.5)
{
    static const QRegularExpression amount(QStringLiteral("^-?[0-9][0-9,]*\\.[0-9]{2}%?$"));
    std::vector<double> ends;
    for (const Word& w : pdfWords(pdf))
        if (amount.match(w.text).hasMatch())
            ends.push_back(w.xMax);
    ASSERT_GE(int(ends.size()), atLeast) << "amounts on the page";
    const auto [low, high] = std::minmax_element(ends.begin(), ends.end());
    EXPECT_LT(*high - *low, tolerance) << "amounts end between " << *low << " and " << *high << " points";
}

// The report's amounts, in order, as the lines of a page's text.
void expectAmountsInOrder(const QString& pageText, const QString& report)
{
    static const QRegularExpression amount(QStringLiteral("-?[0-9][0-9,]*\\.[0-9]{2}"));
    qsizetype from = 0;
    for (auto it = amount.globalMatch(report); it.hasNext();) {
        const QString figure = it.next().captured();
        const qsizetype at = pageText.indexOf(figure, from);
        EXPECT_GE(at, 0) << figure.toStdString();
        if (at >= 0)
            from = at + figure.size();
    }
}

const int32_t kPrinted[] = {1, 5, 12, 19};

TEST_F(EngineOutputTest, PrintedReportsKeepTheirLinesAndColumns)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    QTemporaryDir dir;
    for (const int32_t kind : kPrinted) {
        SCOPED_TRACE(kind);
        ASSERT_TRUE(show(define(kind, 1)));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString pdf = dir.filePath(QStringLiteral("kind-%1.pdf").arg(kind));
        printer.setOutputFileName(pdf);
        objReport->SelPrint(printer);
        const QString text = pdfLayoutText(pdf);
        EXPECT_TRUE(text.contains(QStringLiteral("2010-1-1至2012-12-31")));
        expectAmountsInOrder(text, reportText());
        expectAmountsEndInOneColumn(pdf, 2);
        QFile::copy(pdf, QDir(testsupport::outputDir()).filePath(QStringLiteral("ravlet/kind-%1-printed.pdf").arg(kind)));
    }
}

TEST_F(EngineRtfOutputTest, ReportsSavedAsRtfReadBackInAWordProcessorWithTheirColumns)
{
    if (charttest::sofficePath().isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    QTemporaryDir dir;
    // Every report saved first, then converted in one run of the word processor for each form.
    QStringList rtfs;
    std::vector<QString> expected;
    for (const int32_t kind : kPrinted) {
        SCOPED_TRACE(kind);
        ASSERT_TRUE(show(define(kind, 1)));
        rtfs << dir.filePath(QStringLiteral("kind-%1.rtf").arg(kind));
        objReport->SaveFile(rtfs.back());
        QString text = reportText();
        while (text.endsWith(QLatin1Char('\n')))
            text.chop(1);
        expected.push_back(text);
    }
    const QStringList txts = charttest::convertAllWithLibreOffice(rtfs, QStringLiteral("txt:Text (encoded):UTF8"), dir.path());
    const QStringList pdfs = charttest::convertAllWithLibreOffice(rtfs, QStringLiteral("pdf"), dir.path());
    for (qsizetype i = 0; i < rtfs.size(); ++i) {
        const int32_t kind = kPrinted[i];
        SCOPED_TRACE(kind);
        QFile file(txts[i]);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "LibreOffice could not convert the report";
        EXPECT_EQ(charttest::readerText(QString::fromUtf8(file.readAll())).toStdString(), expected[size_t(i)].toStdString());
        // Laid out by the word processor on its page, the amounts still end in one column.
        const QString& pdf = pdfs[i];
        ASSERT_FALSE(pdf.isEmpty());
        if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            // Without the report font installed LibreOffice sets the figures in its own Latin face,
            // whose minus sign is narrower than a digit: within a third of a character.
            expectAmountsEndInOneColumn(pdf, 2, 3.0);
        QFile::copy(pdf, QDir(testsupport::outputDir()).filePath(QStringLiteral("ravlet/kind-%1-from-rtf.pdf").arg(kind)));
    }
}

// The parameter each kind that follows a record is shown with.
rt::Variant parameterOf(const dao::DatabasePtr& db, int32_t kind, bool second)
{
    const char* sql = nullptr;
    switch (kind) {
    case 25: sql = second ? nullptr : "SELECT AccountNumber FROM TransactionRecord GROUP BY AccountNumber ORDER BY COUNT(*) DESC"; break;
    case 26: sql = second ? nullptr : "SELECT MIN(AccountNumber) FROM Account WHERE AccountType= 8"; break;
    case 27: sql = second ? nullptr : "SELECT MIN(AccountItemNumber) FROM PriceRecord"; break;
    case 28: sql = second ? nullptr : "SELECT PayeeNumber FROM TransactionRecord WHERE PayeeNumber IS NOT NULL GROUP BY PayeeNumber ORDER BY COUNT(*) DESC"; break;
    case 29: sql = second ? nullptr : "SELECT CategoryNumber FROM TransactionRecord WHERE CategoryNumber IS NOT NULL GROUP BY CategoryNumber ORDER BY COUNT(*) DESC"; break;
    case 30: sql = second ? nullptr : "SELECT Classification1ItemNumber FROM TransactionRecord WHERE Classification1ItemNumber IS NOT NULL GROUP BY Classification1ItemNumber ORDER BY COUNT(*) DESC"; break;
    default: break;
    }
    if (!sql)
        return rt::Variant::null();
    dao::RecordsetPtr rs = db->OpenRecordset(QString::fromLatin1(sql), dao::dbOpenSnapshot);
    const rt::Variant v = rs->Fields(0);
    rs->Close();
    return v;
}

void EngineContactSheetTest::contactSheet(int32_t first, int32_t last, const QString& sheetName)
{
    const QDir out(testsupport::outputDir() + QStringLiteral("/ravlet"));
    QDir().mkpath(out.path());
    window->show();
    QList<QImage> thumbnails;
    for (int32_t kind = first; kind <= last; ++kind) {
        SCOPED_TRACE(kind);
        const rt::Variant p1 = parameterOf(db, kind, false);
        const bool onlyReport = kind == 7 || kind == 9 || kind == 10 || kind == 54 || kind == 58 || kind == 59;
        for (const int32_t mode : {0, 1}) {
            if (mode == 0 && onlyReport)
                continue;
            const int32_t number = define(kind, mode, kind == 17 || kind == 25 || kind == 26 || kind == 27 ? 0 : 1);
            db->Execute(QStringLiteral("UPDATE ChartReportSubType SET Parameter1=? WHERE ChartReportSubTypeNumber=?"),
                        {p1, number}, dao::dbFailOnError);
            ASSERT_TRUE(show(number, p1));
            EXPECT_TRUE(testsupport::settle());
            const QImage shot = panel->grab().toImage();
            const QString name = QStringLiteral("kind-%1-%2.png").arg(kind, 2, 10, QLatin1Char('0'))
                                     .arg(mode == 0 ? QStringLiteral("chart") : QStringLiteral("report"));
            EXPECT_TRUE(shot.save(out.filePath(name)));
            thumbnails << shot.scaled(320, 240, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
    }
    // All of them on one sheet, ten to a row.
    const int columns = 10, rows = int((thumbnails.size() + columns - 1) / columns);
    QImage sheet(columns * 320, rows * 240, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (int i = 0; i < thumbnails.size(); ++i)
        painter.drawImage((i % columns) * 320, (i / columns) * 240, thumbnails[i]);
    painter.end();
    EXPECT_TRUE(sheet.save(out.filePath(sheetName)));
}

TEST_F(EngineContactSheetTest, ContactSheetOfTheFirstKindsAsChartAndReport)
{
    contactSheet(1, 29, QStringLiteral("contact-sheet-01-29.png"));
}

TEST_F(EngineContactSheetLaterKindsTest, ContactSheetOfTheLaterKindsAsChartAndReport)
{
    contactSheet(30, 59, QStringLiteral("contact-sheet-30-59.png"));
}

} // namespace
