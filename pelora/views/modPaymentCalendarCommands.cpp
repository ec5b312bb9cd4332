// The payment calendar's commands: entering, skipping and deleting occurrences and schedules,
// clearing and setting marks, new and edited schedules, and today's month.
#include "pelora/views/modPaymentCalendar.h"

#include "pelora/frmMain.h"
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/register/frmEditTransaction.h"
#include "pelora/views/frmBuyInvestment.h"
#include "pelora/views/frmNewPaymentCalendarTransaction.h"
#include "pelora/views/modPaymentCalendarRules.h"
#include "platform/db/DBEngine.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Cursor.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/MsgBox.h"
#include "zel/ZelEnums.h"

#include <map>

namespace {

// The main window by reference; every command here that touches controls reaches them through it,
// so MainWindow() must already return a live window.
frmMain& form() { return *MainWindow(); }

// A schedule as ReadSchedule gives it, plus two fields of its transaction record that the dialogs
// need: the account (0 when that field is Null) and the stored transaction type.
struct StoredSchedule {
    schedule::Schedule s;
    int32_t account = 0;
    int32_t type = 0;
};

// Reads the schedule first, then seeks its transaction record by primary index to take the account
// and type. It gives nothing when either lookup fails. It moves rsTransactionRecord's index and
// position, so a caller that holds a position on that recordset loses it.
std::optional<StoredSchedule> readSchedule(int32_t n) {
    const std::optional<schedule::Schedule> s = ReadSchedule(n);
    if (!s)
        return std::nullopt;
    StoredSchedule out{*s};
    rsTransactionRecord->setIndex(QStringLiteral("PrimaryIndex"));
    rsTransactionRecord->Seek(u"=", rt::Variant(n));
    if (rsTransactionRecord->NoMatch())
        return std::nullopt;
    const rt::Variant account = rsTransactionRecord->Fields("AccountNumber");
    out.account = account.isNull() ? 0 : rt::CLng(account);
    out.type = rt::CLng(rsTransactionRecord->Fields("TransactionType"));
    return out;
}

// Which dialog enters a schedule's occurrences: the transaction dialog for a fund account, the
// investment dialog for a scheduled buy, none otherwise.
enum class DialogKind { None, Transaction, InvestmentBuy };
// The account is looked up first, so an unknown account gives None. Its type maps through gZel to
// a basic account type, and the fund bit is tested before anything else, so every fund account
// gets the transaction dialog whatever the transaction type. Only other accounts are asked for the
// type's reserved category.
DialogKind dialogFor(const StoredSchedule& s) {
    rsAccount->setIndex(QStringLiteral("PrimaryIndex"));
    rsAccount->Seek(u"=", rt::Variant(s.account));
    if (rsAccount->NoMatch())
        return DialogKind::None;
    const int32_t basic = rt::CLng(gZel.GetAccountTypeInfo(zelAccountTypeBasicAccountType, rt::CLng(rsAccount->Fields("AccountType"))));
    if (basic & zelBATFund)
        return DialogKind::Transaction;
    if (rt::CLng(gZel.GetBasicAccountTransactionTypeInfo(zelBasicAccountTransactionTypeCategoryReservedType, s.type, basic,
                                                         QString(), false)) == zelCAReservedBuyInvestment)
        return DialogKind::InvestmentBuy;
    return DialogKind::None;
}

// Folds the types the dialog shows under a wider one: checks and ATM withdrawals become a
// decrease, and transfer-to and transfer-from become a transfer. Every other type passes through
// unchanged.
int32_t dialogTransactionType(int32_t type) {
    if (type == zelTTCheck || type == zelTTATM)
        return zelTTDecrease;
    if (type == zelTTTransferTo || type == zelTTTransferFrom)
        return zelTTTransfer;
    return type;
}

// Asks the dialog for one occurrence; a schedule no dialog can enter is said so (its marks stay).
std::optional<OccurrenceDialogResult> askDialog(const StoredSchedule& s, rt::Date date, bool showAll, bool edit) {
    // Both refusals return nothing, which callers take as stopping that schedule. A result that is
    // returned, even with Cancel set, comes from the dialog itself.
    const DialogKind kind = dialogFor(s);
    if (kind == DialogKind::None) {
        rt::MsgBox(QStringLiteral("此项预期交易不是资金帐户的交易，也不是买入投资，因此不能在此输入或编辑。"), rt::vbExclamation, gAppTitle);
        return std::nullopt;
    }
    // The hook stays empty until SetOccurrenceDialog is called. The controls' installer plugs in
    // RunTransactionDialog only when no other dialog has been set.
    if (!OccurrenceDialogHook()) {
        rt::MsgBox(QStringLiteral("不能打开交易编辑对话框：此功能尚未提供。"), rt::vbExclamation, gAppTitle);
        return std::nullopt;
    }
    OccurrenceDialogRequest request;
    request.TransactionRecordNumber = s.s.number;
    request.TransactionDate = date;
    request.TransactionType = dialogTransactionType(s.type);
    request.AccountNumber = s.account;
    request.InvestmentBuy = kind == DialogKind::InvestmentBuy;
    request.ShowCmdAllDonotEnterNow = showAll;
    request.EditSchedule = edit;
    return OccurrenceDialogHook()(request);
}

// Formats a date in the "Long Date" named format; the pending-occurrence message uses it to name
// the date.
QString longDate(rt::Date d) { return rt::Format(rt::Variant(d), QStringLiteral("Long Date")); }

// True while both the schedule and its transaction record can still be read. After an entry this
// tells UpdateOccurrenceRows whether only the rows before the new next due date go, or all of
// them.
bool stillScheduled(int32_t n) { return readSchedule(n).has_value(); }

// Deletes a scheduled transaction (with its parts, schedule row and marks), or moves it to a new
// next due date keeping its frequency and last due date.
void writeSchedule(int32_t mode, rt::Variant& number, const rt::Variant& date = rt::Variant::missing()) {
    // Every field except the record number and the date is passed as missing, and each type
    // argument as its None value, so the call changes only what mode asks for. Errors from it are
    // not caught here and reach the caller.
    const rt::Variant M = rt::Variant::missing();
    gZel.ModifyTransactionRecordTableRecord(mode, gDb, rsTransactionRecord, number, zelTTNone, M, M, zelTRTNone, date, M, M, M,
                                            M, M, M, M, M, M, zelTFTNone, M, M, M, M, M, zelFTNone, M, M, gFundOrderType);
}

} // namespace

