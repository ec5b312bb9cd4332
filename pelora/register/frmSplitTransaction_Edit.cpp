// Editing one split line in place: the editors laid over the grid row, their leave checks, and the
// write of the line as a temporary split row when the edit ends.
#include "pelora/register/frmSplitTransaction.h"

#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/fields/EntryChecks.h"
#include "pelora/register/EntryChecksPickList.h"
#include "pelora/register/modAccountRegister_Entry.h"
#include "pelora/fields/PickLists.h"
#include "pelora/register/frmSplitTransaction_CellSource.h"
#include "pelora/register/modAccountRegister_Source.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Screen.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Units.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Cursor.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/MsgBox.h"
#include "zel/ZelEnums.h"

#include <QApplication>

namespace {


// The key of the chosen item, or null when nothing is chosen, so text typed that matches no item
// is written as no key.
rt::Variant selectedNumber(const vbf::ComboBox& combo) {
    return combo.ListIndex() < 0 ? rt::Variant::null() : rt::Variant(combo.ItemData(combo.ListIndex()));
}

// Selects the whole text, so the next typing replaces it.
void selectAll(vbf::TextBox& box) {
    box.setSelStart(0);
    box.setSelLength(box.Text().size());
}

} // namespace

// The three cells are shown or hidden together: the lists in cell 0, the comment in cell 1 and the
// amount in cell 2.
void frmSplitTransaction::ShowEditCells(bool visible) {
    for (int i = 0; i < 3; ++i)
        picTransactionEditCell(i)->setVisible(visible);
}

void frmSplitTransaction::PlaceEditCells() {
    auto* g = msgTransactionView;
    const bool events = mReactToGridEvents;
    // Grid events are muted while Col is moved to measure each cell, so EnterCell and LeaveCell
    // don't act on these moves; the earlier setting is put back at the end rather than just
    // switched on.
    mReactToGridEvents = false;
    const int col = g->Col();
    // Every column but the last gets an editor cell, column c under picTransactionEditCell(c).
    for (int c = 0; c <= g->Cols() - 2; ++c) {
        g->setCol(c);
        if (g->CellWidth() > 0) {
            picTransactionEditCell(c)->Move(g->Left() + g->CellLeft(), g->Top() + g->CellTop(), g->CellWidth(),
                                            g->CellHeight());
            // Raised so the cell covers the grid row it sits on.
            picTransactionEditCell(c)->raise();
        } else {
            // A column without width has no editor to show: it is never left where it stood.
            picTransactionEditCell(c)->setVisible(false);
        }
    }
    g->setCol(col);
    auto* cell0 = picTransactionEditCell(0);
    double widest = 0;
    for (int i = 0; i < cboST(0)->ListCount(); ++i)
        widest = std::max(widest, cboST(0)->widthToShow(cboST(0)->List(i)));
    // For example, a 3000-wide cell gives 1500 unless the widest category needs more, and at most
    // 1800 (three fifths).
    const double w = SplitCategoryBoxWidth(cell0->Width(), widest);
    cboST(0)->Move(0, 0, w, mRowHeight);
    cboST(1)->Move(w, 0, cell0->Width() - w, mRowHeight);
    // Classification pairs go one row height lower per level: level 1 uses lists 2 and 3, level 2
    // lists 4 and 5; more than two classifications still get only two pairs.
    for (int level = 1; level <= std::min(mClassificationCount, 2); ++level) {
        cboST(2 * level)->Move(0, mRowHeight * level, w, mRowHeight);
        cboST(2 * level + 1)->Move(w, mRowHeight * level, cell0->Width() - w, mRowHeight);
    }
    // i/2 is the level of the list, so lists 2 and 3 show from one classification on and lists 4
    // and 5 only from two.
    for (int i = 2; i < 6; ++i)
        cboST(i)->setVisible(i / 2 <= mClassificationCount);
    txtST(0)->Move(0, 0, picTransactionEditCell(1)->Width(), mRowHeight);
    txtST(1)->Move(0, 0, picTransactionEditCell(2)->Width(), mRowHeight);
    for (int i = 0; i < 3; ++i)
        lblTransactionEditCellOverlay(i)->Move(0, 0, picTransactionEditCell(i)->Width(),
                                               picTransactionEditCell(i)->Height());
    // The selection is kept to the whole edit row, from the current row across to the last column.
    if (g->RowSel() != g->Row())
        g->setRowSel(g->Row());
    if (g->ColSel() != g->Cols() - 1)
        g->setColSel(g->Cols() - 1);
    mReactToGridEvents = events;
}

