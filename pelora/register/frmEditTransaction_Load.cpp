// The transaction edit dialog's fields: placed and captioned for the transaction type, and filled
// once at the first paint from the stored record or from the caller's members, with the
// temporary split lines prepared for the split dialog.
#include "pelora/register/frmEditTransaction.h"

#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/fields/PickLists.h"
#include "pelora/register/frmSplitTransaction_CellSource.h"
#include "pelora/register/modAccountRegister_Source.h"
#include "pelora/fields/FrequencyFields.h"
#include "pelora/tryStep.h"
#include "platform/db/Dao.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/Menu.h"
#include "platform/forms/TextBox.h"
#include "platform/runtime/Cursor.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/MsgBox.h"
#include "zel/ZelEnums.h"

namespace {


// Selecting the whole text means typing into the box replaces it.
void selectAll(vbf::TextBox& t) {
    t.setSelStart(0);
    t.setSelLength(t.Text().size());
}

// The library's maximum date stands for no date and shows as empty text.
QString dateText(rt::Date d) {
    return d == gZel.zelMaxDate() ? QString() : rt::Format(rt::Variant(d), gDateFormat);
}

} // namespace

// Every field is filled once, either from the stored record (when editing or entering an
// occurrence of a scheduled transaction) or from the caller's defaults. All fields are then marked
// unchanged, the flag menu and labels are set, the rows are laid out, the schedule is loaded and
// the temporary split lines are prepared.
void frmEditTransaction::LoadTransaction() {
    const bool recordBranch = EditTransactionType == zelMTRTEdit || EnterPaymentCalendarTransactionWork;
    BuildMarkAsFlagMenu();
    // The last five characters of the caption, its access-key part, are kept after the account
    // type's name and a fixed word.
    lblET(1)->setCaption(gZel.GetBasicAccountTypeInfo(zelBasicAccountTypeName, BasicAccountType).toString() +
                         QStringLiteral("帐户") + lblET(1)->Caption().right(5));
    const bool fund = (BasicAccountType & zelBATFund) != 0;
    const int32_t accountKind = fund ? zelBATFund : zelBATInvestment;
    // Only an investment register's transfer lists investment accounts in the from- and to-account
    // rows; every other case lists fund accounts there.
    const int32_t otherKind = (!fund && TransactionType == zelTTTransfer) ? zelBATInvestment : zelBATFund;
    const StoredRegisterSource source;
    int32_t flag = 0;
    bool isVoid = false;
    bool splitParent = false;
    int32_t parentFlag = 0;

    if (recordBranch) {
        const std::optional<RegisterRecord> r = ReadTransactionRow(TransactionRecordNumber);
        // A record that cannot be read leaves the dialog unfilled and skips the layout, schedule
        // and split preparation below.
        if (!r)
            return;
        const int32_t account = r->accountNumber.toLong();
        // The record's own account type decides which increase-or-decrease table is asked below,
        // and it can differ from the register's type.
        const int32_t rowBasic =
            gZel.GetAccountTypeInfo(zelAccountTypeBasicAccountType, ReadAccountType(account).value_or(0)).toLong();
        parentFlag = r->transactionFlagType;
        if (EditTransactionType == zelMTRTEdit) {
            mStoredFlagType = r->transactionFlagType;
            mStoredTransactionType = r->transactionType;
            // A scheduled transaction keeps flag 0 and not void, so its reconcile labels start
            // clear.
            if (!IsPaymentCalendarTransaction) {
                flag = CellFlag(1, *r, account).isNull() ? 0 : CellFlag(1, *r, account).toLong();
                isVoid = (r->transactionRecordType & zelTRTVoid) != 0;
            }
        }
        FillAccountCombo(*cboET(0), accountKind, true, account);
        FillAccountItemCombo(*cboET(1), BasicAccountType, false, 0);
        // Each list is filled before its stored key is shown. A dependent list (sub-category,
        // sub-item, item transaction type) is filled only after the list it is filled from.
        ShowStoredKey(*cboET(1), CellAccountItem(1, *r, source), QString());
        FillAccountCombo(*cboET(2), otherKind, false, 0);
        ShowStoredKey(*cboET(2), CellAccount(1, *r, BasicAccountType, source), QString());
        FillAccountCombo(*cboET(3), otherKind, false, 0);
        ShowStoredKey(*cboET(3), CellTransferAccount(1, *r, account, source), QString());
        FillPayeeCombo(*cboET(4), false, 0);
        ShowStoredKey(*cboET(4), CellPayee(1, *r, source), QString());
        const int32_t decreaseKind = (rowBasic & zelBATFund) ? zelBasicAccountTransactionTypeIncreaseOrDecreaseType
                                                             : zelBasicAccountTransactionTypeFundAccountIncreaseOrDecreaseType;
        const bool expenseFirst =
            gZel.GetBasicAccountTransactionTypeInfo(decreaseKind, TransactionType, rowBasic).toLong() == 1;
        FillCategoryCombo(*cboET(5), cslIncome | cslExpense | cslReserved | cslClearFirst, BasicAccountType, false, false,
                          0, 0, nullptr, true, expenseFirst);
        ShowStoredKey(*cboET(5), CellCategory(1, *r, account, BasicAccountType, rowBasic, false, source),
                CellCategory(0, *r, account, BasicAccountType, rowBasic, false, source).toString());
        // A category that reads as the reserved split entry marks a split parent. That choice
        // selects the split-aware classification cells and decides whether split lines are copied
        // at the end.
        splitParent = cboET(5)->Text() == gReservedSplit;
        FillSubCategoryCombo(*cboET(6), *cboET(5), BasicAccountType, false, 0);
        ShowStoredKey(*cboET(6), CellSubCategoryOrAccount(1, *r, account, source),
                CellSubCategoryOrAccount(0, *r, account, source).toString());
        FillClassificationItemCombo(*cboET(7), 0, false, 0, 0, nullptr);
        ShowStoredKey(*cboET(7), CellClassification1Item(1, *r, account, splitParent, source),
                CellClassification1Item(0, *r, account, splitParent, source).toString());
        FillClassificationSubItemCombo(*cboET(8), *cboET(7), false, 0);
        ShowStoredKey(*cboET(8), CellClassification1SubItem(1, *r, account, splitParent, source), QString());
        FillClassificationItemCombo(*cboET(9), 1, false, 0, 0, nullptr);
        ShowStoredKey(*cboET(9), CellClassification2Item(1, *r, account, splitParent, source),
                CellClassification2Item(0, *r, account, splitParent, source).toString());
        FillClassificationSubItemCombo(*cboET(10), *cboET(9), false, 0);
        ShowStoredKey(*cboET(10), CellClassification2SubItem(1, *r, account, splitParent, source), QString());
        txtET(0)->setText(CellCommissionText(*r, rowBasic));
        txtET(1)->setText(InvestmentCommentText(*r, account, rowBasic, source));
        FillTransactionNumberCombo(*cboET(11), false, 0);
        // Only an edit keeps the stored number; an entered occurrence starts with none.
        if (EditTransactionType == zelMTRTEdit)
            ShowStoredKey(*cboET(11), rt::Variant::null(), r->transactionNumber);
        else
            ShowStoredKey(*cboET(11), rt::Variant::null(), QString());
        FillItemTransactionTypeCombo(*cboET(12), *cboET(1), BasicAccountType, false, 0);
        ShowStoredKey(*cboET(12), rt::Variant(TransactionType), QString());
        // An edit shows the stored date and remembers it. An occurrence takes the date passed in
        // TransactionDate.
        if (EditTransactionType == zelMTRTEdit) {
            txtET(2)->setText(CellDate(*r, source));
            mLoadedTransactionDate = r->transactionDate;
        } else {
            txtET(2)->setText(dateText(TransactionDate));
        }
        txtET(3)->setText(CellQuantityText(*r));
        txtET(4)->setText(CellPriceText(*r));
        txtET(5)->setText(CellAmount(0, *r, BasicAccountType, false).toString());
    } else {
        // A new transaction starts from the caller's defaults when they are given.
        FillAccountCombo(*cboET(0), accountKind, false, 0);
        if (HasDefaultAccountNumber)
            ShowStoredKey(*cboET(0), rt::Variant(DefaultAccountNumber), QString());
        FillAccountItemCombo(*cboET(1), BasicAccountType, false, 0);
        if (HasDefaultAccountItemNumber)
            ShowStoredKey(*cboET(1), rt::Variant(DefaultAccountItemNumber), QString());
        FillAccountCombo(*cboET(2), otherKind, false, 0);
        // A transfer names the default account as its from-account.
        if (TransactionType == zelTTTransfer && HasDefaultAccountNumber)
            ShowStoredKey(*cboET(2), rt::Variant(DefaultAccountNumber), QString());
        FillAccountCombo(*cboET(3), otherKind, false, 0);
        FillPayeeCombo(*cboET(4), false, 0);
        const int32_t decreaseKind = fund ? zelBasicAccountTransactionTypeIncreaseOrDecreaseType
                                          : zelBasicAccountTransactionTypeFundAccountIncreaseOrDecreaseType;
        FillCategoryCombo(*cboET(5), cslIncome | cslExpense | cslReserved | cslClearFirst, BasicAccountType, false, false,
                          0, 0, nullptr, true,
                          gZel.GetBasicAccountTransactionTypeInfo(decreaseKind, TransactionType, BasicAccountType).toLong() ==
                              1);
        FillSubCategoryCombo(*cboET(6), *cboET(5), BasicAccountType, false, 0);
        FillClassificationItemCombo(*cboET(7), 0, false, 0, 0, nullptr);
        FillClassificationSubItemCombo(*cboET(8), *cboET(7), false, 0);
        FillClassificationItemCombo(*cboET(9), 1, false, 0, 0, nullptr);
        FillClassificationSubItemCombo(*cboET(10), *cboET(9), false, 0);
        FillTransactionNumberCombo(*cboET(11), false, 0);
        // These lists start with no selection and no text.
        for (int i : {3, 4, 5, 6, 7, 8, 9, 10, 11}) {
            picklist::clearSelection(*cboET(i));
            cboET(i)->setText(QString());
        }
        FillItemTransactionTypeCombo(*cboET(12), *cboET(1), BasicAccountType, false, 0);
        ShowStoredKey(*cboET(12), rt::Variant(TransactionType), QString());
        for (int i : {0, 1, 3, 4, 5})
            txtET(i)->setText(QString());
        txtET(2)->setText(dateText(TransactionDate));
    }
    // Lists 0 to 5, 7 and 9 keep their loaded text in Tag. Every list starts unchanged, so loading
    // does not count as an edit.
    for (int i = 0; i < 13; ++i) {
        if (i <= 5 || i == 7 || i == 9)
            cboET(i)->setTag(cboET(i)->Text());
        cboET(i)->setDataChanged(false);
    }
    // A new transaction's account-item tag starts empty, even when a default item was shown.
    if (!recordBranch)
        cboET(1)->setTag(QString());
    for (int i = 0; i < 6; ++i) {
        selectAll(*txtET(i));
        txtET(i)->setDataChanged(false);
    }
    // The reconcile state: the item of the flag checked, void, and the two labels.
    for (int i = 0; mnuETMarkAsFlag.exists(i); ++i)
        mnuETMarkAsFlag(i)->setChecked(mnuETMarkAsFlag(i)->Tag().toInt() == flag);
    mnuETMarkAsVoid->setChecked(isVoid);
    showFlagState(flag, isVoid, true);
    // With no flag and not void, the reconcile label's caption is cleared.
    if (flag == 0 && !isVoid)
        SetLabelCaption(lblET(17), QString(), true, 1, false, true);
    lblET(17)->setDataChanged(false);
    lblET(18)->setDataChanged(false);

    // The title: the transaction type of a fund register; an investment register has its type list.
    if (fund)
        SetLabelCaption(lblET(0),
                        gZel.GetBasicAccountTransactionTypeInfo(zelBasicAccountTransactionTypeName, TransactionType,
                                                                BasicAccountType)
                            .toString(),
                        true, 0, false, true);
    // A fund register shows its type in the title. An investment register hides the title and
    // relies on the type list placed by LayoutFields.
    lblET(0)->setVisible(fund);
    lblET(17)->setVisible(!IsPaymentCalendarTransaction);
    lblET(18)->setVisible(false);
    // A fund transfer names its two accounts in the from- and to-account rows.
    if (fund) {
        // A fund transfer hides the account row. LayoutFields leaves the account row's visibility
        // to this step.
        cboET(0)->setVisible(TransactionType != zelTTTransfer);
        lblET(1)->setVisible(TransactionType != zelTTTransfer);
    }
    // The selected account must be read first because LayoutFields picks the column table by its
    // type. An account item counts as chosen when its list has a selection.
    ReadSelectedAccount();
    LayoutFields(TransactionType, cboET(1)->ListIndex() >= 0);

    // The schedule.
    if (IsPaymentCalendarTransaction) {
        FillFrequencyTypeCombo(cboFrequencyType);
        // These defaults hold when no schedule row is found or a new one is entered: monthly,
        // every 1, and no last due date.
        int32_t frequency = zelFTMonthly, everyN = 1;
        rt::Date last = gZel.zelMaxDate();
        if (recordBranch) {
            // The schedule row is looked up by record number on its primary index inside tryStep.
            // No match keeps the defaults.
            tryStep([&] {
                rsPaymentCalendar->setIndex(QStringLiteral("PrimaryIndex"));
                rsPaymentCalendar->Seek(u"=", rt::Variant(TransactionRecordNumber));
                if (!rsPaymentCalendar->NoMatch()) {
                    frequency = rsPaymentCalendar->Fields("FrequencyType").toLong();
                    everyN = rsPaymentCalendar->Fields("FrequencyExtInfo").toLong();
                    last = rsPaymentCalendar->Fields("LastDueDate").toDate();
                }
            });
            // The loaded values are remembered only for a stored record.
            mLoadedFrequencyType = frequency;
            mLoadedFrequencyExtInfo = everyN;
            mLoadedLastDueDate = last;
        }
        const bool hasExt = gZel.GetFrequencyTypeInfo(zelFrequencyTypeIfHasExtInfo, frequency).toBool();
        const bool hasLast = gZel.GetFrequencyTypeInfo(zelFrequencyTypeIfHasLastDueDate, frequency).toBool();
        // The every-N and last-due-date texts show only when the frequency type uses them.
        txtFrequencyExtInfo->setText(hasExt ? QString::number(everyN) : QString());
        cboFrequencyType->setDataChanged(true);
        // The list entry whose item data equals the frequency becomes the selection.
        for (int i = 0; i < cboFrequencyType->ListCount(); ++i)
            if (cboFrequencyType->ItemData(i) == frequency)
                cboFrequencyType->setListIndex(i);
        txtLastDueDate->setText(hasLast ? dateText(last) : QString());
        selectAll(*txtFrequencyExtInfo);
        selectAll(*txtLastDueDate);
    }
    // The schedule fields start unchanged whether or not the schedule was loaded.
    txtFrequencyExtInfo->setDataChanged(false);
    cboFrequencyType->setDataChanged(false);
    txtLastDueDate->setDataChanged(false);

    // parentFlag is the record's own flag, or 0 for a new transaction. The split lines are
    // prepared after the fields, once splitParent is known.
    PrepareTempSplitRows(parentFlag, splitParent);
    mComboChecked.fill(true);
    // Focus goes to the account list when it is shown, otherwise to the date.
    if (cboET(0)->isVisible())
        cboET(0)->setFocus();
    else
        txtET(2)->setFocus();
}

