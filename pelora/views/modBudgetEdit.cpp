// The budget's edit area: the selected row's twelve month boxes, entering an amount, the refresh
// of the rows it changes, the quick setting, the leave check, and the view's events.
#include <QPointer>
#include "pelora/frmMain.h"
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/ViewInstaller.h"
#include "pelora/views/frmAutoBudget.h"
#include "pelora/views/modBudgetGrid.h"
#include "pelora/views/modDetailsList.h"
#include "pelora/views/modViewRecords.h"
#include "platform/forms/Screen.h"
#include "platform/runtime/Cursor.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/Text.h"
#include "zel/ZelEnums.h"

namespace modBudget {

namespace {
// Every helper here goes through this reference to the main window. None of them checks
// MainWindow() for null, so they need a main window to exist.
frmMain& F() { return *MainWindow(); }
// The budget grid that every helper reads. Its last column holds the row kind, so amount columns
// run from FixedCols() to Cols() - 2.
vbf::FlexGrid* grid() { return F().msgBUD(0); }

const QString kInvalidAmount = QStringLiteral("请输入一个有效的预算金额数，金额数应大于或等于0。请重新输入。");
const QString kBelowSubcategories =
    QStringLiteral("收支类别预算金额数不能低于此收支类别的所有子类别的预算金额之和。请重新输入。");
const QString kNotStored = QStringLiteral("不能保存此预算金额。请与程序开发商联系。");

bool isTitle(int kind) { return kind == 3 || kind == 7; }
bool isCategoryRow(int kind) { return kind == 4 || kind == 8; }
bool isSubcategoryRow(int kind) { return kind == 5 || kind == 9; }

// True only for a non-fixed row and an amount column. The last column, which holds the kind, is
// excluded. With no data rows (Rows() == FixedRows()), no cell qualifies.
bool validCell() {
    vbf::FlexGrid* g = grid();
    return g->Row() >= g->FixedRows() && g->Row() <= g->Rows() - 1 && g->Col() >= g->FixedCols() &&
           g->Col() <= g->Cols() - 2;
}

// The quick-set controls and all twelve month boxes are switched together. They are enabled only
// for a valid cell on a row that is not a title (kinds 3 and 7).
void enableEditArea() {
    frmMain& f = F();
    const bool on = validCell() && !isTitle(BudgetRowKind(grid()->Row()));
    f.cboBUD(0)->setEnabled(on);
    f.txtBUD(0)->setEnabled(on);
    f.cboBUD(1)->setEnabled(on);
    f.chkBUD(0)->setEnabled(on);
    f.cmdBUD(1)->setEnabled(on);
    for (int m = 1; m <= 12; ++m)
        f.txtBUD(m)->setEnabled(on);
}

// Reads a typed amount: empty is 0; nothing when it is no amount or below 0.
std::optional<rt::Currency> typedAmount(vbf::TextBox* box) {
    // The box keeps the trimmed text whatever the outcome. For example, " 12.5 " gives 12.5, ""
    // gives 0, "-5" gives nothing, and text that CCur cannot convert gives nothing.
    const QString text = rt::Trim(box->Text());
    box->setText(text);
    if (text.isEmpty())
        return rt::Currency();
    try {
        const rt::Currency c = rt::CCur(rt::Variant(text));
        if (c < rt::Currency())
            return std::nullopt;
        return c;
    } catch (const rt::Error&) {
        return std::nullopt;
    }
}

// The message uses the given icon, which is the exclamation unless stated. The focus then goes
// back to the box with its text selected, so the amount is corrected in place.
void refuse(vbf::TextBox* box, const QString& message, int icon = rt::vbExclamation) {
    rt::MsgBox(message, icon, gAppTitle);
    FocusAndSelectAll(box);
}

// The grid row the edit area belongs to (the selection it was filled for), or -1.
int editedRow() {
    // The row is found by number and kind instead of by grid()->Row(), since the selection may
    // have moved after the edit area was filled. A kind of 0 means UpdateBudgetEditArea found no
    // valid cell. The first matching row wins.
    vbf::FlexGrid* g = grid();
    if (gBudgetRowType == 0)
        return -1;
    for (int r = g->FixedRows(); r < g->Rows(); ++r)
        if (g->RowData(r) == gBudgetRowNumber && BudgetRowKind(r) == gBudgetRowType)
            return r;
    return -1;
}

// Writes months of the selected row; a Null month is left as stored. Raises the library's refusal.
void storeMonths(const std::array<rt::Variant, 12>& v) {
    // The hourglass lasts for the scope of the call. Subcategory rows (5, 9) are written to the
    // subcategory budget table. Every other kind is written to the category budget table, keyed by
    // gBudgetRowNumber.
    rt::HourglassCursor hourglass;
    const rt::Variant budget(gBudgetNumber), number(gBudgetRowNumber);
    if (isSubcategoryRow(gBudgetRowType))
        gZel.ModifySubCategoryBudgetInfoTableRecord(zelMTRTEdit, gDb, rsSubCategoryBudgetInfo, budget, number, v[0], v[1],
                                                    v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11]);
    else
        gZel.ModifyCategoryBudgetInfoTableRecord(zelMTRTEdit, gDb, rsCategoryBudgetInfo, budget, number, v[0], v[1], v[2],
                                                 v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11]);
}