// One function object for the whole process, made on first use. SetOccurrenceDialog, askDialog and
// the controls' installer all reach it here.
OccurrenceDialog& OccurrenceDialogHook() {
    static OccurrenceDialog hook;
    return hook;
}

// Replaces the hook outright; passing an empty function makes askDialog refuse every occurrence.
void SetOccurrenceDialog(OccurrenceDialog dialog) { OccurrenceDialogHook() = std::move(dialog); }

// Scheduled buys go to the investment buy dialog. Everything else opens the modal transaction edit
// dialog, configured from the request. When an occurrence is entered, the dialog's writes run
// inside a workspace transaction. That transaction is committed only if the check below finds the
// entry whole; otherwise it is rolled back and reported as cancelled.
OccurrenceDialogResult RunTransactionDialog(const OccurrenceDialogRequest& r) {
    OccurrenceDialogResult result;
    // A scheduled buy is entered and edited in the investment buy dialog, which writes an entry
    // with its mark and its schedule's move as one.
    if (r.InvestmentBuy)
        return frmBuyInvestment::RunForSchedule(r);
    // True only for an existing schedule's occurrence outside edit mode. A new schedule (number 0)
    // and an edit of the schedule itself run without the transaction and the check.
    const bool entering = r.TransactionRecordNumber != 0 && !r.EditSchedule;
    auto* d = new frmEditTransaction(MainWindow());
    d->BasicAccountType = zelBATFund;
    d->DefaultAccountNumber = r.AccountNumber;
    d->HasDefaultAccountNumber = r.AccountNumber != 0;
    d->DefaultAccountItemNumber = 0;
    d->HasDefaultAccountItemNumber = false;
    // Edit mode 2 is used for editing the schedule and 1 otherwise. The dialog is told it works on
    // a scheduled transaction whenever no occurrence is being entered, that is for a new schedule
    // and for an edit.
    d->EditTransactionType = r.EditSchedule ? 2 : 1;
    d->EnterPaymentCalendarTransactionWork = entering;
    d->IsPaymentCalendarTransaction = !entering;
    d->ShowCmdAllDonotEnterNow = r.ShowCmdAllDonotEnterNow;
    d->TransactionDate = r.TransactionDate;
    d->TransactionRecordNumber = r.TransactionRecordNumber;
    d->TransactionType = r.TransactionType;
    // Gives the dialog the same rule that the check below uses, so both compute the same next due
    // date.
    d->NextDueDate = [](rt::Date date, int32_t frequency, int32_t every) { return schedule::NextDueDate(date, frequency, every); };

    // An entry is the transaction, the occurrence's mark and the schedule's move together: the
    // dialog's writes run inside one transaction, kept only when all three are found done.
    std::optional<StoredSchedule> before;
    dao::Workspace& ws = dao::DBEngine::Workspaces(0);
    if (entering) {
        // Read before BeginTrans, so the check compares against the schedule as it stood before
        // any write of the dialog.
        before = readSchedule(r.TransactionRecordNumber);
        ws.BeginTrans();
    }
    // The dialog's results are copied out before it is unloaded. The unload is skipped when the
    // dialog has already unloaded itself.
    d->Show(vbf::vbModal, MainWindow());
    result.Cancel = d->Cancel;
    result.AllDonotEnterNow = d->AllDonotEnterNow;
    result.FrequencyInfoModified = d->FrequencyInfoModified;
    result.TransactionRecordNumber = d->TransactionRecordNumber;
    if (!d->isUnloaded())
        vbf::Unload(d);
    // A new schedule or an edit returns here with whatever the dialog reported; there is no
    // transaction to close.
    if (!entering)
        return result;
    // Starts true, so a cancelled dialog, or a schedule that could not be read beforehand, commits
    // without the check.
    bool whole = true;
    if (!result.Cancel && before) {
        const rt::Date o = r.TransactionDate.datePart();
        const rt::Date next = schedule::NextDueDate(o, before->s.frequency, before->s.every);
        const std::optional<StoredSchedule> after = readSchedule(r.TransactionRecordNumber);
        rsCheckInfo->setIndex(QStringLiteral("PrimaryIndex"));
        rsCheckInfo->Seek(u"=", rt::Variant(r.TransactionRecordNumber), rt::Variant(o));
        // The entry counts as whole when the occurrence's mark is gone and the schedule has moved
        // on. For example, if the occurrence after o is 15 Apr and the last due date is 30 Apr,
        // the schedule must now show 15 Apr as its next due date. If the last due date is 31 Mar,
        // the schedule must be gone.
        whole = rsCheckInfo->NoMatch() && (next > before->s.last ? !after : after && after->s.next == next);
    }
    if (whole) {
        ws.CommitTrans();
        return result;
    }
    // The rollback undoes every write of the dialog. Forcing Cancel makes EnterSelectedOccurrence
    // refresh nothing, and it ends the current schedule's loop in EnterMarkedOccurrences.
    ws.Rollback();
    rt::MsgBox(QStringLiteral("此次预期交易未能输入：交易记录、它的标记和预期交易的下次到期日没能一起写入，已全部撤销。"),
               rt::vbExclamation, gAppTitle);
    result.Cancel = true;
    return result;
}

