// The register's grid events and sort order, its view options, its buttons and relays.
#include "pelora/modGlobal.h"
#include "pelora/menus/modEditMenuApply.h"
#include "pelora/modPelora.h"
#include "pelora/register/modAccountRegister_Entry.h"
#include "pelora/register/modAccountRegister_Internal.h"
#include "pelora/register/modAccountRegister_Order.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MsgBox.h"
#include "zel/ZelEnums.h"

#include <QSet>
#include <QTimer>

using namespace regview;

namespace regview {

namespace {
RegisterSortKeys sortKeysOf(const RegisterRecord& r) {
    return {r.transactionDate, r.transactionNumber, r.transactionType, r.transactionRecordNumber};
}
} // namespace

int CompareRegisterRecords(const RegisterRecord& a, const RegisterRecord& b) {
    const bool fund = isFundRegister();
    return CompareRegisterRows(sortKeysOf(a), sortKeysOf(b), fund, fund ? gFundOrderType : gInvestmentOrderType);
}

std::optional<int> CompareGridRows(int row1, int row2) {
    vbf::FlexGrid* g = RegisterGrid();
    const auto& all = rows();
    const auto a = all.constFind(g->RowData(row1));
    const auto b = all.constFind(g->RowData(row2));
    if (a == all.constEnd() || b == all.constEnd()) return std::nullopt;
    return CompareRegisterRecords(*a, *b);
}

} // namespace regview

// Each row's keys are looked up once, not at each comparison: a sort of twenty thousand rows
// compares some three hundred thousand pairs.
void SortRegister() {
    vbf::FlexGrid* g = RegisterGrid();
    const auto& all = rows();
    std::vector<std::optional<RegisterSortKeys>> keys(size_t(std::max(g->Rows(), 0)));
    for (int r = g->FixedRows(); r < g->Rows(); ++r) {
        const auto it = all.constFind(g->RowData(r));
        if (it != all.constEnd())
            keys[size_t(r)] = sortKeysOf(*it);
    }
    const bool fund = isFundRegister();
    const int order = fund ? gFundOrderType : gInvestmentOrderType;
    SortGrid(g, gGridEventsEnabled, false, false, false, [&](int row1, int row2) {
        const auto& a = keys[size_t(row1)];
        const auto& b = keys[size_t(row2)];
        return a && b ? CompareRegisterRows(*a, *b, fund, order) : 0;
    });
}

void PopUpRegisterEditMenu(QWidget* over, double x, double y) {
    frmMain& f = form();
    if (f.updateViewEditMenu) f.updateViewEditMenu(true);
    const QPoint at = over->mapTo(f.client(), QPoint(0, 0));
    const double tppX = f.ScaleX(1, vbf::vbPixels, vbf::vbTwips);
    const double tppY = f.ScaleY(1, vbf::vbPixels, vbf::vbTwips);
    f.PopupMenu(f.mnuEdit, vbf::vbPopupMenuRightButton, at.x() * tppX + x, at.y() * tppY + y);
    if (f.updateViewEditMenu) f.updateViewEditMenu(false);
}

