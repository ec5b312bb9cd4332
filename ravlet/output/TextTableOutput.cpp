/*
 * Lays out the reports whose builders return parallel text arrays as a tab-stopped table on the
 * rich-text control. WriteTextTableKind picks the builder and the headings for a report kind, runs
 * the builder through RunBuilder and turns each returned array into a column with TextsOf.
 * WriteTextTable then sizes the columns and writes, through ReportLayout, the heading block, the
 * heading row, the rule and the rows in the chosen style. A failed or empty build stops after the
 * heading block.
 */
#include "ravlet/output/TextTableOutput.h"

#include <array>

#include "platform/runtime/Error.h"
#include "ravlet/builders/AccountDetails.h"
#include "ravlet/builders/UpcomingBills.h"
#include "ravlet/clsRavlet.h"
#include "ravlet/output/ChartReportText.h"
#include "ravlet/totals/BudgetTables.h"
#include "zel/clsZel.h"

namespace ravlet {

QStringList TextsOf(const rt::Variant& array)
{
    QStringList texts;
    // Reading starts at index 1 even when the lower bound is 0, so a zero element is skipped; a
    // null element becomes an empty text, and anything but a one-dimensional array gives an empty
    // list.
    if (array.isArray() && array.dimensions() == 1)
        for (int i = std::max(1, array.lbound()); i <= array.ubound(); ++i)
            texts << (array(i).isNull() ? QString() : array(i).toString());
    return texts;
}

void WriteTextTable(ChartReportContext& c, const std::vector<TextColumn>& columns, const TextTableOptions& options,
                    bool failed)
{
    const TextTableStyle style = options.style;
    std::vector<int> widths;
    for (const TextColumn& column : columns)
        widths.push_back(std::max(column.minimumWidth, GetColumnByteWidth(column.texts, column.heading)));
    // A total wider than every figure above it widens its column rather than push past its stop.
    for (int k = 1; k < options.totalLine.size() && k < int(widths.size()); ++k)
        widths[size_t(k)] = std::max(widths[size_t(k)], ByteWidth(options.totalLine[k]));
    ReportLayout layout(*c.report, c.reportWidth, c.reportFonts);
    layout.setColumns(widths);
    // The heading block is written before the failure test, so a failed or empty report still
    // shows its title and date caption.
    layout.headingBlock(c.title, GetDateRangeCaption(c.zel, c.from, c.to));
    if (failed)
        return;
    const int last = int(columns.size()) - 1;
    // List right-aligns only the last column, while Budget and Grouped right-align every column
    // from the second on; for six columns this gives 5 for List and 1 otherwise.
    const int rightFrom = style == TextTableStyle::List ? last : 1;
    QStringList headings;
    for (const TextColumn& column : columns)
        headings << column.heading;
    layout.write(layout.cells(headings, rightFrom) + kCrLf);
    layout.write(layout.rule() + (style == TextTableStyle::List ? kCrLf + kCrLf : kCrLf));
    // The first column's count sets the number of rows; a shorter column yields empty cells
    // through value(i).
    const qsizetype rows = columns.front().texts.size();
    if (style == TextTableStyle::Grouped)
        layout.write(kCrLf);  // the rule is followed by an empty line
    for (qsizetype i = 0; i < rows; ++i) {
        QStringList cells;
        for (const TextColumn& column : columns)
            cells << column.texts.value(i);
        if (style == TextTableStyle::Grouped) {
            // A label with a figure is a data row, and a label alone is a heading with its own
            // breaks and rule. A row without a label writes only the break below, which leaves an
            // empty line.
            if (!cells.front().isEmpty() && !cells.value(options.valueColumn).isEmpty())
                layout.write(layout.cells(cells, rightFrom));
            else if (!cells.front().isEmpty())
                layout.write(cells.front() + kCrLf + layout.rule() + kCrLf);  // the name, its rule, an empty line
            // Every Grouped row ends its line; the last one gets a second break only when
            // emptyLineAtEnd is set.
            layout.write(i + 1 < rows || !options.emptyLineAtEnd ? kCrLf : kCrLf + kCrLf);
            continue;
        }
        // List writes every row as data. Budget treats a non-empty second cell as a data row and a
        // label alone as a heading preceded by an empty line, and writes nothing for an empty row.
        if (style == TextTableStyle::List || !cells.value(1).isEmpty())
            layout.write(layout.cells(cells, rightFrom));
        else if (!cells.front().isEmpty())
            layout.write(kCrLf + cells.front() + kCrLf + layout.rule());
        // Breaks go only between rows, so the last row leaves its line open.
        if (i + 1 < rows)
            layout.write(kCrLf);
    }
    if (style == TextTableStyle::Grouped) {
        layout.write(layout.rule() + kCrLf);
        layout.write(layout.rule() + kCrLf);
        // The total line leaves the columns it has no figure for as bare tabs.
        QString total = options.totalLine.value(0);
        // Cells from the second on are padded to the widths widened at the top, so the total lines
        // up with the figures above it.
        for (int k = 1; k < options.totalLine.size(); ++k)
            total += QStringLiteral("\t")
                     + (options.totalLine[k].isEmpty() ? QString() : PadToByteWidth(layout.columnWidth(k), options.totalLine[k]));
        layout.write(total);
    }
}

bool WriteTextTableKind(ChartReportContext& c)
{
    const auto column = [](const char* heading, const rt::Variant& texts, int minimum = 0) {
        return TextColumn{QString::fromUtf8(heading), TextsOf(texts), minimum};
    };
    switch (c.kind) {
    case 7: {
        rt::Variant names, types, banks, holders, numbers, balances;
        const bool ok = RunBuilder(c, [&] { GetAccountDetailsData(c.ravlet, c.db, names, types, banks, holders, numbers, balances); });
        WriteTextTable(c,
                       {column("帐户名称", names), column("帐户类型", types), column("开户行", banks),
                        column("户名", holders), column("帐号", numbers), column("余额", balances)},
                       {TextTableStyle::List}, !ok || TextsOf(names).isEmpty());
        return true;
    }
    case 9:
    case 10:
    case 54: {
        // Kind 9 asks for bills only, 54 for deposits only and 10 for both; the payee and category
        // headings below follow the same three kinds.
        const bool bills = c.kind != 54, deposits = c.kind != 9;
        rt::Variant due, frequency, payee, account, category, amount;
        const bool ok = RunBuilder(c, [&] {
            GetUpcomingBillsData(c.ravlet, c.db, c.from, c.to, due, frequency, payee, account, category, amount, bills, deposits);
        });
        const char* payeeHeading = c.kind == 9 ? "收款人" : c.kind == 10 ? "收付人" : "付款人";
        const char* categoryHeading = c.kind == 9 ? "支出类别" : c.kind == 10 ? "收支类别" : "收入类别";
        WriteTextTable(c,
                       {column("下次到期日", due), column("频率", frequency), column(payeeHeading, payee),
                        column("帐户", account), column(categoryHeading, category), column("金额", amount)},
                       {TextTableStyle::List}, !ok || TextsOf(due).isEmpty());
        return true;
    }
    case 58: {
        std::array<rt::Variant, 14> months;
        const bool ok = RunBuilder(c, [&] { GetMonthlyBudgetData(c.db, months); });
        std::vector<TextColumn> columns{column("类别", months[0])};
        // Months 1 to 12 sit in months[1] to months[12], each at least 5 bytes wide, and
        // months[13] holds the year.
        for (int m = 1; m <= 12; ++m)
            columns.push_back({QStringLiteral("%1月").arg(m), TextsOf(months[size_t(m)]), 5});
        columns.push_back(column("全年", months[13], 6));
        WriteTextTable(c, columns, {TextTableStyle::Budget}, !ok || columns.front().texts.isEmpty());
        return true;
    }
    case 59: {
        rt::Variant names, actual, budget, difference;
        const bool ok = RunBuilder(c, [&] { GetBudgetVsActualData(c.ravlet, c.db, c.from, c.to, names, actual, budget, difference); });
        WriteTextTable(c,
                       {column("类别", names), column("实际收支额", actual, kAmountColumnBytes), column("预算额", budget, 6),
                        column("差额", difference, kAmountColumnBytes)},
                       {TextTableStyle::Budget}, !ok || TextsOf(names).isEmpty());
        return true;
    }
    default:
        // Any other kind is left for the caller to write.
        return false;
    }
}

} // namespace ravlet
