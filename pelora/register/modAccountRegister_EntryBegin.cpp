// Beginning an edit: the row filled from the selected transaction (or emptied for a new one with
// its defaults), placed, enabled, and the focus put into it.
#include "pelora/frmMain.h"
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/fields/PickLists.h"
#include "pelora/register/EntryRowDispatcher.h"
#include "pelora/register/modAccountRegister.h"
#include "pelora/register/modAccountRegister_Entry.h"
#include "pelora/register/modAccountRegister_EntryValues.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/MsgBox.h"
#include "zel/ZelEnums.h"

int32_t gEditRecordNumber = 0;

namespace {

// Selects the first line whose ItemData is the key (ListIndex written only when it changes); a
// Null key or one not listed leaves no line selected and puts the fallback text in.
void selectByKey(vbf::ComboBox* list, const rt::Variant& key, const QString& fallback) {
    if (!key.isNull() && !key.isEmpty()) {
        if (const int i = list->IndexOfItemData(key.toLong()); i >= 0) {
            if (list->ListIndex() != i)
                list->setListIndex(i);
            return;
        }
    }
    if (list->ListIndex() != -1)
        list->setListIndex(-1);
    list->setText(fallback);
}

void selectWhole(vbf::TextBox* box, const QString& text) {
    box->setText(text);
    box->setSelStart(0);
    box->setSelLength(int(text.size()));
}

void selectAccountLine(vbf::ComboBox* list, int32_t account) {
    if (const int i = list->IndexOfItemData(account); i >= 0 && list->ListIndex() != i)
        list->setListIndex(i);
}

void clearChangedMarks(frmMain& f) {
    for (int i = 0; i <= 16; ++i)
        if (f.lblARTE.exists(i))
            f.lblARTE(i)->setDataChanged(false);
    for (int i = 0; i <= 11; ++i)
        f.cboARTE(i)->setDataChanged(false);
    for (int i = 0; i <= 6; ++i)
        f.txtARTE(i)->setDataChanged(false);
}

// The transaction belongs to another account and cannot be changed here: offer to go there.
void offerOwnRegister(int32_t recordNumber, int32_t account, int32_t basicType) {
    const QString kind = gZel.GetBasicAccountTypeInfo(zelBasicAccountTypeName, basicType).toString();
    const std::optional<EntryAccount> a = ReadEntryAccount(account);
    const QString prompt = QStringLiteral("在当前帐户下不能编辑此交易。只能转到相应的") + kind + QStringLiteral("帐户“") +
                           (a ? a->name : QString()) + QStringLiteral("”下才能编辑此交易。") +
                           QStringLiteral("\r\n\r\n转到此") + kind + QStringLiteral("帐户吗？");
    if (rt::MsgBox(prompt, rt::vbYesNo | rt::vbQuestion | rt::vbDefaultButton1, gAppTitle) != rt::vbYes)
        return;
    try {
        rsAccount->setIndex(QStringLiteral("PrimaryIndex"));
        rsAccount->Seek(u"=", rt::Variant(int(account)));
        rsAccount->Edit();
        rsAccount->setField(u"CurrTransactionRecordNumber", rt::Variant(int(recordNumber)));
        rsAccount->Update();
    } catch (const std::exception&) {
        rsAccount->CancelUpdate(); // the register then opens on its first row
    }
    MainWindow()->GotoWindow(wndAccountRegister, rt::Variant(int(account)), rt::Variant::null(), rt::Variant::null(),
                             false);
}

// A buy of an investment account changed from the register of the fund account that paid for it:
// the row is filled and placed behind the buy dialog, which makes the change; the row's edit ends
// with the dialog, the register refreshed around the buy after an OK.
void changeBuyInDialog(frmMain& f, const RegisterRecord& r) {
    const int32_t n = int32_t(r.transactionRecordNumber);
    const auto& change = RegisterDialogHooks().changeBuyFromFund;
    const bool cancel = !change || change(r);
    EndEditTransaction(cancel, false, cancel ? 0 : n);
}

// Fills the row from the transaction n; false when no edit is to begin. `buyFromFund` tells that
// the transaction is a buy of an investment account seen from its fund account.
bool fillFromTransaction(frmMain& f, int32_t n, int32_t& shownType, bool& hasItem, bool& buyFromFund) {
    const std::optional<RegisterRecord> r = RegisterRecordOf(n);
    if (!r) {
        // Gone from the file since the register was filled: the user is told, and the row leaves
        // the register instead of staying there to be clicked in vain.
        rt::MsgBox(QStringLiteral("此交易已不在数据文件中，不能编辑。"), rt::vbExclamation | rt::vbOKOnly, gAppTitle);
        RefreshRegisterAfterChange(2, f.msgAR(0)->Row());
        return false;
    }
    const EntryRowValues v = TransactionValues(*r);
    const int32_t own = r->accountNumber.isNull() ? gCurrentAccountNumber : r->accountNumber.toLong();
    // A transaction of an investment account listed in a fund register (its money went through
    // this account) is changed in its own account's register, a buy excepted: the buy dialog
    // changes it here.
    buyFromFund = false;
    if ((gCurrentAccountFlags & zelBATFund) && !(v.ownBasic & zelBATFund)) {
        const int32_t reserved =
            gZel.GetBasicAccountTransactionTypeInfo(zelBasicAccountTransactionTypeCategoryReservedType, r->transactionType,
                                                    v.ownBasic)
                .toLong();
        if (reserved != zelCAReservedBuyInvestment) {
            offerOwnRegister(n, own, v.ownBasic);
            return false;
        }
        buyFromFund = true;
    }
    SetPendingMarks(v.flag, r->transactionRecordType & zelTRTVoid);
    SetLabelCaption(f.lblARTE(0), v.flagText, true, 2, false, true);
    SetLabelCaption(f.lblARTE(1), v.flagMark, true, 2, false, false);
    selectByKey(f.cboARTE(0), v.key[0], QString());
    f.cboARTE(0)->setTag(f.cboARTE(0)->Text());
    hasItem = f.cboARTE(0)->ListIndex() >= 0;
    for (int i = 1; i <= 3; ++i) {
        selectByKey(f.cboARTE(i), v.key[size_t(i)], QString());
        f.cboARTE(i)->setTag(f.cboARTE(i)->Text());
    }
    selectByKey(f.cboARTE(4), v.key[4], v.text[4]);
    f.cboARTE(4)->setTag(f.cboARTE(4)->Text());
    FillSubCategoryCombo(*f.cboARTE(5), *f.cboARTE(4), gCurrentAccountFlags, false, 0);
    selectByKey(f.cboARTE(5), v.key[5], v.text[5]);
    for (int item : {6, 8}) {
        selectByKey(f.cboARTE(item), v.key[size_t(item)], v.text[size_t(item)]);
        f.cboARTE(item)->setTag(f.cboARTE(item)->Text());
        FillClassificationSubItemCombo(*f.cboARTE(item + 1), *f.cboARTE(item), false, 0);
        selectByKey(f.cboARTE(item + 1), v.key[size_t(item + 1)], QString());
    }
    selectWhole(f.txtARTE(0), v.box[0]);
    selectWhole(f.txtARTE(1), v.box[1]);
    selectByKey(f.cboARTE(10), v.key[10], v.text[10]);
    FillItemTransactionTypeCombo(*f.cboARTE(11), *f.cboARTE(0), gCurrentAccountFlags, false, 0);
    shownType = int32_t(v.shownType);
    SelectTypeInList(f.cboARTE(11), shownType);
    for (int i = 2; i <= 4; ++i)
        selectWhole(f.txtARTE(i), v.box[size_t(i)]);

    const QString amount = CellAmount(0, *r, gCurrentAccountFlags, false).toString();
    int amountBox = 5;
    if (!gShowTransactionEditArea && (gCurrentAccountFlags & zelBATFund)) {
        int32_t side;
        if ((v.ownBasic & zelBATFund) && shownType == zelTTTransfer)
            side = own == gCurrentAccountNumber ? zelIODTDecrease : zelIODTIncrease;
        else if (v.ownBasic & zelBATFund)
            side = gZel.GetFundAccountTransactionTypeInfo(zelFundAccountTransactionTypeIncreaseOrDecreaseType, shownType)
                       .toLong();
        else
            side = gZel.GetBasicAccountTransactionTypeInfo(zelBasicAccountTransactionTypeFundAccountIncreaseOrDecreaseType,
                                                            shownType, v.ownBasic)
                       .toLong();
        amountBox = side == zelIODTIncrease ? 6 : 5;
    }
    selectWhole(f.txtARTE(amountBox), amount);
    f.txtARTE(amountBox == 5 ? 6 : 5)->setText(QString());

    // The parts of a split transaction are changed on copies, so a cancel leaves them as stored.
    // Without the copies a save would attach no parts: the edit does not begin then.
    if (v.isSplit) {
        bool copied = false;
        try {
            copied = gZel.ModifyTempSplitTransactionRecord(zelMTSTRTCopyFromSplit, gDb, rt::Variant(int(n)),
                                                           rt::Variant::missing(), rt::Variant::missing(), gFundOrderType);
        } catch (const std::exception&) {
        }
        if (!copied) {
            rt::MsgBox(QStringLiteral("不能读取此交易的分解项目，因此不能编辑此交易。请与程序开发商联系。"),
                       rt::vbCritical | rt::vbOKOnly, gAppTitle);
            return false;
        }
    }
    return true;
}

void emptyForNewTransaction(frmMain& f) {
    SetPendingMarks(zelTFTUnreconciled, false);
    SetLabelCaption(f.lblARTE(0), QString(), true, 2, false, true);
    SetLabelCaption(f.lblARTE(1), QString(), true, 2, false, false);
    const auto empty = [](vbf::ComboBox* list) {
        if (list->ListIndex() != -1)
            list->setListIndex(-1);
        list->setText(QString());
    };
    for (int i = 0; i <= 4; ++i) {
        empty(f.cboARTE(i));
        f.cboARTE(i)->setTag(QString());
    }
    FillSubCategoryCombo(*f.cboARTE(5), *f.cboARTE(4), gCurrentAccountFlags, false, 0);
    empty(f.cboARTE(5));
    for (int item : {6, 8}) {
        empty(f.cboARTE(item));
        f.cboARTE(item)->setTag(QString());
        FillClassificationSubItemCombo(*f.cboARTE(item + 1), *f.cboARTE(item), false, 0);
        empty(f.cboARTE(item + 1));
    }
    f.txtARTE(0)->setText(QString());
    f.txtARTE(1)->setText(QString());
    empty(f.cboARTE(10));
    FillItemTransactionTypeCombo(*f.cboARTE(11), *f.cboARTE(0), gCurrentAccountFlags, false, 0);
    if (f.cboARTE(11)->ListIndex() != -1)
        f.cboARTE(11)->setListIndex(-1);
    for (int i = 2; i <= 6; ++i)
        f.txtARTE(i)->setText(QString());
    gZel.ModifyTempSplitTransactionRecord(zelMTSTRTDelAllTempSplit, gDb, rt::Variant::missing(), rt::Variant::missing(),
                                          rt::Variant::missing(), gFundOrderType);
}

void newTransactionDefaults(frmMain& f) {
    selectWhole(f.txtARTE(2), rt::Format(rt::Variant(gLastEntry.EntryDate), gDateFormat));
    switch (gEditTransactionType) {
    case zelTTBuy:
    case zelTTOtherExpense:
        if (gHasAssociatedAccount)
            selectAccountLine(f.cboARTE(1), gAssociatedAccountNumber);
        break;
    case zelTTSell:
    case zelTTDivident:
    case zelTTInterest:
    case zelTTOtherIncome:
        if (gHasAssociatedAccount)
            selectAccountLine(f.cboARTE(2), gAssociatedAccountNumber);
        break;
    case zelTTTransfer:
    case zelTTTransferTo: selectAccountLine(f.cboARTE(1), gCurrentAccountNumber); break;
    case zelTTTransferFrom: selectAccountLine(f.cboARTE(2), gCurrentAccountNumber); break;
    case zelTTCheck: f.cboARTE(10)->setText(gZel.GetNextCheckNumber(rsAccount, gCurrentAccountNumber)); break;
    case zelTTATM: {
        vbf::ComboBox* numbers = f.cboARTE(10);
        rsTransactionNumberType->setIndex(QStringLiteral("PrimaryIndex"));
        for (int i = 0; i < numbers->ListCount(); ++i) {
            rsTransactionNumberType->Seek(u"=", rt::Variant(int(numbers->ItemData(i))));
            if (!rsTransactionNumberType->NoMatch() &&
                rsTransactionNumberType->Fields("TransactionNumberTypeAttr").toLong() == zelTNTAATM) {
                if (numbers->ListIndex() != i)
                    numbers->setListIndex(i);
                break;
            }
        }
        break;
    }
    default: break;
    }
}

void placeAndEnable(frmMain& f, int32_t shownType, bool hasItem) {
    if (gShowTransactionEditArea) {
        f.cmdARTE(0)->setEnabled(false);
        f.cmdARTE(1)->setEnabled(false);
        f.cmdARTE(2)->setEnabled(gZel.GetBasicAccountTransactionTypeInfo(zelBasicAccountTransactionTypeIfCanOK,
                                                                          gEditTransactionType, gCurrentAccountFlags,
                                                                          QString(), gEditHasAccountItem)
                                     .toBool());
        f.cmdARTE(3)->setEnabled(true);
        EnableEditRowFields(true);
        return;
    }
    PositionEditRowOverGrid();
    const bool secondLine = gAppearanceType != 0;
    for (int i = 4; i <= 9; ++i)
        f.cboARTE(i)->setEnabled(secondLine);
    for (vbf::Control* c : std::initializer_list<vbf::Control*>{f.txtARTE(1), f.cboARTE(1), f.cboARTE(2), f.txtARTE(0)})
        c->widget()->setEnabled(secondLine);
    if (gCurrentAccountFlags & zelBATFund)
        ConfigureEditRow(zelTTAny, false);
    else
        ConfigureEditRow(shownType, hasItem);
}

} // namespace

