// The register's Edit-menu commands, the flag and void marks, splitting a transaction and the main
// window's fixed Edit items.
#include "pelora/modGlobal.h"
#include "pelora/menus/modEditMenuApply.h"
#include "pelora/modPelora.h"
#include "pelora/register/frmFindFundTransactions.h"
#include "pelora/register/frmFindInvestmentTransactions.h"
#include "pelora/register/frmMoveTo.h"
#include "pelora/register/modAccountRegister_Internal.h"
#include "pelora/register/modAccountRegister_Order.h"
#include "platform/db/DBEngine.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Screen.h"
#include "platform/forms/TextBox.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MsgBox.h"
#include "zel/ZelEnums.h"

#include <QApplication>
#include <QPointer>

using namespace regview;

namespace regview {
// Called below whenever the hook a command needs is not set, with the command's name as `what`.
void TellNotAvailable(const QString& what);
}

namespace {

// The flag and void marks chosen while a row is being edited (gEditState != 0); they are only kept
// here and shown, nothing is written to the table. They start as unreconciled and not void.
int32_t gPendingFlag = zelTFTUnreconciled;
bool gPendingVoid = false;
// A Missing Variant, passed for each optional argument of the library calls that the command does
// not set.
const rt::Variant M = rt::Variant::missing();

// Shown in place of the command's own failure text when the library reports zelENTableIsFull.
const QString kTableFull = QStringLiteral(
    "您已输入了很多的交易记录，因此已不能输入交易记录。您可以先删除其他交易记录，然后再输入此交易记录。");

// Asks the entry's hook whether record n may be changed; with no hook set, every change goes
// ahead.
bool confirmChange(int32_t n) {
    const auto& confirm = RegisterEntryHooks().confirmChangeReconciled;
    return !confirm || confirm(n);
}

// True only when the record's own account is the current account; a Null account number counts as
// the other side.
bool ownSide(const RegisterRecord& r) {
    return !r.accountNumber.isNull() && r.accountNumber.toLong() == gCurrentAccountNumber;
}

// One library write under the hourglass; false after telling the user with `failure` (the cancel
// number is silent).
template <class Write>
bool write(Write&& call, const QString& failure) {
    // Held for the whole write, so the hourglass stays up while the library call runs, including
    // when it throws.
    const Hourglass hourglass;
    try {
        call();
        return true;
    } catch (const rt::Error& e) {
        if (e.number() == zelENCancel) return false;
        // Only rt::Error is caught here; a table-full error gets its own text with an exclamation
        // icon, any other number gets `failure` with a critical icon.
        if (e.number() == zelENTableIsFull) rt::MsgBox(kTableFull, rt::vbExclamation, gAppTitle);
        else rt::MsgBox(failure, rt::vbCritical, gAppTitle);
        return false;
    }
}

// An edit of record n that passes only the record type and flag type. Each caller passes the None
// value for the one of the two it does not set.
void editTransaction(int32_t n, int32_t flagType, int32_t recordType) {
    rt::Variant number(n);
    gZel.ModifyTransactionRecordTableRecord(zelMTRTEdit, gDb, rsTransactionRecord, number, zelTTNone, M, M, recordType, M, M,
                                            M, M, M, M, M, M, M, M, flagType, M, M, M, M, M, zelFTNone, M, M, gFundOrderType);
}

// The grid row handed to every refresh below.
int currentRow() { return RegisterGrid()->Row(); }

void deleteSelected() {
    const EntryHooks& entry = RegisterEntryHooks();
    // While a row is being edited, Delete calls the end-edit hook with the same arguments as Edit
    // item 2 and removes nothing from the table.
    if (gEditState != 0) {
        if (entry.endEditTransaction) entry.endEditTransaction(true, true, 0);
        return;
    }
    const auto n = RegisterSelectedRecordNumber();
    if (!n) return;
    // Any answer but Yes stops before the hook is asked or anything is written.
    if (rt::MsgBox(QStringLiteral("删除此交易后将不能恢复。\r\n\r\n确实要删除此交易吗？"), rt::vbQuestion | rt::vbYesNo, gAppTitle) !=
        rt::vbYes)
        return;
    if (!confirmChange(*n)) return;
    rt::Variant number(*n);
    if (!write([&] {
            gZel.ModifyTransactionRecordTableRecord(zelMTRTDel, gDb, rsTransactionRecord, number, zelTTNone, M, M, zelTRTNone,
                                                    M, M, M, M, M, M, M, M, M, M, zelTFTNone, M, M, M, M, M, zelFTNone, M, M,
                                                    gFundOrderType);
        }, QStringLiteral("不能删除此交易。请与程序开发商联系。")))
        return;
    // Refresh code 4 follows a delete or a move; the flag, void and split writes use 2.
    RefreshRegisterAfterChange(4, currentRow());
}

void moveSelected() {
    const auto n = RegisterSelectedRecordNumber();
    if (!n || !confirmChange(*n)) return;
    const auto record = RegisterRecordOf(*n);
    if (!record) return;
    auto* dialog = new frmMoveTo();
    // Tells the dialog whether the current account is the record's own side rather than its
    // receiving or fund side.
    dialog->MoveAccountNumber = ownSide(*record);
    dialog->TransactionRecordNumber = *n;
    dialog->Show(vbf::vbModal, &form());
    // The modal Show returns only once the dialog has closed, and Success is read before Unload so
    // the result is not lost.
    const bool success = dialog->Success;
    vbf::Unload(dialog);
    if (success) RefreshRegisterAfterChange(4, currentRow());
}

void addToPaymentCalendar() {
    const auto n = RegisterSelectedRecordNumber();
    if (!n) return;
    if (!RegisterDialogHooks().addToPaymentCalendar) {
        TellNotAvailable(QStringLiteral("加入收付日历"));
        return;
    }
    RegisterDialogHooks().addToPaymentCalendar(*n);
}

// Selects the grid's last row, reports the selection change, then starts editing with mode 1; Edit
// item 4 starts it with mode 2 instead.
void newTransaction() {
    vbf::FlexGrid* g = RegisterGrid();
    SelectGridRow(0, g, gGridEventsEnabled, false, g->Rows() - 1);
    OnRegisterSelectionChanged();
    if (RegisterEntryHooks().beginEditTransaction) RegisterEntryHooks().beginEditTransaction(1);
}

// --- splitting ----------------------------------------------------------------------------------------------

void dropTemporarySplitRows() {
    // Clears every temporary split row. A failure is shown to the user, but the result is not
    // used.
    write([] { gZel.ModifyTempSplitTransactionRecord(zelMTSTRTDelAllTempSplit, gDb, M, M, M, gFundOrderType); },
          QStringLiteral("不能删除交易记录。请与程序开发商联系。"));
}

void SplitSelectedTransaction() {
    const auto n = RegisterSelectedRecordNumber();
    // Splitting goes through a chain of steps. Each early return before the copy at the next write
    // leaves no temporary rows behind.
    if (!n || !confirmChange(*n)) return;
    const auto record = RegisterRecordOf(*n);
    if (!record || record->accountNumber.isNull()) return;
    const long account = record->accountNumber.toLong();
    // An account whose type cannot be looked up is treated as zelATNone.
    const int accountType = RegisterSource().AccountType(account).value_or(zelATNone);
    const int basic = rt::CLng(gZel.GetAccountTypeInfo(zelAccountTypeBasicAccountType, accountType));
    const auto& split = RegisterDialogHooks().splitTransaction;
    if (!split) {
        TellNotAvailable(QStringLiteral("分解交易"));
        return;
    }
    const rt::Variant parent(*n);
    // Loads the record's existing parts, if any, into the temporary split rows that the split
    // dialog works on.
    if (!write([&] { gZel.ModifyTempSplitTransactionRecord(zelMTSTRTCopyFromSplit, gDb, parent, M, M, gFundOrderType); },
               QStringLiteral("不能输入交易记录。请与程序开发商联系。")))
        return;
    rt::Currency total = record->total;
    // The type as seen from the record's own account: the account type doubles as the row's
    // account type.
    const long type = CellTransactionType(*record, account, accountType, accountType, basic, RegisterSource());
    const bool finished = split(int32_t(account), 2, int32_t(type), total);
    if (finished) {
        // Looks up the first category carrying the reserved split attribute. The result is empty
        // when the file has no such category.
        const auto splitCategory = [] {
            dao::RecordsetPtr q = gDb->OpenRecordset(QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryAttr=") +
                                                         rt::Str(rt::Variant(int32_t(zelCAReservedSplit))),
                                                     dao::dbOpenSnapshot);
            std::optional<int32_t> c;
            if (!q->EOF_()) c = rt::CLng(q->Fields(0));
            q->Close();
            return c;
        }();
        // Without that category nothing is written, though the temporary rows are still dropped
        // below.
        if (!splitCategory) {
            rt::MsgBox(QStringLiteral("此文件中没有“") + gReservedSplit + QStringLiteral("”类别，不能分解交易。"), rt::vbExclamation,
                       gAppTitle);
        } else {
            // The new category and the parts land together or not at all.
            dao::Workspace& ws = dao::DBEngine::Workspaces(0);
            bool written = false;
            ws.BeginTrans();
            try {
                rt::Variant number(*n);
                const rt::Variant null = rt::Variant::null();
                // Sets the record's category to the split category and passes Null for the five
                // arguments after it. The next call then ties the temporary parts to record n as
                // their parent.
                gZel.ModifyTransactionRecordTableRecord(zelMTRTEdit, gDb, rsTransactionRecord, number, zelTTNone, M, M,
                                                        zelTRTNone, M, M, M, M, rt::Variant(*splitCategory), null, null, null,
                                                        null, null, zelTFTNone, M, M, M, M, M, zelFTNone, M, M, gFundOrderType);
                gZel.ModifyTempSplitTransactionRecord(zelMTSTRTSetParentTransactionRecordNumber, gDb, parent, M, M,
                                                      gFundOrderType);
                ws.CommitTrans();
                written = true;
            } catch (const rt::Error& e) {
                // Undoes the category change if tying the parts fails, so the record never points
                // at the split category without its parts.
                ws.Rollback();
                rt::MsgBox(e.number() == zelENTableIsFull ? kTableFull : QStringLiteral("不能修改交易记录。请与程序开发商联系。"),
                           e.number() == zelENTableIsFull ? rt::vbExclamation : rt::vbCritical, gAppTitle);
            }
            if (written) RefreshRegisterAfterChange(2, currentRow());
        }
    }
    // Runs whether the dialog was finished, cancelled or the write failed, so no temporary parts
    // outlive the command.
    dropTemporarySplitRows();
}

void SplitEditRowTransaction() {
    const EntryHooks& entry = RegisterEntryHooks();
    if (!entry.splitEditRowTransaction) {
        TellNotAvailable(QStringLiteral("分解交易"));
        return;
    }
    entry.splitEditRowTransaction();
}

// --- marks --------------------------------------------------------------------------------------------------

QString flagName(int32_t flag) { return gZel.GetTransactionFlagTypeInfo(zelTransactionFlagTypeName, flag).toString(); }

void showPendingStatus() {
    frmMain& f = form();
    // Void takes precedence over any flag, and an unreconciled flag shows as an empty caption.
    const QString status = gPendingVoid ? kVoidText : (gPendingFlag != zelTFTUnreconciled ? flagName(gPendingFlag) : QString());
    SetLabelCaption(f.lblARTE(0), status, true, 2, false, true);
}

} // namespace

