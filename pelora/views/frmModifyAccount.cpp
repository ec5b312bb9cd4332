/*
 * Runs the modal dialog that renames an account, changes its type among the types offered, and for
 * an investment account sets or clears its associated fund account. Run sets AccountNumber and
 * shows the dialog. It copies the out-flags before unloading it. Form_FirstPaint finds the account
 * and fills the lists from its basic type. It keeps the old name, type and association in members.
 * cmdOK_Click compares against those members after writing through gZel.ModifyAccountTableRecord.
 * cmdCreate_Click runs the account wizard and adds the new fund account to the association list.
 */
#include "pelora/views/frmModifyAccount.h"

#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/views/frmUpdatePrice.h"
#include "platform/db/Recordset.h"
#include "platform/forms/App.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Units.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Cursor.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/Text.h"
#include "vosket/clsVosket.h"

#include <algorithm>
#include <vector>

namespace {
// Gives an empty vector for Nothing or a non-array, so callers treat a missing collection like an
// empty one; bounds run LBound..UBound inclusive.
std::vector<int32_t> collection(const rt::Variant& v) {
    std::vector<int32_t> out;
    if (zel::IsNothing(v) || !rt::IsArray(v))
        return out;
    for (int i = rt::LBound(v); i <= rt::UBound(v); ++i)
        out.push_back(rt::CLng(v.at(i)));
    return out;
}

QString typeName(int32_t type) { return rt::CStr(gZel.GetAccountTypeInfo(zelAccountTypeName, type)); }
int32_t basicOf(int32_t type) { return rt::CLng(gZel.GetAccountTypeInfo(zelAccountTypeBasicAccountType, type)); }
} // namespace

frmModifyAccount::frmModifyAccount(QWidget* owner) : vbf::Form(owner) {
    setObjectName(QStringLiteral("frmModifyAccount"));
    setCaption(QStringLiteral("更改帐户"));
    investmentdialogs::setFixedDialog(*this, 4800, 2955);
    // All positions are in twips; every label is 195 twips high.
    const auto label = [](QWidget* in, const char* name, const char* caption, double l, double t, double w) {
        auto* c = new vbf::Label(in, QString::fromUtf8(caption));
        c->setName(QString::fromLatin1(name));
        c->Move(l, t, w, 195);
        return c;
    };
    lblOldAccountNameTitle = label(this, "lblOldAccountNameTitle", "旧名称:", 120, 180, 915);
    lblOldAccountName = label(this, "lblOldAccountName", "", 1080, 180, 3555);
    lblNewAccountName = label(this, "lblNewAccountName", "新名称(&N):", 120, 540, 915);
    txtNewAccountName = new vbf::TextBox(this);
    txtNewAccountName->setName(QStringLiteral("txtNewAccountName"));
    txtNewAccountName->Move(1080, 480, 3555, 315);
    lblAccountType = label(this, "lblAccountType", "帐户类型(T):", 120, 900, 915);
    cboAccountType = new vbf::ComboBox(this, vbf::vbComboDropdownList);
    cboAccountType->setName(QStringLiteral("cboAccountType"));
    cboAccountType->Move(1080, 840, 3555, 300);
    fraAssociatedAccountInfo = new vbf::Frame(this);
    fraAssociatedAccountInfo->setName(QStringLiteral("fraAssociatedAccountInfo"));
    fraAssociatedAccountInfo->setBorderStyle(0);
    fraAssociatedAccountInfo->Move(120, 1260, 4515, 1095);
    optHasAssociatedAccount = new vbf::OptionButton(fraAssociatedAccountInfo, QStringLiteral("有关联资金帐户(&H)"));
    optHasAssociatedAccount->setName(QStringLiteral("optHasAssociatedAccount"));
    optHasAssociatedAccount->Move(0, 0, 2415, 255);
    cboAssociatedAccount = new vbf::ComboBox(fraAssociatedAccountInfo, vbf::vbComboDropdownList);
    cboAssociatedAccount->setName(QStringLiteral("cboAssociatedAccount"));
    // The list is sorted, so entries are found by their item data (the account number), never by
    // position.
    cboAssociatedAccount->setSorted(true);
    cboAssociatedAccount->Move(240, 300, 3015, 300);
    cmdCreate = new vbf::CommandButton(fraAssociatedAccountInfo, QStringLiteral("新建(&C)..."));
    cmdCreate->setName(QStringLiteral("cmdCreate"));
    cmdCreate->Move(3420, 300, 1095, 315);
    optHasnotAssociatedAccount = new vbf::OptionButton(fraAssociatedAccountInfo, QStringLiteral("无关联资金帐户(&O)"));
    optHasnotAssociatedAccount->setName(QStringLiteral("optHasnotAssociatedAccount"));
    optHasnotAssociatedAccount->Move(0, 780, 2415, 255);
    cmdOK = new vbf::CommandButton(this, QStringLiteral("确定"));
    cmdOK->setName(QStringLiteral("cmdOK"));
    cmdOK->Move(2280, 2520, 1095, 315);
    cmdOK->setDefault(true);
    cmdCancel = new vbf::CommandButton(this, QStringLiteral("取消"));
    cmdCancel->setName(QStringLiteral("cmdCancel"));
    cmdCancel->Move(3540, 2520, 1095, 315);
    cmdCancel->setCancel(true);
    // A name fits the 32-byte field in double-byte characters.
    txtNewAccountName->setMaxLength(gZel.GetEditTableFieldCtrMaxLength(QStringLiteral("Account"), QStringLiteral("AccountName")) / 2);

    connect(this, &vbf::Form::FirstPaint, this, &frmModifyAccount::Form_FirstPaint);
    connect(cmdOK, &vbf::CommandButton::Click, this, &frmModifyAccount::cmdOK_Click);
    connect(cmdCancel, &vbf::CommandButton::Click, this, [this] { Hide(); });
    connect(cmdCreate, &vbf::CommandButton::Click, this, &frmModifyAccount::cmdCreate_Click);
    connect(optHasAssociatedAccount, &vbf::OptionButton::Click, this, &frmModifyAccount::optionChanged);
    connect(optHasnotAssociatedAccount, &vbf::OptionButton::Click, this, &frmModifyAccount::optionChanged);
    // OK is enabled only while the name holds more than blanks.
    connect(txtNewAccountName, &vbf::TextBox::Change, this,
            [this] { cmdOK->setEnabled(!rt::Trim(txtNewAccountName->Text()).isEmpty()); });
    // Leaving the box trims the name and selects it all, ready to be typed over.
    connect(txtNewAccountName, &vbf::TextBox::LostFocus, this, [this] {
        txtNewAccountName->setText(rt::Trim(txtNewAccountName->Text()));
        txtNewAccountName->setSelStart(0);
        txtNewAccountName->setSelLength(txtNewAccountName->Text().size());
    });
}

