#pragma once
// Writes a rich-text document as RTF: paragraphs with alignment, left and right indents and left tab
// stops, runs with font, size and bold. Fonts meant for Chinese text are declared with the GB2312
// character set (134). Everything outside printable ASCII is written as a Unicode escape \uN with
// "?" for readers that do not know it, so the file is plain ASCII. The page is A4 with 2 cm side
// margins, widened when the widest line would not fit, so that nothing wraps that did not wrap on
// screen.
#include <QString>

class QTextDocument;

namespace chart {

QString writeRtf(const QTextDocument& document);

} // namespace chart
