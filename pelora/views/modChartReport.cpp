/*
 * Fills and runs the chart-and-report list grid, and builds the Charts menu. FillChartReportList
 * reads the current group's rows from the ChartReportSubType table and stores each definition
 * number as the row's RowData. It then marks customised rows, sorts the grid and fits the name
 * column, and that fit is the first step that writes the names. Every later step looks the
 * definition up again by that number through ReadChartReportRow, so the grid keeps no names or
 * kinds of its own. The installer at the end binds the grid, buttons, group buttons and menus to
 * these functions.
 */
#include "pelora/views/modChartReport.h"

#include "pelora/frmMain.h"
#include "pelora/frmMainLayoutHost.h"
#include "pelora/layout/ColumnFit.h"
#include "pelora/menus/modChartReportMenus.h"
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/views/ViewGrids.h"
#include "pelora/ViewInstaller.h"
#include "pelora/views/frmModifyChartReport.h"
#include "pelora/views/modChartReportDetails.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Cursor.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MsgBox.h"
#include "ravlet/clsRavlet.h"
#include "zel/ZelEnums.h"

#include <QAction>
#include <QPointer>
#include <QMenu>

#include <map>
#include <vector>

// Each range maps to its own block of places, and together they fill 1 to 37 with no gaps or
// repeats. For example, 5 gives 4, 54 gives 7, 59 gives 19, 40 gives 21, 56 gives 25 and 45 gives
// 29.
int32_t MapChartReportCode(int32_t attr) {
    if (attr >= 2 && attr <= 7)
        return attr - 1;
    if (attr == 54)
        return 7;
    if (attr >= 8 && attr <= 17)
        return attr;
    if (attr == 58 || attr == 59)
        return attr - 40;
    if (attr >= 39 && attr <= 42)
        return attr - 19;
    if (attr >= 55 && attr <= 57)
        return attr - 31;
    if (attr >= 43 && attr <= 53)
        return attr - 16;
    return 0;
}