// Mode 1 starts a new line with empty editors; mode 2 loads the line of the grid's current row.
void frmSplitTransaction::BeginEditLine(int mode) {
    // Clicks raised while the lists are filled are ignored; every early return turns them back on.
    mReactToComboClick = false;
    // All lists start as checked with no typed text, so nothing left from an earlier edit is
    // checked again.
    mComboChecked.fill(true);
    mTypedText.fill(QString());
    auto* g = msgTransactionView;
    if (mode == 2) {
        if (!isDataRow(g->Row())) {
            mReactToComboClick = true;
            return;
        }
        // A reconciled line is changed only when the user says so.
        if (!ConfirmChangeReconciled(g->RowData(g->Row()))) {
            mReactToComboClick = true;
            return;
        }
        const std::optional<RegisterRecord> r = readLine(g->RowData(g->Row()));
        if (!r) {
            rt::MsgBox(QStringLiteral("不能读取此交易。请与程序开发商联系。"), rt::vbCritical, gAppTitle);
            mReactToComboClick = true;
            return;
        }
        // Each list gets the key from the Cell helpers called with 1, falling back to their text
        // (called with 0) when the key is not in the list.
        const StoredRegisterSource source;
        const int32_t b = lineBasicType(*r);
        ShowStoredKey(*cboST(0), CellCategory(1, *r, AccountNumber, mBasicAccountType, b, true, source),
                CellCategory(0, *r, AccountNumber, mBasicAccountType, b, true, source).toString());
        // The tag holds the category as loaded; cboST_Click sets it the same way for an ordinary
        // category.
        cboST(0)->setTag(cboST(0)->Text());
        const bool isSplit = cboST(0)->Text() == gReservedSplit;
        // A sub-list is filled for the item just shown before its own key is looked up in it, so
        // the same order holds for each classification pair.
        FillSubCategoryCombo(*cboST(1), *cboST(0), mBasicAccountType, false, 0);
        ShowStoredKey(*cboST(1), CellSubCategoryOrAccount(1, *r, AccountNumber, source),
                CellSubCategoryOrAccount(0, *r, AccountNumber, source).toString());
        ShowStoredKey(*cboST(2), CellClassification1Item(1, *r, AccountNumber, isSplit, source),
                CellClassification1Item(0, *r, AccountNumber, isSplit, source).toString());
        cboST(2)->setTag(cboST(2)->Text());
        FillClassificationSubItemCombo(*cboST(3), *cboST(2), false, 0);
        // Sub-items have no fallback: a key not in the list leaves the box empty.
        ShowStoredKey(*cboST(3), CellClassification1SubItem(1, *r, AccountNumber, isSplit, source), QString());
        ShowStoredKey(*cboST(4), CellClassification2Item(1, *r, AccountNumber, isSplit, source),
                CellClassification2Item(0, *r, AccountNumber, isSplit, source).toString());
        cboST(4)->setTag(cboST(4)->Text());
        FillClassificationSubItemCombo(*cboST(5), *cboST(4), false, 0);
        ShowStoredKey(*cboST(5), CellClassification2SubItem(1, *r, AccountNumber, isSplit, source), QString());
        txtST(0)->setText(InvestmentCommentText(*r, AccountNumber, b, source));
        // The amount is shown signed as seen from the parent, with grouping and two decimals, e.g.
        // 1234.5 as 1,234.50.
        txtST(1)->setText(rt::Format(rt::Variant(signedLineAmount(*r)), QStringLiteral("#,##0.00")));
    } else {
        // At i == 1 the category list has just been cleared, so the subcategory list is filled for
        // no category; each sub-item list is filled likewise after its item list.
        for (int i = 0; i < 6; ++i) {
            if (i == 1)
                FillSubCategoryCombo(*cboST(1), *cboST(0), mBasicAccountType, false, 0);
            if (i == 3 || i == 5)
                FillClassificationSubItemCombo(*cboST(i), *cboST(i - 1), false, 0);
            picklist::clearSelection(*cboST(i));
            cboST(i)->setText(QString());
        }
        for (int i : {0, 2, 4})
            cboST(i)->setTag(QString());
        txtST(0)->setText(QString());
        txtST(1)->setText(QString());
    }
    // DataChanged is reset after loading, so only what the user changes makes EndEditLine write.
    for (int i = 0; i < 6; ++i)
        cboST(i)->setDataChanged(false);
    for (int i = 0; i < 2; ++i) {
        selectAll(*txtST(i));
        txtST(i)->setDataChanged(false);
    }
    // The comment column takes the room the grid really has now (on the first paint the grid may
    // not have had its size yet).
    FitCommentColumn(0);
    ShowEditCells(true);
    // mEditRow is set before the focus moves, since the GotFocus handlers use it to pull the grid
    // back to this row.
    mEditRow = g->Row();
    mEditMode = mode;
    PlaceEditCells();
    // Each list shows the start of its text, whatever the width of its half cell.
    for (int i = 0; i < 6; ++i)
        if (!cboST(i)->Text().isEmpty()) {
            cboST(i)->setSelStart(0);
            cboST(i)->setSelLength(cboST(i)->Text().size());
        }
    UpdateCommandButtons();
    cboST(0)->setFocus();
    mLastFocusedControl = cboST(0);
    mReactToComboClick = true;
    // A buy-investment line goes straight to its own dialog; any other line stays in the editors.
    if (mode == 2)
        EditBuyInvestmentLine();
}

