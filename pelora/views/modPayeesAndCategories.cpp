// The payees-and-categories view: filling the four lists, their rows and name column, the
// remembered row, the command buttons and the in-place update after a command.
#include "pelora/views/modPayeesAndCategories.h"

#include "pelora/frmMain.h"
#include "pelora/layout/ColumnFit.h"
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/views/modDetailsList.h"
#include "pelora/views/modViewRecords.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "zel/ZelEnums.h"

// Remembered selection for the two classification lists plus the payee row type; a row type of 0
// means nothing is remembered, which fillList turns into a selection by position.
int32_t gClassification1Number = 0, gClassification1RowType = 0;
int32_t gClassification2Number = 0, gClassification2RowType = 0;
int32_t gPayeeDetailsRowType = 0;

namespace modPayeesAndCategories {

namespace {
frmMain& F() { return *MainWindow(); }
vbf::FlexGrid* grid() { return F().msgPAC(1); }
vbf::FlexGrid* heads() { return F().msgPAC(0); }

// The remembered pair of a list.
std::pair<int32_t*, int32_t*> remembered(int list) {
    // Any list value other than 0, 1 or 2 maps to the second classification pair.
    switch (list) {
    case 0: return {&gPayeeDetailsNumber, &gPayeeDetailsRowType};
    case 1: return {&gCategoryDetailsNumber, &gCategoryDetailsRowType};
    case 2: return {&gClassification1Number, &gClassification1RowType};
    default: return {&gClassification2Number, &gClassification2RowType};
    }
}

int viewTypeOf(int list) {
    // Lists 2 and 3 share one classification view type.
    return list == 0 ? gPayeeViewType : list == 1 ? gCategoryViewType : gClassificationViewType;
}

// Restores the pointer and the grid's drawing on every way out of a fill or update.
struct BusyGrid {
    int pointer;
    bool redraw;
    // The pointer and redraw state are captured before being changed, so the destructor puts back
    // what was there; redraw is restored only if it now differs.
    explicit BusyGrid(bool redrawOff) : pointer(F().MousePointer()), redraw(grid()->Redraw()) {
        F().setMousePointer(vbf::vbHourglass);
        if (redrawOff)
            grid()->setRedraw(false);
    }
    ~BusyGrid() {
        if (grid()->Redraw() != redraw)
            grid()->setRedraw(redraw);
        F().setMousePointer(pointer);
    }
};

QString limited(const QString& text, int col) {
    // Shortens the text to fit column col at the grid's font.
    return gZel.LimitedStr(text, grid()->font(), static_cast<float>(grid()->ColWidth(col)), true, 1, false, true);
}

double textWidth(const QString& text) {
    // Measures with picPelora(0) set to the grid's font, rounded to a whole number.
    vbf::PictureBox* p = F().picPelora(0);
    p->setFont(grid()->font());
    return std::round(p->TextWidth(text));
}

// The last transaction date of a row, as the date column shows it.
QString lastDate(int list, int kind, int32_t number) {
    const QString sql = LastDateSql(list, kind, number);
    // An empty query from LastDateSql gives an empty cell, as do a Null or Empty LastDate and a
    // query with no rows.
    if (sql.isEmpty())
        return {};
    dao::RecordsetPtr rs = viewrec::Query(gDb, sql);
    QString text;
    if (!rs->EOF_()) {
        const rt::Variant v = rs->Fields("LastDate");
        if (!v.isNull() && !v.isEmpty())
            text = rt::Format(v, gDateFormat);
    }
    rs->Close();
    return text;
}

int addRow(int32_t number, int kind) {
    // The row kind is kept as text in the hidden last column, which RowKind reads back; the record
    // number goes in the row data.
    vbf::FlexGrid* g = grid();
    g->AddItem(QString(), g->Rows());
    const int row = g->Rows() - 1;
    g->setRowData(row, number);
    g->setTextMatrix(row, g->Cols() - 1, QString::number(kind));
    return row;
}

// Phone, account numbers and last date of a payee row.
void writePayeeRowCells(int row, int viewType) {
    vbf::FlexGrid* g = grid();
    const int32_t n = g->RowData(row);
    if (!viewrec::Seek(rsPayee, n))
        return;
    const QString phone = viewrec::Text(rsPayee, "PhoneNumber");
    const QString accounts = viewrec::Text(rsPayee, "Accounts");
    // Columns after the name follow the view type: 1 phone, 2 accounts, 3 both, anything else just
    // the date; e.g. view type 2 puts accounts in column 1 and the date in column 2.
    int col = 1;
    if (viewType == 1 || viewType == 3) {
        g->setTextMatrix(row, col, limited(phone, col));
        ++col;
    }
    if (viewType == 2 || viewType == 3) {
        g->setTextMatrix(row, col, limited(accounts, col));
        ++col;
    }
    g->setTextMatrix(row, col, lastDate(0, 1, n));
}

void addPayeeRow(int32_t n) {
    const int row = addRow(n, 1);
    writePayeeRowCells(row, gPayeeViewType);
}

void addCategoryRow(int32_t n, int categoryType) {
    // Category type 0 gives kind 2 (its subcategories 3); any other type gives 5 (subcategories
    // 6). Title rows are kinds 1 and 4.
    const int kind = categoryType == 0 ? 2 : 5;
    const int row = addRow(n, kind);
    grid()->setTextMatrix(row, 1, lastDate(1, kind, n));
}

void addSubCategoryRow(int32_t n, int categoryType) {
    const int kind = categoryType == 0 ? 3 : 6;
    const int row = addRow(n, kind);
    grid()->setTextMatrix(row, 1, lastDate(1, kind, n));
}

void addClassificationRow(int kind, int32_t n) {
    const int row = addRow(n, kind);
    // Kind 1, the classification heading row, gets no date.
    if (kind != 1)
        grid()->setTextMatrix(row, 1, lastDate(2, kind, n));
}

// The title row of one side (0 income, 1 expense), when the file holds it.
bool addCategoryTitleRow(int side) {
    // Side 0 looks up the reserved income title and becomes kind 1; side 1 the expense title and
    // kind 4. Returns false when that title is absent.
    dao::RecordsetPtr rs = viewrec::Query(
        gDb, QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryAttr=") +
                 SqlNumber(side == 0 ? zelCAReservedIncomeTitle : zelCAReservedExpenseTitle));
    const bool found = !rs->EOF_();
    if (found)
        addRow(rt::CLng(rs->Fields("CategoryNumber")), side == 0 ? 1 : 4);
    rs->Close();
    return found;
}

// The name a row shows, before it is shortened to the column.
QString rowName(int list, int row) {
    const int32_t n = grid()->RowData(row);
    const int kind = RowKind(row);
    // Subcategory and sub-item names carry a prefix; a classification heading is framed by
    // box-drawing dashes.
    if (list == 0)
        return viewrec::TextOf(rsPayee, n, "PayeeName");
    if (list == 1) {
        if (kind == 3 || kind == 6)
            return gSubCategoryPrefix + viewrec::TextOf(rsSubCategory, n, "SubCategoryName");
        return viewrec::TextOf(rsCategory, n, "CategoryName");
    }
    if (kind == 1)
        return QStringLiteral("──") + viewrec::TextOf(rsClassification, n, "ClassificationName") + QStringLiteral("──");
    if (kind == 2)
        return viewrec::TextOf(rsClassificationItem, n, "ClassificationItemName");
    return gClassificationSubItemPrefix + viewrec::TextOf(rsClassificationSubItem, n, "ClassificationSubItemName");
}

void writeRowName(int list, int row) { grid()->setTextMatrix(row, 0, limited(rowName(list, row), 0)); }

void removeRow(int row) {
    vbf::FlexGrid* g = grid();
    // With fewer than two rows the grid is emptied through setRows(0) instead of RemoveItem.
    if (g->Rows() >= 2)
        g->RemoveItem(row);
    else
        g->setRows(0);
}

// Columns of a list and view type: titles, alignments and the fixed widths.
void setUpColumns(int list, int viewType) {
    QStringList titles;
    std::vector<double> widths; // the fixed columns after the name
    const QString date = QStringLiteral("上次交易日期");
    // The date column is as wide as the wider of a sample date and the title, each with one extra
    // X.
    const double dateWidth = std::max(textWidth(QStringLiteral("2000-10-01X")), textWidth(date + QLatin1Char('X')));
    if (list == 0) {
        titles << QStringLiteral("收付人");
        if (viewType == 1 || viewType == 3) {
            titles << QStringLiteral("电话");
            widths.push_back(textWidth(QString(16, QLatin1Char(' '))));
        }
        if (viewType == 2 || viewType == 3) {
            titles << QStringLiteral("帐号");
            widths.push_back(textWidth(QString(20, QLatin1Char(' '))));
        }
    } else {
        titles << (list == 1 ? QStringLiteral("类别") : QStringLiteral("分类"));
    }
    titles << date;
    widths.push_back(dateWidth);
    // One column per title plus the hidden kind column; e.g. payees with view type 3 have four
    // titles and five columns, column 4 at width 0.
    const int cols = static_cast<int>(titles.size()) + 1;
    vbf::FlexGrid* h = heads();
    vbf::FlexGrid* g = grid();
    h->setCols(cols);
    g->setCols(cols);
    // Only visible columns get titles and alignment; the name column's width is left to
    // FitPayeesAndCategoriesNameColumn.
    for (int c = 0; c < cols - 1; ++c) {
        h->setColAlignment(c, 1);
        h->setFixedAlignment(c, 1);
        h->setTextMatrix(0, c, titles[c]);
        g->setColAlignment(c, 1);
    }
    for (std::size_t i = 0; i < widths.size(); ++i) {
        g->setColWidth(static_cast<int>(i) + 1, widths[i]);
        h->setColWidth(static_cast<int>(i) + 1, widths[i]);
    }
    g->setColWidth(cols - 1, 0);
    h->setColWidth(cols - 1, 0);
}

void fillRows(int list, int viewType) {
    if (list == 0) {
        dao::RecordsetPtr rs = viewrec::Query(gDb, QStringLiteral("SELECT PayeeNumber FROM Payee ORDER BY PayeeName"));
        for (; !rs->EOF_(); rs->MoveNext())
            addPayeeRow(rt::CLng(rs->Fields("PayeeNumber")));
        rs->Close();
        return;
    }
    if (list == 1) {
        // Expense categories come before income; a type with no categories is skipped, so its
        // title row is not added.
        for (int type : {zelCTExpense, zelCTIncome}) {
            dao::RecordsetPtr rs = viewrec::Query(
                gDb, QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryType=") + SqlNumber(type) +
                         QStringLiteral(" ORDER BY CategoryName"));
            if (rs->EOF_()) {
                rs->Close();
                continue;
            }
            addCategoryTitleRow(type == zelCTIncome ? 0 : 1);
            for (; !rs->EOF_(); rs->MoveNext()) {
                const int32_t c = rt::CLng(rs->Fields("CategoryNumber"));
                addCategoryRow(c, type);
                // Subcategory rows are listed only in view type 1.
                if (viewType != 1)
                    continue;
                dao::RecordsetPtr sub = viewrec::Query(
                    gDb, QStringLiteral("SELECT SubCategoryNumber FROM SubCategory WHERE CategoryNumber=") + SqlNumber(c));
                for (; !sub->EOF_(); sub->MoveNext())
                    addSubCategoryRow(rt::CLng(sub->Fields("SubCategoryNumber")), type);
                sub->Close();
            }
            rs->Close();
        }
        return;
    }
    // The first or second classification in key order.
    dao::RecordsetPtr cls = viewrec::Query(
        gDb, QStringLiteral("SELECT ClassificationNumber FROM Classification ORDER BY ClassificationNumber"));
    // List 2 takes the first classification, list 3 skips one; with too few classifications the
    // list stays empty.
    for (int skip = list - 2; skip > 0 && !cls->EOF_(); --skip)
        cls->MoveNext();
    if (cls->EOF_()) {
        cls->Close();
        return;
    }
    const int32_t c = rt::CLng(cls->Fields("ClassificationNumber"));
    cls->Close();
    addClassificationRow(1, c);
    dao::RecordsetPtr items = viewrec::Query(
        gDb, QStringLiteral("SELECT ClassificationItemNumber FROM ClassificationItem WHERE ClassificationNumber=") +
                 SqlNumber(c));
    for (; !items->EOF_(); items->MoveNext()) {
        const int32_t item = rt::CLng(items->Fields("ClassificationItemNumber"));
        addClassificationRow(2, item);
        if (viewType != 1)
            continue;
        dao::RecordsetPtr subs = viewrec::Query(
            gDb, QStringLiteral("SELECT ClassificationSubItemNumber FROM ClassificationSubItem WHERE "
                                "ClassificationItemNumber=") +
                     SqlNumber(item));
        for (; !subs->EOF_(); subs->MoveNext())
            addClassificationRow(3, rt::CLng(subs->Fields("ClassificationSubItemNumber")));
        subs->Close();
    }
    items->Close();
}

void fillList(int list, int viewType) {
    BusyGrid busy(false);
    try {
        ClearGrid(grid(), false);
        // setUpColumns runs only for a view type in range, 0..3 for payees and 0..1 for the other
        // lists.
        if (viewType >= 0 && viewType <= (list == 0 ? 3 : 1))
            setUpColumns(list, viewType);
        fillRows(list, viewType);
        const auto [number, kind] = remembered(list);
        // With a remembered kind the row is sought by number and kind; otherwise mode 0 is used
        // with 0 for payees and 1 for the other lists.
        if (*kind != 0)
            SelectGridRow(2, grid(), gGridEventsEnabled, true, *number, *kind);
        else
            SelectGridRow(0, grid(), gGridEventsEnabled, true, list == 0 ? 0 : 1);
        SortGrid(grid(), gGridEventsEnabled, true, true, false);
        FitPayeesAndCategoriesNameColumn(list, 1);
        // Writes the remembered pair back from what actually got selected and refreshes the
        // buttons.
        OnPayeesAndCategoriesSelectionChanged();
    } catch (const rt::Error&) {
        // The rows added so far stay; the pointer and drawing are restored by `busy`.
    }
}

// Zero when the classification recordset is not open.
int classificationCount() { return rsClassification ? static_cast<int>(rsClassification->RecordCount()) : 0; }

bool listExists(int list) {
    // Without a database each list counts as present; list 2 needs one classification and list 3
    // needs two.
    if (!gDb)
        return true;
    return !((list == 2 && classificationCount() < 1) || (list == 3 && classificationCount() < 2));
}
} // namespace

int RowKind(int row) {
    vbf::FlexGrid* g = grid();
    // An out-of-range row gives kind 0.
    if (row < 0 || row >= g->Rows())
        return 0;
    return g->TextMatrix(row, g->Cols() - 1).toInt();
}

void RefillCurrentList() {
    if (!gDb)
        return;
    const int list = gPayeesAndCategoriesType;
    fillList(list, viewTypeOf(list));
}

void ShowPayeesAndCategoriesWindow() {
    UpdateClassificationTabCaptions();
    int list = gPayeesAndCategoriesType;
    // An out-of-range or absent list falls back to payees.
    if (list < 0 || list > 3 || !listExists(list))
        list = 0;
    // The main window's setter checks the buttons, sets the caption and refills through our hook.
    F().SetPayeesAndCategoriesType(list, 1);
}

void SwitchList(int list) {
    if (!listExists(list))
        return;
    F().SetPayeesAndCategoriesType(list, 1);
}

void OnPayeesAndCategoriesSelectionChanged() {
    vbf::FlexGrid* g = grid();
    const auto [number, kind] = remembered(gPayeesAndCategoriesType);
    // With no valid current row the pair is reset to 0, so the next fill selects by position.
    if (g->Rows() > 0 && g->Row() >= 0 && g->Row() < g->Rows()) {
        *number = g->RowData(g->Row());
        *kind = RowKind(g->Row());
    } else {
        *number = 0;
        *kind = 0;
    }
    UpdatePayeesAndCategoriesButtons();
    if (F().updateViewEditMenu)
        F().updateViewEditMenu(false);
}

void UpdatePayeesAndCategoriesButtons() {
    vbf::FlexGrid* g = grid();
    const bool hasRow = g->Rows() > 0 && g->Row() >= 0 && g->Row() < g->Rows();
    const int kind = hasRow ? RowKind(g->Row()) : 0;
    bool reserved = false;
    // Only category rows (kinds 2 and 5) are checked; a category that cannot be found or an error
    // reading it counts as reserved.
    if (hasRow && gPayeesAndCategoriesType == 1 && (kind == 2 || kind == 5)) {
        try {
            reserved = !viewrec::Seek(rsCategory, g->RowData(g->Row())) ||
                       gZel.GetCategoryInfo(zelCategoryIfIsReserved, rt::CLng(rsCategory->Fields("CategoryAttr")))
                           .toBool();
        } catch (const rt::Error&) {
            reserved = true;
        }
    }
    const ButtonState s = ButtonsFor(gPayeesAndCategoriesType, hasRow, kind, reserved);
    frmMain& f = F();
    f.cmdPAC(0)->setEnabled(s.details);
    f.cmdPAC(1)->setEnabled(s.create);
    f.cmdPAC(2)->setEnabled(s.modify);
    f.cmdPAC(2)->setCaption(s.modifyCaption);
    f.cmdPAC(3)->setEnabled(s.remove);
}

void UpdateClassificationTabCaptions() {
    frmMain& f = F();
    QStringList names;
    if (gDb) {
        dao::RecordsetPtr rs = viewrec::Query(
            gDb, QStringLiteral("SELECT ClassificationName FROM Classification ORDER BY ClassificationNumber"));
        // At most the first two classification names are read, one per tab.
        for (; !rs->EOF_() && names.size() < 2; rs->MoveNext())
            names << viewrec::Text(rs, "ClassificationName");
        rs->Close();
    }
    for (int i = 0; i < 2; ++i) {
        TxButton* b = f.txcPACPayeesAndCategoriesType(2 + i);
        if (i >= names.size()) {
            b->SetCaption(QStringLiteral("分类%1").arg(i + 1));
            continue;
        }
        const double tpp = vbf::Control::unitsPerPixelX(f.picWindow(wndPayeesAndCategories));
        // The usable width is the button width less its three pixel measures, converted to control
        // units with the view's units per pixel.
        const double width = b->Width() - (b->WidthHeight1() + b->WidthHeight2() + b->WidthHeight3()) * tpp;
        b->SetCaption(gZel.LimitedStr(names[i], b->font(), static_cast<float>(width), false, 0, false, true));
    }
}

void FitPayeesAndCategoriesNameColumn(int list, int mode) {
    vbf::FlexGrid* g = grid();
    if (g->Cols() < 2)
        return;
    const bool redraw = g->Redraw();
    const double old = g->ColWidth(0);
    const QString sample = list == 0 ? QStringLiteral("收付人X") : list == 1 ? QStringLiteral("类别X") : QStringLiteral("分类X");
    detailslist::FitListColumn(g, 0, heads(), sample);
    // Each name is cut to the column width, so names are rewritten when mode is 1 or the width
    // changed.
    if (mode == 1 || g->ColWidth(0) != old) {
        g->setRedraw(false);
        for (int r = 0; r < g->Rows(); ++r)
            writeRowName(list, r);
    }
    if (g->Redraw() != redraw)
        g->setRedraw(redraw);
}

// For New, key is a record number; for Edit and Delete it is a grid row.
void UpdatePayeesAndCategoriesList(int action, int32_t key, int rowKind) {
    const int list = gPayeesAndCategoriesType;
    BusyGrid busy(true);
    try {
        vbf::FlexGrid* g = grid();
        if (action == zelMTRTNew) {
            if (list == 0) {
                // A new payee is added only as kind 1 and only if its record exists.
                if (rowKind != 1 || !viewrec::Seek(rsPayee, key))
                    return;
                addPayeeRow(key);
            } else if (list == 1) {
                if (rowKind == 2 || rowKind == 5) {
                    if (!viewrec::Seek(rsCategory, key))
                        return;
                    addCategoryRow(key, rt::CLng(rsCategory->Fields("CategoryType")));
                } else {
                    // A new subcategory shows only when subcategories are listed and both it and
                    // its category exist.
                    if (gCategoryViewType != 1 || !viewrec::Seek(rsSubCategory, key) ||
                        !viewrec::Seek(rsCategory, rt::CLng(rsSubCategory->Fields("CategoryNumber"))))
                        return;
                    addSubCategoryRow(key, rt::CLng(rsCategory->Fields("CategoryType")));
                }
            } else {
                if (rowKind == 3 && gClassificationViewType != 1)
                    return;
                // Kinds 1 and 2 keep their value; any other kind becomes a sub-item row (3).
                addClassificationRow(rowKind == 1 ? 1 : rowKind == 2 ? 2 : 3, key);
            }
            writeRowName(list, g->Rows() - 1);
            // The new row is appended at the end and selected by key and kind before sorting.
            SelectGridRow(2, g, gGridEventsEnabled, true, key, RowKind(g->Rows() - 1));
        } else if (action == zelMTRTEdit) {
            if (key < 0 || key >= g->Rows())
                return;
            if (list == 0)
                writePayeeRowCells(key, gPayeeViewType);
            writeRowName(list, key);
        } else if (action == zelMTRTDel) {
            if (key < 0 || key >= g->Rows())
                return;
            const int kind = RowKind(key);
            removeRow(key);
            // Deleting a category or classification item also removes following rows while the
            // current row has a sub row kind (3 or 6 for categories, 3 for classifications),
            // stopping at the first other kind.
            const bool parent = (list == 1 && (kind == 2 || kind == 5)) || (list >= 2 && kind == 2);
            while (parent && g->Rows() > 0 && g->Row() >= 0 && g->Row() < g->Rows()) {
                const int next = RowKind(g->Row());
                const bool sub = list == 1 ? (next == 3 || next == 6) : next == 3;
                if (!sub)
                    break;
                removeRow(g->Row());
            }
        } else {
            // Other actions change nothing; busy still restores pointer and drawing.
            return;
        }
        if (list == 1) {
            // Title rows follow whether their side still has categories.
            for (int side = 0; side < 2; ++side) {
                const int type = side == 0 ? zelCTIncome : zelCTExpense;
                const int titleKind = side == 0 ? 1 : 4;
                dao::RecordsetPtr rs = viewrec::Query(
                    gDb, QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryType=") + SqlNumber(type));
                const bool any = !rs->EOF_();
                rs->Close();
                int titleRow = -1;
                for (int r = 0; r < g->Rows() && titleRow < 0; ++r)
                    if (RowKind(r) == titleKind)
                        titleRow = r;
                // E.g. deleting the last category of a side removes its title row, and the first
                // new category of a side adds its title.
                if (titleRow >= 0 && !any)
                    removeRow(titleRow);
                else if (titleRow < 0 && any && addCategoryTitleRow(side))
                    writeRowName(list, g->Rows() - 1);
            }
        }
        // Rows added at the end are moved into order here, then the name column is refitted and
        // the remembered pair updated.
        SortGrid(g, gGridEventsEnabled, true, true, false);
        FitPayeesAndCategoriesNameColumn(list, 0);
        OnPayeesAndCategoriesSelectionChanged();
    } catch (const rt::Error&) {
    }
}

} // namespace modPayeesAndCategories