// Show blocks until the dialog hides, so the flags are read afterwards. They are copied before the
// unload, which ends the dialog they live in.
frmModifyAccount::Result frmModifyAccount::Run(int32_t accountNumber) {
    auto* dialog = new frmModifyAccount;
    dialog->AccountNumber = accountNumber;
    dialog->Show(vbf::vbModal, vbf::App::mainWindow());
    const Result r{dialog->Cancel, dialog->NameModified, dialog->TypeModified, dialog->AssociatedAccountInfoModified};
    if (!dialog->isUnloaded())
        vbf::Unload(dialog);
    return r;
}

void frmModifyAccount::addFundAccount(int32_t number, int32_t type, const QString& name, bool select) {
    // Each entry reads "type name:account name" and carries the account number as item data.
    AddListItem(cboAssociatedAccount, typeName(type) + QLatin1Char(':') + name, number, select);
}

void frmModifyAccount::Form_FirstPaint() {
    rsAccount->setIndex(QStringLiteral("PrimaryIndex"));
    rsAccount->Seek(u"=", rt::Variant(AccountNumber));
    // An account number with no record hides the dialog before anything is filled; Run then
    // returns the flags untouched.
    if (rsAccount->NoMatch()) {
        Hide();
        return;
    }
    // The old name and type are kept for cmdOK_Click's modified flags.
    mOldType = rt::CLng(rsAccount->Fields("AccountType"));
    mOldName = rt::CStr(rsAccount->Fields("AccountName"));
    const int32_t basic = basicOf(mOldType);
    // The fund account types this account's basic type may be associated with. A non-empty
    // collection marks an investment account, which decides every branch below.
    const std::vector<int32_t> associable =
        collection(gZel.GetBasicAccountTypeInfo(zelBasicAccountTypeAssociatedAccountTypeCollection, basic));
    std::vector<int32_t> offered;
    if (associable.empty()) {
        // Not an investment account: no fund-account frame, and a shorter dialog.
        const double margin = 2955 - (cmdOK->Top() + cmdOK->Height());
        fraAssociatedAccountInfo->setVisible(false);
        const double top = cboAccountType->Top() + cboAccountType->Height() + margin;
        cmdOK->Move(cmdOK->Left(), top, cmdOK->Width(), cmdOK->Height());
        cmdCancel->Move(cmdCancel->Left(), top, cmdCancel->Width(), cmdCancel->Height());
        resize(width(), qRound((top + cmdOK->Height() + margin) / vbf::twipsPerPixelY(this)));
        // A fund account that serves an investment account keeps to the types that may.
        rsAssociatedAccountInfo->setIndex(QStringLiteral("AssociatedAccountInfo_AssociatedAccountNumberIndex"));
        rsAssociatedAccountInfo->Seek(u"=", rt::Variant(AccountNumber));
        if (!rsAssociatedAccountInfo->NoMatch()) {
            // rsAccount now sits on that investment account. The types offered are those its basic
            // type allows as associates, so a type change cannot break the association.
            rsAccount->Seek(u"=", rsAssociatedAccountInfo->Fields("AccountNumber"));
            if (!rsAccount->NoMatch())
                offered = collection(gZel.GetBasicAccountTypeInfo(zelBasicAccountTypeAssociatedAccountTypeCollection,
                                                                  basicOf(rt::CLng(rsAccount->Fields("AccountType")))));
        } else if (basic & zelBATFund) {
            offered = collection(gZel.GetBasicAccountTypeInfo(zelBasicAccountTypeAccountTypeCollection, zelBATFund));
        }
    } else {
        // An investment account may become any investment type; its own association is keyed by
        // its number under PrimaryIndex.
        offered = collection(gZel.GetBasicAccountTypeInfo(zelBasicAccountTypeAccountTypeCollection, zelBATInvestment));
        rsAssociatedAccountInfo->setIndex(QStringLiteral("PrimaryIndex"));
        rsAssociatedAccountInfo->Seek(u"=", rt::Variant(AccountNumber));
        if (!rsAssociatedAccountInfo->NoMatch()) {
            mHadAssociation = true;
            mOldAssociated = rt::CLng(rsAssociatedAccountInfo->Fields("AssociatedAccountNumber"));
        }
    }
    SetLabelCaption(lblOldAccountName, mOldName, true, 0, false, true);
    txtNewAccountName->setText(mOldName);
    txtNewAccountName->setSelStart(0);
    txtNewAccountName->setSelLength(mOldName.size());
    // The old type is selected only when it is among the types offered.
    for (int32_t type : offered)
        AddListItem(cboAccountType, typeName(type), type, type == mOldType);
    if (!associable.empty()) {
        rsAccount->setIndex(QStringLiteral("PrimaryIndex"));
        // The RecordCount check keeps MoveFirst off an empty table. Every account whose type is
        // associable is listed, whatever its association elsewhere.
        if (rsAccount->RecordCount() > 0)
            for (rsAccount->MoveFirst(); !rsAccount->EOF_(); rsAccount->MoveNext()) {
                const int32_t type = rt::CLng(rsAccount->Fields("AccountType"));
                if (std::find(associable.begin(), associable.end(), type) != associable.end())
                    addFundAccount(rt::CLng(rsAccount->Fields("AccountNumber")), type,
                                   rt::CStr(rsAccount->Fields("AccountName")), false);
            }
        if (mHadAssociation) {
            optHasAssociatedAccount->setValue(true);
            // If the old associated account is no longer listed, nothing is selected and
            // cmdOK_Click asks for one.
            for (int i = 0; i < cboAssociatedAccount->ListCount(); ++i)
                if (cboAssociatedAccount->ItemData(i) == mOldAssociated)
                    cboAssociatedAccount->setListIndex(i);
        } else {
            optHasnotAssociatedAccount->setValue(true);
        }
        // Called directly so the list and the create button follow the option set here.
        optionChanged();
    }
}