void CompleteScheduledOccurrence(int32_t n, rt::Date occurrence, const std::function<void()>& write,
                                 bool* endsSchedule) {
    // Uses workspace 0's transaction; the readSchedule lookups and the write callback run inside
    // it.
    dao::Workspace& ws = dao::DBEngine::Workspaces(0);
    ws.BeginTrans();
    try {
        const std::optional<StoredSchedule> s = readSchedule(n);
        // A schedule that no longer exists raises zelENInvalidPara, which the catch rolls back and
        // rethrows like any other failure.
        if (!s)
            rt::raise(zelENInvalidPara, QStringLiteral("预期交易不存在。"));
        if (write)
            write();
        gDb->Execute(QStringLiteral("DELETE FROM CheckInfo WHERE TransactionRecordNumber=? AND TransactionDate=?"),
                     {rt::Variant(n), rt::Variant(occurrence.datePart())}, dao::dbFailOnError);
        // Computed from the completed occurrence's date with the schedule's frequency and
        // interval, as it stood before write ran. The mark is deleted by the date part alone, so a
        // time on occurrence does not matter.
        const rt::Date next = schedule::NextDueDate(occurrence.datePart(), s->s.frequency, s->s.every);
        rt::Variant number(n);
        // Set before the schedule's own step, so it is valid even when that step throws.
        if (endsSchedule)
            *endsSchedule = next > s->s.last;
        // For example, with a last due date of 30 Apr, a computed next date of 15 May deletes the
        // schedule, while 15 Apr moves it to 15 Apr.
        if (next > s->s.last) {
            writeSchedule(zelMTRTDel, number);
        } else {
            writeSchedule(zelMTRTEdit, number, rt::Variant(next));
        }
        ws.CommitTrans();
    } catch (...) {
        ws.Rollback();
        throw;
    }
}