int32_t PendingFlagMark() { return gPendingFlag; }
bool PendingVoidMark() { return gPendingVoid; }
// Stores both marks as given, with no check against the current edit state.
void SetPendingMarks(int32_t flag, bool isVoid) {
    gPendingFlag = flag;
    gPendingVoid = isVoid;
}

void MarkSelectedAsFlag(int32_t flag) {
    if (gEditState != 0) {
        // While editing, picking the pending flag again does nothing. Any other flag updates the
        // status caption and puts the flag's mark in the second label.
        if (gPendingFlag == flag) return;
        gPendingFlag = flag;
        showPendingStatus();
        SetLabelCaption(form().lblARTE(1), gZel.GetTransactionFlagTypeInfo(zelTransactionFlagTypeMark, flag).toString(), true, 2,
                        false, false);
        return;
    }
    const auto n = RegisterSelectedRecordNumber();
    if (!n) return;
    const auto record = RegisterRecordOf(*n);
    if (!record) return;
    const bool own = ownSide(*record);
    // Nothing is written when the side seen from here already carries this flag.
    if (RegisterSideFlag(record->transactionFlagType, own) == flag) return;
    int b = record->transactionFlagType;
    // The price-record offset is taken off first, so the two 4-bit halves below can be read from
    // b.
    if (b >= zelTFTPriceRecordTransaction) b -= zelTFTPriceRecordTransaction;
    // The low 4 bits hold the own side's flag and the high 4 bits the other side's, and only the
    // half for this side changes. With b = 33: the own side setting flag 3 writes 32 + 3 = 35, and
    // the other side setting flag 2 writes 2*16 + 1 = 33.
    const int byte = own ? (b / 16) * 16 + flag : flag * 16 + (b & 15);
    if (!write([&] { editTransaction(*n, byte, zelTRTNone); }, QStringLiteral("不能设置此交易的标志。请与程序开发商联系。")))
        return;
    RefreshRegisterAfterChange(2, currentRow());
}