// Favourite rows ignore the kind, and other rows ignore the name. Two non-favourite rows whose
// kinds both map to 0 compare equal.
int CompareChartReportRows(bool favorites, int32_t attr1, const QString& name1, int32_t attr2, const QString& name2) {
    if (favorites) {
        const int c = QString::compare(name1, name2, Qt::CaseSensitive);
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    const int32_t a = MapChartReportCode(attr1), b = MapChartReportCode(attr2);
    return a < b ? -1 : a > b ? 1 : 0;
}

namespace {

frmMain& form() { return *MainWindow(); }
// The grid of the list. Every helper below reaches the grid through this call.
vbf::FlexGrid* list() { return form().msgCR(0); }

// True only when the grid's current row is a data row, not a fixed header row.
bool hasSelectedRow() {
    vbf::FlexGrid* g = list();
    return g->Row() >= g->FixedRows() && g->Row() <= g->Rows() - 1 && g->Rows() > g->FixedRows();
}

// Column 0 shows the "Customized" picture when the library reports the definition as customised.
// Otherwise it gets an empty picture, which also clears a mark left from before. An empty image
// list also leaves the cell blank.
void setRowMark(int row) {
    vbf::FlexGrid* g = list();
    vbf::ImageList* images = form().ilsPelora(2);
    const bool customized = gRavlet().ChartReportHasBeenCustomized(rsChartReportSubType, g->RowData(row));
    SetGridCellPicture(g, row, 0,
                       customized && images->Count() > 0 ? images->ListImages(QStringLiteral("Customized")).Picture
                                                         : vbf::Picture(),
                       4);
}

// The name is cut to fit the current width of column 1, so it must be written again whenever that
// width changes. A row whose definition can no longer be read gets an empty cell.
void setRowName(int row) {
    vbf::FlexGrid* g = list();
    const std::optional<ChartReportRow> r = ReadChartReportRow(g->RowData(row));
    g->setTextMatrix(row, 1, r ? gZel.LimitedStr(r->Name, g->font(), float(g->ColWidth(1)), true, 1, false, true) : QString());
}

// Turns redraw off for the loop and then restores the earlier state rather than forcing it on, so
// a caller that already turned redraw off keeps it off.
void refitNames() {
    vbf::FlexGrid* g = list();
    const bool redraw = g->Redraw();
    g->setRedraw(false);
    for (int r = g->FixedRows(); r < g->Rows(); ++r)
        setRowName(r);
    g->setRedraw(redraw);
}

// Sorting reads each row's kind and name once, not once per comparison.
void sortList() {
    // The keys are indexed by definition number. A row whose definition cannot be read is missing
    // here, and operator[] in the comparer then adds it as place 0 with an empty name.
    vbf::FlexGrid* g = list();
    std::map<int32_t, std::pair<int32_t, QString>> keys;
    for (int r = g->FixedRows(); r < g->Rows(); ++r)
        if (const auto row = ReadChartReportRow(g->RowData(r)))
            keys[g->RowData(r)] = {row->Attr, row->Name};
    // Only the favourites group sorts by name; every other group sorts by the kind's place from
    // MapChartReportCode.
    const bool favorites = gChartReportType == zelCRTMyFavorites;
    SortGridBy(g, [g, &keys, favorites](int r1, int r2) {
        const auto& a = keys[g->RowData(r1)];
        const auto& b = keys[g->RowData(r2)];
        return CompareChartReportRows(favorites, a.first, a.second, b.first, b.second);
    });
}

} // namespace

void ShowChartReportWindow() {
    // The Edit menu items with indices 1, 3 and 4 run the list's show, rename and delete commands.
    ConnectEditMenuFamily(form(), QStringLiteral("mnuCRE"), [](int index) {
        switch (index) {
        case 1: ChartReportCommand(0); break;
        case 3: ChartReportCommand(1); break;
        case 4: ChartReportCommand(2); break;
        default: break;
        }
    });
    form().SetChartReportType(gChartReportType, 1);
}

void FillChartReportList() {
    frmMain& f = form();
    // The caption comes from the group button whose Tag holds the current group number.
    for (int i : f.txcCRChartReportType.indices())
        if (f.txcCRChartReportType(i)->Tag() == QString::number(gChartReportType))
            f.lblCR(2)->setCaption(f.txcCRChartReportType(i)->Caption());
    rt::HourglassCursor busy;
    vbf::FlexGrid* g = list();
    try {
        ClearGrid(g, false);
        // Rows come in number order. The stable order among rows that compare equal therefore
        // depends on this ORDER BY only if SortGridBy keeps equal rows in place.
        dao::RecordsetPtr rs = gDb->OpenRecordset(
            QStringLiteral("SELECT ChartReportSubTypeNumber, ChartReportSubTypeAttr FROM ChartReportSubType WHERE ChartReportType=") +
                rt::Str(gChartReportType) + QStringLiteral(" ORDER BY ChartReportSubTypeNumber"),
            dao::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            // Skips the kinds that the library reports as unavailable.
            if (!rt::CBool(gZel.GetChartReportSubTypeInfo(zelChartReportSubTypeIfAvailable, rt::CLng(rs->Fields(1)), 0, false)))
                continue;
            g->setRows(g->Rows() + 1);
            g->setRowData(g->Rows() - 1, rt::CLng(rs->Fields(0)));
            // New rows get their mark here but no name. Mode 1 in FitChartReportNameColumn below
            // writes the names for every row.
            setRowMark(g->Rows() - 1);
        }
        rs->Close();
        sortList();
        FitChartReportNameColumn(1);
        // Runs even when the grid holds no data rows.
        SelectGridRow(0, g, gGridEventsEnabled, true, 0, 0, 0, 0);
    } catch (const rt::Error&) {
    }
    // Runs after an error as well, so the comment label and buttons always match what the grid now
    // shows.
    OnChartReportSelectionChanged();
}

bool FitChartReportNameColumn(int mode) {
    frmMain& f = form();
    vbf::FlexGrid* g = list();
    f.picPelora(0)->setFont(g->font());
    // The name column never gets narrower than 21 spaces in the grid's font, measured on
    // picPelora(0).
    const double min = f.picPelora(0)->TextWidth(QString(21, QLatin1Char(' ')));
    const bool changed = pelora::layout::fitElasticColumn(*g, 1, min);
    // Mode 0 refits the names only when fitElasticColumn widened or narrowed the column. Mode 1
    // refits them always. Any other mode never refits.
    if ((changed && mode == 0) || mode == 1) {
        refitNames();
        return true;
    }
    return false;
}

void OnChartReportSelectionChanged() {
    frmMain& f = form();
    QString comment;
    if (hasSelectedRow()) {
        // Seek moves the shared table recordset's current record. Later readers of
        // rsChartReportSubType must seek again, as ReadChartReportRow does.
        rsChartReportSubType->setIndex(QStringLiteral("PrimaryIndex"));
        rsChartReportSubType->Seek(u"=", rt::Variant(list()->RowData(list()->Row())));
        if (!rsChartReportSubType->NoMatch()) {
            const rt::Variant c = rsChartReportSubType->Fields("Comment");
            comment = c.isNull() ? QString() : rt::CStr(c);
        }
    }
    // The caption is set only when it differs, so an unchanged comment is not assigned again.
    if (f.lblCR(3)->Caption() != comment)
        f.lblCR(3)->setCaption(comment);
    UpdateChartReportButtons();
    if (f.updateViewEditMenu)
        f.updateViewEditMenu(false);
}

void UpdateChartReportButtons() {
    frmMain& f = form();
    // Show is enabled for any selected row, while rename and delete are enabled only for rows of
    // the favourites group. The cmdCR indices are the same as those of ChartReportCommand.
    bool any = hasSelectedRow(), favorite = false;
    if (any)
        if (const auto row = ReadChartReportRow(list()->RowData(list()->Row())))
            favorite = row->ChartReportType == zelCRTMyFavorites;
    f.cmdCR(0)->setEnabled(any);
    f.cmdCR(1)->setEnabled(favorite);
    f.cmdCR(2)->setEnabled(favorite);
}

// Mode 2 writes the mark and name of the row again after a rename. Mode 4 drops the row after a
// delete. Every other mode does nothing.
void RefreshChartReportRow(int mode, int row) {
    if (mode != 2 && mode != 4)
        return;
    rt::HourglassCursor busy;
    vbf::FlexGrid* g = list();
    const bool redraw = g->Redraw();
    g->setRedraw(false);
    try {
        if (mode == 2) {
            setRowMark(row);
            setRowName(row);
        } else if (g->Rows() - g->FixedRows() <= 1) {
            g->setRows(g->FixedRows());
        } else {
            g->RemoveItem(row);
        }
        // Mode 0 refits every name only if the width changed. The list is sorted again because a
        // rename can move the row.
        FitChartReportNameColumn(0);
        sortList();
    } catch (const rt::Error&) {
    }
    // Redraw is restored only after the selection update, so the comment, buttons and grid repaint
    // once.
    OnChartReportSelectionChanged();
    g->setRedraw(redraw);
}

void ChartReportCommand(int index) {
    if (!hasSelectedRow())
        return;
    frmMain& f = form();
    // The row and its number are taken before any dialog opens, so the rename and delete steps act
    // on the row that was selected when the command started.
    const int row = list()->Row();
    const int32_t n = list()->RowData(row);
    switch (index) {
    case 0: f.GotoWindow(wndChartReportDetails, rt::Variant(n), rt::Variant::null(), rt::Variant::null(), false); break;
    case 1:
        // The row is written again only when Rename reports a change.
        if (frmModifyChartReport::Rename(n))
            RefreshChartReportRow(2, row);
        break;
    case 2: {
        if (rt::MsgBox(QStringLiteral("删除此图形报表类型后将不能恢复。\r\n\r\n确实要删除此图形报表类型吗？"),
                       rt::vbQuestion | rt::vbYesNo, gAppTitle) == rt::vbNo)
            return;
        try {
            rt::HourglassCursor busy;
            rt::Variant number(n);
            // If the library delete fails, the message shows and the function returns early, so
            // the grid keeps the row.
            gZel.ModifyChartReportSubTypeTableRecord(zelMTRTDel, gDb, rsChartReportSubType, number);
        } catch (const rt::Error&) {
            rt::MsgBox(QStringLiteral("不能删除此图形报表类型。请与程序开发商联系。"), rt::vbCritical, gAppTitle);
            return;
        }
        RefreshChartReportRow(4, row);
        // The Charts menu lists no favourites, so it stays as it is.
        break;
    }
    default: break;
    }
}

namespace {

// The Charts menu's submenu items of the open file, per group.
// (Guarded: a main window made again for another run takes its menus with it.)
std::array<std::vector<QPointer<vbf::Menu>>, 6>& chartMenuItems() {
    // QPointer turns null once its menu is destroyed, and deleting a null pointer does nothing.
    // Clearing the groups again is therefore harmless after the menus are gone.
    static std::array<std::vector<QPointer<vbf::Menu>>, 6> items;
    return items;
}

// The control-array name of each group's items, indexed the same as mnuChartReportType and the
// model's groups.
const char* const kSubTypeArrays[6] = {"mnuChartReportSpendingHabitsTypeSubType", "mnuChartReportWhatIHaveTypeSubType",
                                       "mnuChartReportWhatIOweTypeSubType", "mnuChartReportInvestmentsTypeSubType",
                                       "mnuChartReportBudgetTypeSubType", "mnuChartReportBasicTypeSubType"};

void openFromChartsMenu(const vbf::Menu* item) {
    // Items carry their definition number in Tag, and an empty Tag opens nothing.
    if (!item || item->Tag().isEmpty())
        return;
    const int32_t n = item->Tag().toInt();
    // Choosing the definition that is already shown does nothing, so the view is not opened again.
    if (gCurrentWindow == wndChartReportDetails && gCurrentChartReportSubTypeNumber == n)
        return;
    form().GotoWindow(wndChartReportDetails, rt::Variant(n), rt::Variant::null(), rt::Variant::null(), false);
}

} // namespace

void BuildChartReportMenus() {
    frmMain& f = form();
    const menus::ChartReportMenus model = menus::BuildChartReportMenus(menus::ChartReportMenusFromForm(), gDb, gZel);
    // Stops at the shorter of the model and the form's group menus.
    for (size_t k = 0; k < model.size() && f.mnuChartReportType.exists(int(k)); ++k) {
        vbf::Menu* group = f.mnuChartReportType(int(k));
        for (const QPointer<vbf::Menu>& old : chartMenuItems()[k])
            delete old.data();
        chartMenuItems()[k].clear();
        group->setVisible(model[k].Group.Visible);
        // Hidden groups keep no items, because their old items were already deleted above.
        if (!model[k].Group.Visible)
            continue;
        int index = 0;
        for (const menus::MenuItem& m : model[k].SubTypes) {
            // Items are numbered from 0 within each group and registered under the group's array
            // name, so they can be found again by name and index.
            auto* item = new vbf::Menu(group, m.Caption);
            item->setName(QString::fromLatin1(kSubTypeArrays[k]));
            item->setIndex(index);
            item->setTag(m.Tag);
            f.registerControlPublic(item->Name(), index, item);
            chartMenuItems()[k].push_back(item);
            ++index;
        }
    }
}

namespace {
const ViewInstaller installModChartReport([](frmMain& f) {
    f.viewHooks[wndChartReport].show = [](const rt::Variant&, const rt::Variant&, const rt::Variant&) {
        ShowChartReportWindow();
    };
    f.viewHooks[wndChartReport].refill = [] {
        // Refilling without an open database would leave the grid as it is.
        if (gDb)
            FillChartReportList();
    };
    // The Edit menu's binding may build the Charts submenus itself; either way a chosen item opens
    // its definition, whoever made it.
    if (!f.buildChartReportMenus)
        f.buildChartReportMenus = [] { BuildChartReportMenus(); };
    // Any triggered action in a group's menu leads here. An action whose parent is not a vbf::Menu
    // gives null, and openFromChartsMenu ignores it.
    for (int k : f.mnuChartReportType.indices())
        QObject::connect(f.mnuChartReportType(k)->menu(), &QMenu::triggered, &f,
                         [](QAction* a) { openFromChartsMenu(qobject_cast<const vbf::Menu*>(a->parent())); });
    auto previous = f.layoutHost().viewFitting;
    // Handles only the name-column fit and passes every other routine to the earlier hook. The
    // result is false when there is no earlier hook.
    f.layoutHost().viewFitting = [previous](pelora::layout::Fit routine, int mode, int arg) {
        if (routine == pelora::layout::Fit::ChartReportNameColumn) {
            FitChartReportNameColumn(mode);
            return true;
        }
        return previous && previous(routine, mode, arg);
    };
    f.txcCRChartReportType.on(&TxButton::MouseDown, &f, [&f](int index, short& button, short&, float&, float&) {
        TxButton* b = f.txcCRChartReportType(index);
        // Only a left press on a button that is not already down switches the group.
        if ((button & 1) && b->Status() != tarnix::txcDown)
            f.SetChartReportType(b->Tag().toInt(), 1);
    });
    f.txcCRChartReportType.on(&TxButton::GotFocus, &f, [&f](int) { f.FocusCurrentWindow(); });
    f.cmdCR.on(&vbf::CommandButton::Click, &f, [](int index) { ChartReportCommand(index); });
    f.cmdCR.on(&vbf::CommandButton::GotFocus, &f, [&f](int index) { gWindowFocus[wndChartReport] = f.cmdCR(index); });
    f.msgCR.on(&vbf::FlexGrid::GotFocus, &f, [&f](int) { gWindowFocus[wndChartReport] = f.msgCR(0); });
    f.msgCR.on(&vbf::FlexGrid::EnterCell, &f, [](int) {
        if (gGridEventsEnabled)
            OnChartReportSelectionChanged();
    });
    f.msgCR.on(&vbf::FlexGrid::DblClick, &f, [&f](int) {
        vbf::FlexGrid* g = f.msgCR(0);
        // A double-click opens the definition only when it lands on the selected data row.
        if (g->MouseRow() >= g->FixedRows() && g->MouseRow() < g->Rows() && g->MouseRow() == g->Row())
            ChartReportCommand(0);
    });
    f.msgCR.on(&vbf::FlexGrid::KeyPress, &f, [](int, int& key) {
        // Key 13 (Enter) opens the selected definition.
        if (key == 13 && hasSelectedRow())
            ChartReportCommand(0);
    });
    // While the left button is held, the selection follows the mouse over data rows.
    f.msgCR.on(&vbf::FlexGrid::MouseMove, &f, [&f](int, int button, int, double, double) {
        if (!(button & 1))
            return;
        vbf::FlexGrid* g = f.msgCR(0);
        if (g->MouseRow() >= g->FixedRows() && g->MouseRow() < g->Rows())
            SelectGridRow(0, g, gGridEventsEnabled, true, g->MouseRow(), 0, 0, 0);
        OnChartReportSelectionChanged();
    });
    f.msgCR.on(&vbf::FlexGrid::MouseUp, &f, [&f](int, int button, int, double x, double y) {
        vbf::FlexGrid* g = f.msgCR(0);
        if (button & 1) {
            EnsureGridRowVisible(g);
            return;
        }
        // Right-clicks are ignored outside the data rows and outside the columns.
        if (!(button & 2) || g->MouseRow() < g->FixedRows() || g->MouseRow() >= g->Rows() || g->MouseCol() < 0)
            return;
        // A right-click first selects the row under the mouse, so the Edit menu acts on that row.
        SelectGridRow(0, g, gGridEventsEnabled, true, g->MouseRow(), 0, 0, 0);
        OnChartReportSelectionChanged();
        if (f.updateViewEditMenu)
            f.updateViewEditMenu(true);
        vbf::PictureBox* panel = f.picWindow(wndChartReport);
        // The mouse position inside the grid becomes a form position by adding the grid's and the
        // window panel's offsets.
        f.PopupMenu(f.mnuEdit, vbf::vbPopupMenuRightButton, panel->Left() + g->Left() + x, panel->Top() + g->Top() + y);
        // The Edit menu is put back to its normal state once the pop-up closes.
        if (f.updateViewEditMenu)
            f.updateViewEditMenu(false);
    });
});
} // namespace
