/*
 * A dialog that compares the balance a fund account has in the data file with the balance the user
 * says is real, and writes one adjusting transaction for the difference. On the first paint it
 * reads the account and fills the captions and the amount box. Leaving the box, or pressing OK,
 * runs the amount check. OK then reads the account again, turns both amounts back into the file's
 * sign, and writes an increase or decrease dated today. The result comes back through Balanced and
 * TransactionRecordNumber.
 */
#include "pelora/register/frmBalance.h"

#include "pelora/modDialogControls.h"
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Screen.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/MsgBox.h"
#include "zel/ZelEnums.h"

#include <QDate>

using modDialogControls::placed;

namespace {
// Two decimals with thousands separators, used both for captions and for rewriting the box, so the
// text OK reads back is always in this form.
QString money(rt::Currency c) { return rt::Format(rt::Variant(c), QStringLiteral("#,##0.00")); }
} // namespace

frmBalance::frmBalance() {
    modDialogControls::makeFixedDialog(this, QStringLiteral("frmBalance"), QStringLiteral("调整余额"), 5025, 3450);
    auto* l0 = placed(new vbf::Label(this, gAppTitle + QStringLiteral("文件中记录的帐户的当前余额")),
                      QStringLiteral("lblBalance"), 120, 120, 4755, 615, 0);
    auto* l1 = placed(new vbf::Label(this, QStringLiteral(
                          "如果记录的余额与这个帐户实际的余额不相同：首先请您检查一下是否还有交易尚未输入帐户，或者是否有交易的金额或交易的类型输入错误；如果是银行帐户，您还可以向银行咨询并对帐。如果确实解决不了问题，您可以强行将此帐户的余额设置为这个帐户的实际余额。")),
                      QStringLiteral("lblBalance"), 120, 840, 4755, 975, 1);
    l0->setWordWrap(true);
    l1->setWordWrap(true);
    // The two explanation labels form an indexed array; Form_FirstPaint later rewrites element 0
    // with the account's type, name and balance.
    lblBalance.add(0, l0);
    lblBalance.add(1, l1);
    lblBalanceInFileTitle = placed(new vbf::Label(this, QStringLiteral("文件记录的余额:")), QStringLiteral("lblBalanceInFileTitle"), 120, 2100, 1575, 195);
    lblBalanceInFile = placed(new vbf::Label(this, QStringLiteral("0.00")), QStringLiteral("lblBalanceInFile"), 1680, 2100, 3195, 195);
    lblActualBalance = placed(new vbf::Label(this, QStringLiteral("帐户的实际余额:")), QStringLiteral("lblActualBalance"), 120, 2460, 1575, 195);
    txtActualBalance = placed(new vbf::TextBox(this), QStringLiteral("txtActualBalance"), 1680, 2400, 1875, 315);
    cmdOK = placed(new vbf::CommandButton(this, QStringLiteral("确定")), QStringLiteral("cmdOK"), 2520, 2940, 1095, 315);
    cmdCancel = placed(new vbf::CommandButton(this, QStringLiteral("取消")), QStringLiteral("cmdCancel"), 3780, 2940, 1095, 315);
    cmdOK->setDefault(true);
    cmdCancel->setCancel(true);
    connect(this, &vbf::Form::FirstPaint, this, &frmBalance::Form_FirstPaint);
    connect(txtActualBalance, &vbf::TextBox::LostFocus, this, &frmBalance::txtActualBalance_LostFocus);
    connect(cmdOK, &vbf::CommandButton::Click, this, &frmBalance::cmdOK_Click);
    connect(cmdCancel, &vbf::CommandButton::Click, this, &frmBalance::cmdCancel_Click);
}

std::optional<frmBalance::Adjustment> frmBalance::AdjustmentFor(rt::Currency recorded, rt::Currency actual) {
    // Example: recorded 100 with actual 80 gives a Decrease of 20, actual 130 gives an Increase of
    // 30, and equal amounts give nothing to write.
    if (actual == recorded) return std::nullopt;
    if (actual > recorded) return Adjustment{zelTTIncrease, actual - recorded};
    return Adjustment{zelTTDecrease, recorded - actual};
}

bool frmBalance::readAccount(rt::Currency& shown, bool& liability, int32_t& accountType, QString& name) {
    // Seeks the account by number on the primary index. A missing account, or one whose basic type
    // lacks the fund bit, makes the read fail.
    rsAccount->setIndex(QStringLiteral("PrimaryIndex"));
    rsAccount->Seek(u"=", rt::Variant(AccountNumber));
    if (rsAccount->NoMatch()) return false;
    accountType = rt::CLng(rsAccount->Fields(u"AccountType"));
    const int basic = rt::CLng(gZel.GetAccountTypeInfo(zelAccountTypeBasicAccountType, accountType));
    if (!(basic & zelBATFund)) return false;
    liability = (basic & zelBATLiability) != 0;
    shown = rt::CCur(rsAccount->Fields(u"Balance"));
    // A liability's balance is shown with its sign reversed; cmdOK_Click reverses it back before
    // comparing.
    if (liability) shown = -shown;
    name = rsAccount->Fields(u"AccountName").toString();
    return true;
}