namespace {

void endPendingEditWithoutSaving() {
    if (gEditState != 0 && RegisterEntryHooks().endEditTransaction) RegisterEntryHooks().endEditTransaction(true, false, 0);
}

// --- the grid ------------------------------------------------------------------------------------------

void msgAR_Compare(int row1, int row2, int& cmp) {
    if (const auto c = CompareGridRows(row1, row2)) cmp = *c;
}

void msgAR_EnterCell() {
    if (gGridEventsEnabled) OnRegisterSelectionChanged();
}

void msgAR_LeaveCell() {
    if (!gGridEventsEnabled || gEditState == 0) return;
    const EntryHooks& entry = RegisterEntryHooks();
    if (rt::CBool(gZel.GetBasicAccountTransactionTypeInfo(zelBasicAccountTransactionTypeIfCanOK, gEditTransactionType,
                                                          gCurrentAccountFlags, QString(), gEditHasAccountItem)) &&
        entry.endEditTransaction)
        entry.endEditTransaction(false, true, 0);
    if (gEditState != 0) {
        SelectGridRow(0, RegisterGrid(), gGridEventsEnabled, false, gEditRow);
        OnRegisterSelectionChanged();
    }
}

void msgAR_MouseMove(int button, int, double, double) {
    if (!(button & 1)) return;
    // The row of a pending edit stays selected: a drag never carries the edit onto another row.
    if (gEditState != 0) return;
    vbf::FlexGrid* g = RegisterGrid();
    int r = g->MouseRow();
    if (r < 0 || r > g->Rows() - 1) return;
    if (r < g->FixedRows()) r = g->FixedRows();
    if (r == g->Row()) return;
    SelectGridRow(0, g, gGridEventsEnabled, false, r);
    OnRegisterSelectionChanged();
}

void msgAR_MouseUp(int button, int, double x, double y) {
    vbf::FlexGrid* g = RegisterGrid();
    const int r = g->MouseRow();
    if (button & 1) {
        EnsureGridRowVisible(g);
        return;
    }
    if (!(button & 2) || r < g->FixedRows() || r > g->Rows() - 1) return;
    // During a pending edit the menu acts on the edited row: the selection is not moved.
    if (gEditState == 0 && r != g->Row()) {
        SelectGridRow(0, g, gGridEventsEnabled, false, r);
        OnRegisterSelectionChanged();
    }
    PopUpRegisterEditMenu(g, x, y);
}

void msgAR_DblClick() {
    // A double-click never starts a second edit on top of a pending one.
    if (gEditState != 0) return;
    vbf::FlexGrid* g = RegisterGrid();
    const EntryHooks& entry = RegisterEntryHooks();
    if (!entry.beginEditTransaction) return;
    if (g->Row() >= g->FixedRows() && g->Row() < g->Rows() - 1) entry.beginEditTransaction(2);
    else if (g->Row() >= g->FixedRows()) entry.beginEditTransaction(1);
}

void msgAR_Scroll() {
    if (!gShowTransactionEditArea && gEditState != 0 && RegisterEntryHooks().positionEditRowOverGrid)
        RegisterEntryHooks().positionEditRowOverGrid();
}

// --- the view options ---------------------------------------------------------------------------------

QString checkedCaption(CtlArray<vbf::Menu>& menu) {
    for (int i : menu.indices())
        if (menu(i)->Checked()) return menu(i)->Caption();
    return {};
}

// "交易显示(&V):" followed by the order in force, the date range and the range type.
void updateViewButtonCaption() {
    frmMain& f = form();
    const bool fundOrders = f.mnuTransactionViewFundOrderType(0)->Visible();
    const QString order = checkedCaption(fundOrders ? f.mnuTransactionViewFundOrderType : f.mnuTransactionViewInvestmentOrderType);
    const QString dates = checkedCaption(f.mnuTransactionViewDateRangeType);
    const QString range = checkedCaption(f.mnuTransactionViewRangeType);
    if (order.isEmpty() || dates.isEmpty() || range.isEmpty()) return;
    f.txcAR(0)->SetCaption(f.txcAR(0)->Caption().left(9) + order.chopped(4) + u',' + dates.chopped(4) + u',' +
                           range.chopped(4));
}

bool registerShown() { return gDb && gCurrentAccountType != zelATNone && gCurrentWindow == wndAccountRegister; }

void sortAgain() {
    SortRegister();
    OnRegisterSelectionChanged();
}

void chooseFundOrder(int type) {
    frmMain& f = form();
    if (f.mnuTransactionViewFundOrderType(type)->Checked()) return;
    endPendingEditWithoutSaving();
    const int old = gFundOrderType;
    f.SetFundOrderType(type, 2);
    updateViewButtonCaption();
    if (!gDb) return;
    const Hourglass hourglass;
    try {
        gZel.CalcBalance(zelCBTFundReCalcAllTransactionForAllAccount, gDb, rt::Variant::missing(), type);
    } catch (const std::exception& e) {
        // The running balances stay in the order they were kept in: the option goes back to it.
        f.SetFundOrderType(old, 2);
        updateViewButtonCaption();
        ReportFailure(QStringLiteral("不能按新的顺序重新计算帐户余额。"), e);
        return;
    }
    if (!registerShown() || !isFundRegister()) return;
    const RedrawOff off;
    try {
        FillRegisterBalanceColumn();
    } catch (const std::exception& e) {
        ReportFailure(QStringLiteral("不能显示帐户余额。"), e);
    }
    sortAgain();
}

void chooseInvestmentOrder(int type) {
    frmMain& f = form();
    if (f.mnuTransactionViewInvestmentOrderType(type)->Checked()) return;
    endPendingEditWithoutSaving();
    f.SetInvestmentOrderType(type, 2);
    updateViewButtonCaption();
    if (registerShown() && !isFundRegister()) sortAgain();
}

void chooseRange(CtlArray<vbf::Menu>& menu, int type, bool (frmMain::*setter)(int32_t, int)) {
    frmMain& f = form();
    if (menu(type)->Checked()) return;
    endPendingEditWithoutSaving();
    if (registerShown()) SaveRegisterPosition();
    (f.*setter)(type, 2);
    updateViewButtonCaption();
    if (registerShown()) FillRegister();
}

void chooseAppearance(int type) {
    frmMain& f = form();
    if (f.mnuTransactionViewAppearanceType(type)->Checked()) return;
    endPendingEditWithoutSaving();
    f.SetAppearanceType(type);
    if (!registerShown()) return;
    SetupRegisterColumns(0);
    ResizeRegisterColumns(0);
    EnsureGridRowVisible(RegisterGrid());
}

} // namespace