// The result of the latest offer of a box. CanLeaveBudget sets it to true before moving the focus
// and reads it after. The cmdBUD(2) click also writes it.
bool lastCommitAccepted = true;
// How many times a changed box was offered to the file (see CanLeaveBudget).
int boxesOffered = 0;
bool offerBudgetBox(int index);
} // namespace

// Records the selected row's number and kind in gBudgetRowNumber and gBudgetRowType, which
// editedRow, storeMonths, QuickSet and offerBudgetBox read later. On an invalid cell both become 0
// and the caption is cleared. The month boxes then keep their old texts but are disabled.
void UpdateBudgetEditArea() {
    frmMain& f = F();
    vbf::FlexGrid* g = grid();
    if (!validCell()) {
        gBudgetRowNumber = 0;
        gBudgetRowType = 0;
        f.lblBUD(1)->setCaption(QString());
    } else {
        gBudgetRowNumber = g->RowData(g->Row());
        gBudgetRowType = BudgetRowKind(g->Row());
        const int kind = gBudgetRowType;
        // Category and subcategory rows show their names, kinds 6 and 10 show the fixed own-amount
        // label, and titles show an empty caption.
        QString caption;
        if (isCategoryRow(kind))
            caption = viewrec::TextOf(rsCategory, gBudgetRowNumber, "CategoryName");
        else if (isSubcategoryRow(kind))
            caption = viewrec::TextOf(rsSubCategory, gBudgetRowNumber, "SubCategoryName");
        else if (!isTitle(kind))
            caption = QStringLiteral("未指定子类别");
        f.lblBUD(1)->setCaption(caption);
        // Title rows leave the month boxes as they are. Other rows reload all twelve boxes from
        // the stored amounts and clear DataChanged, so the reload is not taken for an edit by
        // CommitBudgetBox or CanLeaveBudget.
        if (!isTitle(kind)) {
            const Months m = StoredRowMonths(g->Row());
            for (int i = 1; i <= 12; ++i) {
                f.txtBUD(i)->setText(rt::CStr(FormatAmountShort(m[i - 1])));
                f.txtBUD(i)->setDataChanged(false);
            }
        }
    }
    enableEditArea();
    // The hook is optional. It is switched off here; the right-click path switches it on only
    // while its popup is open.
    if (f.updateViewEditMenu)
        f.updateViewEditMenu(false);
}

