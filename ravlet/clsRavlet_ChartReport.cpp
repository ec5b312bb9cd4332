// Showing a chart-and-report definition in a chart or rich-text control, and the operations that
// measure, customise and store definitions.
#include "ravlet/clsRavlet.h"

#include <vector>

#include <QApplication>
#include <QFont>

#include "platform/chart/ChartControl.h"
#include "platform/chart/Printing.h"
#include "platform/chart/RichTextControl.h"
#include "platform/forms/Control.h"
#include "platform/forms/Form.h"
#include "platform/forms/PictureBox.h"
#include "platform/runtime/Error.h"
#include "ravlet/frmAddToFavorites.h"
#include "ravlet/frmCustomize.h"
#include "ravlet/frmRavlet.h"
#include "ravlet/output/ChartReportContext.h"
#include "ravlet/output/ChartReportText.h"
#include "ravlet/output/DateRange.h"
#include "zel/ZelEnums.h"
#include "zel/clsZel.h"

namespace {

// The library's hidden font form, made on first use and kept for the run.
frmRavlet& fontForm()
{
    static frmRavlet* form = new frmRavlet;
    return *form;
}

// The mouse pointer of a form or a control, whichever the widget is.
struct PointerHolder {
    QWidget* widget = nullptr;

    int get() const
    {
        if (auto* form = qobject_cast<vbf::Form*>(widget))
            return form->MousePointer();
        if (vbf::Control* control = vbf::Control::of(widget); control && control->widget() == widget)
            return control->MousePointer();
        return vbf::vbDefault;
    }
    void set(int pointer) const
    {
        if (auto* form = qobject_cast<vbf::Form*>(widget))
            form->setMousePointer(pointer);
        else if (vbf::Control* control = vbf::Control::of(widget); control && control->widget() == widget)
            control->setMousePointer(pointer);
    }
};

// The container that holds the control's container (for a control on a panel of a window, the
// window), or the control's window when there is no such container.
QWidget* outerContainer(vbf::Control& control)
{
    QWidget* container = control.Container();
    if (!container)
        return control.widget()->window();
    if (vbf::Control* inner = vbf::Control::of(container); inner && inner->widget() == container && inner->Container())
        return inner->Container();
    return container->window();
}

// The hourglass on the control and on its container's container for the length of a call; both
// pointers come back on every way out, the outer one first.
class BusyPointers {
public:
    explicit BusyPointers(vbf::Control& control)
        : outer_{outerContainer(control)}, inner_{control.widget()}
    {
        savedOuter_ = outer_.get();
        outer_.set(vbf::vbHourglass);
        savedInner_ = inner_.get();
        inner_.set(vbf::vbHourglass);
    }
    ~BusyPointers()
    {
        outer_.set(savedOuter_);
        inner_.set(savedInner_);
    }
    BusyPointers(const BusyPointers&) = delete;
    BusyPointers& operator=(const BusyPointers&) = delete;

private:
    PointerHolder outer_, inner_;
    int savedOuter_ = 0, savedInner_ = 0;
};

// The nine look-up tables, open for the length of a call and closed on every way out.
class LookUpTables {
public:
    explicit LookUpTables(const dao::DatabasePtr& db)
    {
        for (const char* name : {"Account", "AccountItem", "AccountItemType", "Category", "Classification",
                                 "ClassificationItem", "ClassificationSubItem", "Payee", "SubCategory"})
            tables_.push_back(db->OpenRecordset(QString::fromLatin1(name), dao::dbOpenTable));
    }
    ~LookUpTables()
    {
        for (auto& table : tables_) {
            try {
                table->Close();
            } catch (...) {
                // A table that cannot be closed any more is gone with its database.
            }
        }
    }
    LookUpTables(const LookUpTables&) = delete;
    LookUpTables& operator=(const LookUpTables&) = delete;

private:
    std::vector<dao::RecordsetPtr> tables_;
};

// A chart is made invisible and visible again at the very end, so that it is drawn anew.
struct ChartRedraw {
    chart::ChartControl* chart;
    ~ChartRedraw()
    {
        if (chart) {
            chart->setVisible(false);
            chart->setVisible(true);
        }
    }
};

} // namespace