// Reads every mark, then checks each schedule's marks against its occurrences. It then opens the
// dialog for each mark, schedule by schedule in number order and date by date. The list and the
// due days are refreshed at the end in every case, even when there were no marks.
void EnterMarkedOccurrences() {
    // Which schedules carry marks, with their marks, in the order of their numbers.
    std::map<int32_t, std::vector<rt::Date>> marks;
    {
        dao::RecordsetPtr rs = gDb->OpenRecordset(QStringLiteral("SELECT TransactionRecordNumber, TransactionDate FROM CheckInfo "
                                                                 "ORDER BY TransactionRecordNumber, TransactionDate"),
                                                  dao::dbOpenSnapshot);
        // Dates are cut to their date part so they compare with the schedule's occurrences. The
        // ORDER BY and the std::map keep schedules in number order and each schedule's dates in
        // ascending order.
        for (; !rs->EOF_(); rs->MoveNext())
            marks[rt::CLng(rs->Fields(0))].push_back(rt::CDate(rs->Fields(1)).datePart());
        rs->Close();
    }
    if (!marks.empty()) {
        std::vector<calendar::MarkedSchedule> check;
        std::map<int32_t, StoredSchedule> stored;
        // A schedule whose records cannot be read is left out of both the check and stored.
        for (const auto& [n, dates] : marks) {
            const std::optional<StoredSchedule> s = readSchedule(n);
            if (!s)
                continue;
            stored[n] = *s;
            check.push_back({s->s, dates});
        }
        // One broken run anywhere blocks every mark from being entered. The number returned is
        // used only as a flag, so the message does not say which schedule broke the run.
        if (calendar::FirstBrokenRun(check)) {
            rt::MsgBox(QStringLiteral("要输入某项预期交易的某次预期交易，只有此项预期交易在此次预期交易前的各次预期交易均已输入的情况下才能输入此次预期交易。"),
                       rt::vbExclamation, gAppTitle);
            return;
        }
        bool stopAll = false;
        for (const auto& [n, dates] : marks) {
            if (stopAll)
                break;
            // A mark whose schedule is gone has nothing to enter; the other schedules' marks still are.
            if (!stored.count(n))
                continue;
            // The schedule is read again before each mark, because the previous entry moved its
            // next due date or deleted it. A deleted schedule ends its remaining marks.
            for (rt::Date o : dates) {
                const std::optional<StoredSchedule> s = readSchedule(n);
                if (!s)
                    break;
                const std::optional<OccurrenceDialogResult> r = askDialog(*s, o, true, false);
                if (!r)
                    break;
                // stopAll is tested only between schedules, so the rest of this schedule's marks
                // still open unless the same result is also cancelled.
                if (r->AllDonotEnterNow)
                    stopAll = true;
                if (r->Cancel)
                    break;
            }
        }
    }
    RefreshOccurrencesAndDueDays();
}

