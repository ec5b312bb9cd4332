#pragma once
// The payees-and-categories view (window 6): one of four lists in msgPAC(1) (payees, income and
// expense categories with their subcategories, the items of the first or of the second
// classification), its view types, its four commands and its grid events.
//
// Every data row keeps its record number in RowData and its row kind, as decimal text, in the
// hidden last column: a category and a subcategory may share a number, so a row is known by both.
#include <QString>

#include <cstdint>

class frmMain;

// The remembered row of each classification list (record number and row kind; 0 and 0 when
// nothing is remembered). The classification details view writes them too, so that the list
// opens on the record last shown. (The payees and categories lists remember theirs in
// gPayeeDetailsNumber/RowType and gCategoryDetailsNumber/RowType.)
extern int32_t gClassification1Number, gClassification1RowType;
extern int32_t gClassification2Number, gClassification2RowType;
extern int32_t gPayeeDetailsRowType;

namespace modPayeesAndCategories {

// --- pure rules ----------------------------------------------------------------------------------

// The sort keys of one row as the compare rule reads them: its kind and up to three texts in the
// order they are compared (payees: by the view type; categories: category name, subcategory name;
// classifications: item name, sub-item name). Title rows and the classification row have none.
struct RowKey {
    int kind = 0;
    QString key1{}, key2{}, key3{};
};
// The custom sort of the four lists: -1, 0 or 1; `unchanged` is returned for a view type out of
// range. Texts compare by their UTF-16 code units (case significant, the empty text first).
int CompareRows(int list, int viewType, const RowKey& a, const RowKey& b, int unchanged = 0);

// The enabled states of cmdPAC(0..3) and the caption of cmdPAC(2) for the selected row.
struct ButtonState {
    bool details = false, create = true, modify = false, remove = false;
    QString modifyCaption = QStringLiteral("更改...");
};
ButtonState ButtonsFor(int list, bool hasRow, int kind, bool reservedCategory);

// The SQL text of a row's last transaction date (kinds as in the list; list 0 payees,
// 1 categories, 2/3 classifications). Empty when the row has no date.
QString LastDateSql(int list, int kind, int32_t number);

// A number as it is joined into an SQL text: a leading blank when not negative.
QString SqlNumber(int64_t n);

// --- the view ------------------------------------------------------------------------------------

void ShowPayeesAndCategoriesWindow();
// Fills the current list again (the view-type and list setters of the main window call it).
void RefillCurrentList();
void UpdatePayeesAndCategoriesList(int action, int32_t key, int rowKind);
void OnPayeesAndCategoriesSelectionChanged();
void UpdatePayeesAndCategoriesButtons();
void UpdateClassificationTabCaptions();
void FitPayeesAndCategoriesNameColumn(int list, int mode);
// Chooses a list as the list switch buttons do (creating a classification when it is missing).
void SwitchList(int list);

// The four commands (0 Details, 1 New, 2 Modify, 3 Delete) on the selected row; the buttons and
// the Edit-menu entries mnuPACE(1, 3, 4, 5) run them.
void RunCommand(int command);
// The Edit-menu entry `index` of mnuPACE.
void mnuPACE_Click(int index);

// The row kind written in a row's hidden last column.
int RowKind(int row);

} // namespace modPayeesAndCategories
