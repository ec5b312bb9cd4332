// The row's values of a stored transaction as the current account sees it, the selected
// transaction shown read-only in the edit area, and the question before a reconciled
// transaction is changed.
#include "pelora/frmMain.h"
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/modSettings.h"
#include "pelora/fields/PickLists.h"
#include "pelora/register/modAccountRegister.h"
#include "pelora/register/modAccountRegister_Entry.h"
#include "pelora/register/modAccountRegister_EntryValues.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Settings.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/MsgBox.h"
#include "zel/ZelEnums.h"

// Keeps the current account number and whether an account type was set, and re-applies them on
// destruction; exceptions there are swallowed because destructors run during unwinding.
CurrentAccountRestore::CurrentAccountRestore() : number(gCurrentAccountNumber), valid(gCurrentAccountType != zelATNone) {}
CurrentAccountRestore::~CurrentAccountRestore() {
    try {
        SetCurrentAccount(number, valid);
    } catch (const std::exception&) {
    }
}

// Slots 0 to 10 each get a key (the Cell call with 1) and a display text (with 0) from the same
// cell function; a null or empty text becomes an empty string. The own account is the record's, or
// the current one when the record has none.
EntryRowValues TransactionValues(const RegisterRecord& r) {
    const RegisterCellSource& source = RegisterCells();
    EntryRowValues v;
    const int32_t own = r.accountNumber.isNull() ? gCurrentAccountNumber : r.accountNumber.toLong();
    // An account not found leaves ownType and ownName at their defaults.
    if (const std::optional<EntryAccount> a = ReadEntryAccount(own)) {
        v.ownType = a->type;
        v.ownName = a->name;
    }
    v.ownBasic = gZel.GetAccountTypeInfo(zelAccountTypeBasicAccountType, v.ownType, QString()).toLong();
    const long me = gCurrentAccountNumber;
    v.flag = CellFlag(1, r, me).toLong();
    v.flagText = CellFlag(0, r, me).toString();
    v.flagMark = CellFlag(2, r, me).toString();
    const auto both = [&](int i, const rt::Variant& key, const rt::Variant& text) {
        v.key[size_t(i)] = key;
        v.text[size_t(i)] = text.isNull() || text.isEmpty() ? QString() : text.toString();
    };
    both(0, CellAccountItem(1, r, source), CellAccountItem(0, r, source));
    both(1, CellAccount(1, r, gCurrentAccountFlags, source), CellAccount(0, r, gCurrentAccountFlags, source));
    both(2, CellTransferAccount(1, r, me, source), CellTransferAccount(0, r, me, source));
    both(3, CellPayee(1, r, source), CellPayee(0, r, source));
    both(4, CellCategory(1, r, me, gCurrentAccountFlags, v.ownBasic, false, source),
         CellCategory(0, r, me, gCurrentAccountFlags, v.ownBasic, false, source));
    // Needed before slots 6 to 9, whose cells take it; an empty reserved name never marks a split.
    v.isSplit = !gReservedSplit.isEmpty() && v.text[4] == gReservedSplit;
    both(5, CellSubCategoryOrAccount(1, r, me, source), CellSubCategoryOrAccount(0, r, me, source));
    both(6, CellClassification1Item(1, r, me, v.isSplit, source), CellClassification1Item(0, r, me, v.isSplit, source));
    both(7, CellClassification1SubItem(1, r, me, v.isSplit, source),
         CellClassification1SubItem(0, r, me, v.isSplit, source));
    both(8, CellClassification2Item(1, r, me, v.isSplit, source), CellClassification2Item(0, r, me, v.isSplit, source));
    both(9, CellClassification2SubItem(1, r, me, v.isSplit, source),
         CellClassification2SubItem(0, r, me, v.isSplit, source));
    both(10, CellTransactionNumber(1, r, source), CellTransactionNumber(0, r, source));
    v.box[0] = CellCommissionText(r, v.ownBasic);
    v.box[1] = InvestmentCommentText(r, me, v.ownBasic, source);
    v.box[2] = CellDate(r, source);
    v.box[3] = CellQuantityText(r);
    v.box[4] = CellPriceText(r);
    v.shownType = CellTransactionType(r, me, gCurrentAccountType, v.ownType, v.ownBasic, source);
    return v;
}