void frmModifyAccount::optionChanged() {
    const bool on = optHasAssociatedAccount->Value();
    cboAssociatedAccount->setEnabled(on);
    cmdCreate->setEnabled(on);
}

void frmModifyAccount::cmdCreate_Click() {
    bool hasAccount = false, hasAssociated = false;
    int32_t account = 0, associated = 0;
    try {
        clsVosket wizard;
        // Any exception from the wizard leaves the list as it was.
        wizard.ShowVosket(gDb, gHelpFile, 101, basicOf(mOldType), rt::Variant(QString()), true);
        wizard.GetResult(hasAccount, account, hasAssociated, associated);
    } catch (const std::exception&) {
        return;
    }
    if (!hasAccount)
        return;
    rsAccount->setIndex(QStringLiteral("PrimaryIndex"));
    rsAccount->Seek(u"=", rt::Variant(account));
    // The created account is added and selected, so OK associates it unless another entry is
    // chosen.
    if (!rsAccount->NoMatch())
        addFundAccount(account, rt::CLng(rsAccount->Fields("AccountType")), rt::CStr(rsAccount->Fields("AccountName")), true);
}

void frmModifyAccount::cmdOK_Click() {
    const QString name = rt::Trim(txtNewAccountName->Text());
    // The trimmed name is written back, so the box shows what is stored.
    txtNewAccountName->setText(name);
    if (name.isEmpty()) {
        rt::MsgBox(QStringLiteral("帐户名称不能为空。请输入一个非空的名称。"), rt::vbExclamation, gAppTitle);
        FocusAndSelectAll(txtNewAccountName);
        return;
    }
    if (cboAccountType->ListIndex() < 0) {
        rt::MsgBox(QStringLiteral("请选择一种帐户类型。"), rt::vbExclamation, gAppTitle);
        FocusAndSelectAll(cboAccountType);
        return;
    }
    const int32_t type = cboAccountType->ItemData(cboAccountType->ListIndex());
    // The frame's visibility, set in Form_FirstPaint, stands for whether this is an investment
    // account.
    const bool investment = fraAssociatedAccountInfo->isVisibleTo(this);
    rt::Variant associated = rt::Variant::null();
    // A null associated account passed for an investment account clears its association.
    if (investment && optHasAssociatedAccount->Value()) {
        if (cboAssociatedAccount->ListIndex() < 0) {
            rt::MsgBox(QStringLiteral("请选择一个关联资金帐户。"), rt::vbExclamation, gAppTitle);
            FocusAndSelectAll(cboAssociatedAccount);
            return;
        }
        associated = rt::Variant(cboAssociatedAccount->ItemData(cboAssociatedAccount->ListIndex()));
    }
    // 0 after the write, the rt::Error number when refused, -1 for any other exception.
    long error = 0;
    {
        // The hourglass lasts only for this block, so it is gone before any message box below.
        rt::HourglassCursor hourglass;
        try {
            rt::Variant number(AccountNumber);
            const rt::Variant M = rt::Variant::missing();
            // Only an investment account has an association to set; for any other account the
            // argument is left out, so a rename of a fund account is never refused over it.
            gZel.ModifyAccountTableRecord(zelMTRTEdit, gDb, rsAccount, number, type, rt::Variant(name), M, M, M, M, M, M, M,
                                          M, M, M, M, M, M, investment ? associated : M, zelFTVOTNone);
        } catch (const rt::Error& e) {
            error = e.number();
        } catch (const std::exception&) {
            error = -1;
        }
    }
    if (error == zelENNameIsBeingUsed) {
        // The message names the chosen type as well as the name.
        rt::MsgBox(QStringLiteral("已有一") + typeName(type) + QStringLiteral("帐户名称为“") + name +
                       QStringLiteral("”。请选择另外的类型或输入其他的名称。"),
                   rt::vbExclamation, gAppTitle);
        FocusAndSelectAll(txtNewAccountName);
        return;
    }
    if (error != 0) {
        rt::MsgBox(QStringLiteral("不能更改此帐户的信息。请与程序开发商联系。"), rt::vbCritical, gAppTitle);
        // Any other failure closes the dialog with Cancel left as it was, so the caller treats it
        // as not changed.
        Hide();
        return;
    }
    Cancel = false;
    NameModified = name != mOldName;
    TypeModified = type != mOldType;
    if (investment)
        AssociatedAccountInfoModified =
            mHadAssociation != !associated.isNull() || (!associated.isNull() && rt::CLng(associated) != mOldAssociated);
    Hide();
}
