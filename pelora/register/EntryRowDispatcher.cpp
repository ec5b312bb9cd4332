/*
 * Drives the account register's entry row: it reacts to the row's lists, text boxes and buttons,
 * and it owns eight in-grid cell pictures with overlay labels. One dispatcher is made per form by
 * the installer, parented to the form and found again by object name; its events and the
 * register's entry hooks are routed to its methods. A list field is checked on LostFocus:
 * listFieldStep chooses the check by index, and the shared flags gEditFieldChecked,
 * gComboKeyReleased and the per-field put-off, typed and refused texts decide whether a check
 * runs, waits or is skipped. DropDown, SettleListFieldsBeforeSave and SplitPendingTransaction run
 * LostFocus with the other flags forced to checked, so one field is checked alone.
 */
#include "pelora/register/EntryRowDispatcher.h"

#include "pelora/frmMain.h"
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/fields/EntryChecks.h"
#include "pelora/register/EntryRowChecks.h"
#include "pelora/fields/PickLists.h"
#include "pelora/register/modAccountRegister.h"
#include "pelora/register/modAccountRegister_Entry.h"
#include "pelora/register/modAccountRegister_EntryValues.h"
#include "pelora/ViewInstaller.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Screen.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/MsgBox.h"
#include "zel/ZelEnums.h"

namespace {

// True for the three transfer types; these select the source account in numberStep and turn split
// off in readSplitAmount.
bool isTransferType(int32_t t) { return t == zelTTTransfer || t == zelTTTransferTo || t == zelTTTransferFrom; }

// The controls the row needs that the window does not make: the flag mark, the increase box of
// the in-grid row, and the eight cell pictures over the grid row with their overlay labels.
void addMissingControls(frmMain& f, EntryRowDispatcher&) {
    // Each control is made only when the form's array lacks that index, so installing twice adds
    // nothing; both start hidden. The cell pictures and overlays are made by the dispatcher's
    // constructor.
    if (!f.lblARTE.exists(1))
        f.place(f.lblARTE, 1, new vbf::Label(f.fraAR(0)), 4140, 60, 255, 195)->setVisible(false);
    if (!f.txtARTE.exists(6))
        f.place(f.txtARTE, 6, new vbf::TextBox(f.fraAR(0)), 5280, 1860, 1455, 255)->setVisible(false);
}

EntryRowDispatcher* findDispatcher(frmMain& f) {
    // Relies on the object name the constructor sets and on the dispatcher being a direct child of
    // the form.
    return f.findChild<EntryRowDispatcher*>(QStringLiteral("EntryRowDispatcher"), Qt::FindDirectChildrenOnly);
}

const ViewInstaller installEntryRowDispatcher([](frmMain& f) {
    auto* d = new EntryRowDispatcher(f);
    addMissingControls(f, *d);
    f.cmdARTE.on(&vbf::CommandButton::Click, d, [d](int i) { d->cmdARTE_Click(i); });
    f.cmdARTE.on(&vbf::CommandButton::GotFocus, d, [d](int i) { d->cmdARTE_GotFocus(i); });
    f.cmdARTE.on(&vbf::CommandButton::MouseUp, d, [d](int i, int, int, double, double) { d->cmdARTE_MouseUp(i); });
    f.cboARTE.on(&vbf::ComboBox::Click, d, [d](int i) { d->cboARTE_Click(i); });
    f.cboARTE.on(&vbf::ComboBox::LostFocus, d, [d](int i) { d->cboARTE_LostFocus(i); });
    f.cboARTE.on(&vbf::ComboBox::GotFocus, d, [d](int i) { d->cboARTE_GotFocus(i); });
    f.cboARTE.on(&vbf::ComboBox::Change, d, [d](int i) { d->cboARTE_Change(i); });
    f.cboARTE.on(&vbf::ComboBox::DropDown, d, [d](int i) { d->cboARTE_DropDown(i); });
    f.cboARTE.on(&vbf::ComboBox::KeyDown, d, [d](int i, int& key, int) { d->cboARTE_KeyDown(i, key); });
    f.cboARTE.on(&vbf::ComboBox::KeyUp, d, [d](int i, int&, int) { d->cboARTE_KeyUp(i); });
    f.txtARTE.on(&vbf::TextBox::LostFocus, d, [d](int i) { d->txtARTE_LostFocus(i); });
    f.txtARTE.on(&vbf::TextBox::GotFocus, d, [d](int i) { d->txtARTE_GotFocus(i); });
    // Cancelling a pending entry ends an open edit the same way the Cancel button (index 3) does,
    // and does nothing when no edit is open.
    f.cancelPendingEntry = [] {
        if (gEditState != 0)
            EndEditTransaction(true, true, 0);
    };
    EntryHooks& hooks = RegisterEntryHooks();
    hooks.layoutEditRow = LayoutEditRow;
    hooks.beginEditTransaction = BeginEditTransaction;
    hooks.endEditTransaction = EndEditTransaction;
    hooks.showSelectionInEditArea = ShowSelectionInEditArea;
    hooks.positionEditRowOverGrid = PositionEditRowOverGrid;
    // Other modules commit a field through the same LostFocus handlers a focus change uses, so
    // they get the same checks and flags.
    hooks.commitComboBox = [d](int i) { d->cboARTE_LostFocus(i); };
    hooks.commitTextBox = [d](int i) { d->txtARTE_LostFocus(i); };
    hooks.confirmChangeReconciled = ConfirmChangeReconciled;
    hooks.splitEditRowTransaction = [d] { d->SplitPendingTransaction(); };
});

} // namespace

