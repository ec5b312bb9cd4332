#include "pelora/views/frmBuyInvestment.h"

#include "pelora/frmMain.h"
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/register/EntryChecks.h"
#include "pelora/register/PickLists.h"
#include "pelora/views/ViewInstaller.h"
#include "pelora/views/frmUpdatePrice.h"
#include "platform/db/Recordset.h"
#include "platform/forms/App.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/Screen.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Units.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Cursor.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/Text.h"

namespace {
constexpr int kAccount = 0, kItem = 1, kFund = 2, kNumber = 3, kPayee = 4;
constexpr int kQuantity = 0, kPrice = 1, kTotal = 2, kCommission = 3, kComment = 4, kDate = 5;

rt::Variant selectedData(vbf::ComboBox* list) {
    return list->ListIndex() < 0 ? rt::Variant::null() : rt::Variant(list->ItemData(list->ListIndex()));
}

void selectData(vbf::ComboBox* list, const rt::Variant& number) {
    if (number.isNull() || number.isEmpty())
        return;
    const int32_t n = rt::CLng(number);
    for (int i = 0; i < list->ListCount(); ++i)
        if (list->ItemData(i) == n) {
            list->setListIndex(i);
            return;
        }
}

QString fieldText(const rt::Variant& v, const QString& format = {}) {
    if (v.isNull())
        return QString();
    return format.isEmpty() ? rt::CStr(v) : rt::CStr(rt::Format(v, format));
}
} // namespace

frmBuyInvestment::frmBuyInvestment(QWidget* owner) : vbf::Form(owner) {
    setObjectName(QStringLiteral("frmBuyInvestment"));
    setCaption(QStringLiteral("买入投资"));
    investmentdialogs::setFixedDialog(*this, 4620, 4800);
    struct Field { const char* caption; double top; bool list; int index; double width; };
    const Field main[] = {{"投资帐户(&A):", 60, true, kAccount, 3015}, {"投资项目(&I):", 420, true, kItem, 3015},
                          {"数量(&Q):", 900, false, kQuantity, 1515},  {"价格(&P):", 1260, false, kPrice, 1515},
                          {"合计(&T):", 1620, false, kTotal, 1515},    {"交易费用(&C):", 1980, false, kCommission, 1515},
                          {"注释(&O):", 2340, false, kComment, 3015}};
    int labelIndex = 0;
    const auto add = [&](QWidget* in, const Field& f, double left) {
        auto* l = lblBI.add(labelIndex, new vbf::Label(in, QString::fromUtf8(f.caption)));
        l->setName(QStringLiteral("lblBI"));
        l->setIndex(labelIndex++);
        l->setAlignment(1);
        l->Move(left - 1320, f.top + 60, 1215, 195); // 60 on the dialog, 0 in the frame
        if (f.list) {
            auto* c = cboBI.add(f.index, new vbf::ComboBox(in, vbf::vbComboDropdown));
            c->setName(QStringLiteral("cboBI"));
            c->setIndex(f.index);
            c->setSorted(f.index != kNumber);
            c->Move(left, f.top, f.width, 300);
        } else {
            auto* t = txtBI.add(f.index, new vbf::TextBox(in));
            t->setName(QStringLiteral("txtBI"));
            t->setIndex(f.index);
            t->Move(left, f.top, f.width, 315);
        }
    };
    for (const Field& f : main)
        add(this, f, 1380);
    fraFundAccount = new vbf::Frame(this);
    fraFundAccount->setName(QStringLiteral("fraFundAccount"));
    fraFundAccount->setBorderStyle(0);
    fraFundAccount->Move(60, 2820, 4335, 1455);
    const Field fund[] = {{"资金帐户(&F):", 0, true, kFund, 3015}, {"日期(&D):", 360, false, kDate, 1515},
                          {"号码(&N):", 720, true, kNumber, 1515}, {"收款人(&Y):", 1080, true, kPayee, 3015}};
    for (const Field& f : fund)
        add(fraFundAccount, f, 1320);
    cmdOK = new vbf::CommandButton(this, QStringLiteral("确定"));
    cmdOK->setName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new vbf::CommandButton(this, QStringLiteral("取消"));
    cmdCancel->setName(QStringLiteral("cmdCancel"));
    cmdCancel->setCancel(true);
    cmdCancel->Move(3300, 4380, 1095, 315);
    cmdOK->Move(3300 - 165 - 1095, 4380, 1095, 315);

    // Load: the investment accounts and items, nothing selected.
    FillAccountCombo(*cboBI(kAccount), zelBATInvestment, false, 0);
    FillAccountItemCombo(*cboBI(kItem), zelBATInvestment, false, 0);

    connect(this, &vbf::Form::FirstPaint, this, &frmBuyInvestment::Form_FirstPaint);
    connect(cmdOK, &vbf::CommandButton::Click, this, &frmBuyInvestment::cmdOK_Click);
    connect(cmdCancel, &vbf::CommandButton::Click, this, [this] { Hide(); });
    cboBI.on(&vbf::ComboBox::GotFocus, this, [this](int i) { mLastFocused = cboBI(i); });
    txtBI.on(&vbf::TextBox::GotFocus, this, [this](int i) { mLastFocused = txtBI(i); });
    cboBI.on(&vbf::ComboBox::LostFocus, this, [this](int i) { leaveCheck(i, true); });
    txtBI.on(&vbf::TextBox::LostFocus, this, [this](int i) { leaveCheck(i, false); });
}