// A buy-investment line is changed in the investment dialog, over the line's editors; the line
// edit ends with that dialog: cancelled there, the line stays as it was.
void frmSplitTransaction::EditBuyInvestmentLine() {
    const int32_t number = msgTransactionView->RowData(mEditRow);
    const std::optional<RegisterRecord> r = readLine(number);
    // A line that cannot be read, or that is not a buy-investment, stays in the in-place editors.
    if (!r || gZel.GetBasicAccountTransactionTypeInfo(zelBasicAccountTransactionTypeCategoryReservedType,
                                                      r->transactionType, lineBasicType(*r))
                      .toLong() != zelCAReservedBuyInvestment)
        return;
    BuyInvestmentDialogRequest request;
    request.editTransactionType = zelMTRTEdit;
    request.fundAccountNumber = AccountNumber;
    request.payeeNumber = r->payeeNumber;
    request.transactionDate = rt::Variant(r->transactionDate);
    request.transactionFlagType = r->transactionFlagType;
    request.transactionNumber = r->transactionNumber;
    request.transactionRecordType = r->transactionRecordType;
    request.transactionRecordNumber = number;
    int32_t written = number;
    bool shown = false;
    const bool cancel = !entrycheck::buyInvestment(request, written, shown);
    // The end is not a save: the dialog has done any write, so only the refresh, or on cancel the
    // reselect of the row, is left.
    EndEditLine(cancel, false, cancel ? 0 : number);
}

// The focus is moved to the OK button so the focused editor's leave check runs; false when a check
// kept the focus or a list is still unresolved.
bool frmSplitTransaction::CommitFocusedCell() {
    QWidget* active = QApplication::focusWidget();
    cmdEditOK->setFocus();
    // Lets the LostFocus handlers run before their results are read.
    QApplication::processEvents();
    // The leave check of the editor that last had the focus, once more (its LostFocus has run it
    // already when the focus moved; a pending entry is checked here).
    for (int i = 0; i < 6; ++i)
        if (mLastFocusedControl == cboST(i))
            ComboLeaveCheck(i);
    for (int i = 0; i < 2; ++i)
        if (mLastFocusedControl == txtST(i))
            txtST_LostFocus(i);
    // Every other list still pending is checked too: an entry typed and left unresolved is never
    // written as no entry without a word.
    for (int i = 0; i < 6; ++i)
        if (!mComboChecked[i])
            ComboLeaveCheck(i);
    // A check that pulled the focus back to its editor has refused the entry, so the commit stops.
    if (QApplication::focusWidget() != cmdEditOK && QApplication::focusWidget() != nullptr)
        return false;
    for (int i = 0; i < 6; ++i)
        if (!mComboChecked[i])
            return false;
    // On success the focus returns where it was, if that control can still take it.
    if (active && active->isVisible() && active->isEnabled())
        active->setFocus();
    return true;
}

