#pragma once
// The reports whose builders deliver columns of finished texts: the account details and the
// upcoming bills and deposits (six columns, the amount right-aligned), and the two budget reports
// (a name column and amount columns, with heading and empty rows). One writer lays them all out.
#include <QStringList>
#include <vector>

#include "ravlet/output/ChartReportContext.h"

namespace ravlet {

struct TextColumn {
    QString heading;
    QStringList texts;
    int minimumWidth = 0;  // bytes; the column is at least as wide as its texts and heading
};

enum class TextTableStyle {
    // Every row written, a line break between rows; columns from the last on right-aligned; an
    // empty line after the rule.
    List,
    // Rows told apart by their texts: a data row (first amount not empty), a heading row (name
    // only: an empty line, the name and a rule), an empty row (nothing); every amount right-aligned.
    Budget,
    // Rows told apart by their label and the figure of `valueColumn`: a data row (both), a heading
    // row (label only: the label, a rule under it and an empty line), an empty row; every row ends
    // its line, and a double rule and the total line close the table.
    Grouped,
};

struct TextTableOptions {
    TextTableStyle style = TextTableStyle::List;
    int valueColumn = 1;        // Grouped: the column whose text makes a row a data row
    bool emptyLineAtEnd = false;  // Grouped: one more empty line after the last row
    QStringList totalLine{};    // Grouped: the cells of the closing total line
};

// `failed`: the builder raised an error; the report then has its heading block only.
void WriteTextTable(ChartReportContext& context, const std::vector<TextColumn>& columns,
                    const TextTableOptions& options, bool failed);

// Texts of a one-dimensional array (1 To n); nothing for an array without elements.
QStringList TextsOf(const rt::Variant& array);

// The six-column, budget and upcoming-bills kinds; false for any other kind.
bool WriteTextTableKind(ChartReportContext& context);

} // namespace ravlet
