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

namespace {

QStringList textsOf(const rt::Variant& array)
{
    QStringList texts;
    if (array.isArray() && array.dimensions() == 1)
        for (int i = std::max(1, array.lbound()); i <= array.ubound(); ++i)
            texts << (array(i).isNull() ? QString() : array(i).toString());
    return texts;
}

// Runs a builder of text columns; false when it raised an error.
template <class Build> bool run(Build&& build)
{
    try {
        build();
        return true;
    } catch (const rt::Error&) {
        return false;
    }
}

} // namespace

void WriteTextTable(ChartReportContext& c, const std::vector<TextColumn>& columns, TextTableStyle style, bool failed)
{
    std::vector<int> widths;
    for (const TextColumn& column : columns)
        widths.push_back(std::max(column.minimumWidth, GetColumnByteWidth(column.texts, column.heading)));
    ReportLayout layout(*c.report, c.reportWidth, c.reportFonts);
    layout.setColumns(widths);
    layout.headingBlock(c.title, GetDateRangeCaption(c.zel, c.from, c.to));
    if (failed)
        return;
    const int last = int(columns.size()) - 1;
    const int rightFrom = style == TextTableStyle::List ? last : 1;
    QStringList headings;
    for (const TextColumn& column : columns)
        headings << column.heading;
    layout.write(layout.cells(headings, rightFrom) + kCrLf);
    layout.write(layout.rule() + (style == TextTableStyle::List ? kCrLf + kCrLf : kCrLf));
    const qsizetype rows = columns.front().texts.size();
    for (qsizetype i = 0; i < rows; ++i) {
        QStringList cells;
        for (const TextColumn& column : columns)
            cells << column.texts.value(i);
        if (style == TextTableStyle::List || !cells.value(1).isEmpty())
            layout.write(layout.cells(cells, rightFrom));
        else if (!cells.front().isEmpty())
            layout.write(kCrLf + cells.front() + kCrLf + layout.rule());
        if (i + 1 < rows)
            layout.write(kCrLf);
    }
}

bool WriteTextTableKind(ChartReportContext& c)
{
    const auto column = [](const char* heading, const rt::Variant& texts, int minimum = 0) {
        return TextColumn{QString::fromUtf8(heading), textsOf(texts), minimum};
    };
    switch (c.kind) {
    case 7: {
        rt::Variant names, types, banks, holders, numbers, balances;
        const bool ok = run([&] { GetAccountDetailsData(c.ravlet, c.db, names, types, banks, holders, numbers, balances); });
        WriteTextTable(c,
                       {column("帐户名称", names), column("帐户类型", types), column("开户行", banks),
                        column("户名", holders), column("帐号", numbers), column("余额", balances)},
                       TextTableStyle::List, !ok || textsOf(names).isEmpty());
        return true;
    }
    case 9:
    case 10:
    case 54: {
        const bool bills = c.kind != 54, deposits = c.kind != 9;
        rt::Variant due, frequency, payee, account, category, amount;
        const bool ok = run([&] {
            GetUpcomingBillsData(c.ravlet, c.db, c.from, c.to, due, frequency, payee, account, category, amount, bills, deposits);
        });
        const char* payeeHeading = c.kind == 9 ? "收款人" : c.kind == 10 ? "收付人" : "付款人";
        const char* categoryHeading = c.kind == 9 ? "支出类别" : c.kind == 10 ? "收支类别" : "收入类别";
        WriteTextTable(c,
                       {column("下次到期日", due), column("频率", frequency), column(payeeHeading, payee),
                        column("帐户", account), column(categoryHeading, category), column("金额", amount)},
                       TextTableStyle::List, !ok || textsOf(due).isEmpty());
        return true;
    }
    case 58: {
        std::array<rt::Variant, 14> months;
        const bool ok = run([&] { GetMonthlyBudgetData(c.db, months); });
        std::vector<TextColumn> columns{column("类别", months[0])};
        for (int m = 1; m <= 12; ++m)
            columns.push_back({QStringLiteral("%1月").arg(m), textsOf(months[size_t(m)]), 5});
        columns.push_back(column("全年", months[13], 6));
        WriteTextTable(c, columns, TextTableStyle::Budget, !ok || columns.front().texts.isEmpty());
        return true;
    }
    case 59: {
        rt::Variant names, actual, budget, difference;
        const bool ok = run([&] { GetBudgetVsActualData(c.ravlet, c.db, c.from, c.to, names, actual, budget, difference); });
        WriteTextTable(c,
                       {column("类别", names), column("实际收支额", actual, kAmountColumnBytes), column("预算额", budget, 6),
                        column("差额", difference, kAmountColumnBytes)},
                       TextTableStyle::Budget, !ok || textsOf(names).isEmpty());
        return true;
    }
    default:
        return false;
    }
}

} // namespace ravlet