// Parented to the form, which owns it; the object name is what findDispatcher and of() look up.
EntryRowDispatcher::EntryRowDispatcher(frmMain& form) : QObject(&form), f(form) {
    setObjectName(QStringLiteral("EntryRowDispatcher"));
    QWidget* panel = f.picWindow(wndAccountRegister);
    for (int c = 0; c < 8; ++c) {
        auto* cell = new vbf::PictureBox(panel);
        cell->setBorderStyle(0);
        picARTransactionEditCell.add(c, cell);
        // Registered under the array's name so the cells can be reached like the form's own
        // controls.
        f.registerControlPublic(picARTransactionEditCell.name(), c, cell);
        cell->setVisible(false);
        auto* overlay = new vbf::Label(cell);
        lblARTransactionEditCellOverlay.add(c, overlay);
        f.registerControlPublic(lblARTransactionEditCellOverlay.name(), c, overlay);
        // The overlay is lowered beneath the cell's other children; the resize handler keeps it
        // covering the cell.
        overlay->lower();
        connect(cell, &vbf::PictureBox::Resize, this, [this, c] { picARTransactionEditCell_Resize(c); });
        connect(overlay, &vbf::Label::MouseUp, this,
                [this, c](int button, int, double x, double y) { lblARTransactionEditCellOverlay_MouseUp(c, button, x, y); });
    }
}

// Precondition: the installer has run for this form, because the lookup result is dereferenced
// without a check.
EntryRowDispatcher& EntryRowDispatcher::of(frmMain& form) { return *findDispatcher(form); }

// --- the buttons -------------------------------------------------------------------------------

void EntryRowDispatcher::cmdARTE_Click(int index) {
    switch (index) {
    case 0:
        // The new-row button does nothing while an edit is open. Otherwise it selects the grid's
        // last row, reports the selection and opens edit state 1.
        if (gEditState != 0)
            return;
        SelectGridRow(0, f.msgAR(0), gGridEventsEnabled, true, f.msgAR(0)->Rows() - 1, 0, 0, f.msgAR(0)->Rows() - 1);
        OnRegisterSelectionChanged();
        BeginEditTransaction(1);
        break;
    // State 2 is the one in which the field steps read the stored record (gEditRecordNumber).
    case 1: BeginEditTransaction(2); break;
    case 2: EndEditTransaction(false, true, 0); break;
    case 3: EndEditTransaction(true, true, 0); break;
    default: return;
    }
    // Only OK (2) and Cancel (3) get here, because other indexes returned in the default case; the
    // register gets the focus back.
    if (index >= 2)
        f.FocusCurrentWindow();
}

// A release of the mouse over OK or Cancel gives the focus back to the register, also when the
// press did not end the edit (a refused save leaves it where the check put it).
void EntryRowDispatcher::cmdARTE_MouseUp(int index) {
    if (index == 2 || index == 3)
        f.FocusCurrentWindow();
}

// --- the in-grid cells ---------------------------------------------------------------------------

// The overlay label covers its whole cell, so that a right click anywhere on the cell reaches it.
void EntryRowDispatcher::picARTransactionEditCell_Resize(int index) {
    vbf::PictureBox* cell = picARTransactionEditCell(index);
    vbf::Label* overlay = lblARTransactionEditCellOverlay(index);
    // The overlay is only ever enlarged; when the cell shrinks, the larger overlay stays and is
    // clipped by its parent cell.
    if (overlay->Width() < cell->Width() || overlay->Height() < cell->Height())
        overlay->Move(0, 0, cell->Width(), cell->Height());
}