void frmBuyInvestment::Form_FirstPaint() {
    mTempSplit = TransactionRecordType == zelTRTTempSplit;
    if (mTempSplit) {
        fraFundAccount->setVisible(false);
        const double top = fraFundAccount->Top();
        cmdOK->Move(cmdOK->Left(), top, cmdOK->Width(), cmdOK->Height());
        cmdCancel->Move(cmdCancel->Left(), top, cmdCancel->Width(), cmdCancel->Height());
        resize(width(), qRound((top + 315 + 165) / vbf::twipsPerPixelY(this)));
    } else {
        FillAccountCombo(*cboBI(kFund), zelBATFund, false, 0);
        FillTransactionNumberCombo(*cboBI(kNumber), false, 0);
        FillPayeeCombo(*cboBI(kPayee), false, 0);
    }
    if (EditTransactionType == 2) {
        prefillFromRecord();
    } else if (!mTempSplit) {
        selectData(cboBI(kFund), FundAccountNumber);
        txtBI(kDate)->setText(TransactionDate >= rt::DateSerial(9999, 12, 31)
                                  ? QString()
                                  : rt::CStr(rt::Format(rt::Variant(TransactionDate), gDateFormat)));
        cboBI(kNumber)->setText(TransactionNumber);
        selectData(cboBI(kPayee), PayeeNumber);
    }
    for (int i : cboBI.indices()) {
        cboBI(i)->setTag(cboBI(i)->Text());
        cboBI(i)->setDataChanged(false);
    }
    for (int i : txtBI.indices()) {
        investmentdialogs::SelectWholeText(txtBI(i));
        txtBI(i)->setDataChanged(false);
    }
    mLastFocused = cboBI(kAccount);
}

void frmBuyInvestment::prefillFromRecord() {
    rsTransactionRecord->setIndex(QStringLiteral("PrimaryIndex"));
    rsTransactionRecord->Seek(u"=", rt::Variant(TransactionRecordNumber));
    if (rsTransactionRecord->NoMatch())
        return;
    const auto& t = rsTransactionRecord;
    selectData(cboBI(kAccount), t->Fields("AccountNumber"));
    selectData(cboBI(kItem), t->Fields("AccountItemNumber"));
    const rt::Variant q = t->Fields("Quantity"), p = t->Fields("Price"), total = t->Fields("Total");
    txtBI(kQuantity)->setText(q.isNull() ? QString() : rt::CStr(FormatQuantity(rt::CDbl(q))));
    txtBI(kPrice)->setText(fieldText(p, QStringLiteral("#,##0.00####")));
    txtBI(kTotal)->setText(fieldText(total, QStringLiteral("#,##0.00")));
    if (!total.isNull()) {
        // The commission is what the total holds beyond quantity x price.
        const rt::Currency commission =
            rt::CCur(total) - rt::Currency::fromDouble(rt::CDbl(q.isNull() ? rt::Variant(0) : q) * rt::CDbl(p.isNull() ? rt::Variant(0) : p));
        txtBI(kCommission)->setText(rt::CStr(rt::Format(rt::Variant(commission), QStringLiteral("#,##0.00"))));
    }
    txtBI(kComment)->setText(fieldText(t->Fields("Comment")));
    if (mTempSplit)
        return;
    selectData(cboBI(kFund), t->Fields("ToOrFundAccountNumber"));
    const rt::Variant date = t->Fields("TransactionDate");
    txtBI(kDate)->setText(date.isNull() || rt::CDate(date) >= rt::DateSerial(9999, 12, 31) ? QString()
                                                                                           : fieldText(date, gDateFormat));
    cboBI(kNumber)->setText(fieldText(t->Fields("TransactionNumber")));
    selectData(cboBI(kPayee), t->Fields("PayeeNumber"));
}