// Every temporary split line goes; a failure is told and the dialog goes on.
void frmEditTransaction::DropTempSplitLines() {
    try {
        // The hourglass cursor shows for the duration of the call and goes when the scope ends,
        // including on an exception.
        rt::HourglassCursor hourglass;
        gZel.ModifyTempSplitTransactionRecord(zelMTSTRTDelAllTempSplit, gDb, rt::Variant::missing(),
                                              rt::Variant::missing(), rt::Variant::missing(), gFundOrderType);
    } catch (const std::exception&) {
        rt::MsgBox(QStringLiteral("不能删除交易记录。请与程序开发商联系。"), rt::vbCritical, gAppTitle);
    }
}

// The split lines the split dialog works on: the parts of an edited split, the parts of a
// scheduled split for the occurrence entered (with the schedule's own reconcile flag), or none.
void frmEditTransaction::PrepareTempSplitRows(int32_t recordFlag, bool splitParent) {
    // A full table gets its own warning; any other failure gets a general error.
    const auto report = [](const std::exception& e) {
        const auto* error = dynamic_cast<const rt::Error*>(&e);
        if (error && error->number() == zelENTableIsFull)
            rt::MsgBox(QStringLiteral("您已输入了很多的交易记录，因此已不能输入交易记录。您可以先删除其他交易记录，"
                                      "然后再输入此交易记录。"),
                       rt::vbExclamation, gAppTitle);
        else
            rt::MsgBox(QStringLiteral("不能输入交易记录。请与程序开发商联系。"), rt::vbCritical, gAppTitle);
    };
    // Lines an earlier dialog may have left go first.
    DropTempSplitLines();
    // Only a split parent has lines to copy; any other transaction ends with no temporary lines.
    if (!splitParent)
        return;
    if (EditTransactionType == zelMTRTEdit) {
        try {
            rt::HourglassCursor hourglass;
            // For an edited split, the library copies the parts from the stored record's split.
            gZel.ModifyTempSplitTransactionRecord(zelMTSTRTCopyFromSplit, gDb, rt::Variant(TransactionRecordNumber),
                                                  rt::Variant::missing(), rt::Variant::missing(), gFundOrderType);
        } catch (const std::exception& e) {
            report(e);
        }
        return;
    }
    // A new transaction with no scheduled occurrence has nothing to copy.
    if (!EnterPaymentCalendarTransactionWork)
        return;
    // One all-or-nothing copy: a part that cannot be copied leaves no half a split behind.
    dao::Workspace& ws = dao::DBEngine::Workspaces(0);
    try {
        rt::HourglassCursor hourglass;
        ws.BeginTrans();
        // Part numbers are read in full and the recordset is closed before any record is written.
        std::vector<int32_t> parts;
        // The parts are the records that SplitTransactionInfo links to this record, in
        // record-number order.
        dao::RecordsetPtr rs = gDb->OpenRecordset(
            QStringLiteral("SELECT T1.TransactionRecordNumber FROM TransactionRecord AS T1,SplitTransactionInfo AS T2 "
                           "WHERE T1.TransactionRecordNumber=T2.SplitTransactionRecordNumber AND "
                           "T2.TransactionRecordNumber=%1 ORDER BY T1.TransactionRecordNumber")
                .arg(TransactionRecordNumber),
            dao::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext())
            parts.push_back(rs->Fields(0).toLong());
        rs->Close();
        for (int32_t n : parts) {
            const std::optional<RegisterRecord> p = ReadTransactionRow(n);
            // A part that cannot be read raises a fatal error, which rolls back every part copied
            // so far.
            if (!p)
                rt::raise(zelENFatalErr);
            rt::Variant number(0);
            // Each part becomes a new temporary split record dated with the occurrence's date,
            // with an empty number and the schedule record's flag. It keeps the part's type,
            // accounts, payee, category, classifications, quantity, price, total and comment.
            gZel.ModifyTransactionRecordTableRecord(
                zelMTRTNew, gDb, rsTransactionRecord, number, p->transactionType, p->accountNumber, p->accountItemNumber,
                zelTRTTempSplit, rt::Variant(TransactionDate), rt::Variant(QString()), p->toOrFundAccountNumber,
                p->payeeNumber, p->categoryNumber, p->subCategoryNumber, p->classification1ItemNumber,
                p->classification1SubItemNumber, p->classification2ItemNumber, p->classification2SubItemNumber,
                recordFlag, rt::Variant(p->quantity), rt::Variant(p->price), rt::Variant(p->total), p->comment,
                rt::Variant::missing(), zelFTNone, rt::Variant::missing(), rt::Variant::missing(), gFundOrderType);
        }
        ws.CommitTrans();
    } catch (const std::exception& e) {
        // The rollback runs inside tryStep before the original failure is reported.
        tryStep([&] { ws.Rollback(); });
        report(e);
    }
}