void EntryRowDispatcher::lblARTransactionEditCellOverlay_MouseUp(int index, int button, double x, double y) {
    // Only a press with the right-button bit set opens the edit menu at the click point.
    if (button & 2)
        PopUpRegisterEditMenu(lblARTransactionEditCellOverlay(index), x, y);
}

void EntryRowDispatcher::cmdARTE_GotFocus(int index) {
    // Only buttons 0 and 1 become the register window's remembered focus, so focus returned to the
    // window never lands on OK or Cancel.
    if (index == 0 || index == 1)
        gWindowFocus[wndAccountRegister] = f.cmdARTE(index);
}

// --- focus rule --------------------------------------------------------------------------------

bool EntryRowDispatcher::FocusStaysInMainWindow() const {
    // With no active control, focus counts as staying. The Cancel button counts as leaving, so
    // moving onto it does not check the field being left. Any control in another top-level window,
    // such as a dialog, also counts as leaving.
    vbf::Control* c = vbf::Screen::ActiveControl();
    if (!c)
        return true;
    if (f.cmdARTE.exists(3) && c == static_cast<vbf::Control*>(f.cmdARTE(3)))
        return false;
    return c->widget()->window() == &f;
}

void EntryRowDispatcher::gridRowBackToEdit() {
    vbf::FlexGrid* grid = f.msgAR(0);
    // Once an edit is open, a grid that has moved off the edit row is moved back to gEditRow
    // before the field takes input.
    if (gEditState != 0 && grid->Row() != gEditRow) {
        SelectGridRow(0, grid, gGridEventsEnabled, true, gEditRow, 0, 0, gEditRow);
        OnRegisterSelectionChanged();
    }
}

// --- list fields -------------------------------------------------------------------------------

void EntryRowDispatcher::cboARTE_Click(int index) {
    // Picking a real item drops any typed text that matched no item, so LostFocus will not put
    // that text back.
    if (f.cboARTE(index)->ListIndex() >= 0)
        mComboTypedText[size_t(index)].clear();
    // The step runs only during an edit and when the released mark is set. The mark is cleared for
    // the step so Click events raised by refills inside it do nothing. When the step ended the
    // edit, the mark is left cleared.
    if (gEditState == 0 || !gComboKeyReleased)
        return;
    gComboKeyReleased = false;
    bool ended = false;
    listFieldStep(index, true, ended);
    if (ended)
        return; // the next edit sets the mark again
    gComboKeyReleased = true;
}

void EntryRowDispatcher::cboARTE_LostFocus(int index) {
    // A field already marked as checked is not checked again until GotFocus or a caller clears its
    // mark.
    if (gEditFieldChecked[size_t(index)])
        return;
    gEditFieldChecked[size_t(index)] = true;
    // If any other field still waits for its check, this one is marked checked but recorded as put
    // off; SettleListFieldsBeforeSave runs it later.
    for (int j = 0; j < 12; ++j)
        if (j != index && !gEditFieldChecked[size_t(j)]) {
            mCheckPutOff[size_t(index)] = true;
            return;
        }
    // With no edit open, or focus gone to another window, the mark is cleared again so the field
    // is checked on a later occasion.
    if (gEditState == 0 || !FocusStaysInMainWindow()) {
        gEditFieldChecked[size_t(index)] = false;
        return;
    }
    mCheckPutOff[size_t(index)] = false;
    const bool released = gComboKeyReleased;
    gComboKeyReleased = false;
    vbf::ComboBox* list = f.cboARTE(index);
    QString& typed = mComboTypedText[size_t(index)];
    // Text typed that matched no item (recorded by Change) is put back into an editable, unlocked
    // list, so the check sees what the user typed.
    if (!typed.isEmpty()) {
        if (list->Style() != vbf::vbComboDropdownList && !list->Locked())
            list->setText(typed);
        typed.clear();
    }
    bool ended = false;
    const bool accepted = listFieldStep(index, false, ended);
    if (ended)
        return;
    // A refused text is remembered so DropDown does not ask about the same text twice; an accepted
    // one forgets it. The released mark is restored only after the step.
    if (!accepted) {
        gEditFieldChecked[size_t(index)] = false;
        mRefusedText[size_t(index)] = list->Text();
    } else {
        mRefusedText[size_t(index)].reset();
    }
    gComboKeyReleased = released;
}

