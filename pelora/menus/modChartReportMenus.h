#pragma once
// The chart-report submenus of the Chart menu as a model: one group item per chart-report group
// with a submenu listing that group's definitions in the open data file. Each listed item
// carries its definition's number in its Tag; the main window applies the model to its menus.
#include "pelora/menus/modEditMenu.h"
#include "platform/db/Dao.h"

#include <array>

namespace menus {

struct ChartReportGroupMenu {
    int32_t ChartReportType = 0;  // the rows of ChartReportSubType it lists
    MenuItem Group;               // the item mnuChartReportType(k)
    MenuArray SubTypes;           // its submenu; element 0 stands in the form
};
using ChartReportMenus = std::array<ChartReportGroupMenu, 6>;

// The six groups as the form holds them: visible, each submenu holding its element 0 alone.
ChartReportMenus ChartReportMenusFromForm();

// The submenus rebuilt from the definitions of the open data file: the items of the last file
// are removed, every definition of a group's type whose kind is available is listed (in the
// order of their numbers), and a group shows exactly when it lists a definition. A failure to
// read the file is raised to the caller.
ChartReportMenus BuildChartReportMenus(ChartReportMenus menus, const dao::DatabasePtr& db, _clsZel& zel);

} // namespace menus