void MarkSelectedAsVoid() {
    if (gEditState != 0) {
        // While editing, each call toggles the pending void mark and shows it; nothing is written.
        gPendingVoid = !gPendingVoid;
        showPendingStatus();
        return;
    }
    const auto n = RegisterSelectedRecordNumber();
    if (!n) return;
    const auto record = RegisterRecordOf(*n);
    if (!record) return;
    int v = record->transactionRecordType;
    // Void what is not void, restore what is.
    v = (v & zelTRTVoid) ? v - 1 : v + 1;
    // Passes zelTFTNone for the flag so that only the record type is edited.
    if (!write([&] { editTransaction(*n, zelTFTNone, v); }, QStringLiteral("不能设置此交易为作废。请与程序开发商联系。")))
        return;
    RefreshRegisterAfterChange(2, currentRow());
}

void RegisterEditCommand(int index) {
    frmMain& f = form();
    const EntryHooks& entry = RegisterEntryHooks();
    // Opens `window` with the Tag's number placed in key slot `key` (0 to 2) and Null in the other
    // two slots.
    const auto gotoRecord = [&](int window, int key) {
        // The item's Tag: the related record's key, set when the menu was rebuilt for this row.
        const QString tag = f.objectByName(QStringLiteral("mnuARE"), index)
                                ? qobject_cast<vbf::Menu*>(f.objectByName(QStringLiteral("mnuARE"), index))->Tag()
                                : QString();
        // An item with no Tag does nothing.
        if (tag.isEmpty()) return;
        rt::Variant keys[3] = {rt::Variant::null(), rt::Variant::null(), rt::Variant::null()};
        keys[key] = rt::Variant(rt::CLng(rt::Variant(tag)));
        f.GotoWindow(window, keys[0], keys[1], keys[2], false);
    };
    switch (index) {
    // Items 1 and 2 both end the edit and differ only in the first argument passed to the hook.
    case 1:
        if (entry.endEditTransaction) entry.endEditTransaction(false, true, 0);
        break;
    case 2:
        if (entry.endEditTransaction) entry.endEditTransaction(true, true, 0);
        break;
    case 4:
        // Editing starts only from the browse state; the item does nothing while a row is already
        // being edited.
        if (gEditState == 0 && entry.beginEditTransaction) entry.beginEditTransaction(2);
        break;
    case 5:
        if (gEditState == 0) SplitSelectedTransaction();
        else SplitEditRowTransaction();
        break;
    case 7: gotoRecord(wndAccountRegister, 0); break;
    case 8: gotoRecord(wndAccountItemDetails, 0); break;
    case 9: gotoRecord(wndPayeeDetails, 0); break;
    case 10: gotoRecord(wndCategoryDetails, 0); break;
    case 11: gotoRecord(wndCategoryDetails, 1); break;
    case 12:
    // Items 12 and 14 both use key slot 1 of the classification window, and items 13 and 15 both
    // use slot 2.
    case 14: gotoRecord(wndClassificationDetails, 1); break;
    case 13:
    case 15: gotoRecord(wndClassificationDetails, 2); break;
    case 19: addToPaymentCalendar(); break;
    case 20: moveSelected(); break;
    case 22: deleteSelected(); break;
    case 23: newTransaction(); break;
    default: break;
    }
}