bool clsRavlet::ShowChartReport(const dao::DatabasePtr& dbZel, dao::RecordsetPtr& recChartReportSubType,
                                int32_t lngChartReportSubTypeNumber, chart::ChartControl* objChart,
                                chart::RichTextControl* objReport, const rt::Variant& varParameter1,
                                const rt::Variant& varParameter2)
{
    const rt::Date today = rt::Today();

    recChartReportSubType->setIndex(QStringLiteral("PrimaryIndex"));
    recChartReportSubType->Seek(u"=", rt::Variant(lngChartReportSubTypeNumber));
    if (recChartReportSubType->NoMatch())
        return false;
    const auto field = [&](const char* name) { return recChartReportSubType->Fields(QLatin1StringView(name)); };
    const bool legend = field("Legend").toBool();
    const int32_t chartOrReport = field("ChartOrReportType").toLong();
    const int32_t kind = field("ChartReportSubTypeAttr").toLong();
    const int32_t chartType = field("ChartType").toLong();
    const int32_t extInfo = field("DateRangeExtInfo").toLong();
    const int32_t rangeType = field("DateRangeType").toLong();
    const QString title = field("Title").isNull() ? QString() : field("Title").toString();
    const int32_t chartReportType = field("ChartReportType").toLong();
    // A favourite or built-in definition carries its own parameters; the program's views pass theirs
    // with their reserved definitions.
    const bool reserved = chartReportType == 5;
    const rt::Variant parameter1 = reserved ? varParameter1 : field("Parameter1");
    const rt::Variant parameter2 = reserved ? varParameter2 : field("Parameter2");

    const bool isChart = chartOrReport == 0;
    if ((chartOrReport != 0 && chartOrReport != 1) || (isChart && !objChart) || (!isChart && !objReport))
        return false;

    // From here every way out gives the pointers back and closes the tables. No window event runs
    // during the call: the file cannot be closed nor another chart started underneath it.
    BusyPointers busy(isChart ? static_cast<vbf::Control&>(*objChart) : static_cast<vbf::Control&>(*objReport));
    ChartRedraw redraw{isChart ? objChart : nullptr};

    _clsZel& zel = objZel();
    const rt::Date minDate = zel.zelMinDate();
    const rt::Date maxDate = zel.zelMaxDate();
    const ravlet::DateRange range =
        ravlet::ChartReportDateRange(rangeType, extInfo, field("FromDate"), field("ToDate"), today, minDate, maxDate);

    frmRavlet& fonts = fontForm();
    ravlet::ChartReportContext context{*this, zel, dbZel};
    context.kind = kind;
    context.chartOrReport = chartOrReport;
    context.from = range.from;
    context.to = range.to;
    context.title = title;
    context.chartType = chartType;
    context.parameter1 = parameter1;
    context.parameter2 = parameter2;
    context.chart = objChart;
    context.report = objReport;
    context.legendFont = fonts.picLegendFont->font();
    context.reportFonts = {fonts.picReportTitleFont->font(), fonts.picReportTextFont->font()};

    bool shown = false;
    {
        LookUpTables tables(dbZel);
        if (isChart) {
            objChart->setRepaint(false);
            objChart->setRowCount(0);
            objChart->setColumnCount(0);
            objChart->setShowLegend(legend);
            ravlet::SetChartType(*objChart, chartType);
            objChart->setLegendFont(context.legendFont);
            try {
                shown = ravlet::ShowKind(context);
            } catch (...) {
                objChart->setRepaint(true);
                throw;
            }
            objChart->setRepaint(true);
            if (objReport && shown)
                objReport->setVisible(false);
        } else {
            sngReportWidth = float(chart::DefaultPrinterPageWidthTwips().value_or(11920.0) + 390.0);
            context.reportWidth = sngReportWidth;
            objReport->setLocked(false);
            objReport->setText(QString());
            objReport->setSelIndent(283.5);
            objReport->setSelRightIndent(283.5);
            try {
                shown = ravlet::ShowKind(context);
            } catch (...) {
                // A report that failed half-way is still locked against editing.
                objReport->setLocked(true);
                throw;
            }
            objReport->setLocked(true);
            objReport->setVisible(true);
            objReport->setSelStart(0);
            if (objChart && shown)
                objChart->setVisible(false);
        }
    }
    // A builder that failed left the kind shown without data; the caller is told why.
    if (context.failure)
        throw *context.failure;
    if (!shown)
        rt::raise(rt::err::InvalidProcedureCall, QStringLiteral("这种图形报表在本版本中还不能显示。"),
                  QStringLiteral("Ravlet"));
    return true;
}

