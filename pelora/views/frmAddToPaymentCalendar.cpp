/*
 * A modal dialog that turns an existing transaction into a payment-calendar schedule with a
 * frequency, a count, a next due date and a last due date. AddToPaymentCalendar creates the
 * dialog, shows it and reads Success. Form_FirstPaint loads the source record and hides the dialog
 * when that record cannot be scheduled. cboFrequencyType_Click proposes a next due date from the
 * source date, and cmdOK_Click validates the boxes and then writes the schedule and its split
 * parts in one transaction.
 */
#include "pelora/views/frmAddToPaymentCalendar.h"

#include "pelora/fields/FrequencyFields.h"

#include "pelora/modDialogControls.h"
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/fields/EntryChecks.h"
#include "pelora/views/modPaymentCalendar.h"
#include "platform/db/DBEngine.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"
#include "platform/forms/App.h"
#include "platform/forms/Screen.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Cursor.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/Text.h"
#include "zel/ZelEnums.h"

#include <QApplication>
#include <QEvent>

using modDialogControls::placed;

frmAddToPaymentCalendar::frmAddToPaymentCalendar() {
    modDialogControls::makeFixedDialog(this, QStringLiteral("frmAddToPaymentCalendar"), QStringLiteral("加入收付日历"), 4320, 2220);
    lblFrequency = placed(new vbf::Label(this, QStringLiteral("频率: 每(&E)")), QStringLiteral("lblFrequency"), 120, 180, 1215, 195);
    txtFrequencyExtInfo = placed(new vbf::TextBox(this), QStringLiteral("txtFrequencyExtInfo"), 1440, 120, 1095, 315);
    cboFrequencyType = placed(new vbf::ComboBox(this, vbf::vbComboDropdownList), QStringLiteral("cboFrequencyType"), 2640, 120, 1575, 315);
    lblNextDueDate = placed(new vbf::Label(this, QStringLiteral("下次到期日(&N):")), QStringLiteral("lblNextDueDate"), 120, 600, 1215, 195);
    txtNextDueDate = placed(new vbf::TextBox(this), QStringLiteral("txtNextDueDate"), 1440, 540, 1095, 315);
    lblLastDueDate = placed(new vbf::Label(this, QStringLiteral("截止日期(&L):")), QStringLiteral("lblLastDueDate"), 120, 1020, 1215, 195);
    txtLastDueDate = placed(new vbf::TextBox(this), QStringLiteral("txtLastDueDate"), 1440, 960, 1095, 315);
    lblLastDueDateComment = placed(new vbf::Label(this, QStringLiteral("（置空表示永久）")), QStringLiteral("lblLastDueDateComment"),
                                   2640, 1020, 1575, 195);
    cmdOK = placed(new vbf::CommandButton(this, QStringLiteral("确定")), QStringLiteral("cmdOK"), 1740, 1620, 1095, 315);
    cmdCancel = placed(new vbf::CommandButton(this, QStringLiteral("取消")), QStringLiteral("cmdCancel"), 3000, 1620, 1095, 315);
    for (vbf::Label* l : {lblFrequency, lblNextDueDate, lblLastDueDate})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cmdOK->setDefault(true);
    cmdCancel->setCancel(true);
    FillFrequencyTypeCombo(cboFrequencyType);
    // The event filter lets leaving any of these three boxes trigger that box's check.
    for (vbf::TextBox* box : {txtFrequencyExtInfo, txtNextDueDate, txtLastDueDate})
        box->installEventFilter(this);
    connect(this, &vbf::Form::FirstPaint, this, &frmAddToPaymentCalendar::Form_FirstPaint);
    connect(cboFrequencyType, &vbf::ComboBox::Click, this, &frmAddToPaymentCalendar::cboFrequencyType_Click);
    connect(cmdOK, &vbf::CommandButton::Click, this, &frmAddToPaymentCalendar::cmdOK_Click);
    connect(cmdCancel, &vbf::CommandButton::Click, this, &frmAddToPaymentCalendar::cmdCancel_Click);
}

// Success is set only by cmdOK_Click, so an early hide or Cancel returns false. The dialog is
// unloaded here unless it is already unloaded.
bool frmAddToPaymentCalendar::AddToPaymentCalendar(int32_t number, QWidget* owner) {
    auto* dialog = new frmAddToPaymentCalendar;
    dialog->TransactionRecordNumber = number;
    // Without an owner, the main window owns the dialog.
    dialog->Show(vbf::vbModal, owner ? owner : vbf::App::mainWindow());
    const bool ok = dialog->Success;
    if (!dialog->isUnloaded())
        vbf::Unload(dialog);
    return ok;
}