void BeginEditTransaction(int32_t mode) {
    // An edit already open is never filled over: what was typed in it would be lost.
    if (gEditState != 0)
        return;
    frmMain& f = *MainWindow();
    vbf::FlexGrid* grid = f.msgAR(0);
    gComboKeyReleased = false;
    gEditFieldChecked.fill(true);
    EntryRowDispatcher::of(f).ForgetPutOffChecks();
    int32_t n = 0;
    int32_t shownType = zelTTNone;
    bool hasItem = false;
    bool buyFromFund = false;
    try {
        if (mode == 2) {
            const int row = grid->Row();
            if (row < grid->FixedRows() || row >= grid->Rows() - 1) {
                gComboKeyReleased = true;
                return;
            }
            n = grid->RowData(row);
            if (!ConfirmChangeReconciled(n) || !fillFromTransaction(f, n, shownType, hasItem, buyFromFund)) {
                gComboKeyReleased = true;
                return;
            }
        } else {
            emptyForNewTransaction(f);
        }
        placeAndEnable(f, shownType, hasItem);
        if (mode == 1)
            newTransactionDefaults(f);
        clearChangedMarks(f);
    } catch (const std::exception& e) {
        // Nothing half filled stays open: the row goes back to rest and the user is told.
        gComboKeyReleased = true;
        gEditFieldChecked.fill(true);
        if (gShowTransactionEditArea) {
            f.cmdARTE(0)->setEnabled(true);
            f.cmdARTE(2)->setEnabled(false);
            f.cmdARTE(3)->setEnabled(false);
            EnableEditRowFields(false);
        } else {
            SetEditCellsVisible(false);
        }
        rt::MsgBox((mode == 2 ? QStringLiteral("不能编辑此交易。请与程序开发商联系。") : WriteFailedMessage()),
                   rt::vbCritical | rt::vbOKOnly, gAppTitle);
        return;
    }
    gEditRow = grid->Row();
    gEditRecordNumber = n;
    gEditState = mode == 2 ? 2 : 1;
    if (f.updateViewEditMenu)
        f.updateViewEditMenu(false);
    vbf::ComboBox* number = f.cboARTE(10);
    vbf::TextBox* date = f.txtARTE(2);
    try {
        if (number->Visible() && (!gShowTransactionEditArea || gEditTransactionType == zelTTCheck)) {
            number->SetFocus();
            gWindowFocus[wndAccountRegister] = number;
        } else if (date->Visible()) {
            date->SetFocus();
            gWindowFocus[wndAccountRegister] = date;
        }
    } catch (const std::exception&) {
        // A register not shown yet takes the focus when it is shown.
    }
    gComboKeyReleased = true;
    if (buyFromFund) {
        if (const std::optional<RegisterRecord> r = RegisterRecordOf(n))
            changeBuyInDialog(f, *r);
        else
            EndEditTransaction(true, false, 0);
    }
}
