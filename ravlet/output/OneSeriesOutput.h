#pragma once
// The kinds whose data are one series of entries (an amount and a label each) and a total: shown as
// one row of columns in the chart, and as a two-column table (label, amount) with a total line in
// the report. They differ only in their builder, the texts of their columns and total line, and
// whether the chart title carries the total: one table of kinds drives one chart filler and one
// report writer.
#include <functional>
#include <vector>

#include "ravlet/builders/BuilderConventions.h"
#include "ravlet/output/ChartReportContext.h"

namespace ravlet {

using OneSeriesBuilder = std::function<rt::Currency(const ChartReportContext&, rt::Variant& amounts,
                                                    rt::Variant& labels, int32_t mode, rt::Variant* kinds)>;

struct OneSeriesKind {
    std::vector<int32_t> kinds;
    OneSeriesBuilder builder;
    QString labelWidthText;   // measured with the labels for the label column
    QString amountWidthText;  // its byte width is the amount column's
    QString labelHeading;
    QString amountHeading;
    QString totalLabel;
    bool titleWithTotal = true;
};

// The kind's entry in the table, or nullptr.
const OneSeriesKind* FindOneSeriesKind(int32_t kind);

// The entries a builder gave, or nothing when it failed (an error or no entry at all).
struct BuiltSeries {
    bool failed = true;
    rt::Currency total;
    std::vector<Entry> entries;
};
BuiltSeries RunOneSeriesBuilder(const OneSeriesBuilder& builder, const ChartReportContext& context, int32_t mode);

// The entries a chart draws: data and remainder rows; never headings, separators or total rows.
// A pie leaves out entries below zero (it cannot draw them) and reports their labels.
std::vector<Entry> ChartEntries(const std::vector<Entry>& entries, bool pie, QStringList* leftOut);

void DrawOneSeriesChart(const OneSeriesKind& kind, ChartReportContext& context);
void WriteOneSeriesReport(const OneSeriesKind& kind, ChartReportContext& context);

// The chart's one row of columns from chart entries, with the labels of the chart type, the value
// axis title, and the footnote (the date caption, and a note when a pie left entries out).
void FillOneRowChart(ChartReportContext& context, const std::vector<Entry>& entries, bool percent = false);

} // namespace ravlet
