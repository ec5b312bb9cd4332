/*
 * Printing helpers for the rich-text control. The print dialog offers only All and, when
 * preselected, Selection. The page-width query reads the default printer's default page size.
 * Document printing turns a printer left in its error state into error 482.
 */
#include "platform/chart/Printing.h"

#include <QPrintDialog>
#include <QPrinterInfo>
#include <QTextDocument>

#include "platform/chart/Errors.h"
#include "platform/runtime/ModalSeam.h"

namespace chart {

bool ShowPrintDialog(QPrinter& printer, bool selectionPreselected, QWidget* parent) {
    // The range is set on the printer and on the dialog alike, and page-range and current-page
    // choices are switched off.
    printer.setPrintRange(selectionPreselected ? QPrinter::Selection : QPrinter::AllPages);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("打印"));
    QAbstractPrintDialog::PrintDialogOptions options = dialog.options();
    options.setFlag(QAbstractPrintDialog::PrintSelection, selectionPreselected);
    options.setFlag(QAbstractPrintDialog::PrintPageRange, false);
    options.setFlag(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOptions(options);
    dialog.setPrintRange(selectionPreselected ? QAbstractPrintDialog::Selection : QAbstractPrintDialog::AllPages);
    return rt::modalSeam().execDialog(dialog) == QDialog::Accepted;
}

std::optional<double> DefaultPrinterPageWidthTwips() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return std::nullopt;
    const QPageSize size = info.defaultPageSize();
    if (!size.isValid())
        return std::nullopt;
    // A page 612 points wide gives 12240 twips.
    return size.size(QPageSize::Point).width() * 20.0;  // 20 twips to the point
}

void printDocument(QTextDocument& document, QPrinter& printer) {
    document.print(&printer);
    // QTextDocument::print returns nothing, so failure is read from the printer's state
    // afterwards.
    if (printer.printerState() == QPrinter::Error)
        raisePrinterError();
}

} // namespace chart