void ShowHideTransactionEditArea(bool show) {
    frmMain& f = form();
    endPendingEditWithoutSaving();
    const EntryHooks& entry = RegisterEntryHooks();
    if (entry.layoutEditRow) entry.layoutEditRow(show);
    f.lblAR(5)->setVisible(show);
    for (int i : f.txcARActivity.indices())
        f.txcARActivity(i)->setVisible(show && (gCurrentAccountFlags & zelBATFund));
    f.fraAR(0)->setVisible(show);
    if (f.shpAR.exists(2)) f.shpAR(2)->setVisible(show);
    if (f.shpAR.exists(3)) f.shpAR(3)->setVisible(show);
    if (show) {
        f.cmdARTE(0)->setEnabled(true);
        f.cmdARTE(2)->setEnabled(false);
        f.cmdARTE(3)->setEnabled(false);
        for (int i = 3; i <= 9; ++i) f.lblARTE(i)->Move(f.lblARTE(2)->Left(), f.lblARTE(i)->Top(), f.lblARTE(2)->Width());
        const bool tenLeft = f.lblARTE(10)->Alignment() == 0;
        if (tenLeft) f.lblARTE(10)->Move(f.lblARTE(2)->Left(), f.lblARTE(10)->Top(), f.lblARTE(2)->Width());
        for (int i = 12; i <= 16; ++i) f.lblARTE(i)->Move(f.lblARTE(11)->Left(), f.lblARTE(i)->Top(), f.lblARTE(11)->Width());
        if (!tenLeft) f.lblARTE(10)->Move(f.lblARTE(11)->Left(), f.lblARTE(10)->Top(), f.lblARTE(11)->Width());
        if (registerShown() && entry.showSelectionInEditArea) entry.showSelectionInEditArea();
    }
    // A shown area displays the selection read only; hidden, the fields wait for the grid row.
    EnableEditRowFields(!show);
    f.cmdAR(5)->Click();
}

namespace {

void chooseEditArea() {
    frmMain& f = form();
    f.SetShowTransactionEditArea(!f.mnuTransactionViewShowTransactionEditArea->Checked(), 1);
}

void txcAR_MouseDown(short& button) {
    frmMain& f = form();
    if (!(button & 1)) return;
    TxButton* b = f.txcAR(0);
    const vbf::PictureBox* panel = f.picWindow(wndAccountRegister);
    f.DropDown(b, f.mnuTransactionView, panel->Left() + b->Left(), panel->Top() + b->Top() + b->Height());
}

void txcARActivity_MouseDown(int index, short button) {
    frmMain& f = form();
    const EntryHooks& entry = RegisterEntryHooks();
    TxButton* pressed = f.txcARActivity(index);
    if (button & 1) {
        if (!(pressed->Status() == tarnix::txcDown && gEditState != 0)) {
            if (gEditState != 0 && entry.endEditTransaction) entry.endEditTransaction(false, true, 0);
            if (gEditState != 0) return;
            for (int i : f.txcARActivity.indices())
                f.txcARActivity(i)->SetStatus(i == index ? tarnix::txcDown : tarnix::txcUp);
            vbf::FlexGrid* g = RegisterGrid();
            SelectGridRow(0, g, gGridEventsEnabled, false, g->Rows() - 1);
            OnRegisterSelectionChanged();
            if (entry.beginEditTransaction) entry.beginEditTransaction(1);
        }
    }
    f.FocusCurrentWindow();
}

} // namespace

