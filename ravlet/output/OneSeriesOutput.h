#pragma once
// The kinds whose data are one series of entries (an amount and a label each) and a total: shown as
// one row of columns in the chart, and as a two-column table (label, amount) with a total line in
// the report. They differ only in their builder, the texts of their columns and total line, and
// whether the chart title carries the total: one table of kinds drives one chart filler and one
// report writer.
#include <functional>
#include <optional>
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

    // Kinds that follow one record (an account, an item, a payee...): whether the parameters name
    // one, and the chart title (report false) or the report's title line (report true) naming it.
    // Without a record the chart gets no data and the report no text at all.
    std::function<bool(const ChartReportContext&)> hasRecord{};
    std::function<QString(const ChartReportContext&, bool report)> titleLine{};
    // false: no total block, and no line break after the last line.
    bool totalBlock = true;
    // The entries are the points of one series (rows of the chart, named on the category axis),
    // the series named by `seriesName`; else they are the columns of one row.
    bool pointsAsRows = false;
    std::function<QString(const ChartReportContext&)> seriesName{};
};

// The kinds of the table that follow one record (defined beside their builders' name look-ups).
std::vector<OneSeriesKind> RecordSeriesKinds();

// The entries of a builder that gives amounts (1 To 1, 1 To n) or, with `byRows`, (1 To n, 1 To 1),
// and labels (1 To n), every entry a data entry.
void EntriesToArrays(const rt::Variant& amounts, const rt::Variant& labels, bool byRows, rt::Variant& outAmounts,
                     rt::Variant& outLabels, rt::Variant* outKinds);

// The kind's entry in the table, or nullptr.
const OneSeriesKind* FindOneSeriesKind(int32_t kind);

// The entries a builder gave, or nothing when it failed (an error or no entry at all).
struct BuiltSeries {
    bool failed = true;
    std::optional<rt::Error> error;  // the builder's error, when it raised one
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