// --- the main window's fixed Edit items -----------------------------------------------------------------------

namespace {
// One find dialog of each kind is kept across calls. The QPointer becomes null once its dialog is
// deleted.
QPointer<frmFindFundTransactions> gFundFind;
QPointer<frmFindInvestmentTransactions> gInvestmentFind;

template <class Dialog>
void showFind(QPointer<Dialog>& dialog) {
    // One closed by its close box is unloaded and on its way out: a new dialog is loaded.
    if (!dialog || dialog->isUnloaded()) dialog = new Dialog();
    // Shown modeless, then raised and activated, so a dialog already on screen comes to the front
    // instead of being duplicated.
    dialog->Show(vbf::vbModeless, &form());
    dialog->raise();
    dialog->activateWindow();
}
} // namespace

void WindowEditCommand(int index) {
    QWidget* focused = menus::FocusedForEditing();
    vbf::Control* control = focused ? vbf::Control::of(focused) : nullptr;
    auto* text = dynamic_cast<vbf::TextBox*>(control);
    auto* combo = dynamic_cast<vbf::ComboBox*>(control);
    // Works on the focused text box or combo box; with neither focused the selection is empty and
    // replace does nothing, so paste (item 3) is then a no-op.
    const auto selected = [&] { return text ? text->SelText() : combo ? combo->SelText() : QString(); };
    const auto replace = [&](const QString& with) {
        if (text) text->setSelText(with);
        else if (combo) combo->setSelText(with);
    };
    switch (index) {
    case 1:
        if (!text && !combo) return;
        vbf::Clipboard::SetText(selected());
        replace(QString());
        break;
    case 2:
        if (!text && !combo) return;
        vbf::Clipboard::SetText(selected());
        break;
    case 3: replace(vbf::Clipboard::GetText()); break;
    case 5:
        // The fund flag is tested first, so an account carrying both flags gets the fund dialog.
        if (gCurrentAccountFlags & zelBATFund) showFind(gFundFind);
        else if (gCurrentAccountFlags & zelBATInvestment) showFind(gInvestmentFind);
        break;
    case 6: {
        QString condition;
        if (gCurrentAccountFlags & zelBATFund) condition = gFundFindCondition;
        else if (gCurrentAccountFlags & zelBATInvestment) condition = gInvestmentFindCondition;
        else return;
        try {
            // An open edit row is ended the same way as Edit item 2 before searching for the next
            // match.
            if (gEditState != 0 && RegisterEntryHooks().endEditTransaction) RegisterEntryHooks().endEditTransaction(true, true, 0);
            FindNextTransaction(condition, false);
        } catch (const std::exception&) {
            rt::MsgBox(QStringLiteral("查找时发生错误，可能是设置的查询条件过多或查询子串过长。请减少查询条件或缩短查询子串后再试。"),
                       rt::vbExclamation, gAppTitle);
        }
        break;
    }
    default: break;
    }
}

void CloseFindDialogs() {
    // The same precedence as in showFind: a register with the fund flag counts only as a fund
    // register.
    const bool fundRegister = gCurrentWindow == wndAccountRegister && (gCurrentAccountFlags & zelBATFund);
    const bool investmentRegister =
        gCurrentWindow == wndAccountRegister && !(gCurrentAccountFlags & zelBATFund) && (gCurrentAccountFlags & zelBATInvestment);
    // Each find dialog is unloaded unless the current window is a register of its own kind.
    if (gFundFind && !fundRegister) vbf::Unload(gFundFind.data());
    if (gInvestmentFind && !investmentRegister) vbf::Unload(gInvestmentFind.data());
}

void ForgetFindConditions() {
    // Both saved conditions are cleared, so Find Next (item 6) afterwards searches with an empty
    // condition.
    gFundFindCondition.clear();
    gInvestmentFindCondition.clear();
}
