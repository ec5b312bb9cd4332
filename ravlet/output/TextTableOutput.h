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
};

// `failed`: the builder raised an error; the report then has its heading block only.
void WriteTextTable(ChartReportContext& context, const std::vector<TextColumn>& columns, TextTableStyle style,
                    bool failed);

// The six-column, budget and upcoming-bills kinds; false for any other kind.
bool WriteTextTableKind(ChartReportContext& context);

} // namespace ravlet