bool EntryRowDispatcher::SettleListFieldsBeforeSave() {
    std::array<bool, 12> pending{};
    for (size_t i = 0; i < 12; ++i) {
        // Pending means never checked, or put off by LostFocus. Marking every field checked first
        // means each LostFocus call below finds no other unchecked field and so cannot put itself
        // off.
        pending[i] = !gEditFieldChecked[i] || mCheckPutOff[i];
        gEditFieldChecked[i] = true;
    }
    for (size_t i = 0; i < 12; ++i) {
        if (!pending[i])
            continue;
        // Fields run in index order. For example, with 3 and 5 pending and 3 refused, 5 is set
        // unchecked again and false is returned; 5 is never run. A field also counts as refused
        // here when no edit is open or the focus is outside the window.
        gEditFieldChecked[i] = false;
        cboARTE_LostFocus(int(i));
        if (!gEditFieldChecked[i]) {
            // Refused: the user has been told; the fields still pending stay open with it.
            for (size_t j = i + 1; j < 12; ++j)
                if (pending[j])
                    gEditFieldChecked[j] = false;
            return false;
        }
    }
    return true;
}

void EntryRowDispatcher::cboARTE_GotFocus(int index) {
    gWindowFocus[wndAccountRegister] = f.cboARTE(index);
    gridRowBackToEdit();
    // Clearing the mark is what lets this field's LostFocus run its check.
    gEditFieldChecked[size_t(index)] = false;
}

void EntryRowDispatcher::cboARTE_Change(int index) {
    // Any edit makes a remembered refusal stale. The text is compared exactly with every item;
    // only text matching none is kept as typed text.
    mRefusedText[size_t(index)].reset();
    const vbf::ComboBox* list = f.cboARTE(index);
    const QString text = list->Text();
    for (int i = 0; i < list->ListCount(); ++i)
        if (list->List(i) == text) {
            mComboTypedText[size_t(index)].clear();
            return;
        }
    mComboTypedText[size_t(index)] = text;
}

void EntryRowDispatcher::cboARTE_DropDown(int index) {
    // Checks one field alone: every other mark is set to checked for the call so LostFocus does
    // not put it off, then the saved marks are restored.
    const auto checkAlone = [this](int j) {
        for (int i = 0; i < 12; ++i)
            if (i != j) {
                mSavedFieldChecked[size_t(i)] = gEditFieldChecked[size_t(i)];
                gEditFieldChecked[size_t(i)] = true;
            }
        cboARTE_LostFocus(j);
        for (int i = 0; i < 12; ++i)
            if (i != j)
                gEditFieldChecked[size_t(i)] = mSavedFieldChecked[size_t(i)];
    };
    // Before a list opens, every other field still unchecked is settled. It is checked unless its
    // text is the one already refused. If it stays refused, it is emptied and checked again empty.
    // For example, payee text refused on leaving the payee is not asked again; the payee is
    // emptied.
    for (int j = 0; j < 12; ++j) {
        if (j == index || gEditFieldChecked[size_t(j)])
            continue;
        // A text refused as the focus came to this list is not asked about a second time: the
        // field goes straight to being emptied.
        const std::optional<QString>& refused = mRefusedText[size_t(j)];
        if (!refused || *refused != f.cboARTE(j)->Text())
            checkAlone(j);
        if (!gEditFieldChecked[size_t(j)]) {
            vbf::ComboBox* list = f.cboARTE(j);
            // An exception from emptying the text is ignored; the list index is still cleared
            // below.
            try {
                list->setText(QString());
            } catch (const std::exception&) {
            }
            if (list->ListIndex() != -1)
                list->setListIndex(-1);
            checkAlone(j);
        }
    }
}

void EntryRowDispatcher::cboARTE_KeyDown(int, int keyCode) {
    // These four key codes clear the released mark until KeyUp, so the selections they cause do
    // not run the field step in Click; the check waits for LostFocus.
    if (keyCode == 33 || keyCode == 34 || keyCode == 38 || keyCode == 40)
        gComboKeyReleased = false;
}

void EntryRowDispatcher::cboARTE_KeyUp(int) { gComboKeyReleased = true; }

// --- the field steps ---------------------------------------------------------------------------

