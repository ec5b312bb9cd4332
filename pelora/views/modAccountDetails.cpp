/*
 * Shows and edits the main window's account details view: the current account's ten detail fields,
 * its opening balance, a reserved chart and a button to the associated account.
 * ShowAccountDetailsWindow runs the steps in order: name and chart, the layout of the fields the
 * account type uses, their stored values, then the associated-account button. Each edited box is
 * committed on its focus loss through the data-file library's account table edit, one field per
 * call, and a refused write refills the box. rsAccount is shared and several functions move its
 * position, so those that read it seek the current account first. The leave-check commits pending
 * boxes through a hidden relay button before the view may be left.
 */
#include "pelora/views/modAccountDetails.h"

#include "pelora/frmMain.h"
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/fields/EntryChecks.h"
#include "pelora/ViewInstaller.h"
#include "pelora/views/frmModifyAccount.h"
#include "pelora/views/modChartReportDetails.h"
#include "pelora/views/modDetailsList.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Screen.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Cursor.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/Text.h"
#include "ravlet/clsRavlet.h"

#include <array>

namespace reservedcharts {

// Gives the number of the reserved chart subtype with this attribute, taken from the first row
// found, or nothing when there is none; the snapshot is closed before returning.
std::optional<int32_t> Number(int32_t attribute) {
    dao::RecordsetPtr rs = gDb->OpenRecordset(
        QStringLiteral("SELECT ChartReportSubTypeNumber FROM ChartReportSubType WHERE ChartReportType=") +
            rt::Str(rt::Variant(int32_t(zelCRTReserved))) + QStringLiteral(" AND ChartReportSubTypeAttr=") +
            rt::Str(rt::Variant(attribute)),
        dao::dbOpenSnapshot);
    const std::optional<int32_t> n = rs->EOF_() ? std::nullopt : std::optional<int32_t>(rt::CLng(rs->Fields(0)));
    rs->Close();
    return n;
}

// Positions the shared rsChartReportSubType on the subtype and builds the caption from the
// library's description of its date range, then "的", then the stored title; an unknown number
// gives an empty string.
QString Title(int32_t number) {
    rsChartReportSubType->setIndex(QStringLiteral("PrimaryIndex"));
    rsChartReportSubType->Seek(u"=", rt::Variant(number));
    if (rsChartReportSubType->NoMatch())
        return QString();
    const auto& rs = rsChartReportSubType;
    return rt::CStr(gZel.GetDateRangeTypeInfo(zelDateRangeTypeDescription, rt::CLng(rs->Fields("DateRangeType")),
                                              rt::CLng(rs->Fields("DateRangeExtInfo")), rs->Fields("FromDate"),
                                              rs->Fields("ToDate"))) +
           QStringLiteral("的") + rt::CStr(rs->Fields("Title"));
}

} // namespace reservedcharts