void frmAddToPaymentCalendar::Form_FirstPaint() {
    // mPainted is set only after a full setup, so an early return leaves it false.
    if (mPainted)
        return;
    rsTransactionRecord->setIndex(QStringLiteral("PrimaryIndex"));
    rsTransactionRecord->Seek(u"=", rt::Variant(TransactionRecordNumber));
    // A missing record or one without an account cannot be scheduled, so the dialog hides without
    // setting Success.
    if (rsTransactionRecord->NoMatch() || rsTransactionRecord->Fields("AccountNumber").isNull()) {
        Hide();
        return;
    }
    // The time part is dropped. This date is the basis of every proposed next due date.
    mSourceDate = rt::CDate(rsTransactionRecord->Fields("TransactionDate")).datePart();
    const int32_t account = rt::CLng(rsTransactionRecord->Fields("AccountNumber"));
    const int32_t type = rt::CLng(rsTransactionRecord->Fields("TransactionType"));
    rsAccount->setIndex(QStringLiteral("PrimaryIndex"));
    rsAccount->Seek(u"=", rt::Variant(account));
    if (rsAccount->NoMatch()) {
        Hide();
        return;
    }
    // For accounts that are not fund accounts, a transaction type whose reserved category type is
    // 255 is refused.
    const int32_t basic = rt::CLng(gZel.GetAccountTypeInfo(zelAccountTypeBasicAccountType, rt::CLng(rsAccount->Fields("AccountType"))));
    if (!(basic & zelBATFund) &&
        rt::CLng(gZel.GetBasicAccountTransactionTypeInfo(zelBasicAccountTransactionTypeCategoryReservedType, type, basic)) == 255) {
        Hide();
        return;
    }
    // The count starts at 1 and is marked unchanged.
    txtFrequencyExtInfo->setText(QStringLiteral("1"));
    txtFrequencyExtInfo->setDataChanged(false);
    modDialogControls::SelectAllText(txtFrequencyExtInfo);
    // cboFrequencyType_Click ignores this flag while mPainted is false, and clears it after
    // writing its proposal.
    txtNextDueDate->setDataChanged(true); // the proposal below may write it
    // Selects the Monthly item, changing ListIndex only when it is not already on it.
    for (int i = 0; i < cboFrequencyType->ListCount(); ++i)
        if (cboFrequencyType->ItemData(i) == zelFTMonthly && cboFrequencyType->ListIndex() != i)
            cboFrequencyType->setListIndex(i);
    mPainted = true;
}

void frmAddToPaymentCalendar::cboFrequencyType_Click() {
    cboFrequencyType->setDataChanged(true);
    OnFrequencyTypeChanged(cboFrequencyType, txtFrequencyExtInfo, txtLastDueDate);
    // The next due date follows the frequency until the user types one.
    if (mPainted && txtNextDueDate->DataChanged())
        return;
    // The proposal uses the selected frequency and the count typed so far.
    const int32_t type = cboFrequencyType->ItemData(cboFrequencyType->ListIndex());
    const int32_t every = FrequencyExtInfoValue(txtFrequencyExtInfo->Text());
    rt::Date next;
    // An overflow or an invalid frequency is treated like a once-only schedule. For example,
    // source 2024-01-31, Monthly, count 1 gives 2024-02-29 (day 31 clamped to February's last
    // day).
    try {
        next = schedule::NextDueDate(mSourceDate, type, every);
    } catch (const rt::Error&) {
        next = schedule::kMaxDate;
    }
    // With no following occurrence, the proposal is the day after the source date.
    if (next == schedule::kMaxDate)
        next = rt::Date(mSourceDate.serial + 1);
    txtNextDueDate->setText(rt::Format(rt::Variant(next), gDateFormat));
    modDialogControls::SelectAllText(txtNextDueDate);
    // Clearing the flag lets later frequency changes keep rewriting the proposal until the user
    // types a date.
    txtNextDueDate->setDataChanged(false);
}

bool frmAddToPaymentCalendar::checkBox(vbf::TextBox* box) {
    // The count box is checked only while it is enabled.
    if (box == txtFrequencyExtInfo)
        return !box->isEnabled() || ValidateFrequencyExtInfo(box);
    return ValidateDateText(*box);
}

bool frmAddToPaymentCalendar::eventFilter(QObject* watched, QEvent* event) {
    // Leaving a box checks it, except for the Cancel button.
    if (event->type() == QEvent::FocusOut) {
        auto* box = qobject_cast<vbf::TextBox*>(watched);
        QWidget* next = QApplication::focusWidget();
        // The check is posted to run after focus settles. It is skipped when focus moves to OK,
        // which checks every box itself, or to Cancel, or when the dialog is hidden.
        if (box && next != cmdCancel && next != cmdOK && isVisible())
            QMetaObject::invokeMethod(this, [this, box] { checkBox(box); }, Qt::QueuedConnection);
    }
    return vbf::Form::eventFilter(watched, event);
}

