/*
 * Adapts the main form to the panel layout host. The base class gets lambdas that look up panels
 * and controls on the form by index and name. The overrides supply the toolbar strip's height, a
 * snapshot of the global application state and the views' fitting hooks, which the form assigns.
 */
#include "pelora/frmMainLayoutHost.h"

#include "pelora/frmMain.h"
#include "pelora/modGlobal.h"

using namespace pelora::layout;

frmMainLayoutHost::frmMainLayoutHost(frmMain& form)
    : PanelLayoutHost([&form](int index) { return form.picWindow(index); },
                      [&form](const QString& name, int index) { return form.controlByName(name, index); }),
      m_form(form) {}

double frmMainLayoutHost::titleBarHeight() const { return m_form.picToolbar->Height(); }

LayoutState frmMainLayoutHost::state() const {
    LayoutState s;
    s.showTransactionEditArea = gShowTransactionEditArea;
    s.currentAccountType = gCurrentAccountType;
    s.currentAccountFlags = gCurrentAccountFlags;
    s.editState = gEditState;
    s.maxTransactionTypeCount = gMaxTransactionTypeCount;
    s.registerTopMaxHeight = m_form.mRegisterTopMaxHeight;
    s.payeesAndCategoriesType = gPayeesAndCategoriesType;
    // Before a details view was first shown its row kind is still 0: the category or item layout.
    s.categoryDetailsRowType = gCategoryDetailsRowType == 0 ? 2 : gCategoryDetailsRowType;
    // A classification details view not yet shown has row kind 0, which is read as kind 1.
    s.classificationDetailsRowType = gClassificationDetailsRowType == 0 ? 1 : gClassificationDetailsRowType;
    return s;
}

void frmMainLayoutHost::fitColumns(Fit routine, int mode, int arg) {
    // An unassigned hook, or one that returns false for this routine, falls through to the plain
    // fitting of the elastic column.
    if (viewFitting && viewFitting(routine, mode, arg))
        return;
    fitElasticFallback(routine, arg);
}

void frmMainLayoutHost::positionEditRowOverGrid() {
    // With no hook assigned, the edit row is left where it is.
    if (editRowOverGrid)
        editRowOverGrid();
}
