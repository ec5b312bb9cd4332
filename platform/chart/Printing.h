#pragma once
// Printing of rich text through QPrinter: the print dialog (asked through the runtime's modal seam,
// so tests can answer it), the page width of the default printer, and the printing of a document
// laid out on the printer's page (a PDF file when the printer writes PDF).
#include <QPrinter>
#include <optional>

class QTextDocument;
class QWidget;

namespace chart {

// Shows the print dialog for the printer. With selectionPreselected the Selection choice is offered
// and chosen, else All is chosen. Returns false when the user cancelled; otherwise the printer holds
// the user's choices (printer, copies, printRange()).
bool ShowPrintDialog(QPrinter& printer, bool selectionPreselected, QWidget* parent = nullptr);

// The width in twips of the default printer's page, or nothing when no printer is installed.
std::optional<double> DefaultPrinterPageWidthTwips();

// Prints the document, broken into the printer's pages with a margin of 2 cm. The document is laid
// out anew for the printer; its own wrapping width does not apply. Raises error 482 when the printer
// could not print (no such printer, a PDF file that cannot be written).
void printDocument(QTextDocument& document, QPrinter& printer);

} // namespace chart