namespace {
// The selected occurrence when it is its schedule's pending one; otherwise says which one is
// pending (`verb` names what the user tried) and gives nothing.
std::optional<std::pair<StoredSchedule, rt::Date>> pendingSelection(const QString& verb) {
    // Returns nothing without a message when no data row is selected or the schedule cannot be
    // read. Only an occurrence that is not pending is explained to the user.
    const int row = SelectedOccurrenceRow();
    if (row < 0)
        return std::nullopt;
    const rt::Date o = OccurrenceDate(row);
    const std::optional<StoredSchedule> s = readSchedule(OccurrenceNumber(row));
    if (!s)
        return std::nullopt;
    // An exact comparison with the schedule's stored next due date. The later occurrences that
    // view type 0 lists are therefore refused.
    if (o != s->s.next) {
        rt::MsgBox(QStringLiteral("您只能") + verb + QStringLiteral("此项预期交易在") + longDate(s->s.next) +
                       QStringLiteral("的预期交易。"),
                   rt::vbExclamation, gAppTitle);
        return std::nullopt;
    }
    return std::make_pair(*s, o);
}
} // namespace

// Enters only the pending occurrence, without the dialog's all-marks button. After a confirmed
// entry the schedule's rows are removed: only those before the new next due date when the schedule
// survives, and all of them when the entry deleted it.
void EnterSelectedOccurrence() {
    const auto pending = pendingSelection(QStringLiteral("先输入"));
    if (!pending)
        return;
    const auto& [sched, o] = *pending;
    const StoredSchedule* s = &sched;
    const int32_t n = s->s.number;
    const std::optional<OccurrenceDialogResult> r = askDialog(*s, o, false, false);
    if (!r || r->Cancel)
        return;
    UpdateOccurrenceRows(4, n, stillScheduled(n));
}

// Skipping asks for confirmation, then completes the occurrence with no transaction written.
void SkipSelectedOccurrence() {
    const auto pending = pendingSelection(QStringLiteral("取消"));
    if (!pending)
        return;
    const auto& [sched, o] = *pending;
    const StoredSchedule* s = &sched;
    const int32_t n = s->s.number;
    if (rt::MsgBox(QStringLiteral("确实要取消此次预期交易吗？"), rt::vbQuestion | rt::vbYesNo, gAppTitle) != rt::vbYes)
        return;
    // Makes the same test that CompleteScheduledOccurrence makes, here only to choose the failure
    // message (delete or modify) and the rows to remove.
    const bool ends = schedule::NextDueDate(o, s->s.frequency, s->s.every) > s->s.last;
    try {
        // The hourglass lasts only as long as the try block's scope, so it is gone before any
        // message box.
        rt::HourglassCursor busy;
        CompleteScheduledOccurrence(n, o);
    } catch (const rt::Error&) {
        rt::MsgBox(ends ? QStringLiteral("不能删除交易记录。请与程序开发商联系。") : QStringLiteral("不能修改交易记录。请与程序开发商联系。"),
                   rt::vbCritical, gAppTitle);
        return;
    }
    UpdateOccurrenceRows(4, n, !ends);
}

// Any row of a schedule deletes the whole schedule, whichever occurrence is selected. Once it is
// confirmed, every row of that schedule leaves the list.
void DeleteSelectedSchedule() {
    const int row = SelectedOccurrenceRow();
    if (row < 0)
        return;
    if (rt::MsgBox(QStringLiteral("删除此项预期交易后将不能恢复。\r\n\r\n确实要删除此项预期交易吗？"), rt::vbQuestion | rt::vbYesNo,
                   gAppTitle) != rt::vbYes)
        return;
    rt::Variant n(OccurrenceNumber(row));
    try {
        rt::HourglassCursor busy;
        writeSchedule(zelMTRTDel, n);
    } catch (const rt::Error&) {
        rt::MsgBox(QStringLiteral("不能删除此项预期交易。请与程序开发商联系。"), rt::vbCritical, gAppTitle);
        return;
    }
    UpdateOccurrenceRows(4, rt::CLng(n), false);
}

