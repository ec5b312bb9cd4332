#pragma once
// The chart-report details view (window 14) and the chart pop-up menu that every view with a
// chart shares: the reserved definition of a view's chart, the menu's state for a definition,
// and the commands that change a definition's chart type, legend and form, add it to the
// favourites, customise it, print it and save it as a report file.
#include "platform/runtime/Variant.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class frmMain;
class QWidget;
namespace chart {
class ChartControl;
class RichTextControl;
}

// One definition row as the view and the menu read it.
struct ChartReportRow {
    int32_t Number = 0;
    QString Name;
    int32_t ChartOrReportType = 0; // 0 chart, 1 report
    int32_t Attr = 0;              // the built-in kind
    int32_t ChartReportType = 0;   // the group; 5 is reserved
    int32_t ChartType = 0;         // 0 line, 1 bar, 2 pie
    bool Legend = false;
    QString Title;
    rt::Variant Parameter1, Parameter2;
    bool Reserved() const { return ChartReportType == 5; }
};
// The row of a number in the open file, or nothing when there is none.
std::optional<ChartReportRow> ReadChartReportRow(int32_t number);

// The state of the chart pop-up menu mnuChartReportView for one definition.
struct ChartReportViewMenuState {
    std::array<bool, 3> TypeVisible{}, TypeEnabled{}, TypeChecked{};
    bool LegendSepBarVisible = false, LegendVisible = false, LegendChecked = false;
    bool AddToFavoritesSepBarVisible = false, AddToFavoritesVisible = true;
    bool CustomizeSepBarVisible = false, CustomizeVisible = false;
    bool PrintSepBarVisible = false, PrintVisible = false, SaveVisible = false;
};
// A chart offers its chart types (those its kind allows enabled, its own checked), the legend,
// favourites and customising; a report offers favourites, print and save.
ChartReportViewMenuState ChartReportViewMenu(bool isReport, int32_t chartType, bool legend,
                                             const std::array<bool, 3>& typeAllowed);

// Shows a definition in a view's chart or report control through the chart-and-report library.
// When the library cannot read the data (the file refuses a reading, a record is damaged) the
// controls keep what it left in them (the titles, the heading block) and the user is told in the
// program's words, `what` naming what could not be shown; false then.
bool ShowChartReportTelling(const QString& what, int32_t number, chart::ChartControl* chart,
                            chart::RichTextControl* report, const rt::Variant& p1 = rt::Variant::missing(),
                            const rt::Variant& p2 = rt::Variant::missing());
inline const QString kCannotShowChartReport = QStringLiteral("不能显示此图形报表。");

// The number of the reserved definition of a kind, 0 when the file has none.
int32_t FindReservedChartReportSubTypeNumber(int32_t attr);
// Shapes mnuChartReportView for a definition; false (and the menu is not to be shown) when the
// file has no such row.
bool PrepareChartReportViewMenu(int32_t number);
// The chart pop-up of a view: `window` picks the reserved kind of its chart (window 14 keeps the
// row it shows). x and y are in the main window's coordinates.
void PopupChartReportView(frmMain& f, int window, int32_t reservedAttr, double x, double y);
// Gives a view's chart that pop-up on the right button, for the reserved kind that `attr` names
// when the button is released (0: the chart shows no reserved definition, and nothing pops up).
void ConnectReservedChartPopup(frmMain& f, int window, chart::ChartControl* control, std::function<int32_t()> attr);

void ChangeChartType(int32_t number, int32_t chartType);
void ChangeChartLegend(int32_t number, bool legend);
void ChangeChartOrReportType(int32_t chartOrReportType);

// Window 14.
void ShowChartReportDetailsWindow(int32_t number);
void UpdateChartReportDetailsWindow();
void UpdateChartReportMenuChecks();
void CustomizeShownChartReport();
void AddShownChartReportToFavorites();
// Saves the report shown as a rich-text file; true when a file was written.
bool SaveChartReport();
// Prints the report shown; true when it was printed.
bool PrintChartReport();

// The name proposed for a favourite made from a reserved view chart of kinds 25 to 30: its title
// and the names of the record the view shows, joined by colons.
QString ReservedFavoriteName(const ChartReportRow& row);

// The details views whose chart title names their reserved definition refresh it through these
// (kinds 25 to 30) after a customisation from the pop-up.
void SetReservedChartTitleRefresher(int32_t attr, std::function<void()> refresh);