void frmAddToPaymentCalendar::cmdOK_Click() {
    bool ok = true;
    // Checking stops at the first box that fails.
    for (vbf::TextBox* box : {txtFrequencyExtInfo, txtNextDueDate, txtLastDueDate})
        if (!checkBox(box)) {
            ok = false;
            break;
        }
    if (!ok)
        return;
    // An empty next due date reaches here only if ValidateDateText accepted it, and it is refused
    // separately.
    if (rt::Trim(txtNextDueDate->Text()).isEmpty()) {
        rt::MsgBox(QStringLiteral("请先输入下次到期日。"), rt::vbExclamation, gAppTitle);
        FocusAndSelectAll(txtNextDueDate);
        return;
    }
    const rt::Date next = gZel.ConvertToDate(rt::Trim(txtNextDueDate->Text())).datePart();
    const QString lastText = rt::Trim(txtLastDueDate->Text());
    // An empty last due date means the schedule has no end (zelMaxDate).
    const rt::Date last = lastText.isEmpty() ? gZel.zelMaxDate() : gZel.ConvertToDate(lastText).datePart();
    const int32_t every = FrequencyExtInfoValue(txtFrequencyExtInfo->Text());
    const int32_t frequency = cboFrequencyType->ItemData(cboFrequencyType->ListIndex());
    // A last due date before the next one would make a schedule that never falls due.
    if (frequency != zelFTOnlyOnce && last < next) {
        rt::MsgBox(QStringLiteral("截止日期不能早于下次到期日。请输入另外的截止日期。"), rt::vbExclamation, gAppTitle);
        FocusAndSelectAll(txtLastDueDate);
        return;
    }

    // The schedule and its split parts are written together or not at all.
    dao::Workspace& ws = dao::DBEngine::Workspaces(0);
    // The pointer is restored after the write, whether it commits or raises rt::Error.
    const int pointer = MousePointer();
    setMousePointer(vbf::vbHourglass);
    long error = 0;
    dao::RecordsetPtr source = gDb->OpenRecordset(QStringLiteral("TransactionRecord"), dao::dbOpenTable);
    ws.BeginTrans();
    try {
        source->setIndex(QStringLiteral("PrimaryIndex"));
        source->Seek(u"=", rt::Variant(TransactionRecordNumber));
        // Creates a new record of recordType dated next, copying the fields of the row rs is on.
        // Only the scheduled row carries the frequency, count and last due date; split parts get
        // zelFTNone and Missing. The new record number is returned through n.
        const auto write = [&](dao::RecordsetPtr& rs, int32_t recordType, const rt::Variant& parent, bool scheduled) {
            const auto field = [&](const char* name) { return rs->Fields(name); };
            rt::Variant n;
            gZel.ModifyTransactionRecordTableRecord(
                zelMTRTNew, gDb, rsTransactionRecord, n, rt::CLng(field("TransactionType")), field("AccountNumber"),
                field("AccountItemNumber"), recordType, rt::Variant(next), rt::Variant(QString()), field("ToOrFundAccountNumber"),
                field("PayeeNumber"), field("CategoryNumber"), field("SubCategoryNumber"), field("Classification1ItemNumber"),
                field("Classification1SubItemNumber"), field("Classification2ItemNumber"),
                field("Classification2SubItemNumber"), zelTFTUnreconciled, field("Quantity"), field("Price"), field("Total"),
                field("Comment"), parent, scheduled ? frequency : zelFTNone,
                scheduled ? rt::Variant(every) : rt::Variant::missing(),
                scheduled ? rt::Variant(last) : rt::Variant::missing(), gFundOrderType);
            return rt::CLng(n);
        };
        // The schedule row has no parent. Its new number becomes the parent of each split part.
        const int32_t schedule = write(source, zelTRTPaymentCalendar, rt::Variant::missing(), true);
        // The source's split parts are found through SplitTransactionInfo and copied in
        // record-number order.
        dao::RecordsetPtr parts = gDb->OpenRecordset(
            QStringLiteral("SELECT T1.* FROM TransactionRecord AS T1,SplitTransactionInfo AS T2 WHERE "
                           "T1.TransactionRecordNumber=T2.SplitTransactionRecordNumber AND T2.TransactionRecordNumber=") +
                rt::Str(TransactionRecordNumber) + QStringLiteral(" ORDER BY T1.TransactionRecordNumber"),
            dao::dbOpenSnapshot);
        for (; !parts->EOF_(); parts->MoveNext())
            write(parts, zelTRTPaymentCalendarSplit, rt::Variant(schedule), false);
        parts->Close();
        // The commit comes only after every part is written, and ScheduledTransactionRecordNumber
        // is set only on commit.
        ws.CommitTrans();
        ScheduledTransactionRecordNumber = schedule;
    } catch (const rt::Error& e) {
        ws.Rollback();
        // An error numbered 0 is stored as 1, so it still counts as a failure.
        error = e.number() ? e.number() : 1;
    }
    source->Close();
    setMousePointer(pointer);
    // A full table gets its own message; any other error gets the general one.
    if (error == zelENTableIsFull)
        rt::MsgBox(QStringLiteral("您已输入了很多的交易记录，因此已不能输入交易记录。您可以先删除其他交易记录，然后再输入此交易记录。"),
                   rt::vbExclamation, gAppTitle);
    else if (error)
        rt::MsgBox(QStringLiteral("不能输入交易记录。请与程序开发商联系。"), rt::vbCritical, gAppTitle);
    // Success is true only when the transaction committed. The dialog hides on both outcomes.
    Success = error == 0;
    Hide();
}

// Cancel hides the dialog without setting Success.
void frmAddToPaymentCalendar::cmdCancel_Click() { Hide(); }
