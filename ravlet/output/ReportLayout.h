#pragma once
// The layout frame every report follows on the rich-text control: columns measured in bytes and
// placed as tab stops at the width of that many blanks in the container's font, a right margin
// never narrower than the printed page, the centred heading block with the title and the date
// caption, and the rules and padded columns of the table.
#include <QFont>
#include <QString>
#include <vector>

namespace chart {
class RichTextControl;
}

namespace ravlet {

struct ReportFonts {
    QFont title;  // the report title font
    QFont text;   // the report text font
};

class ReportLayout {
public:
    // `reportWidth` is the printed page width in twips plus 390 (sngReportWidth).
    ReportLayout(chart::RichTextControl& report, double reportWidth, ReportFonts fonts);

    // Column widths in bytes: the line is their sum plus 2 bytes between two columns. Sets the right
    // margin and one tab stop per column, the first at the indent.
    void setColumns(std::vector<int> widths);
    int lineWidth() const { return lineWidth_; }
    int columnWidth(int column) const { return widths_.at(size_t(column)); }

    // The centred heading block: an empty line, the title in the title font, the date caption
    // (when not empty) framed by empty lines; then left alignment in the text font.
    void headingBlock(const QString& title, const QString& caption);

    // One line of cells: the first as it is, every further one after a tab; the cells from column
    // `rightAlignedFrom` on are padded to their column's width (right-aligned). No line break.
    QString cells(const QStringList& texts, int rightAlignedFrom = 1) const;
    // The rule over the whole line.
    QString rule() const;

    void write(const QString& text);

private:
    void useFont(const QFont& font);

    chart::RichTextControl& report_;
    double reportWidth_;
    ReportFonts fonts_;
    std::vector<int> widths_;
    int lineWidth_ = 0;
};

inline const QString kCrLf = QStringLiteral("\r\n");

} // namespace ravlet