// When cancel is false and save is true the line is written if any editor changed; recordNumber is
// the key refreshed when nothing is written.
void frmSplitTransaction::EndEditLine(bool cancel, bool save, int32_t recordNumber) {
    const int m = mEditMode;
    // No edit is open, e.g. it was ended already by the investment dialog: a second call does
    // nothing.
    if (m == 0)
        return;
    bool written = false;
    int32_t key = recordNumber;
    if (!cancel && save) {
        if (!CommitFocusedCell())
            return;
        // When no editor changed, the edit ends as if saved, without a write.
        bool changed = txtST(0)->DataChanged() || txtST(1)->DataChanged();
        for (int i = 0; i < 6; ++i)
            changed = changed || cboST(i)->DataChanged();
        if (changed) {
            // The line edited is the one of the row the edit began on, wherever the grid's
            // current row has gone meanwhile (a click on another row that a refusal held back).
            rt::Variant number = m == 1 ? rt::Variant(0) : rt::Variant(msgTransactionView->RowData(mEditRow));
            const QString amountText = txtST(1)->Text().trimmed();
            rt::Currency v = amountText.isEmpty() ? rt::Currency() : rt::CCur(rt::Variant(amountText));
            // The amount is typed from the parent's view: when the parent decreases its account
            // the sign flips, so 50 typed is written as -50.
            if (SplitParentDecreases(gZel, mAccountType, ParentAccountTransactionType))
                v = -v;
            // A transfer only when the reserved transfer entry is chosen from the list, not merely
            // typed.
            const bool transfer = cboST(0)->ListIndex() >= 0 && cboST(0)->Text() == gReservedTransfer;
            const rt::Variant category = transfer ? rt::Variant::null() : selectedNumber(*cboST(0));
            if (transfer && cboST(1)->ListIndex() < 0) {
                // The sign picks the account asked for: a negative amount leaves this account, so
                // the account it goes into is needed.
                rt::MsgBox(v < rt::Currency() ? QStringLiteral("您必须选择一个转入帐户。")
                                              : QStringLiteral("您必须选择一个转出帐户。"),
                           rt::vbExclamation, gAppTitle);
                cboST(1)->setFocus();
                return;
            }
            const rt::Variant other = transfer ? selectedNumber(*cboST(1)) : rt::Variant::null();
            const rt::Variant subCategory = transfer ? rt::Variant::null() : selectedNumber(*cboST(1));
            if (transfer) {
                if (other.toLong() == AccountNumber) {
                    rt::MsgBox(QStringLiteral("转出帐户与转入帐户不能为同一个帐户。"), rt::vbExclamation, gAppTitle);
                    FocusAndSelectAll(cboST(1));
                    return;
                }
                // An other account whose type cannot be read counts as -1 and so passes the
                // debt-to-debt rule.
                const auto debt = [](int32_t type) { return type == zelATLiability || type == zelATCreditorRights; };
                if (debt(mAccountType) && debt(ReadAccountType(other.toLong()).value_or(-1))) {
                    rt::MsgBox(QStringLiteral("负债或债权帐户不能转帐到负债或债权帐户。"), rt::vbExclamation, gAppTitle);
                    FocusAndSelectAll(cboST(1));
                    return;
                }
            }
            const SplitLineWrite w = SplitLineToWrite(v, transfer, AccountNumber, transfer ? other.toLong() : 0);
            try {
                rt::HourglassCursor hourglass;
                // Mode 1 adds a temporary split row and mode 2 changes the row of mEditRow; the
                // arguments passed as missing are left to the library.
                written = gZel.ModifyTransactionRecordTableRecord(
                    m == 1 ? zelMTRTNew : zelMTRTEdit, gDb, rsTransactionRecord, number, w.TransactionType,
                    rt::Variant(w.AccountNumber), rt::Variant::missing(), zelTRTTempSplit, rt::Variant::missing(),
                    rt::Variant::missing(), transfer ? w.ToOrFundAccountNumber : rt::Variant::null(),
                    rt::Variant::missing(), category, subCategory, selectedNumber(*cboST(2)), selectedNumber(*cboST(3)),
                    selectedNumber(*cboST(4)), selectedNumber(*cboST(5)), zelTFTNone, rt::Variant::missing(),
                    rt::Variant::missing(), rt::Variant(w.Total), rt::Variant(txtST(0)->Text()), rt::Variant::missing(),
                    zelFTNone, rt::Variant::missing(), rt::Variant::missing(), gFundOrderType);
                if (!written)
                    rt::MsgBox(QStringLiteral("不能输入交易记录。请与程序开发商联系。"), rt::vbCritical, gAppTitle);
            } catch (const rt::Error& e) {
                // A full table gets advice of its own; any other error gets the general message.
                if (e.number() == zelENTableIsFull)
                    rt::MsgBox(QStringLiteral("您已输入了很多的交易记录，因此已不能输入交易记录。您可以先删除其他交易记录，"
                                              "然后再输入此交易记录。"),
                               rt::vbExclamation, gAppTitle);
                else
                    rt::MsgBox(QStringLiteral("不能输入交易记录。请与程序开发商联系。"), rt::vbCritical, gAppTitle);
            } catch (const std::exception&) {
                rt::MsgBox(QStringLiteral("不能输入交易记录。请与程序开发商联系。"), rt::vbCritical, gAppTitle);
            }
            if (!written)
                return;  // refused by the library: the line stays in edit and nothing typed is lost
            // For a new line the refresh is keyed by number as it stands after the write.
            if (m == 1)
                key = number.toLong();
        }
    }
    // From here the edit is over, whether or not anything was written.
    mEditMode = 0;
    ShowEditCells(false);
    // A cancel, or a save that wrote nothing, puts the grid back on the edit row; a new line is
    // refreshed by its key and a changed line by its row.
    if (cancel || (save && !written))
        selectRow(mEditRow);
    else if (m == 1)
        RefreshAfterLineChange(1, key);
    else
        RefreshAfterLineChange(2, mEditRow);
    msgTransactionView->setFocus();
    UpdateCommandButtons();
}

