// Which branch fills a chart or writes a report of each kind.
#include "ravlet/output/ChartReportContext.h"
#include "ravlet/output/InvestmentOutput.h"
#include "ravlet/output/OneSeriesOutput.h"
#include "ravlet/output/TextTableOutput.h"

namespace ravlet {

namespace {
// Kinds that are reports only: as a chart nothing is drawn.
bool isReportOnly(int32_t kind)
{
    return kind == 7 || kind == 9 || kind == 10 || kind == 54 || kind == 58 || kind == 59;
}
} // namespace

bool RunBuilder(ChartReportContext& context, const std::function<void()>& build)
{
    try {
        build();
        return true;
    } catch (const rt::Error& error) {
        context.noteFailure(error);
        return false;
    }
}

bool ShowKind(ChartReportContext& context)
{
    const int32_t kind = context.kind;
    if (kind < 1 || kind > 59)
        return true;
    const bool chart = context.chartOrReport == 0;
    if (chart && isReportOnly(kind))
        return true;
    if (const OneSeriesKind* oneSeries = FindOneSeriesKind(kind)) {
        if (chart)
            DrawOneSeriesChart(*oneSeries, context);
        else
            WriteOneSeriesReport(*oneSeries, context);
        return true;
    }
    if (ShowInvestmentKind(context))
        return true;
    if (!chart && WriteTextTableKind(context))
        return true;
    return false;
}

} // namespace ravlet
