// Ending an edit: the save (the last field committed again, the whole row checked and written
// through the data-file library, split parts attached), the cancel, and the close after a dialog
// wrote the transaction itself. A refused or failed save keeps the row open with everything the
// user typed; only Cancel drops it.
#include "pelora/frmMain.h"
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/fields/EntryChecks.h"
#include "pelora/register/EntryRowDispatcher.h"
#include "pelora/register/modAccountRegister.h"
#include "pelora/register/modAccountRegister_Entry.h"
#include "platform/db/DBEngine.h"
#include "platform/db/Workspace.h"
#include "platform/forms/Screen.h"
#include "platform/runtime/Cursor.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MsgBox.h"
#include "zel/ZelEnums.h"

namespace {

// Only the list and box arrays count as row fields; labels, buttons and a null control do not.
bool isRowField(const vbf::Control* c) {
    return c && (c->Name() == QLatin1String("cboARTE") || c->Name() == QLatin1String("txtARTE"));
}

// Checks the two labels, lists 0 to 11 and boxes 0 to 6; with no change EndEditTransaction writes
// nothing but still closes the row.
bool anyChanged(frmMain& f) {
    if (f.lblARTE(0)->DataChanged() || f.lblARTE(1)->DataChanged())
        return true;
    for (int i = 0; i <= 11; ++i)
        if (f.cboARTE(i)->DataChanged())
            return true;
    for (int i = 0; i <= 6; ++i)
        if (f.txtARTE(i)->DataChanged())
            return true;
    return false;
}

// Copies globals and control values into one value, so AssembleSave checks and builds the write
// from it rather than from the controls.
EntryRowSnapshot snapshot(frmMain& f) {
    EntryRowSnapshot s;
    s.editState = gEditState;
    s.recordNumber = gEditRecordNumber;
    s.editAreaShown = gShowTransactionEditArea;
    s.accountNumber = gCurrentAccountNumber;
    s.accountType = gCurrentAccountType;
    s.accountFlags = gCurrentAccountFlags;
    s.editTransactionType = gEditTransactionType;
    s.editHasAccountItem = gEditHasAccountItem;
    // The first button found down gives the activity type; with none down the snapshot keeps its
    // default.
    for (int i = 0; i < gMaxTransactionTypeCount && f.txcARActivity.exists(i); ++i)
        if (f.txcARActivity(i)->Status() == tarnix::txcDown) {
            s.activityType = f.txcARActivity(i)->Tag().toInt();
            break;
        }
    for (int i = 0; i <= 11; ++i) {
        const vbf::ComboBox* list = f.cboARTE(i);
        // A list with no line selected leaves its slot at the default.
        if (list->ListIndex() >= 0)
            s.selected[size_t(i)] = list->ItemData(list->ListIndex());
        s.listVisible[size_t(i)] = list->Visible();
    }
    s.categoryText = f.cboARTE(4)->Text();
    s.numberText = f.cboARTE(10)->Text();
    s.commissionText = f.txtARTE(0)->Text();
    s.commentText = f.txtARTE(1)->Text();
    s.dateText = f.txtARTE(2)->Text();
    s.quantityText = f.txtARTE(3)->Text();
    s.priceText = f.txtARTE(4)->Text();
    s.totalText = f.txtARTE(5)->Text();
    s.depositText = f.txtARTE(6)->Text();
    s.depositVisible = f.txtARTE(6)->Visible();
    s.chosenFlag = PendingFlagMark();
    s.voidChecked = PendingVoidMark();
    // Only an edit of a stored record (state 2) carries the stored type, flag and accounts; a
    // record not found leaves them at their defaults.
    if (gEditState == 2)
        if (const std::optional<RegisterRecord> r = RegisterRecordOf(gEditRecordNumber)) {
            s.storedRecordType = r->transactionRecordType;
            s.storedFlag = r->transactionFlagType;
            s.storedAccount = r->accountNumber;
            s.storedOther = r->toOrFundAccountNumber;
        }
    s.transferCategoryName = gReservedTransfer;
    s.splitCategoryName = gReservedSplit;
    s.dateFormat = gDateFormat;
    return s;
}

// Any field kind other than list or box gives nullptr, and refuse then only shows the message.
QWidget* fieldWidget(frmMain& f, const EntryField& field) {
    if (field.kind == EntryField::List)
        return f.cboARTE(field.index);
    if (field.kind == EntryField::Text)
        return f.txtARTE(field.index);
    return nullptr;
}

void refuse(frmMain& f, const QString& message, const EntryField& field) {
    rt::MsgBox(message, rt::vbExclamation | rt::vbOKOnly, gAppTitle);
    if (QWidget* w = fieldWidget(f, field))
        FocusAndSelectAll(w);
}

// The write and, for a split transaction, the attachment of its parts: one database
// transaction, so a transaction is never left with a split category and no parts.
void writeTransaction(TransactionWrite& w) {
    // The hourglass lasts until the function leaves, normal return or throw.
    rt::HourglassCursor hourglass;
    // An edit passes the stored record number; a new entry passes an empty value.
    rt::Variant number = w.mode == zelMTRTEdit ? rt::Variant(int(w.recordNumber)) : rt::Variant::empty();
    dao::Workspace& ws = dao::DBEngine::Workspaces(0);
    ws.BeginTrans();
    try {
        gZel.ModifyTransactionRecordTableRecord(
            w.mode, gDb, rsTransactionRecord, number, w.transactionType, rt::Variant(int(w.account)), w.accountItem,
            w.recordType, rt::Variant(w.date), rt::Variant(w.number), w.other, w.payee, w.category, w.subCategory,
            w.class1Item, w.class1SubItem, w.class2Item, w.class2SubItem, w.flag, rt::Variant(w.quantity),
            rt::Variant(w.price), rt::Variant(w.total), rt::Variant(w.comment), rt::Variant::missing(), zelFTNone,
            rt::Variant::missing(), rt::Variant::missing(), gFundOrderType);
        if (w.split)
            gZel.ModifyTempSplitTransactionRecord(zelMTSTRTSetParentTransactionRecordNumber, gDb, number,
                                                  rt::Variant::missing(), rt::Variant::missing(), gFundOrderType);
        ws.CommitTrans();
    } catch (...) {
        try {
            ws.Rollback();
        } catch (const std::exception&) {
        }
        throw;
    }
    // Read back after the commit, from the same number the split parts were attached to.
    w.recordNumber = number.toLong();
}

// Searches rows from the first data row up to, but not including, the last grid row; no match
// falls back to the current row.
int gridRowOf(vbf::FlexGrid* grid, int32_t recordNumber) {
    for (int r = grid->FixedRows(); r < grid->Rows() - 1; ++r)
        if (grid->RowData(r) == recordNumber)
            return r;
    return grid->Row();
}

} // namespace