bool frmBuyInvestment::CheckListEntry(int index) {
    vbf::ComboBox* list = cboBI(index);
    switch (index) {
    case kAccount: return ValidateAccountEntry(*list, zelBATInvestment, true, true);
    case kItem: return ValidateAccountItemEntry(*list, zelBATInvestment, true, true);
    case kFund: return ValidateAccountEntry(*list, zelBATFund, true, true);
    case kNumber: {
        const rt::Variant fund = selectedData(cboBI(kFund));
        // Without a fund account there is no next check number to put in.
        if (fund.isNull() && list->Text() == gNextCheckNumberText)
            list->setText(QString());
        return ValidateTransactionNumberEntry(*list, fund.isNull() ? 0 : rt::CLng(fund));
    }
    case kPayee: return ValidatePayeeEntry(*list, true, true);
    default: return true;
    }
}

bool frmBuyInvestment::leaveCheck(int field, bool isList) {
    if (mChecking)
        return true;
    // Leaving for Cancel or for another window checks nothing.
    vbf::Control* next = vbf::Screen::ActiveControl();
    if (next == cmdCancel)
        return true;
    if (next && next->widget() && !isAncestorOf(next->widget()))
        return true;
    if (isList)
        return CheckListEntry(field);
    vbf::TextBox* box = txtBI(field);
    bool ok = true;
    switch (field) {
    case kQuantity:
        ok = ValidateQuantityText(*box, true, txtBI(kPrice), txtBI(kCommission), txtBI(kTotal), zelBATInvestment, zelTTBuy);
        break;
    case kPrice:
        ok = ValidatePriceText(*box, true, txtBI(kQuantity), txtBI(kCommission), txtBI(kTotal), zelBATInvestment, zelTTBuy);
        break;
    case kTotal:
        ok = ValidateAmountText(1, *box, false, true, txtBI(kQuantity), txtBI(kPrice), txtBI(kCommission), zelBATInvestment,
                                zelTTBuy);
        break;
    case kCommission:
        ok = ValidateCommissionText(*box, true, txtBI(kQuantity), txtBI(kPrice), txtBI(kTotal), zelBATInvestment, zelTTBuy);
        break;
    case kDate: ok = ValidateDateText(*box); break;
    default: break;
    }
    if (ok)
        investmentdialogs::SelectWholeText(box);
    return ok;
}

bool frmBuyInvestment::anyFieldChanged() const {
    for (int i : cboBI.indices())
        if (cboBI(i)->DataChanged())
            return true;
    for (int i : txtBI.indices())
        if (txtBI(i)->DataChanged())
            return true;
    return false;
}

