#pragma once
// The Edit menu and the chart-report submenus of the main window, made from their models and kept
// in step with them. The main window's Edit menu is built once, item for item of the model; every
// rebuild computes the model's new state from the view shown, the focused control, the selected
// row and the records it names, and applies it to the menu bar's Edit menu, which is also the
// right-click pop-up of the views' lists (each view pops it up from its own list, rebuilt in its
// pop-up state through frmMain::updateViewEditMenu(true)).
//
// The items are entered into the window's control registry by their names and indexes
// (f.objectByName("mnuARE", 5), the flag items as "mnuAREMarkAsFlag", the void items as
// "mnuAREMarkAsVoid"), so the views' modules connect their clicks to them; their Tags carry the
// record numbers the rebuild put there.
#include "pelora/menus/modChartReportMenus.h"
#include "pelora/menus/modEditMenu.h"

class frmMain;
class QWidget;

namespace menus {

// The widget the text-editing items act on: the focused one, or, while the menu bar holds the
// focus (a menu opened by Alt and its access key), the one it took the focus from.
QWidget* FocusedForEditing();

// The inputs of a rebuild as the main window and the open data file give them now.
EditMenuInput ReadEditMenuInput(frmMain& f);

// The model as last applied to the window's menus.
const EditMenu& AppliedEditMenu(frmMain& f);
const ChartReportMenus& AppliedChartReportMenus(frmMain& f);

} // namespace menus