// Selects the first line whose ItemData equals type, setting ListIndex only on a difference; no
// match clears the selection.
void SelectTypeInList(vbf::ComboBox* types, int32_t type) {
    for (int i = 0; i < types->ListCount(); ++i)
        if (types->ItemData(i) == type) {
            if (types->ListIndex() != i)
                types->setListIndex(i);
            return;
        }
    if (types->ListIndex() != -1)
        types->setListIndex(-1);
}

// A transfer in a fund account other than a liability is arranged as for its sending account;
// the register's account is current again afterwards, whatever happens on the way.
void ConfigureForShownType(int32_t shownType, const QString& fromText, const rt::Variant& sendingAccount) {
    if (gCurrentAccountType == zelATLiability || gCurrentAccountType == zelATCreditorRights ||
        shownType != zelTTTransfer) {
        ConfigureEditRow(shownType, false);
        return;
    }
    const CurrentAccountRestore restore;
    if (!fromText.isEmpty() && !sendingAccount.isNull())
        SetCurrentAccount(sendingAccount.toLong(), true);
    ConfigureEditRow(zelTTTransfer, false);
}

namespace {
// A list field shows a text with no line selected: a line left selected would come back with its
// text when the list is filled again (another account shown, another file opened).
void showText(vbf::ComboBox* list, const QString& text) {
    // Clears the selection before setting the text, and sets the text only when it differs.
    picklist::clearSelection(*list);
    if (list->Text() != text)
        list->setText(text);
}
} // namespace

// Acts only in edit-area mode while no edit is open. Fixed rows and the last grid row are not
// transactions, so there the fields clear and the second button is disabled.
void ShowSelectionInEditArea() {
    if (!gShowTransactionEditArea || gEditState != 0)
        return;
    frmMain& f = *MainWindow();
    vbf::FlexGrid* grid = f.msgAR(0);
    const int row = grid->Row();
    const bool onTransaction = row >= grid->FixedRows() && row < grid->Rows() - 1;
    f.cmdARTE(1)->setEnabled(onTransaction);
    const bool fund = gCurrentAccountFlags & zelBATFund;
    const bool investment = !fund && (gCurrentAccountFlags & zelBATInvestment);
    const auto activityButtons = [&](auto&& each) {
        for (int i = 0; i < gMaxTransactionTypeCount && f.txcARActivity.exists(i); ++i)
            each(i, f.txcARActivity(i));
    };
    if (onTransaction) {
        const std::optional<RegisterRecord> r = RegisterRecordOf(grid->RowData(row));
        // A record that cannot be read leaves the previous values in the controls.
        if (!r)
            return;
        const EntryRowValues v = TransactionValues(*r);
        SetLabelCaption(f.lblARTE(0), v.flagText, true, 2, false, true);
        SetLabelCaption(f.lblARTE(1), QString(), true, 2, false, false);
        // List 11, the investment type list, is not given a text; it is set by SelectTypeInList
        // below.
        for (int i = 0; i <= 10; ++i)
            showText(f.cboARTE(i), v.text[size_t(i)]);
        const QString amount = CellAmount(0, *r, gCurrentAccountFlags, true).toString();
        // The total box shows the amount as the current account sees it; box 6 is cleared.
        const QString boxes[7] = {v.box[0], v.box[1], v.box[2], v.box[3], v.box[4], amount, QString()};
        for (int i = 0; i < 7; ++i)
            f.txtARTE(i)->setText(boxes[i]);
        const bool hasItem = !f.cboARTE(0)->Text().isEmpty();
        if (fund) {
            activityButtons([&](int, TxButton* b) {
                bool numeric = false;
                const int tag = b->Tag().toInt(&numeric);
                // Buttons whose tag is not numeric, or differs from the shown type, are set up.
                if (numeric && tag == v.shownType) {
                    b->SetStatus(tarnix::txcDown);
                    ConfigureForShownType(int32_t(v.shownType), f.cboARTE(1)->Text(), CellAccount(1, *r, gCurrentAccountFlags, RegisterCells()));
                } else {
                    b->SetStatus(tarnix::txcUp);
                }
            });
        } else if (investment) {
            SelectTypeInList(f.cboARTE(11), int32_t(v.shownType));
            // A type missing from the list configures the row for zelTTNone.
            ConfigureEditRow(f.cboARTE(11)->ListIndex() < 0 ? zelTTNone : int32_t(v.shownType), hasItem);
        }
        return;
    }
    SetLabelCaption(f.lblARTE(0), QString(), true, 2, false, true);
    SetLabelCaption(f.lblARTE(1), QString(), true, 2, false, false);
    for (int i = 0; i <= 10; ++i)
        showText(f.cboARTE(i), QString());
    for (int i = 0; i < 7; ++i)
        f.txtARTE(i)->setText(QString());
    if (fund) {
        // Keeps the activity already down; if none is, the first button is pressed, and with no
        // buttons the row gets zelTTNone.
        int32_t type = -1;
        activityButtons([&](int, TxButton* b) {
            if (type < 0 && b->Status() == tarnix::txcDown)
                type = b->Tag().toInt();
        });
        if (type < 0 && f.txcARActivity.exists(0)) {
            f.txcARActivity(0)->SetStatus(tarnix::txcDown);
            type = f.txcARActivity(0)->Tag().toInt();
        }
        ConfigureEditRow(type < 0 ? zelTTNone : type, false);
    } else if (investment) {
        if (f.cboARTE(11)->ListIndex() != -1)
            f.cboARTE(11)->setListIndex(-1);
        ConfigureEditRow(zelTTNone, false);
    }
}