// Only changeKind 2 refills rows; any other kind just refreshes the edit area. The mouse pointer
// and the grid's Redraw state are saved first and restored after, even when an rt::Error is
// swallowed.
void RefreshBudgetAfterChange(int changeKind, int row) {
    frmMain& f = F();
    vbf::FlexGrid* g = grid();
    const int pointer = f.MousePointer();
    f.setMousePointer(vbf::vbHourglass);
    const bool redraw = g->Redraw();
    g->setRedraw(false);
    try {
        const int kind = BudgetRowKind(row);
        int categoryRow = -1;
        // A category row changed. The first own-amount row (6 or 10) below it, before the next
        // category row, is refilled as well. For example, a category at row 5 with subcategories
        // at rows 6 and 7 and its own row at 8 refills rows 5 and 8.
        if (changeKind == 2 && isCategoryRow(kind)) {
            RefillRowAmounts(row);
            categoryRow = row;
            for (int r = row + 1; r < g->Rows(); ++r) {
                const int k = BudgetRowKind(r);
                if (k == 6 || k == 10) {
                    RefillRowAmounts(r);
                    break;
                }
                if (isCategoryRow(k))
                    break;
            }
        } else if (changeKind == 2 && (isSubcategoryRow(kind) || kind == 6 || kind == 10)) {
            RefillRowAmounts(row);
            for (int r = row - 1; r >= g->FixedRows(); --r)
                if (isCategoryRow(BudgetRowKind(r))) {
                    RefillRowAmounts(r);
                    categoryRow = r;
                    break;
                }
        }
        // The total row to refill is chosen by the category's CategoryType. It is skipped when no
        // category row was refilled or the category record is not found.
        if (categoryRow >= 0 && viewrec::Seek(rsCategory, g->RowData(categoryRow)))
            RefillTotalRow(rt::CLng(rsCategory->Fields("CategoryType")));
        UpdateBudgetEditArea();
    } catch (const rt::Error&) {
    }
    if (g->Redraw() != redraw)
        g->setRedraw(redraw);
    f.setMousePointer(pointer);
}

// Out-of-range indexes and unchanged boxes count as accepted. If the focus has moved to a control
// outside the budget window, the box is not offered and true is returned; its DataChanged stays
// set. boxesOffered lets CanLeaveBudget tell whether moving the focus already made an offer.
bool CommitBudgetBox(int index) {
    frmMain& f = F();
    if (index < 0 || index > 12)
        return true;
    vbf::TextBox* box = f.txtBUD(index);
    if (!box->DataChanged())
        return true;
    if (vbf::Control* active = vbf::Screen::ActiveControl())
        if (!f.picWindow(wndBudget)->isAncestorOf(active->widget()))
            return true;
    ++boxesOffered;
    lastCommitAccepted = offerBudgetBox(index);
    return lastCommitAccepted;
}

namespace {
// Offers a changed box to the file: its amount checked, stored and shown; false when refused (the
// user was told).
bool offerBudgetBox(int index) {
    // The row is looked up before anything else and may be -1. A month box is then only normalised
    // and selected, and nothing is stored.
    frmMain& f = F();
    vbf::TextBox* box = f.txtBUD(index);
    const int row = editedRow();
    const std::optional<rt::Currency> amount = typedAmount(box);
    if (!amount) {
        refuse(box, kInvalidAmount);
        return false;
    }
    // Box 0 is the quick-set amount. It is only rewritten in the short format here; QuickSet
    // stores it.
    if (index == 0) {
        box->setText(rt::CStr(FormatAmountShort(*amount)));
    } else if (row >= 0 && !isTitle(gBudgetRowType)) {
        rt::Currency v = *amount;
        // A category row's box holds the total shown (own plus subcategories), so only the own
        // part is stored. For example, with subcategories 300 and own 50 (shown as 350): typing
        // 350 keeps 50, typing 500 stores 200, and typing 250 is refused.
        if (isCategoryRow(gBudgetRowType)) {
            const std::optional<rt::Currency> own = OwnAmountForTotal(
                *amount, StoredOwnMonths(gBudgetRowNumber)[index - 1], StoredSubcategoryMonths(gBudgetRowNumber)[index - 1]);
            if (!own) {
                refuse(box, kBelowSubcategories);
                return false;
            }
            v = *own;
        }
        // Every other month is Null, so only month `index` is written and the record keeps its
        // other eleven amounts.
        std::array<rt::Variant, 12> months;
        months.fill(rt::Variant::null());
        months[index - 1] = rt::Variant(v);
        bool stored = true;
        try {
            storeMonths(months);
        } catch (const rt::Error&) {
            stored = false;
        }
        // The box shows the typed total, not the own part stored for a category.
        if (stored) {
            box->setText(rt::CStr(FormatAmountShort(*amount)));
        } else {
            // The file kept the amount it had: say so once; the refresh shows that amount again,
            // so that the view can be left.
            rt::MsgBox(kNotStored, rt::vbCritical, gAppTitle);
        }
        // DataChanged is cleared in both outcomes, so the box is not offered again. The refresh
        // then reloads the boxes from the file.
        box->setDataChanged(false);
        RefreshBudgetAfterChange(2, row);
        if (grid()->Row() != row)
            UpdateBudgetEditArea();
    }
    // An accepted amount ends with the whole text selected, as a refused one does.
    box->setSelStart(0);
    box->setSelLength(box->Text().size());
    return true;
}
} // namespace