void EditSelectedSchedule() {
    const int row = SelectedOccurrenceRow();
    if (row < 0)
        return;
    const int32_t n = OccurrenceNumber(row);
    const std::optional<StoredSchedule> s = readSchedule(n);
    if (!s)
        return;
    // The dialog opens in edit mode on the schedule's next due date. A change to the frequency
    // information makes the rows be added again with mode 1; otherwise mode 2 rewrites the
    // existing rows.
    const std::optional<OccurrenceDialogResult> r = askDialog(*s, s->s.next, false, true);
    if (!r || r->Cancel)
        return;
    UpdateOccurrenceRows(r->FrequencyInfoModified ? 1 : 2, n, false);
}

void NewSchedule(rt::Date firstDueDate) {
    int32_t n = 0;
    // n is filled in by the creation form; the rows are added only when that form reports success.
    if (frmNewPaymentCalendarTransaction::Create(firstDueDate, n))
        UpdateOccurrenceRows(1, n, false);
}

// Deletes every mark at once, with no confirmation and no transaction. It then rewrites all rows
// (number 0) so their check cells clear, empties the preview grid, and refreshes the buttons and
// the Edit menu.
void ClearAllMarks() {
    frmMain& f = form();
    gDb->Execute(QStringLiteral("DELETE FROM CheckInfo"));
    UpdateOccurrenceRows(2, 0, false);
    ClearGrid(f.msgPC(3), false);
    UpdatePaymentCalendarButtons();
    if (f.updateViewEditMenu)
        f.updateViewEditMenu(false);
}

// Picks the month entry whose item data is today's month and sets the year control, changing each
// only when it differs. The controls' own events may already show the month. The explicit
// ShowChosenMonth also covers the case where neither changed but the day did.
void ShowTodaysMonth() {
    frmMain& f = form();
    const rt::Date today = rt::Today();
    const int m = rt::Month(today), y = rt::Year(today);
    for (int i = 0; i < f.cboPC(0)->ListCount(); ++i)
        if (f.cboPC(0)->ItemData(i) == m) {
            if (f.cboPC(0)->ListIndex() != i)
                f.cboPC(0)->setListIndex(i);
            break;
        }
    if (f.updPC(0)->Value() != y)
        f.updPC(0)->setValue(y);
    ShowChosenMonth();
}

// Scans the list's data rows. With onOrBefore, for example on 10 Mar, rows dated 5 Mar and 10 Mar
// are marked and 12 Mar is not. Rows already found in CheckInfo are skipped, so no mark is
// inserted twice. All new marks go in through one ExecuteEach.
void MarkOccurrencesByDay(rt::Date day, bool onOrBefore) {
    frmMain& f = form();
    vbf::FlexGrid* g = f.msgPC(1);
    std::vector<dao::Params> rows;
    for (int r = g->FixedRows(); r < g->Rows(); ++r) {
        const rt::Date o = OccurrenceDate(r);
        if (onOrBefore ? o > day : o != day)
            continue;
        rsCheckInfo->setIndex(QStringLiteral("PrimaryIndex"));
        rsCheckInfo->Seek(u"=", rt::Variant(OccurrenceNumber(r)), rt::Variant(o));
        if (rsCheckInfo->NoMatch())
            rows.push_back({rt::Variant(OccurrenceNumber(r)), rt::Variant(o)});
    }
    if (!rows.empty())
        gDb->ExecuteEach(QStringLiteral("INSERT INTO CheckInfo (TransactionRecordNumber, TransactionDate) VALUES (?, ?)"), rows);
    UpdateOccurrenceRows(2, 0, false);
    if (f.updateViewEditMenu)
        f.updateViewEditMenu(false);
    UpdatePaymentCalendarButtons();
}