bool EntryRowDispatcher::listFieldStep(int index, bool click, bool& editEnded) {
    // A check that cannot be made refuses: the field stays open and nothing depends on it.
    try {
        // An investment account's transfer picks among investment accounts; every other case uses
        // fund accounts. The kind applies to both account lists.
        const int32_t accountKind =
            ((gCurrentAccountFlags & zelBATInvestment) && gEditTransactionType == zelTTTransfer) ? zelBATInvestment
                                                                                                  : zelBATFund;
        switch (index) {
        case 0:
            if (!CheckAccountItemField(f, gCurrentAccountFlags))
                return false;
            accountItemStep();
            return true;
        case 1:
            if (!CheckAccountField(f, 1, accountKind, 2))
                return false;
            sourceAccountStep();
            return true;
        // Accounts 1 and 2 are each checked with the other as companion. Only list 1 (the source)
        // has a follow-up step.
        case 2: return CheckAccountField(f, 2, accountKind, 1);
        case 3: return CheckPayeeField(f);
        case 4: return categoryStep(click, editEnded);
        case 5: return CheckSubCategoryField(f);
        case 6:
        case 8: return classificationItemStep(index);
        case 7: return CheckClassificationSubItemField(f, 0);
        case 9: return CheckClassificationSubItemField(f, 1);
        // The number field never refuses here; numberStep's result is ignored.
        case 10: numberStep(); return true;
        case 11:
            // The type list reconfigures the row only on a click, to the chosen item data or to
            // zelTTNone when nothing is chosen.
            if (click) {
                vbf::ComboBox* types = f.cboARTE(11);
                ConfigureEditRow(types->ListIndex() >= 0 ? types->ItemData(types->ListIndex()) : zelTTNone,
                                 f.cboARTE(0)->ListIndex() >= 0);
            }
            return true;
        default: return true;
        }
    } catch (const std::exception& e) {
        // Any exception from a check is shown to the user. The field is then focused and selected
        // and treated as refused.
        rt::MsgBox(QString::fromUtf8(e.what()), rt::vbExclamation | rt::vbOKOnly, gAppTitle);
        FocusAndSelectAll(f.cboARTE(index));
        return false;
    }
}

void EntryRowDispatcher::accountItemStep() {
    vbf::ComboBox* items = f.cboARTE(0);
    vbf::ComboBox* types = f.cboARTE(11);
    const bool h = items->ListIndex() >= 0;
    // itemType stays -1 when no item is chosen or the seek finds no record.
    int32_t itemType = -1;
    if (h) {
        rsAccountItem->setIndex(QStringLiteral("PrimaryIndex"));
        rsAccountItem->Seek(u"=", rt::Variant(int(items->ItemData(items->ListIndex()))));
        if (!rsAccountItem->NoMatch())
            itemType = rsAccountItem->Fields("AccountItemTypeNumber").toLong();
    }
    bool numeric = false;
    const int tag = types->Tag().toInt(&numeric);
    // The type list's Tag is compared with the item's type number. It is refilled when Tag is not
    // numeric and an item is chosen, or when Tag is numeric and no item is chosen or the numbers
    // differ. For example, Tag "3" with item type 5 refills; Tag "3" with type 3 keeps the list.
    if ((!numeric && h) || (numeric && (!h || tag != itemType)))
        FillItemTransactionTypeCombo(*types, *items, gCurrentAccountFlags, false, 0);
    ConfigureEditRow(types->ListIndex() >= 0 ? types->ItemData(types->ListIndex()) : zelTTNone, h);
}

void EntryRowDispatcher::sourceAccountStep() {
    // Applies only to a transfer in the separate edit area of a fund account that is neither a
    // liability nor creditor rights.
    if (!gShowTransactionEditArea || !(gCurrentAccountFlags & zelBATFund) || gCurrentAccountType == zelATLiability ||
        gCurrentAccountType == zelATCreditorRights || gEditTransactionType != zelTTTransfer)
        return;
    const CurrentAccountRestore restore;
    vbf::ComboBox* from = f.cboARTE(1);
    // The row is configured while the chosen source account is current.
    if (from->ListIndex() >= 0)
        SetCurrentAccount(from->ItemData(from->ListIndex()), true);
    ConfigureEditRow(gEditTransactionType, false);
}

void EntryRowDispatcher::numberStep() {
    vbf::ComboBox* from = f.cboARTE(1);
    vbf::ComboBox* number = f.cboARTE(10);
    // Transfers number against the source account. Without a chosen source, the next-check-number
    // text is cleared, since it belongs to no account, and the number is checked against account
    // 0.
    if (isTransferType(gEditTransactionType)) {
        if (from->ListIndex() < 0) {
            if (number->Text() == gNextCheckNumberText)
                number->setText(QString());
            CheckTransactionNumberField(f, 0);
        } else {
            CheckTransactionNumberField(f, from->ItemData(from->ListIndex()));
        }
    } else {
        CheckTransactionNumberField(f, gCurrentAccountNumber);
    }
}