// Returns true only when the last focused field, the open list fields and the investment amounts
// all pass; any refusal leaves the focus in the row and returns false.
bool CheckEditRowBeforeSave() {
    frmMain& f = *MainWindow();
    EntryRowDispatcher& d = EntryRowDispatcher::of(f);
    vbf::Control* had = vbf::Screen::ActiveControl();
    try {
        // Moving focus to the grid can throw; that is ignored because the lost-focus check is
        // called directly below.
        f.msgAR(0)->SetFocus();
    } catch (const std::exception&) {
    }
    // The register window's last focused control gets its lost-focus check run explicitly, which
    // commits what was typed into it.
    if (const vbf::Control* last = vbf::Control::of(gWindowFocus[wndAccountRegister])) {
        if (last->Name() == QLatin1String("cboARTE"))
            d.cboARTE_LostFocus(last->Index());
        else if (last->Name() == QLatin1String("txtARTE"))
            d.txtARTE_LostFocus(last->Index());
    }
    // A refused field has taken the focus back.
    if (isRowField(vbf::Screen::ActiveControl()))
        return false;
    // A list field still open, or left unchecked while another was open, is checked now; a
    // refusal has told the user and put the focus back into the row.
    if (!d.SettleListFieldsBeforeSave()) {
        // Only when the refusal did not already put focus in the row, the first list 0 to 11 still
        // unchecked takes it.
        if (!isRowField(vbf::Screen::ActiveControl()))
            for (int i = 0; i < 12; ++i)
                if (!gEditFieldChecked[size_t(i)]) {
                    try {
                        f.cboARTE(i)->SetFocus();
                    } catch (const std::exception&) {
                    }
                    break;
                }
        return false;
    }
    // The amount check applies only with a transaction type chosen and quantity, price, commission
    // and total boxes all visible.
    if (gEditTransactionType != zelTTNone && f.txtARTE(3)->Visible() && f.txtARTE(4)->Visible() &&
        f.txtARTE(0)->Visible() && f.txtARTE(5)->Visible() &&
        !CheckInvestmentAmounts(f.txtARTE(3), f.txtARTE(4), f.txtARTE(5), f.txtARTE(0), gCurrentAccountFlags,
                                gEditTransactionType))
        return false;
    // The control active on entry gets the focus back only if it is still visible and enabled.
    if (had && had->widget()->isVisible() && had->widget()->isEnabled()) {
        try {
            had->SetFocus();
        } catch (const std::exception&) {
        }
    }
    return true;
}

