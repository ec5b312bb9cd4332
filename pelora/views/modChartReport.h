#pragma once
// The chart-and-report list (window 5): the definitions of one group with a mark on customised
// ones, opened in the details view, and favourites renamed and deleted; and the Charts menu,
// whose submenus open one definition each.
#include <QString>

#include <cstdint>

// The place of a built-in kind in its group's list (0 for kinds the list does not order).
int32_t MapChartReportCode(int32_t attr);
// The list's order of two rows: favourites by name in character-code order (upper case before
// lower case), the other groups by the kinds' places. -1, 0 or 1.
int CompareChartReportRows(bool favorites, int32_t attr1, const QString& name1, int32_t attr2, const QString& name2);

void ShowChartReportWindow();
void FillChartReportList();
void OnChartReportSelectionChanged();
void UpdateChartReportButtons();
// Refits the names when the name column's width changed (mode 0) or always (mode 1); true when
// the names were refitted.
bool FitChartReportNameColumn(int mode);
void RefreshChartReportRow(int mode, int row);
// The list's three commands: 0 show, 1 rename, 2 delete.
void ChartReportCommand(int index);
// Fills the Charts menu's submenus from the open file.
void BuildChartReportMenus();