bool EntryRowDispatcher::readSplitAmount(int32_t& type, rt::Currency& amount, bool& offered) const {
    // Split is offered when the category info allows it for these account flags and the type is
    // not a transfer. Otherwise the amount is zero, the type is the edit type and nothing is read.
    offered = gZel.GetCategoryInfo(zelCategoryIfShow, zelCAReservedSplit, gCurrentAccountFlags, false).toBool() &&
              !isTransferType(gEditTransactionType);
    type = gEditTransactionType;
    amount = rt::Currency();
    if (!offered)
        return true;
    const auto read = [&](int box) {
        const QString text = f.txtARTE(box)->Text();
        if (text.isEmpty())
            return true;
        const NumberEntry e = CheckNumberText(NumberField::Amount, text, true);
        if (!e.accepted) {
            FocusAndSelectAll(f.txtARTE(box));
            return false;
        }
        amount = e.money;
        return true;
    };
    // In the edit area box 5 holds the amount. In the grid a filled box 5 means a decrease,
    // otherwise box 6 gives an increase. For example, box 5 empty and box 6 "12.50" gives increase
    // and 12.50. An empty box gives zero; unreadable text refuses.
    if (gShowTransactionEditArea)
        return read(5);
    if (!f.txtARTE(5)->Text().isEmpty()) {
        type = zelTTDecrease;
        return read(5);
    }
    type = zelTTIncrease;
    return read(6);
}

bool EntryRowDispatcher::categoryStep(bool click, bool& editEnded) {
    vbf::ComboBox* category = f.cboARTE(4);
    // On a click, a non-reserved category stores its text in Tag. The reserved split and
    // buy-investment categories clear Tag; other reserved ones leave it.
    if (click && category->ListIndex() >= 0) {
        rsCategory->setIndex(QStringLiteral("PrimaryIndex"));
        rsCategory->Seek(u"=", rt::Variant(int(category->ItemData(category->ListIndex()))));
        if (!rsCategory->NoMatch()) {
            const int32_t attr = rsCategory->Fields("CategoryAttr").toLong();
            if (rsCategory->Fields("CategoryType").toLong() != zelCTReserved)
                category->setTag(category->Text());
            else if (attr == zelCAReservedSplit || attr == zelCAReservedBuyInvestment)
                category->setTag(QString());
        }
    }
    EntryCategoryCheck row;
    row.accountNumber = gCurrentAccountNumber;
    row.editState = gEditState;
    // Only state 2 passes the record number and reads the stored record, whose split bit is added
    // to the void/common record type.
    row.recordNumber = gEditState == 2 ? gEditRecordNumber : 0;
    std::optional<RegisterRecord> stored;
    if (gEditState == 2)
        stored = RegisterRecordOf(gEditRecordNumber);
    row.recordType = PendingVoidMark() ? zelTRTVoid : zelTRTCommon;
    if (stored && (stored->transactionRecordType & zelTRTSplit))
        row.recordType += zelTRTSplit;
    const QString dateText = f.txtARTE(2)->Text();
    if (dateText.isEmpty()) {
        // An empty date is sent as the latest date; unreadable date text refuses and focuses the
        // date box.
        row.date = gZel.zelMaxDate();
    } else {
        try {
            row.date = gZel.ConvertToDate(dateText);
        } catch (const std::exception&) {
            FocusAndSelectAll(f.txtARTE(2));
            return false;
        }
    }
    row.number = f.cboARTE(10)->Text();
    vbf::ComboBox* payee = f.cboARTE(3);
    row.payee = payee->ListIndex() >= 0 ? rt::Variant(int(payee->ItemData(payee->ListIndex()))) : rt::Variant::null();
    // The pending flag mark goes in the upper bits, times 16, with the stored record's low four
    // flag bits outside state 1. For example, mark 1 and stored flag 0x23 give 16+3=19.
    row.flag = PendingFlagMark() * 16 + (gEditState != 1 && stored ? (stored->transactionFlagType & 15) : 0);
    bool offered = false;
    if (!readSplitAmount(row.transactionType, row.amount, offered))
        return false;
    const rt::Currency amountBefore = row.amount;
    const bool accepted = CheckCategoryField(f, row);
    // A dialog opened by the check may have added entries, so the lists are refilled even when the
    // check refused.
    if (row.listsChanged)
        refillListsAfterDialog();
    // Accepting the buy-investment category ends the edit with the record number the check
    // returned. editEnded tells the callers to touch nothing further. The empty test keeps an
    // unset name from matching an empty text.
    if (accepted && !gReservedBuyInvestment.isEmpty() && category->Text() == gReservedBuyInvestment) {
        editEnded = true;
        EndEditTransaction(false, false, row.recordNumber);
        return true;
    }
    // The split total is written only for a new row whose amount was zero before the check.
    if (accepted && category->Text() == gReservedSplit && amountBefore == rt::Currency() && gEditState == 1)
        writeSplitTotal(row.transactionType, row.amount);
    return accepted;
}

