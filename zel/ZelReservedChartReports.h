#pragma once
// The 59 built-in chart-and-report definitions of a data file, one for each kind 1 to 59, in
// the order in which a new file stores them. A new file numbers them from
// FirstReservedChartReportNumber upwards without a gap; every other reader finds a built-in
// definition by its group and kind, never by its number.
#include <QString>
#include <QStringList>
#include <vector>

namespace zel {

struct ReservedChartReport {
    int kind;            // ChartReportSubTypeAttr
    int group;           // ChartReportType
    const char16_t* name;
    int chartOrReport;   // ChartOrReportType
    int chartType;       // ChartType
    bool legend;
    const char16_t* title;
    int dateRange;       // DateRangeType
    const char16_t* comment;
};

inline constexpr int FirstReservedChartReportNumber = -32768;

// Every built-in definition in storing order. Their DateRangeExtInfo is 1, their dates are
// none and both parameters are 0.
const std::vector<ReservedChartReport>& ReservedChartReports();

// The INSERT statements that write the built-in definitions into a new file's
// ChartReportSubType, in storing order.
QStringList ReservedChartReportInserts();

} // namespace zel