// Nothing happens for an empty amount, when no row is being edited, or on a title row. The period
// and first month come from the combos' ItemData. With nothing chosen they default to 0 (every
// month) and January.
void QuickSet() {
    frmMain& f = F();
    vbf::TextBox* box = f.txtBUD(0);
    const int row = editedRow();
    if (rt::Trim(box->Text()).isEmpty() || row < 0 || isTitle(gBudgetRowType))
        return;
    const std::optional<rt::Currency> amount = typedAmount(box);
    if (!amount) {
        refuse(box, kInvalidAmount);
        return;
    }
    const int period = f.cboBUD(0)->ListIndex() < 0 ? 0 : f.cboBUD(0)->ItemData(f.cboBUD(0)->ListIndex());
    const int first = f.cboBUD(1)->ListIndex() < 0 ? 1 : f.cboBUD(1)->ItemData(f.cboBUD(1)->ListIndex());
    // With chkBUD(0) checked, each period's first month gets the whole amount; unchecked, the
    // amount is spread evenly over the months.
    Months n = SpreadQuickSetting(*amount, period, first, f.chkBUD(0)->Value() == 1);
    if (isCategoryRow(gBudgetRowType)) {
        // The amounts are the category's totals: its own part is what exceeds the subcategories.
        const Months subs = StoredSubcategoryMonths(gBudgetRowNumber);
        // Months before the first month are 0 in n, so any subcategory amount there refuses the
        // whole setting. For example, 100 against subcategories of 120 gives -20, and nothing is
        // stored.
        for (int m = 0; m < 12; ++m) {
            n[m] = n[m] - subs[m];
            if (n[m] < rt::Currency()) {
                refuse(box, kBelowSubcategories);
                return;
            }
        }
    }
    // Unlike a single box, all twelve months are written, so months before the first month become
    // 0 (a category's own part becomes 0).
    std::array<rt::Variant, 12> months;
    for (int m = 0; m < 12; ++m)
        months[m] = rt::Variant(n[m]);
    try {
        storeMonths(months);
    } catch (const rt::Error&) {
        refuse(box, kNotStored, rt::vbCritical);
        return;
    }
    // The refresh uses the edited row, not the current selection.
    RefreshBudgetAfterChange(2, row);
}

// The dialog is modal, so Success is read after it closes and before Unload. On success the whole
// budget window is shown again.
void AutoBudget() {
    auto* d = new frmAutoBudget;
    d->Show(vbf::vbModal, MainWindow());
    const bool success = d->Success;
    vbf::Unload(d);
    if (success)
        ShowBudgetWindow();
}

// Enabled, changed boxes are taken in order 0 to 12, and the loop stops at the first refusal.
// Moving the focus to cmdBUD(0) raises the box's LostFocus and so CommitBudgetBox. If that made no
// offer, cmdBUD(2) is pressed with the box index in its Tag. The earlier focus is restored only
// when every box was accepted.
bool CanLeaveBudget() {
    frmMain& f = F();
    vbf::Control* active = vbf::Screen::ActiveControl();
    for (int i = 0; i <= 12; ++i) {
        vbf::TextBox* box = f.txtBUD(i);
        if (!box->isEnabled() || !box->DataChanged())
            continue;
        const int offered = boxesOffered;
        // Reset, so that a box the focus change did not offer counts as accepted unless the
        // cmdBUD(2) commit refuses it.
        lastCommitAccepted = true;
        f.cmdBUD(0)->setFocus();
        // Leaving the box may have offered it already (and told the user of a refusal).
        if (boxesOffered == offered) {
            f.cmdBUD(2)->setTag(QString::number(i));
            f.cmdBUD(2)->setValue(true);
        }
        if (!lastCommitAccepted)
            return false;
    }
    if (active)
        active->widget()->setFocus();
    return true;
}

// Indexes outside 1 to 12 and disabled boxes (a title row or no valid cell) are ignored.
void mnuBUDE_Click(int index) {
    if (index >= 1 && index <= 12 && F().txtBUD(index)->isEnabled())
        F().txtBUD(index)->setFocus();
}