bool EntryRowDispatcher::classificationItemStep(int index) {
    EntryCategoryCheck row;
    row.accountNumber = gCurrentAccountNumber;
    row.editState = gEditState;
    bool offered = false;
    if (!readSplitAmount(row.transactionType, row.amount, offered))
        return false;
    // The classification check gets the same split offer as the category, read from the amount
    // boxes.
    row.splitAllowed = offered;
    const rt::Currency amountBefore = row.amount;
    const bool accepted = CheckClassificationItemField(f, index == 6 ? 0 : 1, row);
    if (row.listsChanged)
        refillListsAfterDialog();
    if (accepted && f.cboARTE(6)->Text() == gReservedSplit && amountBefore == rt::Currency() && gEditState == 1)
        writeSplitTotal(row.transactionType, row.amount);
    return accepted;
}

void EntryRowDispatcher::refillListsAfterDialog() {
    // Fund accounts refill both account lists and the payee list. Investment accounts refill the
    // item list and the account lists, with the kind listFieldStep uses. Other flags refill
    // nothing.
    if (gCurrentAccountFlags & zelBATFund) {
        FillAccountCombo(*f.cboARTE(1), zelBATFund, false, 0);
        FillAccountCombo(*f.cboARTE(2), zelBATFund, false, 0);
        FillPayeeCombo(*f.cboARTE(3), false, 0);
    } else if (gCurrentAccountFlags & zelBATInvestment) {
        FillAccountItemCombo(*f.cboARTE(0), gCurrentAccountFlags, false, 0);
        const int32_t kind = gEditTransactionType == zelTTTransfer ? zelBATInvestment : zelBATFund;
        FillAccountCombo(*f.cboARTE(1), kind, false, 0);
        FillAccountCombo(*f.cboARTE(2), kind, false, 0);
    }
}

void EntryRowDispatcher::writeSplitTotal(int32_t type, rt::Currency amount) {
    // The edit area and decreases use box 5; an increase in the grid uses box 6. The text is
    // selected so typing replaces it.
    vbf::TextBox* box = (gShowTransactionEditArea || type == zelTTDecrease) ? f.txtARTE(5) : f.txtARTE(6);
    box->setText(rt::Format(rt::Variant(amount), QStringLiteral("#,##0.00")));
    box->setSelStart(0);
    box->setSelLength(int(box->Text().size()));
}

// The Edit menu's split command while an edit is open: the last field committed, the split dialog
// on the row's temporary split rows, then the category field shows the split category and what
// depends on it follows, as if the user had chosen it.
void EntryRowDispatcher::SplitPendingTransaction() {
    // Requires an open edit whose row passes CheckEditRowBeforeSave; without a split hook nothing
    // happens.
    if (gEditState == 0 || !CheckEditRowBeforeSave())
        return;
    const auto& split = RegisterDialogHooks().splitTransaction;
    if (!split)
        return;
    int32_t type = gEditTransactionType;
    rt::Currency total;
    bool offered = false;
    if (!readSplitAmount(type, total, offered))
        return;
    // The total is kept as it was before the dialog, so a total is written back only onto a row
    // whose amount was zero.
    const rt::Currency before = total;
    const bool done = split(gCurrentAccountNumber, gEditState, type, total);
    // Payees, categories and items made in the dialog are listed from now on, whether or not it
    // was cancelled; each list keeps its choice.
    const bool released = gComboKeyReleased;
    // The released mark is cleared while lists refill, so Click events raised by the fills run no
    // field step.
    gComboKeyReleased = false;
    picklist::step([&] {
        FillAccountCombo(*f.cboARTE(1), gCurrentAccountFlags, false, 0);
        FillAccountCombo(*f.cboARTE(2), gCurrentAccountFlags, false, 0);
    });
    picklist::step([&] { FillPayeeCombo(*f.cboARTE(3), false, 0); });
    picklist::step([&] { FillEntryRowCategoryList(0); });
    picklist::step([&] {
        FillClassificationItemCombo(*f.cboARTE(6), 0, false, 0, 0, f.cboARTE(7));
        FillClassificationItemCombo(*f.cboARTE(8), 1, false, 0, 0, f.cboARTE(9));
    });
    if (!done) {
        gComboKeyReleased = released;
        return;
    }
    vbf::ComboBox* category = f.cboARTE(4);
    // The split item is selected by exact text when it is listed; the text and Tag are set either
    // way.
    for (int i = 0; i < category->ListCount(); ++i)
        if (category->List(i) == gReservedSplit) {
            if (category->ListIndex() != i)
                category->setListIndex(i);
            break;
        }
    category->setText(gReservedSplit);
    category->setTag(gReservedSplit);
    gComboKeyReleased = released;
    // Only the category field is checked, alone, as if the user had left it; the other marks are
    // put back afterwards.
    const std::array<bool, 12> saved = gEditFieldChecked;
    gEditFieldChecked.fill(true);
    gEditFieldChecked[4] = false;
    cboARTE_LostFocus(4);
    gEditFieldChecked = saved;
    if (gEditState == 1 && before == rt::Currency())
        writeSplitTotal(type, total);
}

