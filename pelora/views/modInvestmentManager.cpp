// The investment manager's grid: the view types, the rows and their values, the order, the name
// column, the total label, the chart and the remembered row.
#include "pelora/views/modInvestmentManager.h"

#include "pelora/views/modInvestmentManager_Internal.h"
#include "pelora/views/modAccountDetails.h"

#include "pelora/frmMain.h"
#include "pelora/layout/ColumnFit.h"
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Cursor.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "ravlet/clsRavlet.h"
#include "zel/ZelBalancesAsOfDate.h"

#include <map>
#include <set>
#include <utility>

namespace modInvestmentManager {

// The remembered row: its RowData, its kind and the investment account it belongs to. The account
// is written only outside view type 1, so it keeps its last value there.
int32_t gInvestmentRowNumber = 0, gInvestmentRowType = 0, gInvestmentRowAccountNumber = 0;

// --- pure rules ---------------------------------------------------------------------------------------

namespace {
// Compares case-sensitively by UTF-16 code units, reduced to -1, 0 or 1 so that callers can return
// it as it is.
int ordinal(const QString& a, const QString& b) {
    const int c = QString::compare(a, b, Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Within one account the account row comes first, then its items by name, then its fund account,
// and its total last. For example, an item and a fund account give -1, so the item goes first.
int groupRule(const RowKey& a, const RowKey& b) {
    if (a.kind == rkAccount)
        return -1;
    if (b.kind == rkAccount)
        return 1;
    if (a.kind == rkAccountTotal)
        return 1;
    if (b.kind == rkAccountTotal)
        return -1;
    if (a.kind == rkFundAccount)
        return 1;
    if (b.kind == rkFundAccount)
        return -1;
    return ordinal(a.itemName, b.itemName);
}
} // namespace

// View 0 keeps each account's rows together by comparing account names first and falling back to
// the group order. View 2 shows a single account, so the group order alone is enough. View 1 sorts
// items by name and puts the fund accounts total last.
int CompareRows(int32_t viewType, const RowKey& a, const RowKey& b) {
    switch (viewType) {
    case 0:
        if (const int c = ordinal(a.accountName, b.accountName); c != 0)
            return c;
        return groupRule(a, b);
    case 2: return groupRule(a, b);
    case 1:
        if (a.kind == rkFundAccountsTotal)
            return 1;
        if (b.kind == rkFundAccountsTotal)
            return -1;
        return ordinal(a.itemName, b.itemName);
    default: return 0;
    }
}

// Account and fund account rows enable all three buttons. Item rows enable details, and delete
// only when the library allows it. Total rows, and 0 for no selection, enable none.
ButtonState ButtonsFor(int32_t kind, bool canDeleteItem) {
    switch (kind) {
    case rkAccount:
    case rkFundAccount: return {true, true, true};
    case rkItem: return {false, true, canDeleteItem};
    default: return {};
    }
}

// A missing quantity or price counts as 0 in the amount, while its cell shows the placeholder. For
// example, quantity 3 and price 12.5 give an amount of 37.5 and a value of "37.50". With no price
// the value is "0.00".
ItemCells ItemCellsFor(std::optional<double> quantity, std::optional<double> price) {
    ItemCells c;
    c.quantity = quantity ? rt::CStr(FormatQuantity(*quantity)) : QStringLiteral("<无交易>");
    c.price = price ? rt::CStr(rt::Format(rt::Variant(*price), QStringLiteral("#,##0.00####"))) : QStringLiteral("<无价格>");
    c.amount = rt::Currency::fromDouble(quantity.value_or(0) * price.value_or(0));
    c.value = rt::CStr(rt::Format(rt::Variant(c.amount), QStringLiteral("#,##0.00")));
    return c;
}

// --- reading the file --------------------------------------------------------------------------------------

namespace im {

frmMain& form() { return *MainWindow(); }
vbf::FlexGrid* grid() { return form().msgIM(1); }

// Selects the items whose type has the investment basic type. With splitOnly it also joins the
// transaction types, so that only item types allowing the split-shares transaction remain.
QString itemsQuery(bool splitOnly) {
    QString sql = QStringLiteral("SELECT T1.* FROM AccountItem AS T1,AccountItemType AS T2");
    if (splitOnly)
        sql += QStringLiteral(",AccountItemTransactionType AS T3");
    sql += QStringLiteral(" WHERE T1.AccountItemTypeNumber=T2.AccountItemTypeNumber AND T2.BasicAccountType=") +
           rt::Str(rt::Variant(int32_t(zelBATInvestment)));
    if (splitOnly)
        sql += QStringLiteral(" AND T3.AccountItemTypeNumber=T2.AccountItemTypeNumber AND T3.TransactionType=") +
               rt::Str(rt::Variant(int32_t(zelTTSplitShares)));
    return sql;
}

// Reads one integer field from each row of a snapshot, in the order the query returns them.
std::vector<int32_t> numbers(const QString& sql, const char* field) {
    std::vector<int32_t> out;
    dao::RecordsetPtr rs = gDb->OpenRecordset(sql, dao::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext())
        out.push_back(rt::CLng(rs->Fields(field)));
    rs->Close();
    return out;
}

bool anyRow(const QString& sql) {
    dao::RecordsetPtr rs = gDb->OpenRecordset(sql, dao::dbOpenSnapshot);
    const bool any = !rs->EOF_();
    rs->Close();
    return any;
}

int32_t basicTypeOf(int32_t accountType) {
    return rt::CLng(gZel.GetAccountTypeInfo(zelAccountTypeBasicAccountType, accountType));
}

// Seeking moves the shared rsAccount's current record, so any caller walking rsAccount must not
// call this mid-walk. allAccounts copies its rows into a vector first for this reason.
std::optional<Account> account(int32_t number) {
    rsAccount->setIndex(QStringLiteral("PrimaryIndex"));
    rsAccount->Seek(u"=", rt::Variant(number));
    if (rsAccount->NoMatch())
        return std::nullopt;
    Account a;
    a.number = number;
    a.name = rt::CStr(rsAccount->Fields("AccountName"));
    a.basicType = basicTypeOf(rt::CLng(rsAccount->Fields("AccountType")));
    a.balance = rt::CCur(rsAccount->Fields("Balance"));
    return a;
}

// Returns an empty list when the recordset is missing or has no records, because MoveFirst would
// have nothing to move to.
std::vector<Account> allAccounts() {
    std::vector<Account> out;
    if (!rsAccount || rsAccount->RecordCount() == 0)
        return out;
    rsAccount->setIndex(QStringLiteral("PrimaryIndex"));
    for (rsAccount->MoveFirst(); !rsAccount->EOF_(); rsAccount->MoveNext())
        out.push_back({rt::CLng(rsAccount->Fields("AccountNumber")), rt::CStr(rsAccount->Fields("AccountName")),
                       basicTypeOf(rt::CLng(rsAccount->Fields("AccountType"))), rt::CCur(rsAccount->Fields("Balance"))});
    return out;
}

// Looks up the fund account associated with an investment account; returns nullopt when the
// account has no association.
std::optional<int32_t> associatedOf(int32_t investmentAccount) {
    rsAssociatedAccountInfo->setIndex(QStringLiteral("PrimaryIndex"));
    rsAssociatedAccountInfo->Seek(u"=", rt::Variant(investmentAccount));
    if (rsAssociatedAccountInfo->NoMatch())
        return std::nullopt;
    return rt::CLng(rsAssociatedAccountInfo->Fields("AssociatedAccountNumber"));
}

// Returns an empty name when the item number is not found.
QString itemName(int32_t item) {
    rsAccountItem->setIndex(QStringLiteral("PrimaryIndex"));
    rsAccountItem->Seek(u"=", rt::Variant(item));
    return rsAccountItem->NoMatch() ? QString() : rt::CStr(rsAccountItem->Fields("AccountItemName"));
}

// While a refill runs, every holding's quantity comes from one walk of the library over the item
// rows, read before the rows are made; outside a refill each holding is asked on its own.
const zel::QuantitiesHeld* gRefillQuantities = nullptr;

// During a refill the quantity is read from the shared walk. Otherwise the library is asked
// directly, and any std::exception becomes nullopt, which the item cells show as "no
// transactions".
std::optional<double> quantityIn(int32_t account, int32_t item) {
    if (gRefillQuantities)
        return gRefillQuantities->of(account, item);
    try {
        return gZel.TotalQuantity(gDb, account, item);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// A failed price lookup becomes nullopt, shown as "no price", instead of stopping the refill.
std::optional<double> latestPrice(int32_t item) {
    try {
        return gZel.LatestPrice(rsLatestPriceInfo, item);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Each distinct associated account is counted once, and only if it still exists and has the fund
// bit in its basic type.
rt::Currency fundAccountsTotal() {
    rt::Currency sum;
    for (int32_t fund : numbers(QStringLiteral("SELECT DISTINCT AssociatedAccountNumber FROM AssociatedAccountInfo"),
                                "AssociatedAccountNumber"))
        if (const auto a = account(fund); a && (a->basicType & zelBATFund))
            sum += a->balance;
    return sum;
}

// The hidden columns hold the kind (5) and the owning account (4); an empty cell reads as 0.
int32_t kindOf(int row) { return grid()->TextMatrix(row, 5).toInt(); }
int32_t accountOf(int row) { return grid()->TextMatrix(row, 4).toInt(); }

// True only when the grid has data rows and the current row is one of them.
bool hasSelectedRow() {
    vbf::FlexGrid* g = grid();
    return g->Row() >= g->FixedRows() && g->Row() <= g->Rows() - 1 && g->Rows() > g->FixedRows();
}

// Shortens text to the column's current width, so widths must be fitted before names are written.
QString fitted(const QString& text, int column) {
    vbf::FlexGrid* g = grid();
    return gZel.LimitedStr(text, g->font(), float(g->ColWidth(column)), true, 1, false, true);
}

} // namespace im

using namespace im;

// --- rows ------------------------------------------------------------------------------------------------------

namespace {

void setCell(int row, int col, const QString& text) { grid()->setTextMatrix(row, col, fitted(text, col)); }

// Fills the price, quantity and value cells from the row's kind. The name column is left to
// SetInvestmentRowName.
void SetInvestmentRowValues(int row) {
    vbf::FlexGrid* g = grid();
    const int32_t data = g->RowData(row);
    switch (kindOf(row)) {
    case rkAccount:
        for (int c : {2, 1, 3})
            g->setTextMatrix(row, c, QString());
        break;
    case rkItem: {
        std::optional<double> quantity;
        // In view type 1 an item row sums its quantity over every investment account, skipping
        // accounts with no quantity. For example, 100 and none give 100. If no account has a
        // quantity, the placeholder is shown.
        if (gInvestmentViewType == 1) {
            double sum = 0;
            bool any = false;
            for (const Account& a : allAccounts())
                if (a.basicType & zelBATInvestment)
                    if (const auto q = quantityIn(a.number, data)) {
                        sum += *q;
                        any = true;
                    }
            if (any)
                quantity = sum;
        } else {
            quantity = quantityIn(accountOf(row), data);
        }
        const ItemCells cells = ItemCellsFor(quantity, latestPrice(data));
        setCell(row, 2, cells.quantity);
        setCell(row, 1, cells.price);
        setCell(row, 3, cells.value);
        break;
    }
    case rkFundAccount:
    case rkAccountTotal:
    case rkFundAccountsTotal: {
        g->setTextMatrix(row, 2, QString());
        g->setTextMatrix(row, 1, QString());
        rt::Currency sum;
        // The fund accounts total uses the shared sum. Other rows start from their own account's
        // balance, and an account total adds its associated fund account's balance. For example,
        // 1000 plus a fund balance of 250 gives 1250.
        if (kindOf(row) == rkFundAccountsTotal) {
            sum = fundAccountsTotal();
        } else {
            if (const auto a = account(data))
                sum = a->balance;
            if (kindOf(row) == rkAccountTotal)
                if (const auto fund = associatedOf(data))
                    if (const auto f = account(*fund))
                        sum += f->balance;
        }
        setCell(row, 3, rt::CStr(rt::Format(rt::Variant(sum), QStringLiteral("#,##0.00"))));
        break;
    }
    default: break;
    }
}

void SetInvestmentRowName(int row) {
    QString name;
    switch (kindOf(row)) {
    case rkAccount:
    case rkFundAccount:
        if (const auto a = account(grid()->RowData(row)))
            name = a->name;
        break;
    case rkItem: name = itemName(grid()->RowData(row)); break;
    case rkAccountTotal: name = QStringLiteral("投资及资金帐户合计价值"); break;
    case rkFundAccountsTotal: name = QStringLiteral("所有资金帐户合计余额"); break;
    default: break;
    }
    setCell(row, 0, name);
}

// Appends one row, keeps the record number in RowData, writes the owner and kind into the hidden
// columns, then fills the values. Names are written later by the name refit.
void addRow(int32_t data, int32_t account, int32_t kind) {
    vbf::FlexGrid* g = grid();
    const int row = g->Rows();
    g->setRows(row + 1);
    g->setRowData(row, data);
    g->setTextMatrix(row, 4, QString::number(account));
    g->setTextMatrix(row, 5, QString::number(kind));
    SetInvestmentRowValues(row);
}

// Without an account (view type 1), every investment item gets a row, even one nobody holds.
void AddInvestmentItemRow(int32_t item, std::optional<int32_t> account) {
    if (!account) {
        addRow(item, 0, rkItem);
        return;
    }
    // An item the account never traded has no row under it.
    if (quantityIn(*account, item))
        addRow(item, *account, rkItem);
}

// The rows are appended in this order, but the sort decides where they are shown.
void AddInvestmentAccountRows(int32_t account, const std::vector<int32_t>& items) {
    addRow(account, account, rkAccount);
    for (int32_t item : items)
        AddInvestmentItemRow(item, account);
    if (const auto fund = associatedOf(account))
        addRow(*fund, account, rkFundAccount);
    addRow(account, account, rkAccountTotal);
}

// Uses the same test as fundAccountsTotal, so the total row is added only when at least one
// associated account is a fund account.
void AddFundAccountsTotalRow() {
    for (int32_t fund : numbers(QStringLiteral("SELECT DISTINCT AssociatedAccountNumber FROM AssociatedAccountInfo"),
                                "AssociatedAccountNumber"))
        if (const auto a = account(fund); a && (a->basicType & zelBATFund)) {
            addRow(0, 0, rkFundAccountsTotal);
            return;
        }
}

// Drawing is turned off while every name is rewritten, and turned back on only if it was on
// before.
void RefitInvestmentNames() {
    vbf::FlexGrid* g = grid();
    const bool redraw = g->Redraw();
    if (redraw)
        g->setRedraw(false);
    for (int r = g->FixedRows(); r < g->Rows(); ++r)
        SetInvestmentRowName(r);
    if (redraw)
        g->setRedraw(true);
}

// Selects the first row with these keys; false when there is none.
bool selectRow(int32_t data, int32_t kind, std::optional<int32_t> account) {
    // Callers pass no account in view type 1, where item rows carry owner 0.
    vbf::FlexGrid* g = grid();
    for (int r = g->FixedRows(); r < g->Rows(); ++r)
        if (g->RowData(r) == data && kindOf(r) == kind && (!account || accountOf(r) == *account)) {
            SelectGridRow(0, g, gGridEventsEnabled, true, r);
            return true;
        }
    return false;
}

void updateEditMenu(bool popup) {
    if (form().updateViewEditMenu)
        form().updateViewEditMenu(popup);
}
} // namespace

// --- the view ----------------------------------------------------------------------------------------------

void RefillInvestmentGrid() {
    // The hourglass cursor stays for the whole refill and is restored when this object goes out of
    // scope.
    rt::HourglassCursor hourglass;
    vbf::FlexGrid* g = grid();
    const bool redraw = g->Redraw();
    // The walk over all quantities is kept in a local, and its address is published for quantityIn
    // only while the refill runs.
    zel::QuantitiesHeld quantities;
    try {
        quantities = zel::AllQuantitiesHeld(gDb);
        gRefillQuantities = &quantities;
    } catch (const std::exception&) {
        // Each holding is then asked on its own, and a failure shows as one without quantity.
    }
    try {
        ClearGrid(g, false);
        g->setRedraw(false);
        // Column 5 holds the row kind and must stay hidden, at width 0.
        if (g->ColWidth(5) != 0)
            g->setColWidth(5, 0);
        // The investment items are read once and reused for every account.
        const std::vector<int32_t> items = numbers(itemsQuery(false), "AccountItemNumber");
        switch (gInvestmentViewType) {
        case 0:
            for (const Account& a : allAccounts())
                if (a.basicType & zelBATInvestment)
                    AddInvestmentAccountRows(a.number, items);
            break;
        case 1:
            for (int32_t item : items)
                AddInvestmentItemRow(item, std::nullopt);
            AddFundAccountsTotalRow();
            break;
        case 2: AddInvestmentAccountRows(gInvestmentAccountNumber, items); break;
        default: break;
        }
        // Sorting comes first, then fitting and renaming, because selection, the total and the
        // remembered row depend on the final order.
        SortGrid(g, gGridEventsEnabled, true, true, true);
        FitInvestmentNameColumn(1);
        SelectGridRow(0, g, gGridEventsEnabled, true, g->FixedRows());
        UpdateInvestmentTotal();
        DrawInvestmentChart();
        RememberInvestmentRow();
    } catch (const std::exception&) {
        // A refill that meets an unexpected failure stops where it is, without a message.
    }
    // The pointer is cleared before the local quantities is destroyed, so no later quantityIn
    // reads a dead object.
    gRefillQuantities = nullptr;
    // Drawing comes back on every exit.
    if (g->Redraw() != redraw)
        g->setRedraw(redraw);
}

// Only new (1), edit (2) and delete (4) are handled; any other kind leaves the grid unchanged.
void UpdateInvestmentGrid(int32_t modifyKind, int32_t number, int32_t rowKind) {
    if (modifyKind != 1 && modifyKind != 2 && modifyKind != 4)
        return;
    // Every change is shown by filling the grid again: a partial update would leave other rows
    // (the quantities over all accounts, the totals) with figures from before the change.
    const bool hadRow = hasSelectedRow();
    // The selected row's keys are taken before the refill, which clears the grid.
    const int32_t data = hadRow ? grid()->RowData(grid()->Row()) : 0;
    const int32_t kind = hadRow ? kindOf(grid()->Row()) : 0;
    const int32_t owner = hadRow ? accountOf(grid()->Row()) : 0;
    BuildInvestmentAccountMenu();
    RefillInvestmentGrid();
    bool selected = false;
    // A new record is selected by its own number and kind. Otherwise the former row is found
    // again, ignoring the owner in view type 1.
    if (modifyKind == 1)
        selected = selectRow(number, rowKind, std::nullopt);
    if (!selected && hadRow)
        selected = selectRow(data, kind, gInvestmentViewType == 1 ? std::nullopt : std::optional<int32_t>(owner));
    if (selected)
        RememberInvestmentRow();
}

// Mode 1 rewrites every name even when the column width did not change. Otherwise names are
// refitted only after a width change.
bool FitInvestmentNameColumn(int mode) {
    vbf::FlexGrid* g = grid();
    const bool redraw = g->Redraw();
    const bool changed = pelora::layout::fitElasticColumn(*g, 0, -1, form().msgIM(0), QStringLiteral("名称X"), false);
    bool refitted = false;
    if (mode == 1 || changed) {
        RefitInvestmentNames();
        refitted = true;
    }
    if (g->Redraw() != redraw)
        g->setRedraw(redraw);
    return refitted;
}

void UpdateInvestmentTotal() {
    SetLabelCaption(form().lblIM(2), rt::CStr(rt::Format(rt::Variant(InvestmentTotal()), QStringLiteral("#,##0.00"))),
                    true, 1, false, true);
}

// The value is the sum of each investment account's balance plus the fund accounts total.
rt::Currency InvestmentTotal() {
    rt::Currency sum;
    for (const Account& a : allAccounts())
        if (a.basicType & zelBATInvestment)
            sum += a.balance;
    return sum + fundAccountsTotal();
}

// Nothing is drawn when the reserved portfolio chart has no number, and a failure while drawing is
// ignored.
void DrawInvestmentChart() {
    const auto number = reservedcharts::Number(zelCRSTARESPortfolioValue);
    if (!number)
        return;
    try {
        gRavlet().ShowChartReport(gDb, rsChartReportSubType, *number, form().mscIM(0));
    } catch (const std::exception&) {
    }
}

void UpdateInvestmentButtons() {
    frmMain& f = form();
    ButtonState s;
    if (hasSelectedRow()) {
        const int32_t kind = kindOf(grid()->Row());
        bool canDelete = false;
        if (kind == rkItem) {
            try {
                rt::Variant item(grid()->RowData(grid()->Row()));
                // The library is asked whether the item record can be deleted; any failure means
                // it cannot.
                canDelete = gZel.ModifyAccountItemTableRecord(zelMTRTIfCanDel, gDb, rsAccountItem, item);
            } catch (const std::exception&) {
                canDelete = false;
            }
        }
        s = ButtonsFor(kind, canDelete);
    }
    f.cmdIM(0)->setEnabled(s.registerButton);
    f.cmdIM(1)->setEnabled(s.details);
    f.cmdIM(3)->setEnabled(s.remove);
    f.cmdIM(2)->setEnabled(true);
    // Button 2 is always enabled. Button 4 needs at least one investment item, and button 5 needs
    // one whose type allows split shares.
    f.cmdIM(4)->setEnabled(gDb && anyRow(itemsQuery(false)));
    f.cmdIM(5)->setEnabled(gDb && anyRow(itemsQuery(true)));
}

// The edit menu and buttons are updated first, for the selection as it is now, even when nothing
// is selected.
void RememberInvestmentRow() {
    updateEditMenu(false);
    UpdateInvestmentButtons();
    if (!hasSelectedRow()) {
        gInvestmentRowNumber = gInvestmentRowType = gInvestmentRowAccountNumber = 0;
        return;
    }
    gInvestmentRowNumber = grid()->RowData(grid()->Row());
    gInvestmentRowType = kindOf(grid()->Row());
    if (gInvestmentViewType != 1)
        gInvestmentRowAccountNumber = accountOf(grid()->Row());
}

void BuildInvestmentAccountMenu() {
    frmMain& f = form();
    std::vector<int> loaded = f.mnuInvestmentAccount.indices();
    // Loaded entries are unloaded from the highest index down. Entry 0 cannot be unloaded, so it
    // is reused as the first account.
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it)
        if (*it > 0)
            f.mnuInvestmentAccount.Unload(*it);
    int i = 0;
    for (const Account& a : allAccounts()) {
        if (!(a.basicType & zelBATInvestment))
            continue;
        vbf::Menu* m = i == 0 ? f.mnuInvestmentAccount(0) : f.mnuInvestmentAccount.Load(i);
        m->setCaption(a.name);
        m->setTag(QString::number(a.number));
        m->setChecked(false);
        m->setVisible(true);
        ++i;
    }
    // With no investment accounts, the single-account view type is hidden from the menu.
    if (i == 0) {
        f.mnuInvestmentViewType(2)->setVisible(false);
        return;
    }
    f.mnuInvestmentViewType(2)->setVisible(true);
    // The tick goes to the entry whose tag holds the current account's number.
    if (gInvestmentViewType == 2)
        for (int k : f.mnuInvestmentAccount.indices())
            if (f.mnuInvestmentAccount(k)->Tag() == QString::number(gInvestmentAccountNumber)) {
                f.mnuInvestmentAccount(k)->setChecked(true);
                break;
            }
}

bool SetInvestmentViewType(int32_t viewType, int mode, int32_t accountNumber) {
    // The menu ticks, the button caption and the globals; a refill in modes 0 and 1 (the view's
    // refill hook).
    if (gDb) {
        // The globals are set before the form method is called, so a refill it starts already sees
        // the new view type and account.
        gInvestmentViewType = viewType;
        if (viewType == 2)
            gInvestmentAccountNumber = accountNumber;
        BuildInvestmentAccountMenu();
    }
    return form().SetInvestmentViewType(viewType, mode, accountNumber);
}

void ShowInvestmentManagerWindow() {
    BuildInvestmentAccountMenu();
    if (gInvestmentViewType == 2) {
        // Falls back to view 0 when the remembered account no longer exists or is no longer an
        // investment account.
        const auto a = account(gInvestmentAccountNumber);
        if (!a || !(a->basicType & zelBATInvestment))
            gInvestmentViewType = 0;
    }
    // Copied before the refill, because the refill ends in RememberInvestmentRow, which rewrites
    // these globals.
    const int32_t number = gInvestmentRowNumber, kind = gInvestmentRowType, owner = gInvestmentRowAccountNumber;
    SetInvestmentViewType(gInvestmentViewType, 1, gInvestmentAccountNumber);
    if (kind != 0 && selectRow(number, kind, gInvestmentViewType == 1 ? std::nullopt : std::optional<int32_t>(owner)))
        RememberInvestmentRow();
}

// The grid's Compare handler.
void CompareHandler(int row1, int row2, int& cmp) {
    // Builds each row's sort key from its hidden columns; the item name is looked up only for item
    // rows.
    const auto keyOf = [](int row) {
        RowKey k;
        k.kind = kindOf(row);
        if (const auto a = account(accountOf(row)))
            k.accountName = a->name;
        if (k.kind == rkItem)
            k.itemName = itemName(grid()->RowData(row));
        return k;
    };
    cmp = CompareRows(gInvestmentViewType, keyOf(row1), keyOf(row2));
}

} // namespace modInvestmentManager