namespace {
// A double click opens the month box of the column: a quarter's first month, the year's January.
void msgBUD_DblClick() {
    frmMain& f = F();
    if (!f.txtBUD(1)->isEnabled())
        return;
    const int col = grid()->Col();
    // The month view takes the column as the month (column 5 gives May). The quarter view takes
    // the quarter's first month (column 3 gives 3*3-2 = 7). The year view takes January. A month
    // outside 1 to 12 opens nothing.
    const int month = gBudgetViewType == 0 ? col : gBudgetViewType == 1 ? 3 * col - 2 : 1;
    if (month >= 1 && month <= 12)
        f.txtBUD(month)->setFocus();
}

// While the left button is down, the selection follows the mouse and the edit area is refilled. A
// fixed row or column is clamped to the first non-fixed one, and the last column is ignored.
void msgBUD_MouseMove(int button) {
    vbf::FlexGrid* g = grid();
    if (!(button & 1) || g->Rows() <= g->FixedRows())
        return;
    const int r = g->MouseRow(), c = g->MouseCol();
    if (r < 0 || r > g->Rows() - 1 || c < 0 || c > g->Cols() - 2)
        return;
    g->setRow(std::max(r, g->FixedRows()));
    g->setCol(std::max(c, g->FixedCols()));
    UpdateBudgetEditArea();
}

// Only a right button over a non-fixed cell is handled. The cell under the mouse is selected, and
// the Edit menu pops up at the click point. That point is converted to main-window coordinates by
// adding the panel and grid offsets. Title rows get no menu.
void msgBUD_MouseUp(int button, double x, double y) {
    frmMain& f = F();
    vbf::FlexGrid* g = grid();
    const int r = g->MouseRow(), c = g->MouseCol();
    if (!(button & 2) || r < g->FixedRows() || r > g->Rows() - 1 || c < g->FixedCols() || c > g->Cols() - 1)
        return;
    g->setRow(r);
    g->setCol(c);
    UpdateBudgetEditArea();
    if (isTitle(BudgetRowKind(r)))
        return;
    if (f.updateViewEditMenu)
        f.updateViewEditMenu(true);
    vbf::PictureBox* panel = f.picWindow(wndBudget);
    f.PopupMenu(f.mnuEdit, vbf::vbPopupMenuRightButton, panel->Left() + g->Left() + x, panel->Top() + g->Top() + y);
    if (f.updateViewEditMenu)
        f.updateViewEditMenu(false);
}

void txcBUD_MouseDown() {
    frmMain& f = F();
    TxButton* b = f.txcBUD(0);
    // A month box typed into and not yet committed (the access key leaves the focus in it) is
    // committed before the menu can refill the grid over it; a refused amount keeps the menu shut.
    const bool closingClick = f.mDropDownMenu == f.mnuBudgetView && f.mDropDownTicks != 0;
    if (!closingClick && !CanLeaveBudget())
        return;
    vbf::PictureBox* panel = f.picWindow(wndBudget);
    // The menu drops just below the button, in main-window coordinates. The focus then goes back
    // to the current window's control.
    f.DropDown(b, f.mnuBudgetView, panel->Left() + b->Left(), panel->Top() + b->Top() + b->Height());
    f.FocusCurrentWindow();
}

// Runs for each main window made. It sets the view's show, leave and refill hooks and connects the
// grid, box, button and menu events.
const ViewInstaller installModBudgetEdit([](frmMain& f) {
    f.viewHooks[wndBudget].show = [](const rt::Variant&, const rt::Variant&, const rt::Variant&) {
        // Connected once for each main window made.
        static QPointer<QObject> editMenuConnectedTo;
        // The QPointer becomes null when its main window is destroyed, so a new main window
        // connects the twelve Edit-menu items again. The loop keeps only the twelfth item's
        // result. If that fails, the connection is tried again on the next show.
        if (editMenuConnectedTo != MainWindow()) {
            bool connected = false;
            for (int m = 1; m <= 12; ++m)
                connected = detailslist::ConnectEditMenuItem("mnuBUDE", m, [m] { mnuBUDE_Click(m); });
            if (connected)
                editMenuConnectedTo = MainWindow();
        }
        ShowBudgetWindow();
    };
    f.viewHooks[wndBudget].canLeave = [] { return CanLeaveBudget(); };
    f.viewHooks[wndBudget].refill = [] { FillBudgetGrid(gBudgetViewType, gBudgetRangeType); };
    vbf::FlexGrid* g = f.msgBUD(0);
    // Ignored while grid events are off, and while any month box holds an uncommitted change. The
    // edit area then still belongs to the old row, which editedRow finds by its number.
    QObject::connect(g, &vbf::FlexGrid::EnterCell, g, [] {
        if (!gGridEventsEnabled)
            return;
        for (int m = 1; m <= 12; ++m)
            if (F().txtBUD(m)->DataChanged())
                return;
        UpdateBudgetEditArea();
    });
    QObject::connect(g, &vbf::FlexGrid::GotFocus, g, [g] { gWindowFocus[wndBudget] = g; });
    QObject::connect(g, &vbf::FlexGrid::DblClick, g, [] { msgBUD_DblClick(); });
    QObject::connect(g, &vbf::FlexGrid::MouseMove, g, [](int button, int, double, double) { msgBUD_MouseMove(button); });
    QObject::connect(g, &vbf::FlexGrid::MouseUp, g, [](int button, int, double x, double y) { msgBUD_MouseUp(button, x, y); });
    // Each box, including box 0, is committed when it loses the focus.
    for (int i = 0; i <= 12; ++i) {
        vbf::TextBox* box = f.txtBUD(i);
        QObject::connect(box, &vbf::TextBox::GotFocus, box, [box] { gWindowFocus[wndBudget] = box; });
        QObject::connect(box, &vbf::TextBox::LostFocus, box, [i] { CommitBudgetBox(i); });
    }
    for (int i = 0; i <= 1; ++i) {
        vbf::ComboBox* c = f.cboBUD(i);
        QObject::connect(c, &vbf::ComboBox::GotFocus, c, [c] { gWindowFocus[wndBudget] = c; });
        vbf::CommandButton* b = f.cmdBUD(i);
        QObject::connect(b, &vbf::CommandButton::GotFocus, b, [b] { gWindowFocus[wndBudget] = b; });
    }
    QObject::connect(f.cmdBUD(0), &vbf::CommandButton::Click, f.cmdBUD(0), [] { AutoBudget(); });
    QObject::connect(f.cmdBUD(1), &vbf::CommandButton::Click, f.cmdBUD(1), [] { QuickSet(); });
    // CanLeaveBudget puts a box index in this button's Tag and presses it. The commit's result is
    // kept in lastCommitAccepted.
    QObject::connect(f.cmdBUD(2), &vbf::CommandButton::Click, f.cmdBUD(2),
                     [] { lastCommitAccepted = CommitBudgetBox(F().cmdBUD(2)->Tag().toInt()); });
    TxButton* view = f.txcBUD(0);
    // A left press or the access key opens the view menu.
    QObject::connect(view, &TxButton::MouseDown, view, [](short& button, short&, float&, float&) {
        if (button & 1)
            txcBUD_MouseDown();
    });
    QObject::connect(view, &TxButton::AccessKeyPress, view, [](short&) { txcBUD_MouseDown(); });
    // The view button never keeps the focus.
    QObject::connect(view, &TxButton::GotFocus, view, [] { F().FocusCurrentWindow(); });
    for (int i : f.mnuBudgetViewType.indices())
        QObject::connect(f.mnuBudgetViewType(i), &vbf::Menu::Click, f.mnuBudgetViewType(i), [i] {
            // The current option carries the check mark (the menu toggles its mark before the
            // click arrives, so the option itself is asked).
            if (i != gBudgetViewType)
                F().SetBudgetViewType(i, 0);
            else
                F().SetBudgetViewType(i, 2);
        });
    // The same rule as for the view types applies: a new option passes 0, and the current one
    // passes 2.
    for (int i : f.mnuBudgetViewRangeType.indices())
        QObject::connect(f.mnuBudgetViewRangeType(i), &vbf::Menu::Click, f.mnuBudgetViewRangeType(i), [i] {
            if (i != gBudgetRangeType)
                F().SetBudgetRangeType(i, 0);
            else
                F().SetBudgetRangeType(i, 2);
        });
});
} // namespace

} // namespace modBudget