// ------------------------------------------------------------------------------------------------
// The leave checks of the editors
// ------------------------------------------------------------------------------------------------

bool frmSplitTransaction::RunComboCheck(int index) {
    // List 0 is the category, 1 the subcategory, 2 and 4 the classification items, and 3 and 5
    // their sub-items; each validator also gets the other lists it may fill or clear.
    auto* g = msgTransactionView;
    // A new line, or a row that holds no line, is checked with record number 0.
    int32_t recordNumber = mEditMode == 2 && isDataRow(mEditRow) ? g->RowData(mEditRow) : 0;
    rt::Currency total;
    bool dialogShown = false;
    switch (index) {
    case 0: {
        int32_t flag = 0;
        if (recordNumber != 0)
            if (const std::optional<RegisterRecord> r = readLine(recordNumber))
                flag = r->transactionFlagType;
        const bool ok =
            ValidateCategoryEntry(*cboST(0), AccountNumber, 0, mEditMode, recordNumber, zelTRTTempSplit,
                                  rt::Variant(gZel.zelMaxDate()), QString(), rt::Variant::null(), flag, total, dialogShown,
                                  true, true, cboST(1), cboST(2), cboST(3), cboST(4), cboST(5), true);
        // The investment dialog has written the buy-investment line: the edit ends without a
        // second write.
        if (ok && cboST(0)->Text() == gReservedBuyInvestment)
            EndEditLine(false, false, recordNumber);
        return ok;
    }
    case 1:
        return ValidateSubCategoryEntry(*cboST(1), *cboST(0), mBasicAccountType, true, true, cboST(2), cboST(3),
                                        cboST(4), cboST(5));
    case 2:
    case 4: {
        // An item check gets its own sub-item list and the other classification's pair: list 2
        // goes with 4 and 5, list 4 with 2 and 3.
        const int other = index == 2 ? 4 : 2;
        return ValidateClassificationItemEntry(*cboST(index), index == 2 ? 0 : 1, AccountNumber, 0, mEditMode, false,
                                               total, dialogShown, false, true, cboST(index + 1), cboST(other),
                                               cboST(other + 1), cboST(0), cboST(1));
    }
    default: {
        // A sub-item list at 3 or 5 belongs to the item list just before it.
        const int item = index - 1;
        const int other = index == 3 ? 4 : 2;
        return ValidateClassificationSubItemEntry(*cboST(index), *cboST(item), index == 3 ? 0 : 1, true, cboST(other),
                                                  cboST(other + 1), cboST(0), cboST(1));
    }
    }
}

// Null focus counts as staying in the edit, the Cancel edit button as leaving it, and any widget
// inside this form as staying.
bool frmSplitTransaction::lineEditFocus(QWidget* to) const {
    if (mEditMode == 0)
        return false;
    if (!to)
        return true;
    if (to == cmdEditCancel)
        return false;
    return isAncestorOf(to);
}

