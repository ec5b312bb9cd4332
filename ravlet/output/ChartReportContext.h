#pragma once
// What one showing of a chart-and-report definition hands to the branch of its kind: the data file,
// the date range, the definition's settings and parameters, and the prepared chart or report.
#include <QFont>
#include <QString>

#include "platform/db/Dao.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Variant.h"
#include "ravlet/output/ReportLayout.h"

class clsRavlet;
class _clsZel;

namespace chart {
class ChartControl;
class RichTextControl;
} // namespace chart

namespace ravlet {

struct ChartReportContext {
    clsRavlet& ravlet;
    _clsZel& zel;
    dao::DatabasePtr db;
    int32_t kind = 0;           // ChartReportSubTypeAttr
    int32_t chartOrReport = 0;  // 0 chart, 1 report
    rt::Date from;
    rt::Date to;
    QString title;
    int32_t chartType = 1;
    rt::Variant parameter1;
    rt::Variant parameter2;
    chart::ChartControl* chart = nullptr;
    chart::RichTextControl* report = nullptr;
    QFont legendFont;
    ReportFonts reportFonts;
    double reportWidth = 0;
};

// Fills the chart or writes the report of the context's kind. Returns false when this build has no
// branch for the kind, true when it drew or wrote it (also when its data were empty). Kinds that are
// reports only draw nothing as a chart, and kinds outside 1 to 59 draw and write nothing; both
// count as done.
bool ShowKind(ChartReportContext& context);

} // namespace ravlet
