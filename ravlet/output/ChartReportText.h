#pragma once
// The small texts of charts and reports: byte widths of the Chinese code page, rules, right-aligned
// columns, date-range captions, frequency texts, the unit ladder of the value axis and the chart
// types. Report columns are counted in bytes (a character above code 255 counts two), and a width
// in bytes is laid out as the width of that many blanks, so that columns line up wherever the
// report is shown, printed or saved.
#include <QString>
#include <QStringList>

#include "platform/chart/ChartControl.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Variant.h"

class _clsZel;

namespace ravlet {

// The byte width of a text: 1 for a character of code 0 to 255, 2 for every other.
int ByteWidth(QStringView text);

// The byte width of the amount column, that of "0000000000000.00".
inline constexpr int kAmountColumnBytes = 16;

// Fix((width + 1) / 2) rule characters "─" (two bytes each): a rule over the width in bytes.
QString GetRuleLine(int width);

// The text right-aligned in a column of `width` bytes; a text as wide or wider is unchanged.
QString PadToByteWidth(int width, const QString& text);

// The largest byte width among the texts and the heading. An undimensioned array or any value that
// is no array counts as no texts.
int GetColumnByteWidth(const QStringList& texts, const QString& heading);
int GetColumnByteWidth(const rt::Variant& texts, const QString& heading);

// The text of a scheduled transaction's frequency ("每月", "每3月"); "" for an unknown type.
QString GetFrequencyText(int32_t frequencyType, int32_t n);

// The caption of a date range: "from至to", "截止到to", "自from起", or "" when both ends are open.
QString GetDateRangeCaption(_clsZel& zel, rt::Date from, rt::Date to);

// The divisor and unit word the value axis takes for the largest magnitude of the values. The
// ladder goes on beyond 十亿 (百亿, 千亿, 万亿, then 10^n), so that the scaled values always stay
// below 1,000,000 and nothing is divided by an unset divisor.
struct ChartScale {
    double divisor = 1;
    QString unitWord;
};
ChartScale ChartScaleFor(double largestMagnitude);

// The values divided by the divisor of their largest magnitude; returns the value axis title
// "单位:" & unit word & ("元" or "%").
QString ScaleChartValues(const chart::ChartGrid& values, chart::ChartGrid& scaled, bool percent);

// Line 0, bar 1 and pie 2 to the chart control's two-dimensional line, bar and pie charts; any
// other value leaves the chart type as it is.
void SetChartType(chart::ChartControl& chart, int32_t chartType);

// An amount as reports and chart titles write it: "#,##0.00".
QString FormatMoney(double amount);

} // namespace ravlet