rt::Variant clsRavlet::LenByte(const QString& str) { return rt::Variant(int32_t(ravlet::ByteWidth(str))); }

bool clsRavlet::AddToFavorites(const dao::DatabasePtr& dbZel, dao::RecordsetPtr& recChartReportSubType,
                               int32_t lngChartReportSubTypeNumber, const QString& strDefaultName,
                               const rt::Variant& varParameter1, const rt::Variant& varParameter2)
{
    auto* dialog = new frmAddToFavorites(objZel(), QApplication::activeWindow());
    dialog->ChartReportSubTypeNumber = lngChartReportSubTypeNumber;
    dialog->ChartReportSubTypeRec = recChartReportSubType;
    dialog->DefaultName = strDefaultName;
    dialog->ZelDb = dbZel;
    dialog->Parameter1 = varParameter1;
    dialog->Parameter2 = varParameter2;
    dialog->Show(vbf::vbModal, QApplication::activeWindow());
    const bool stored = !dialog->Cancel;
    vbf::Unload(dialog);
    return stored;
}

bool clsRavlet::ChartReportHasBeenCustomized(dao::RecordsetPtr& recChartReportSubType, int32_t lngChartReportSubTypeNumber)
{
    recChartReportSubType->setIndex(QStringLiteral("PrimaryIndex"));
    recChartReportSubType->Seek(u"=", rt::Variant(lngChartReportSubTypeNumber));
    if (recChartReportSubType->NoMatch())
        return false;
    const auto field = [&](const char* name) { return recChartReportSubType->Fields(QLatin1StringView(name)); };
    const int32_t kind = field("ChartReportSubTypeAttr").toLong();
    const bool reserved = field("ChartReportType").toLong() == zelCRTReserved;
    _clsZel& zel = objZel();
    const auto differs = [&](int32_t info, const char* name) {
        const rt::Variant stored = field(name);
        const rt::Variant standard = zel.GetChartReportSubTypeInfo(info, kind, 0, reserved);
        if (stored.isNull() || standard.isNull())
            return stored.isNull() != standard.isNull();
        return info == zelChartReportSubTypeDefaultTitle ? stored.toString() != standard.toString()
               : info == zelChartReportSubTypeDefaultLegend ? stored.toBool() != standard.toBool()
                                                            : stored.toLong() != standard.toLong();
    };
    if (differs(zelChartReportSubTypeDefaultChartOrReportType, "ChartOrReportType")
        || differs(zelChartReportSubTypeDefaultChartType, "ChartType") || differs(zelChartReportSubTypeDefaultLegend, "Legend")
        || differs(zelChartReportSubTypeDefaultDateRangeType, "DateRangeType")
        || differs(zelChartReportSubTypeDefaultTitle, "Title"))
        return true;
    if (zel.GetDateRangeTypeInfo(zelDateRangeTypeIfHasExtInfo, field("DateRangeType").toLong()).toBool())
        return field("DateRangeExtInfo").toLong()
               != zel.GetChartReportSubTypeInfo(zelChartReportSubTypeDefaultDateRangeExtInfo, kind, 0, reserved).toLong();
    return false;
}

bool clsRavlet::CustomizeChartReport(const dao::DatabasePtr& dbZel, dao::RecordsetPtr& recChartReportSubType,
                                     int32_t lngChartReportSubTypeNumber, chart::ChartControl* objChart,
                                     chart::RichTextControl* objReport, const rt::Variant& varParameter1,
                                     const rt::Variant& varParameter2)
{
    auto* dialog = new frmCustomize(*this, objZel(), QApplication::activeWindow());
    dialog->ChartReportSubTypeNumber = lngChartReportSubTypeNumber;
    dialog->ChartReportSubTypeRec = recChartReportSubType;
    dialog->ZelDb = dbZel;
    dialog->Show(vbf::vbModal, QApplication::activeWindow());
    const bool customized = dialog->Customized;
    vbf::Unload(dialog);
    // The new settings are shown at once in the caller's control.
    if (customized)
        static_cast<_clsRavlet&>(*this).ShowChartReport(dbZel, recChartReportSubType, lngChartReportSubTypeNumber, objChart,
                                                        objReport, varParameter1, varParameter2);
    return customized;
}
