#pragma once
// What one showing of a chart-and-report definition hands to the branch of its kind: the data file,
// the date range, the definition's settings and parameters, and the prepared chart or report.
#include <QFont>
#include <QString>
#include <functional>
#include <optional>

#include "platform/db/Dao.h"
#include "platform/runtime/Error.h"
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
    rt::Date from{};
    rt::Date to{};
    QString title{};
    int32_t chartType = 1;
    rt::Variant parameter1{};
    rt::Variant parameter2{};
    chart::ChartControl* chart = nullptr;
    chart::RichTextControl* report = nullptr;
    QFont legendFont{};
    ReportFonts reportFonts{};
    double reportWidth = 0;
    // The first error a builder raised. A builder gives "no data" as an empty answer, so an error
    // is a real failure (the file refused a reading, a damaged record, an overflow): the kind is
    // shown without data (the chart's titles, the report's heading block), and the engine then
    // raises the error to its caller so that the user is told.
    std::optional<rt::Error> failure{};

    // Keeps the first failure of a builder.
    void noteFailure(const rt::Error& error)
    {
        if (!failure)
            failure = error;
    }
};

// Runs a builder's call: false when it raised an error, which becomes the context's failure.
bool RunBuilder(ChartReportContext& context, const std::function<void()>& build);

// Fills the chart or writes the report of the context's kind. Returns false when this build has no
// branch for the kind, true when it drew or wrote it (also when its data were empty). Kinds that are
// reports only draw nothing as a chart, and kinds outside 1 to 59 draw and write nothing; both
// count as done.
bool ShowKind(ChartReportContext& context);

} // namespace ravlet
