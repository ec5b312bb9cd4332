// Printing a report: the print dialog asked through the modal seam with the Selection choice
// preselected when text is selected, and printing to a PDF whose text holds the report's lines.
#include <gtest/gtest.h>

#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/chart/Printing.h"
#include "platform/chart/RichTextControl.h"
#include "platform/runtime/testing/ScriptedSeam.h"
#include "tests/platform/chart/ChartTestSupport.h"

using chart::RichTextControl;
using charttest::SampleReport;

namespace {

// Text compared without blanks and in compatibility form (full-width "？" as "?"), on both sides.
QString withoutBlanks(QString text) {
    text = text.normalized(QString::NormalizationForm_KC);
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

// The text layer of a PDF as pdftotext reads it. The CJK fonts share one glyph between an
// ideograph and its radical form, and the PDF's glyph-to-text map names the radical (U+2F00 up,
// U+2E80 up): those are mapped back to the ideographs before comparing.
QString pdfText(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    QString text = QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    text.replace(QChar(0x2EDD), QChar(0x98DF));  // the radical "eat" that has no compatibility mapping
    return text;
}

struct PrintReport : ::testing::Test {
    QWidget container;
    RichTextControl* box = new RichTextControl(&container);
    QTemporaryDir dir;
    QPrinter printer{QPrinter::HighResolution};

    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdftotext is not installed";
        SampleReport::write(*box, container);
        printer.setOutputFormat(QPrinter::PdfFormat);
    }

    QString print(const QString& name) {
        const QString path = dir.filePath(name);
        printer.setOutputFileName(path);
        box->SelPrint(printer);
        return path;
    }
};

TEST_F(PrintReport, APdfOfTheWholeReportHoldsEveryLineInOrder) {
    const QString pdf = print(QStringLiteral("report.pdf"));
    const QString text = withoutBlanks(pdfText(pdf));
    ASSERT_FALSE(text.isEmpty());
    qsizetype from = 0;
    for (const QString& line : SampleReport::expectedText().split(QStringLiteral("\r\n"))) {
        const QString wanted = withoutBlanks(line);
        if (wanted.isEmpty())
            continue;
        const qsizetype at = text.indexOf(wanted, from);
        EXPECT_GE(at, 0) << line.toStdString();
        if (at >= 0)
            from = at + wanted.size();
    }
    // The printed page for a reviewer, as a PDF and, where poppler can draw it, as a picture.
    const QString kept = charttest::screenshotPath(QStringLiteral("report.pdf"));
    QFile::remove(kept);
    QFile::copy(pdf, kept);
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"),
                                                   QStringLiteral("-singlefile"), kept,
                                                   charttest::screenshotPath(QStringLiteral("report-printed"))});
}

TEST_F(PrintReport, WithTheSelectionChosenOnlyTheSelectedLinesArePrinted) {
    const QString all = box->Text();
    box->setSelStart(int(all.indexOf(QStringLiteral("食品"))));
    box->setSelLength(int(all.indexOf(QStringLiteral("\r\n\r\n"), all.indexOf(QStringLiteral("交通")))) - box->SelStart());
    printer.setPrintRange(QPrinter::Selection);
    const QString selected = withoutBlanks(pdfText(print(QStringLiteral("selection.pdf"))));
    EXPECT_TRUE(selected.contains(QStringLiteral("食品1,234.50")));
    EXPECT_TRUE(selected.contains(QStringLiteral("交通{Bus}12,000.00")));
    EXPECT_FALSE(selected.contains(QStringLiteral("钱用到哪些方面去了")));
    EXPECT_FALSE(selected.contains(QStringLiteral("支出合计")));

    // The same selection with All chosen in the dialog prints everything.
    printer.setPrintRange(QPrinter::AllPages);
    const QString everything = withoutBlanks(pdfText(print(QStringLiteral("all.pdf"))));
    EXPECT_TRUE(everything.contains(QStringLiteral("钱用到哪些方面去了")));
    EXPECT_TRUE(everything.contains(QStringLiteral("支出合计13,434.50")));
}

TEST(PrintDialog, OffersTheSelectionPreselectedWhenTextIsSelectedAndReportsACancel) {
    struct Case {
        bool selection;
        bool accept;
    };
    for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(testing::Message() << "selection " << c.selection << ", accept " << c.accept);
        rt::test::ScriptedSeam seam;
        QPrintDialog::PrintRange shownRange = QPrintDialog::PageRange;
        bool selectionOffered = !c.selection;
        seam.onDialog([&](QDialog& d) {
            auto& dialog = dynamic_cast<QPrintDialog&>(d);
            shownRange = dialog.printRange();
            selectionOffered = dialog.testOption(QAbstractPrintDialog::PrintSelection);
            c.accept ? dialog.accept() : dialog.reject();
        });
        QPrinter printer;
        EXPECT_EQ(chart::ShowPrintDialog(printer, c.selection), c.accept);
        ASSERT_EQ(seam.dialogs.size(), 1u);
        EXPECT_EQ(shownRange, c.selection ? QPrintDialog::Selection : QPrintDialog::AllPages);
        EXPECT_EQ(selectionOffered, c.selection);
        if (c.accept) {
            EXPECT_EQ(printer.printRange(), c.selection ? QPrinter::Selection : QPrinter::AllPages);
        }
    }
}

TEST(PrintReportFailure, APrinterThatCannotPrintRaisesError482) {
    RichTextControl box;
    box.setSelText(QStringLiteral("报表"));
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QStringLiteral("/nonexistent-folder/report.pdf"));
    charttest::expectError(482, [&] { box.SelPrint(printer); });
}

} // namespace