namespace modAccountDetails {

namespace {
// Column names in box order: box i edits kFields[i]. Box 3 holds a date and box 8 the opening
// balance, and both get their own formatting.
const std::array<const char*, 10> kFields = {"BankName", "AccountNames", "Accounts",    "OpeningDate", "BankAddress",
                                             "PC",       "Contact",      "PhoneNumber", "OpeningBalance", "Comment"};

frmMain& form() { return *MainWindow(); }

void seekCurrent() {
    rsAccount->setIndex(QStringLiteral("PrimaryIndex"));
    rsAccount->Seek(u"=", rt::Variant(gCurrentAccountNumber));
}

QString textOf(const rt::Variant& v) { return v.isNull() ? QString() : rt::CStr(v); }

// Marks a freshly filled box as unchanged and selects all its text, so that its next focus loss
// commits nothing.
void markFilled(vbf::TextBox* box) {
    box->setDataChanged(false);
    box->setSelStart(0);
    box->setSelLength(box->Text().size());
}

// The fund bit is tested first, so an account flagged as both fund and investment gets the balance
// chart; any other account gets 0, meaning no chart.
int32_t chartAttribute() {
    if (gCurrentAccountFlags & zelBATFund)
        return zelCRSTARESAccountBalance;
    if (gCurrentAccountFlags & zelBATInvestment)
        return zelCRSTARESAccountPriceHistory;
    return 0;
}

// Writes one field of the current account; false (nothing written) when the library refused.
bool writeField(int index, const rt::Variant& value) {
    std::array<rt::Variant, 15> a;
    a.fill(rt::Variant::missing());
    // Arguments after the type: name, then the ten fields as the boxes number them, with the
    // balance argument between the opening balance and the comment.
    const int position = index <= 8 ? index + 1 : 11;
    a[size_t(position)] = value;
    rt::HourglassCursor hourglass;
    try {
        rt::Variant number(gCurrentAccountNumber);
        // The fund order type is passed only with the opening balance. Any exception counts as a
        // refusal.
        return gZel.ModifyAccountTableRecord(zelMTRTEdit, gDb, rsAccount, number, zelATNone, a[0], a[1], a[2], a[3], a[4],
                                             a[5], a[6], a[7], a[8], a[9], a[10], a[11], a[12], a[13], a[14],
                                             index == 8 ? gFundOrderType : int32_t(zelFTVOTNone));
    } catch (const std::exception&) {
        return false;
    }
}

// Shows the stored value of box i (the opening balance excepted) and marks it unchanged.
void fillBox(int i) {
    // Reads whatever record rsAccount is on, so the caller must have sought the current account.
    const rt::Variant v = rsAccount->Fields(kFields[size_t(i)]);
    QString text = textOf(v);
    if (i == 3 && !v.isNull())
        text = rt::CStr(rt::Format(v, gDateFormat));
    form().txtAD(i)->setText(text);
    markFilled(form().txtAD(i));
}

// A write the library refused is reported once; the box falls back to what the file keeps (or,
// when the account cannot be read any more, to what it showed before the edit), so that the view
// can be left and no text is shown as stored that is not.
void refuseWrite(int index) {
    rt::MsgBox(QStringLiteral("不能保存此帐户的信息。请与程序开发商联系。"), rt::vbCritical, gAppTitle);
    try {
        // The opening balance is refilled through its own routine so that the stored sign and the
        // "#,##0.00" format are applied.
        if (index == 8) {
            ShowAccountDetailsOpeningBalance();
            return;
        }
        seekCurrent();
        if (!rsAccount->NoMatch()) {
            fillBox(index);
            return;
        }
    } catch (const rt::Error&) {
    }
    // Also reached when the seek throws an rt::Error or finds no record.
    form().txtAD(index)->RevertChanges();
}
} // namespace

// Gives an empty name for an index outside 0 to 9.
QString FieldOfBox(int index) { return index >= 0 && index < 10 ? QString::fromLatin1(kFields[size_t(index)]) : QString(); }

rt::Currency OpeningBalanceShown(rt::Currency stored, int32_t basicAccountType) {
    return (basicAccountType & zelBATLiability) ? -stored : stored;
}

void ShowAccountDetailsWindow(int32_t accountNumber) {
    // Re-selects the register account when another account is asked for or the current type is
    // 255; the steps below read the current account's globals.
    if (accountNumber != gCurrentAccountNumber || gCurrentAccountType == 255)
        ChangeRegisterAccount(accountNumber);
    ShowAccountDetailsName();
    UpdateAccountDetailsForType();
    FillAccountDetailsFields();
    ShowAccountDetailsAssociatedButton();
    detailslist::LayOutShownView(wndAccountDetails);
}

void ShowAccountDetailsName() {
    SetLabelCaption(form().lblTB(1), gCurrentAccountName, true, 0, false, true);
    SetLabelCaption(form().lblAD(1), gCurrentAccountName, true, 0, false, true);
    ShowAccountDetailsChart();
}

void UpdateAccountDetailsForType() {
    ArrangeAccountDetailsFields();
    ShowAccountDetailsOpeningBalance();
    ShowAccountDetailsChart();
    detailslist::LayOutShownView(wndAccountDetails);
}

void ArrangeAccountDetailsFields() {
    frmMain& f = form();
    // Visible rows are stacked from just below cmdAD(0) with a 60-twip gap; a field the type does
    // not use is hidden and takes no space.
    double y = f.cmdAD(0)->Top() + f.cmdAD(0)->Height() + 60;
    for (int i = 0; i < 10; ++i) {
        vbf::Label* label = f.lblAD(2 + i);
        vbf::TextBox* box = f.txtAD(i);
        const QString field = FieldOfBox(i);
        if (!rt::CBool(gZel.GetAccountTypeInfo(zelAccountTypeColumnBoolean, gCurrentAccountType, field))) {
            label->setVisible(false);
            box->setVisible(false);
            continue;
        }
        SetLabelCaption(label, rt::CStr(gZel.GetAccountTypeInfo(zelAccountTypeColumnString, gCurrentAccountType, field)),
                        true, 0, true, true);
        // The two-line boxes' labels line up with their first line.
        const double h = i == 4 ? f.txtAD(3)->Height() : (i == 9 ? f.txtAD(8)->Height() : box->Height());
        label->Move(label->Left(), y + (h - label->Height()) / 2, label->Width(), label->Height());
        box->Move(box->Left(), y, box->Width(), box->Height());
        label->setVisible(true);
        box->setVisible(true);
        y += box->Height() + 60;
    }
}

void FillAccountDetailsFields() {
    seekCurrent();
    if (rsAccount->NoMatch())
        return;
    // Box 8 is skipped here; ShowAccountDetailsOpeningBalance fills it with the sign and amount
    // format.
    for (int i = 0; i < 10; ++i)
        if (i != 8)
            fillBox(i);
}

void ShowAccountDetailsOpeningBalance() {
    seekCurrent();
    if (rsAccount->NoMatch())
        return;
    // The account flags are passed as the basic type; only their liability bit decides the sign.
    const rt::Currency shown = OpeningBalanceShown(rt::CCur(rsAccount->Fields("OpeningBalance")), gCurrentAccountFlags);
    form().txtAD(8)->setText(rt::CStr(rt::Format(rt::Variant(shown), QStringLiteral("#,##0.00"))));
    markFilled(form().txtAD(8));
}

void ShowAccountDetailsAssociatedButton() {
    vbf::CommandButton* b = form().cmdAD(2);
    // An investment account without the fund bit leads to its fund account, and only when one is
    // associated.
    if (!(gCurrentAccountFlags & zelBATFund) && (gCurrentAccountFlags & zelBATInvestment)) {
        b->setVisible(gHasAssociatedAccount);
        if (gHasAssociatedAccount) {
            b->setText(QStringLiteral("资金帐户详细资料"));
            b->setTag(QString::number(gAssociatedAccountNumber));
        }
        return;
    }
    b->setVisible(false);
    if (!(gCurrentAccountFlags & zelBATFund))
        return;
    // For a fund account, the investment account that names it as its associated account is looked
    // up.
    rsAssociatedAccountInfo->setIndex(QStringLiteral("AssociatedAccountInfo_AssociatedAccountNumberIndex"));
    rsAssociatedAccountInfo->Seek(u"=", rt::Variant(gCurrentAccountNumber));
    if (rsAssociatedAccountInfo->NoMatch())
        return;
    const int32_t investment = rt::CLng(rsAssociatedAccountInfo->Fields("AccountNumber"));
    // Leaves rsAccount on the investment account, not the current one.
    rsAccount->setIndex(QStringLiteral("PrimaryIndex"));
    rsAccount->Seek(u"=", rt::Variant(investment));
    if (rsAccount->NoMatch())
        return;
    const int32_t basic =
        rt::CLng(gZel.GetAccountTypeInfo(zelAccountTypeBasicAccountType, rt::CLng(rsAccount->Fields("AccountType"))));
    b->setText(rt::CStr(gZel.GetBasicAccountTypeInfo(zelBasicAccountTypeName, basic)) + QStringLiteral("帐户详细资料"));
    b->setTag(QString::number(investment));
    b->setVisible(true);
}

void UpdateAccountDetailsChartTitle() {
    const int32_t attribute = chartAttribute();
    if (attribute == 0)
        return;
    if (const auto number = reservedcharts::Number(attribute))
        form().lblAD(13)->setCaption(reservedcharts::Title(*number));
}

void ShowAccountDetailsChart() {
    UpdateAccountDetailsChartTitle();
    const int32_t attribute = chartAttribute();
    // No chart is drawn when the account has no chart attribute or no reserved subtype matches it.
    const auto number = attribute == 0 ? std::nullopt : reservedcharts::Number(attribute);
    if (!number)
        return;
    try {
        // An exception from the chart library is swallowed, so showing the view does not fail.
        gRavlet().ShowChartReport(gDb, rsChartReportSubType, *number, form().mscAD(0), nullptr,
                                  rt::Variant(gCurrentAccountNumber));
    } catch (const std::exception&) {
    }
}

bool CanLeaveAccountDetails() {
    frmMain& f = form();
    vbf::Control* active = vbf::Screen::ActiveControl();
    for (int i = 0; i < 10; ++i) {
        if (!f.txtAD(i)->DataChanged())
            continue;
        // Moving the focus onto cmdAD(0) triggers the box's focus loss; if the commit refused and
        // focus went elsewhere, leaving is refused.
        f.cmdAD(0)->setFocus();
        // Moving the focus may already have committed (or refused) the box through its focus loss.
        if (vbf::Screen::ActiveControl() != f.cmdAD(0))
            return false;
        if (!f.txtAD(i)->DataChanged())
            continue;
        // A box still marked changed is committed through the hidden relay: its index goes in the
        // tag and pressing cmdAD(3) runs txtAD_LostFocus for it.
        f.cmdAD(3)->setTag(QString::number(i));
        f.cmdAD(3)->setValue(true);
        if (vbf::Screen::ActiveControl() != f.cmdAD(0))
            return false;
    }
    // After every box is committed, focus returns to the control active when the check began.
    if (active && active->widget())
        active->widget()->setFocus();
    return true;
}

void cmdAD_Click(int index) {
    frmMain& f = form();
    // Index 3 is the relay that the leave-check itself presses, so checking again there would
    // re-enter the check.
    if (index != 3 && !CanLeaveAccountDetails())
        return;
    const rt::Variant none = rt::Variant::null();
    switch (index) {
    case 0: {
        const frmModifyAccount::Result r = frmModifyAccount::Run(gCurrentAccountNumber);
        if (r.Cancel)
            return;
        // The account is re-read after the dialog, and only the parts the dialog reports as
        // modified are redrawn.
        SetCurrentAccount(gCurrentAccountNumber, true);
        if (r.AssociatedAccountInfoModified)
            ShowAccountDetailsAssociatedButton();
        if (r.NameModified)
            ShowAccountDetailsName();
        if (r.TypeModified)
            UpdateAccountDetailsForType();
        break;
    }
    case 1: f.GotoWindow(wndAccountRegister, rt::Variant(gCurrentAccountNumber), none, none, false); break;
    // The tag holds the associated account's number, set by ShowAccountDetailsAssociatedButton.
    case 2: f.GotoWindow(wndAccountDetails, rt::Variant(f.cmdAD(2)->Tag().toInt()), none, none, false); break;
    case 3: txtAD_LostFocus(f.cmdAD(3)->Tag().toInt()); break;
    default: break;
    }
}

void txtAD_LostFocus(int index) {
    frmMain& f = form();
    if (index < 0 || index > 9)
        return;
    vbf::TextBox* box = f.txtAD(index);
    if (!box->DataChanged())
        return;
    // A focus that left the view commits later (the next focus loss inside it, or the leave-check).
    if (vbf::Control* active = vbf::Screen::ActiveControl())
        if (active->widget() && !f.picWindow(wndAccountDetails)->isAncestorOf(active->widget()))
            return;
    if (index == 3) {
        // An invalid date stops here; the box stays changed, so a later focus loss or leave-check
        // tries again.
        if (!ValidateDateText(*box))
            return;
        const QString text = rt::Trim(box->Text());
        // An empty box stores null, clearing the date; otherwise the text is converted by the
        // library and shown back in gDateFormat.
        const rt::Variant value = text.isEmpty() ? rt::Variant::null() : rt::Variant(gZel.ConvertToDate(text));
        if (!writeField(index, value))
            return refuseWrite(index);
        if (!value.isNull())
            box->setText(rt::CStr(rt::Format(value, gDateFormat)));
    } else if (index == 8) {
        QString text = TrimBoxText(*box);
        // An empty balance box stands for zero and shows "0.00".
        if (text.isEmpty()) {
            text = QStringLiteral("0.00");
            box->setText(text);
        }
        rt::Currency amount;
        try {
            // A text that cannot be read as a currency is reported and the box is refocused with
            // its text selected, so nothing is written.
            amount = rt::CCur(rt::Variant(text));
        } catch (const rt::Error&) {
            rt::MsgBox(QStringLiteral("您输入的数据不是一个有效的金额数。请重新输入。"), rt::vbExclamation, gAppTitle);
            FocusAndSelectAll(box);
            return;
        }
        // The typed amount is stored with the account's sign; the box shows it unsigned, e.g.
        // "1234.5" becomes "1,234.50".
        if (!writeField(index, rt::Variant(OpeningBalanceShown(amount, gCurrentAccountFlags))))
            return refuseWrite(index);
        box->setText(rt::CStr(rt::Format(rt::Variant(amount), QStringLiteral("#,##0.00"))));
        box->setDataChanged(false);
        // The chart is redrawn because it may show values derived from the opening balance.
        ShowAccountDetailsChart();
    } else {
        const QString text = TrimBoxText(*box);
        if (!writeField(index, rt::Variant(text)))
            return refuseWrite(index);
    }
    // Only reached after a successful write: the box counts as stored and its text is selected for
    // the next edit.
    box->setDataChanged(false);
    box->setSelStart(0);
    box->setSelLength(box->Text().size());
}

namespace {
const ViewInstaller installModAccountDetails([](frmMain& f) {
    // The view is shown with the account number in the first key; the other keys are unused.
    f.viewHooks[wndAccountDetails].show = [](const rt::Variant& key1, const rt::Variant&, const rt::Variant&) {
        ShowAccountDetailsWindow(rt::CLng(key1));
    };
    f.viewHooks[wndAccountDetails].canLeave = [] { return CanLeaveAccountDetails(); };
    // The hidden relay button through which the leave-check commits a box.
    if (!f.cmdAD.exists(3))
        f.place(f.cmdAD, 3, new vbf::CommandButton(f.picWindow(wndAccountDetails)), 240, 4800, 195, 195)->setVisible(false);
    f.cmdAD.on(&vbf::CommandButton::Click, &f, [](int index) { cmdAD_Click(index); });
    f.cmdAD.on(&vbf::CommandButton::GotFocus, &f, [&f](int index) {
        // The relay is never remembered as the view's focus, so returning to the view does not
        // land on the hidden button.
        if (index != 3)
            gWindowFocus[wndAccountDetails] = f.cmdAD(index);
    });
    f.txtAD.on(&vbf::TextBox::GotFocus, &f, [&f](int index) { gWindowFocus[wndAccountDetails] = f.txtAD(index); });
    f.txtAD.on(&vbf::TextBox::LostFocus, &f, [](int index) { txtAD_LostFocus(index); });
    QObject::connect(f.mscAD(0), &chart::ChartControl::GotFocus, &f, [&f] { gWindowFocus[wndAccountDetails] = f.mscAD(0); });
    ConnectReservedChartPopup(f, wndAccountDetails, f.mscAD(0), [] { return chartAttribute(); });
    // Registered only for the account-balance attribute; the price-history title is refreshed when
    // the view is shown.
    SetReservedChartTitleRefresher(zelCRSTARESAccountBalance, [] { UpdateAccountDetailsChartTitle(); });
});
} // namespace

} // namespace modAccountDetails