// Returns true to go ahead: when the warning setting is off, the record is missing, or neither
// side is reconciled; otherwise only a Yes answer does.
bool ConfirmChangeReconciled(int32_t transactionRecordNumber) {
    const QString section = QStringLiteral("TransactionEdit"), key = QStringLiteral("WarningWhenChangingReconciledTransactions");
    bool warn = true;
    const QString stored = vbf::GetSetting(gAppTitle, section, key, QStringLiteral("True"));
    try {
        // A stored value that will not convert is rewritten as True, so the warning stays on.
        warn = rt::CBool(rt::Variant(stored));
    } catch (const std::exception&) {
        vbf::SaveSetting(gAppTitle, section, key, QStringLiteral("True"));
        warn = true;
    }
    if (!warn)
        return true;
    const std::optional<RegisterRecord> r = RegisterRecordOf(transactionRecordNumber);
    if (!r)
        return true;
    int32_t flag = r->transactionFlagType;
    // The 128 bit is dropped, then the low four bits are the record account's mark and the next
    // bits the other account's: 146 becomes 18, low 2, high 18/16 = 1. The record account is
    // tested first.
    if (flag >= 128)
        flag -= 128;
    rt::Variant named;
    if ((flag & 15) == zelTFTReconciled && !r->accountNumber.isNull())
        named = r->accountNumber;
    else if (flag / 16 == zelTFTReconciled && !r->toOrFundAccountNumber.isNull())
        named = r->toOrFundAccountNumber;
    else
        return true;
    const std::optional<EntryAccount> a = ReadEntryAccount(named.toLong());
    // An account not found gives a default EntryAccount, so the prompt carries an empty name.
    const EntryAccount account = a.value_or(EntryAccount{});
    const QString prompt = QStringLiteral("此交易在") +
                           gZel.GetAccountTypeInfo(zelAccountTypeName, account.type, QString()).toString() +
                           QStringLiteral("帐户“") + account.name + QStringLiteral("”中已标记为“已对帐”。") +
                           QStringLiteral("\r\n\r\n确实要修改此交易吗？");
    // The prompt names the account type and name; Yes is the default button.
    return rt::MsgBox(prompt, rt::vbYesNo | rt::vbQuestion | rt::vbDefaultButton1, gAppTitle) == rt::vbYes;
}