// --- text fields -------------------------------------------------------------------------------

void EntryRowDispatcher::txtARTE_LostFocus(int index) {
    // Text fields are checked only during an edit and while focus stays in the window.
    if (!FocusStaysInMainWindow() || gEditState == 0)
        return;
    vbf::TextBox* box = f.txtARTE(index);
    vbf::TextBox *quantity = f.txtARTE(3), *price = f.txtARTE(4), *commission = f.txtARTE(0), *total = f.txtARTE(5),
                 *deposit = f.txtARTE(6);
    const bool fund = gCurrentAccountFlags & zelBATFund;
    const int32_t t = gEditTransactionType;
    bool accepted = true;
    // In the grid the two amount columns of a fund row hold one amount: a negative one moves to
    // the other column without its sign.
    const auto exchange = [&](vbf::TextBox* left, vbf::TextBox* otherColumn) {
        // Unreadable text is left as it is. A negative amount moves, made positive, to the other
        // column, and the box is emptied; a non-negative one empties the other column. For
        // example, "-25" becomes "25.00" in the other column.
        const NumberEntry e = CheckNumberText(NumberField::Amount, left->Text(), true);
        if (!e.accepted)
            return;
        if (e.money < rt::Currency()) {
            otherColumn->setText(rt::Format(rt::Variant(-e.money), QStringLiteral("#,##0.00")));
            left->setText(QString());
        } else {
            otherColumn->setText(QString());
        }
    };
    switch (index) {
    case 0: accepted = ValidateCommissionText(*box, true, quantity, price, total, gCurrentAccountFlags, t); break;
    case 1: break;
    case 2: accepted = ValidateDateText(*box); break;
    case 3:
        // The flag passed is false for increase, decrease and transfer.
        accepted = ValidateQuantityText(*box, !(t == zelTTIncrease || t == zelTTDecrease || t == zelTTTransfer), price,
                                        commission, total, gCurrentAccountFlags, t);
        break;
    case 4: accepted = ValidatePriceText(*box, true, quantity, commission, total, gCurrentAccountFlags, t); break;
    case 5: {
        bool allowNegative = false;
        bool deriveCommission = false;
        int32_t kind = 1;
        if (fund) {
            kind = 0;
            // A fund amount may be negative in the grid, or in the edit area when the type has a
            // reverse type. Investment amounts derive commission for buy, sell and the reinvest
            // types.
            allowNegative = !gShowTransactionEditArea ||
                            gZel.GetFundAccountTransactionTypeInfo(zelFundAccountTransactionTypeReverseTransactionType, t,
                                                                   gCurrentAccountType)
                                    .toLong() != zelTTNone;
        } else {
            deriveCommission = t == zelTTBuy || t == zelTTSell || t == zelTTReinvestDivident || t == zelTTReinvestInterest;
        }
        TrimBoxText(*total);
        // In the grid, an empty total beside a filled deposit is not validated, so the empty
        // column is left alone.
        if (deposit->Text().isEmpty() || !total->Text().isEmpty() || gShowTransactionEditArea)
            accepted = ValidateAmountText(kind, *total, allowNegative, deriveCommission, quantity, price, commission,
                                          gCurrentAccountFlags, t);
        if (accepted && !total->Text().isEmpty() && !gShowTransactionEditArea && fund)
            exchange(total, deposit);
        break;
    }
    case 6:
        TrimBoxText(*deposit);
        // The deposit always allows negatives. It is skipped when empty beside a filled total, and
        // it is exchanged only in the grid.
        if (total->Text().isEmpty() || !deposit->Text().isEmpty())
            accepted = ValidateAmountText(0, *deposit, true, false, nullptr, nullptr, nullptr, 0, zelTTNone);
        if (accepted && !deposit->Text().isEmpty() && !gShowTransactionEditArea)
            exchange(deposit, total);
        break;
    default: return;
    }
    // An accepted box has its text selected, so typing replaces it.
    if (accepted) {
        box->setSelStart(0);
        box->setSelLength(int(box->Text().size()));
    }
}

void EntryRowDispatcher::txtARTE_GotFocus(int index) {
    // Focus coming to a text box also pulls the grid back to the edit row.
    gWindowFocus[wndAccountRegister] = f.txtARTE(index);
    gridRowBackToEdit();
}