namespace regview {

void ConnectActivityButtons(frmMain& f) {
    // The buttons beyond the first are loaded with the window, after the installers ran.
    static QSet<TxButton*> connected;
    for (int i : f.txcARActivity.indices()) {
        TxButton* b = f.txcARActivity(i);
        if (connected.contains(b)) continue;
        connected.insert(b);
        QObject::connect(b, &QObject::destroyed, b, [b] { connected.remove(b); });
        QObject::connect(b, &TxButton::MouseDown, b, [i](short& button, short&, float&, float&) { txcARActivity_MouseDown(i, button); });
        QObject::connect(b, &TxButton::AccessKeyPress, b, [i](short&) { txcARActivity_MouseDown(i, 1); });
    }
}

// The Edit menu's register items (the menu bar's and the grid's pop-up alike) run the register's
// commands; the mark-as items set the selected row's flag or void it.
void ConnectRegisterEditMenu(frmMain& f) {
    menus::AppliedEditMenu(f); // makes the Edit menu's items, so that their clicks can be connected
    const auto item = [&f](const char* name, int index) {
        return qobject_cast<vbf::Menu*>(f.objectByName(QString::fromLatin1(name), index));
    };
    for (int i = 0; vbf::Menu* m = item("mnuARE", i); ++i)
        QObject::connect(m, &vbf::Menu::Click, &f, [i] { RegisterEditCommand(i); });
    // The fixed items above them: cut, copy, paste, find and find next, by mouse or shortcut.
    for (int i = 0; vbf::Menu* m = item("mnuWDE", i); ++i)
        QObject::connect(m, &vbf::Menu::Click, &f, [i] { WindowEditCommand(i); });
    for (int i = 0; vbf::Menu* m = item("mnuAREMarkAsFlag", i); ++i)
        QObject::connect(m, &vbf::Menu::Click, &f, [m] { MarkSelectedAsFlag(m->Tag().toInt()); });
    if (vbf::Menu* m = item("mnuAREMarkAsVoid", -1))
        QObject::connect(m, &vbf::Menu::Click, &f, [] { MarkSelectedAsVoid(); });
}

// The grid follows its real size. The window system may size the window, or show the panel,
// after the register was filled for a grid of another size (at its first showing, or after the
// window was resized while another view was shown): once the grid has its new size, the elastic
// column takes the width the others leave, the rows fill the viewport down to the last one and
// the selected row is in view.
class GridSizeFollower : public QObject {
public:
    explicit GridSizeFollower(vbf::FlexGrid* grid) : QObject(grid), mGrid(grid) {
        grid->installEventFilter(this);
        grid->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if ((e->type() == QEvent::Resize || e->type() == QEvent::Show) && !mPending) {
            mPending = true;
            QTimer::singleShot(0, this, [this] {
                mPending = false;
                follow();
            });
        }
        return false;
    }

private:
    void follow() {
        if (!registerShown() || !mGrid->isVisible() || !mGrid->Redraw()) return;
        try {
            ResizeRegisterColumns(0);
            // A top row set for a smaller viewport is brought down so that the rows fill it.
            mGrid->setTopRow(mGrid->TopRow());
            EnsureGridRowVisible(mGrid);
            if (!gShowTransactionEditArea && gEditState != 0 && RegisterEntryHooks().positionEditRowOverGrid)
                RegisterEntryHooks().positionEditRowOverGrid();
        } catch (const std::exception&) {
            // The next resize tries again.
        }
    }
    vbf::FlexGrid* mGrid;
    bool mPending = false;
};

void InstallRegisterEvents(frmMain& f) {
    vbf::FlexGrid* g = f.msgAR(0);
    new GridSizeFollower(g);
    QObject::connect(g, &vbf::FlexGrid::Compare, g, msgAR_Compare);
    QObject::connect(g, &vbf::FlexGrid::EnterCell, g, msgAR_EnterCell);
    QObject::connect(g, &vbf::FlexGrid::LeaveCell, g, msgAR_LeaveCell);
    QObject::connect(g, &vbf::FlexGrid::MouseMove, g, msgAR_MouseMove);
    QObject::connect(g, &vbf::FlexGrid::MouseUp, g, msgAR_MouseUp);
    QObject::connect(g, &vbf::FlexGrid::DblClick, g, msgAR_DblClick);
    QObject::connect(g, &vbf::FlexGrid::Scroll, g, msgAR_Scroll);
    QObject::connect(g, &vbf::FlexGrid::GotFocus, g, [g] { gWindowFocus[wndAccountRegister] = g; });

    f.viewHooks[wndAccountRegister].refill = [] {
        if (registerShown()) {
            SaveRegisterPosition();
            FillRegister();
        }
    };
    for (int i : f.mnuTransactionViewFundOrderType.indices())
        QObject::connect(f.mnuTransactionViewFundOrderType(i), &vbf::Menu::Click, &f, [i] { chooseFundOrder(i); });
    for (int i : f.mnuTransactionViewInvestmentOrderType.indices())
        QObject::connect(f.mnuTransactionViewInvestmentOrderType(i), &vbf::Menu::Click, &f, [i] { chooseInvestmentOrder(i); });
    for (int i : f.mnuTransactionViewDateRangeType.indices())
        QObject::connect(f.mnuTransactionViewDateRangeType(i), &vbf::Menu::Click, &f,
                         [i] { chooseRange(form().mnuTransactionViewDateRangeType, i, &frmMain::SetDateRangeType); });
    for (int i : f.mnuTransactionViewRangeType.indices())
        QObject::connect(f.mnuTransactionViewRangeType(i), &vbf::Menu::Click, &f,
                         [i] { chooseRange(form().mnuTransactionViewRangeType, i, &frmMain::SetRangeType); });
    for (int i : f.mnuTransactionViewAppearanceType.indices())
        QObject::connect(f.mnuTransactionViewAppearanceType(i), &vbf::Menu::Click, &f, [i] { chooseAppearance(i); });
    QObject::connect(f.mnuTransactionViewShowTransactionEditArea, &vbf::Menu::Click, &f, chooseEditArea);

    TxButton* view = f.txcAR(0);
    QObject::connect(view, &TxButton::MouseDown, view, [](short& b, short&, float&, float&) { txcAR_MouseDown(b); });
    QObject::connect(view, &TxButton::AccessKeyPress, view, [](short&) {
        short left = 1;
        txcAR_MouseDown(left);
    });
    QObject::connect(view, &TxButton::GotFocus, view, [] { form().FocusCurrentWindow(); });
    ConnectActivityButtons(f);

    for (int i = 0; i <= 4; ++i) {
        QObject::connect(f.cmdAR(i), &vbf::CommandButton::Click, &f, [i] { RegisterButtonCommand(i); });
    }
    ConnectRegisterEditMenu(f);
    // The right button released over the edit area's frame pops the Edit menu up there.
    QObject::connect(f.fraAR(0), &vbf::Frame::MouseUp, &f, [&f](int button, int, double x, double y) {
        if (button & 2) PopUpRegisterEditMenu(f.fraAR(0), x, y);
    });
    QObject::connect(f.cmdAR(6), &vbf::CommandButton::Click, &f, [] {
        if (RegisterEntryHooks().commitComboBox) RegisterEntryHooks().commitComboBox(rt::CLng(rt::Variant(form().cmdAR(6)->Tag())));
    });
    QObject::connect(f.cmdAR(7), &vbf::CommandButton::Click, &f, [] {
        if (RegisterEntryHooks().commitTextBox) RegisterEntryHooks().commitTextBox(rt::CLng(rt::Variant(form().cmdAR(7)->Tag())));
    });
}

} // namespace regview