void frmBuyInvestment::cmdOK_Click() {
    // The field that had the focus last is checked first, then the amounts are balanced.
    cmdOK->setFocus();
    bool ok = true;
    for (int i : cboBI.indices())
        if (ok && mLastFocused == cboBI(i))
            ok = leaveCheck(i, true);
    for (int i : txtBI.indices())
        if (ok && mLastFocused == txtBI(i))
            ok = leaveCheck(i, false);
    if (!ok)
        return;
    if (!CheckInvestmentAmounts(txtBI(kQuantity), txtBI(kPrice), txtBI(kTotal), txtBI(kCommission), zelBATInvestment,
                                zelTTBuy))
        return;
    if (!anyFieldChanged()) {
        Hide();
        return;
    }
    // The lists' typed texts must name entries before anything is written.
    if (cboBI(kAccount)->ListIndex() < 0) {
        rt::MsgBox(QStringLiteral("您必须选择一个投资帐户。"), rt::vbExclamation, gAppTitle);
        FocusAndSelectAll(cboBI(kAccount));
        return;
    }
    if (cboBI(kItem)->ListIndex() < 0) {
        rt::MsgBox(QStringLiteral("您必须选择一个投资项目。"), rt::vbExclamation, gAppTitle);
        FocusAndSelectAll(cboBI(kItem));
        return;
    }
    const auto number = [](vbf::TextBox* box) { return rt::Trim(box->Text()).isEmpty() ? QStringLiteral("0") : box->Text(); };
    const double quantity = rt::CDbl(rt::Variant(number(txtBI(kQuantity))));
    const double price = rt::CDbl(rt::Variant(number(txtBI(kPrice))));
    const rt::Currency total = rt::CCur(rt::Variant(number(txtBI(kTotal))));
    rt::Variant date, transactionNumber, fund, payee;
    if (mTempSplit) {
        date = rt::Variant(TransactionDate);
        transactionNumber = rt::Variant(TransactionNumber);
        fund = FundAccountNumber;
        payee = PayeeNumber;
    } else {
        // A buy happens on a day: without one it would be stored at the file's "no date" and count
        // in no figure of any date.
        const QString dateText = rt::Trim(txtBI(kDate)->Text());
        if (dateText.isEmpty()) {
            rt::MsgBox(QStringLiteral("您必须输入买入的日期。"), rt::vbExclamation, gAppTitle);
            FocusAndSelectAll(txtBI(kDate));
            return;
        }
        date = rt::Variant(gZel.ConvertToDate(dateText));
        transactionNumber = rt::Variant(cboBI(kNumber)->Text());
        fund = selectedData(cboBI(kFund));
        payee = selectedData(cboBI(kPayee));
    }
    rt::Variant record = EditTransactionType == 1 ? rt::Variant::empty() : rt::Variant(TransactionRecordNumber);
    long error = 0;
    {
        rt::HourglassCursor hourglass;
        try {
            const rt::Variant M = rt::Variant::missing();
            gZel.ModifyTransactionRecordTableRecord(
                EditTransactionType == 1 ? zelMTRTNew : zelMTRTEdit, gDb, rsTransactionRecord, record, zelTTBuy,
                selectedData(cboBI(kAccount)), selectedData(cboBI(kItem)), TransactionRecordType, date, transactionNumber,
                fund, payee, M, M, M, M, M, M, TransactionFlagType, rt::Variant(quantity), rt::Variant(price),
                rt::Variant(total), rt::Variant(txtBI(kComment)->Text()), M, zelFTNone, rt::Variant(1),
                rt::Variant(rt::DateSerial(9999, 12, 31)), gFundOrderType);
        } catch (const rt::Error& e) {
            error = e.number();
        } catch (const std::exception&) {
            error = -1;
        }
    }
    // The library writes the buy, its balances and its price in one transaction: after a refusal
    // nothing has changed, and the dialog stays open with everything typed.
    if (error == zelENDataIsTooBig) {
        const int n = gZel.GetEditTableFieldCtrMaxLength(QStringLiteral("TransactionRecord"), QStringLiteral("TransactionNumber"));
        rt::MsgBox(QStringLiteral("交易号码只能为") + QString::number(n) + QStringLiteral("个数字、字母或其他符号，或者为") +
                       QString::number(n / 2) + QStringLiteral("个汉字。请输入一个在此范围内的交易号码。"),
                   rt::vbExclamation, gAppTitle);
        FocusAndSelectAll(cboBI(kNumber));
        return;
    }
    if (investmentdialogs::ReportedWriteError(error))
        return;
    Cancel = false;
    if (EditTransactionType == 1)
        TransactionRecordNumber = rt::CLng(record);
    Hide();
}

namespace {
// The field checks open this dialog when the buy-investment category is chosen for an entry.
const ViewInstaller install([](frmMain&) {
    SetBuyInvestmentDialogRunner([](const BuyInvestmentDialogRequest& request) {
        auto* dialog = new frmBuyInvestment;
        dialog->EditTransactionType = request.editTransactionType;
        dialog->TransactionRecordNumber = request.transactionRecordNumber;
        dialog->TransactionRecordType = request.transactionRecordType;
        dialog->FundAccountNumber = request.fundAccountNumber == 0 ? rt::Variant::null() : rt::Variant(request.fundAccountNumber);
        dialog->PayeeNumber = request.payeeNumber;
        if (!request.transactionDate.isNull() && !request.transactionDate.isEmpty())
            dialog->TransactionDate = rt::CDate(request.transactionDate);
        dialog->TransactionNumber = request.transactionNumber;
        dialog->TransactionFlagType = request.transactionFlagType;
        dialog->Show(vbf::vbModal, vbf::App::mainWindow());
        BuyInvestmentDialogResult result{dialog->Cancel, dialog->TransactionRecordNumber};
        vbf::Unload(dialog);
        return result;
    });
});
} // namespace