// With cancel, with save false, or with no edit open (state 0), nothing is written and the row
// just closes; with save false and no cancel the record number passed in is the one to show.
void EndEditTransaction(bool blnCancel, bool blnSave, int32_t lngTransactionRecordNumber) {
    frmMain& f = *MainWindow();
    vbf::FlexGrid* grid = f.msgAR(0);
    // Captured before closing resets gEditState to 0: 1 takes the new-entry path below, any other
    // value the edit path.
    const int32_t stateAtEntry = gEditState;
    bool saved = false;
    int32_t written = lngTransactionRecordNumber;
    if (!blnCancel && blnSave && gEditState != 0) {
        // A refused check returns with gEditState unchanged, so the row stays open.
        if (!CheckEditRowBeforeSave())
            return;
        if (anyChanged(f)) {
            const SaveAssembly s = AssembleSave(snapshot(f), gZel, ReadEntryAccount);
            if (s.outcome == SaveAssembly::Refuse) {
                refuse(f, s.message, s.field);
                return;
            }
            if (!s.notice.isEmpty())
                rt::MsgBox(s.notice, rt::vbInformation | rt::vbOKOnly, gAppTitle);
            // A copy, so writeTransaction can set its record number without touching the assembly.
            TransactionWrite w = s.write;
            try {
                writeTransaction(w);
            } catch (const std::exception& e) {
                // Nothing was written; the row stays open with what the user typed.
                const auto* err = dynamic_cast<const rt::Error*>(&e);
                // Only rt::Error carries a number; any other exception counts as 0 and gets the
                // generic failure message.
                const long number = err ? err->number() : 0;
                // A number too long for the field refuses on list 10, the number list, and quotes
                // the library's maximum length.
                if (number == rt::errorNumber(zelENDataIsTooBig))
                    refuse(f, NumberTooLongMessage(gZel.GetEditTableFieldCtrMaxLength(QStringLiteral("TransactionRecord"),
                                                                                    QStringLiteral("TransactionNumber"))),
                           ListField(10));
                else if (number == rt::errorNumber(zelENTableIsFull))
                    rt::MsgBox(TableFullMessage(), rt::vbExclamation | rt::vbOKOnly, gAppTitle);
                else
                    rt::MsgBox(WriteFailedMessage(), rt::vbCritical | rt::vbOKOnly, gAppTitle);
                return;
            }
            saved = true;
            written = w.recordNumber;
            // Only a new entry updates the remembered entry date.
            if (stateAtEntry == 1)
                gLastEntry.EntryDate = w.date;
        }
    }
    // Closing: no temporary split rows stay behind, the row goes back to rest.
    if (gDb) {
        try {
            // Failure here is ignored so the closing still completes.
            gZel.ModifyTempSplitTransactionRecord(zelMTSTRTDelAllTempSplit, gDb, rt::Variant::missing(),
                                                  rt::Variant::missing(), rt::Variant::missing(), gFundOrderType);
        } catch (const std::exception&) {
            // The next edit removes them before it begins.
        }
    }
    gEditState = 0;
    // Edit-area mode re-enables the first button, disables the third and fourth and greys the
    // fields; overlay mode hides the cells.
    if (gShowTransactionEditArea) {
        f.cmdARTE(0)->setEnabled(true);
        f.cmdARTE(2)->setEnabled(false);
        f.cmdARTE(3)->setEnabled(false);
        EnableEditRowFields(false);
    } else {
        SetEditCellsVisible(false);
    }
    // A cancel, or a save that wrote nothing (also when nothing had changed), only reselects the
    // current row; otherwise a new entry refreshes with its record number and an edit with its
    // grid row.
    if (blnCancel || (blnSave && !saved)) {
        SelectGridRow(0, grid, gGridEventsEnabled, true, grid->Row(), 0, 0, grid->Row());
        OnRegisterSelectionChanged();
    } else if (stateAtEntry == 1) {
        RefreshRegisterAfterChange(1, written);
    } else {
        RefreshRegisterAfterChange(2, gridRowOf(grid, gEditRecordNumber));
    }
    // Focus failures are ignored; the row is already closed.
    try {
        if (gShowTransactionEditArea)
            f.cmdARTE(0)->SetFocus();
        else
            grid->SetFocus();
    } catch (const std::exception&) {
    }
}
