// Showing, customising and storing chart-and-report definitions. The engine that draws charts and
// writes reports is not part of this build yet: each operation says so with an error instead of
// pretending to have shown anything.
#include "ravlet/clsRavlet.h"

#include "platform/runtime/Error.h"

namespace {
[[noreturn]] void notAvailableYet(const char* operation)
{
    rt::raise(rt::err::InvalidProcedureCall,
              QStringLiteral("图表和报表的显示功能尚未提供（%1）。").arg(QLatin1String(operation)),
              QStringLiteral("Ravlet"));
}
} // namespace

bool clsRavlet::AddToFavorites(const dao::DatabasePtr&, dao::RecordsetPtr&, int32_t, const QString&,
                               const rt::Variant&, const rt::Variant&)
{
    notAvailableYet("AddToFavorites");
}

bool clsRavlet::ChartReportHasBeenCustomized(dao::RecordsetPtr&, int32_t)
{
    notAvailableYet("ChartReportHasBeenCustomized");
}

bool clsRavlet::CustomizeChartReport(const dao::DatabasePtr&, dao::RecordsetPtr&, int32_t,
                                     chart::ChartControl*, chart::RichTextControl*,
                                     const rt::Variant&, const rt::Variant&)
{
    notAvailableYet("CustomizeChartReport");
}

rt::Variant clsRavlet::LenByte(const QString&)
{
    notAvailableYet("LenByte");
}

bool clsRavlet::ShowChartReport(const dao::DatabasePtr&, dao::RecordsetPtr&, int32_t,
                                chart::ChartControl*, chart::RichTextControl*, const rt::Variant&,
                                const rt::Variant&)
{
    notAvailableYet("ShowChartReport");
}