void frmBalance::Form_FirstPaint() {
    // Only the first paint fills the form, so later paints leave the user's text alone.
    if (mShown) return;
    rt::Currency shown;
    bool liability = false;
    int32_t type = 0;
    QString name;
    // With no open database or no readable fund account there is nothing to adjust, so the form
    // hides at once.
    if (!gDb || !readAccount(shown, liability, type, name)) {
        Hide();
        return;
    }
    // The account type's own word for its balance column appears in the explanation and in both
    // amount labels.
    const QString word = gZel.GetAccountTypeInfo(zelAccountTypeColumnString, type, QStringLiteral("Balance")).toString();
    lblBalance(0)->setCaption(gAppTitle + QStringLiteral("文件中记录的") +
                              gZel.GetAccountTypeInfo(zelAccountTypeName, type).toString() + QStringLiteral("帐户“") + name +
                              QStringLiteral("”的当前") + word + QStringLiteral("为") + money(shown) + QStringLiteral("。"));
    lblBalanceInFileTitle->setCaption(QStringLiteral("文件记录的") + word + u':');
    lblBalanceInFile->setCaption(money(shown));
    lblActualBalance->setCaption(QStringLiteral("帐户的实际") + word + u':');
    txtActualBalance->setText(money(shown));
    modDialogControls::SelectAllText(txtActualBalance);
    mShown = true;
}

void frmBalance::txtActualBalance_LostFocus() {
    // Leaving the box for Cancel skips the check, so the dialog can close without a message about
    // a half-typed amount.
    if (vbf::Screen::ActiveControl() == cmdCancel) return;
    CheckEntries();
}

// The entry check of the amount box, run as the focus leaving it for OK would run it: true when
// the text is an amount (rewritten as one), false after the message, with the box focused.
bool frmBalance::CheckEntries() {
    if (txtActualBalance->Text().trimmed().isEmpty()) txtActualBalance->setText(QStringLiteral("0.00"));
    bool ok = rt::IsNumeric(rt::Variant(txtActualBalance->Text()));
    rt::Currency amount;
    if (ok) {
        // A conversion error is treated the same as text that is not numeric.
        try {
            amount = rt::CCur(rt::Variant(txtActualBalance->Text()));
        } catch (const rt::Error&) {
            ok = false;
        }
    }
    if (!ok) {
        rt::MsgBox(QStringLiteral("您输入的数据不是一个有效的金额数。请重新输入。"), rt::vbExclamation, gAppTitle);
        FocusAndSelectAll(txtActualBalance);
        return false;
    }
    txtActualBalance->setText(money(amount));
    modDialogControls::SelectAllText(txtActualBalance);
    return true;
}

void frmBalance::cmdOK_Click() {
    if (!CheckEntries()) return;
    rt::Currency recorded;
    bool liability = false;
    int32_t type = 0;
    QString name;
    // The account is read afresh rather than reusing what the first paint showed. If it can no
    // longer be read, nothing is written and the form just hides.
    if (readAccount(recorded, liability, type, name)) {
        const QString text = txtActualBalance->Text();
        // CheckEntries has just rewritten the box as a formatted amount, so the text converts.
        rt::Currency actual = text.isEmpty() ? rt::Currency() : rt::CCur(rt::Variant(text));
        // Both sides in the sign the file keeps.
        if (liability) {
            // Example: a liability shown as 500 and entered as 600 compares -600 with -500 and
            // writes a Decrease of 100.
            actual = -actual;
            recorded = -recorded;
        }
        if (const auto adjustment = AdjustmentFor(recorded, actual)) {
            const int pointer = MousePointer();
            setMousePointer(vbf::vbHourglass);
            // Starts null; it holds the new record's number after the write and is read back
            // below.
            rt::Variant number = rt::Variant::null();
            try {
                const QDate today = QDate::currentDate();
                // Writes a new transaction of the adjustment's type on this account, dated today,
                // with the adjustment number text and the amount; the other arguments are left
                // missing.
                gZel.ModifyTransactionRecordTableRecord(
                    zelMTRTNew, gDb, rsTransactionRecord, number, adjustment->transactionType, rt::Variant(AccountNumber),
                    rt::Variant::missing(), zelTRTNone, rt::Variant(rt::DateSerial(today.year(), today.month(), today.day())),
                    rt::Variant(gAdjustBalanceNumberText), rt::Variant::missing(), rt::Variant::missing(),
                    rt::Variant::missing(), rt::Variant::missing(), rt::Variant::missing(), rt::Variant::missing(),
                    rt::Variant::missing(), rt::Variant::missing(), zelTFTNone, rt::Variant::missing(), rt::Variant::missing(),
                    rt::Variant(adjustment->amount), rt::Variant::missing(), rt::Variant::missing(), zelFTNone,
                    rt::Variant::missing(), rt::Variant::missing(), gFundOrderType);
                // Set only after the write returned without an error.
                Balanced = true;
                TransactionRecordNumber = rt::CLng(number);
            } catch (const rt::Error& e) {
                setMousePointer(pointer);
                // A full table and any other failure get different messages; a cancel from the
                // library shows nothing.
                if (e.number() == zelENTableIsFull)
                    rt::MsgBox(QStringLiteral("您已输入了很多的交易记录，因此已不能输入交易记录。您可以先删除其他交易记录，然后再输入此交易记录。"),
                               rt::vbExclamation, gAppTitle);
                else if (e.number() != zelENCancel)
                    rt::MsgBox(QStringLiteral("不能输入交易记录。请与程序开发商联系。"), rt::vbCritical, gAppTitle);
            }
            setMousePointer(pointer);
        }
    }
    // After a passed check, the form hides whether a transaction was written, nothing needed
    // changing or the write failed; only a successful write sets Balanced.
    Hide();
}

void frmBalance::cmdCancel_Click() { Hide(); }