// The list is marked checked but left unchecked while another list is still pending; a refused
// check marks it pending again.
void frmSplitTransaction::ComboLeaveCheck(int index) {
    if (mComboChecked[index])
        return;
    mComboChecked[index] = true;
    for (int j = 0; j < 6; ++j)
        if (j != index && !mComboChecked[j])
            return;
    // When the focus has left the edit, e.g. for Cancel edit, the list stays pending and is not
    // checked.
    if (!lineEditFocus(QApplication::focusWidget())) {
        mComboChecked[index] = false;
        return;
    }
    if (!mTypedText[index].isEmpty()) {
        // Text typed last is put back before the check, except in a locked box or one of Style 2,
        // where the text can only come from the list.
        if (!cboST(index)->Locked() && cboST(index)->Style() != 2)
            cboST(index)->setText(mTypedText[index]);
        mTypedText[index].clear();
    }
    if (!RunComboCheck(index))
        mComboChecked[index] = false;
}

void frmSplitTransaction::cboST_LostFocus(int index) { ComboLeaveCheck(index); }

// Choosing an item drops its typed text; clicks while a list is loaded, or during arrow-key
// browsing, are ignored.
void frmSplitTransaction::cboST_Click(int index) {
    mTypedText[index].clear();
    if (mEditMode == 0 || !mReactToComboClick)
        return;
    // Clicks raised by the check itself are ignored while it runs.
    mReactToComboClick = false;
    if (index == 0 && cboST(0)->ListIndex() >= 0) {
        // An ordinary category is remembered as accepted; a reserved entry is checked afresh.
        const std::optional<RegisterCategoryRow> c = StoredRegisterSource().Category(cboST(0)->ItemData(cboST(0)->ListIndex()));
        cboST(0)->setTag(c && c->categoryType != zelCTReserved ? cboST(0)->Text() : QString());
    }
    RunComboCheck(index);
    mReactToComboClick = true;
    // The name chosen is shown from its start, selected as a choice is.
    if (mEditMode != 0 && cboST(index)->isVisible() && !cboST(index)->Text().isEmpty()) {
        cboST(index)->setSelStart(0);
        cboST(index)->setSelLength(cboST(index)->Text().size());
    }
}

// Each change keeps the text, so ComboLeaveCheck can put it back.
void frmSplitTransaction::cboST_Change(int index) { mTypedText[index] = cboST(index)->Text(); }

void frmSplitTransaction::cboST_KeyDown(int, int& KeyCode, int) {
    // Up, Down, PageUp and PageDown move through the list without counting as a choice until the
    // key is released.
    if (KeyCode == 38 || KeyCode == 40 || KeyCode == 33 || KeyCode == 34)
        mReactToComboClick = false;
}

void frmSplitTransaction::cboST_KeyUp(int, int&, int) { mReactToComboClick = true; }

// Focusing an editor pulls the grid back to the edit row and marks the list pending until it is
// left.
void frmSplitTransaction::cboST_GotFocus(int index) {
    mLastFocusedControl = cboST(index);
    if (mEditMode != 0 && msgTransactionView->Row() != mEditRow) {
        selectRow(mEditRow);
        UpdateCommandButtons();
    }
    mComboChecked[index] = false;
}

void frmSplitTransaction::txtST_GotFocus(int index) {
    mLastFocusedControl = txtST(index);
    if (mEditMode != 0 && msgTransactionView->Row() != mEditRow) {
        selectRow(mEditRow);
        UpdateCommandButtons();
    }
}

// Before a list opens, every other pending list is checked; one that still fails is emptied and
// checked again as no entry.
void frmSplitTransaction::cboST_DropDown(int index) {
    for (int j = 0; j < 6; ++j) {
        if (j == index || mComboChecked[j])
            continue;
        ComboLeaveCheck(j);
        if (!mComboChecked[j]) {
            cboST(j)->setText(QString());
            picklist::clearSelection(*cboST(j));
            mTypedText[j].clear();
            ComboLeaveCheck(j);
        }
    }
}

void frmSplitTransaction::txtST_LostFocus(int index) {
    // Only the amount box is checked, and only while the focus stays in the edit; a valid amount
    // is then selected whole.
    if (!lineEditFocus(QApplication::focusWidget()) || index != 1)
        return;
    if (ValidateAmountText(0, *txtST(1), true, false, nullptr, nullptr, nullptr, 0, zelTTNone))
        selectAll(*txtST(1));
}
