// Every way out of the transaction edit dialog: OK stores the transaction and makes the split
// lines its parts in one database transaction; Cancel and enter-later store nothing; every close
// drops the temporary split lines that are left and does the bookkeeping of a schedule.
#include "pelora/register/frmEditTransaction.h"

#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/register/frmSplitTransaction_CellSource.h"
#include "pelora/tryStep.h"
#include "platform/db/Dao.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Label.h"
#include "platform/forms/Menu.h"
#include "platform/forms/TextBox.h"
#include "platform/runtime/Cursor.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MsgBox.h"
#include "zel/ZelEnums.h"

namespace {

// The record of the line chosen; an emptied box chooses none.
std::optional<int32_t> chosen(const vbf::ComboBox& c) {
    // A box whose text was cleared counts as no choice, even while ListIndex still points at a
    // line. Otherwise the line's ItemData is the record number.
    if (c.ListIndex() < 0 || c.Text().trimmed().isEmpty())
        return std::nullopt;
    return c.ItemData(c.ListIndex());
}

std::optional<rt::Date> dateOf(const QString& text) {
    if (text.trimmed().isEmpty())
        return std::nullopt;
    try {
        // The time of day is dropped by truncating the serial. Text that ConvertToDate cannot read
        // gives nothing, which AssembleEditTransaction treats like an empty box.
        return rt::Date(std::trunc(gZel.ConvertToDate(text.trimmed()).serial));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// This is shown when the store fails with zelENTableIsFull.
const QString kTableFull = QStringLiteral(
    "您已输入了很多的交易记录，因此已不能输入交易记录。您可以先删除其他交易记录，然后再输入此交易记录。");

} // namespace

// Any one of these changed is enough for OK to store. The split command's flag and the two labels
// are checked first, then the thirteen pick lists, the six text boxes and the three schedule
// controls.
bool frmEditTransaction::anyFieldChanged() const {
    if (mSplitMenuChanged || lblET(17)->DataChanged() || lblET(18)->DataChanged())
        return true;
    for (int i = 0; i < 13; ++i)
        if (cboET(i)->DataChanged())
            return true;
    for (int i = 0; i < 6; ++i)
        if (txtET(i)->DataChanged())
            return true;
    return txtFrequencyExtInfo->DataChanged() || cboFrequencyType->DataChanged() || txtLastDueDate->DataChanged();
}

// There are three ways in. cancel stores nothing. If saveHere is false, the transaction was
// already stored elsewhere, and savedRecordNumber is its record. Otherwise this is the full OK
// path.
void frmEditTransaction::OkCancel(bool cancel, bool saveHere, int32_t savedRecordNumber) {
    // closingSteps sets mClosing before hiding, so any later call returns here. The split lines
    // are not dropped twice and no second store happens.
    if (mClosing)
        return;
    // This captures the schedule's record before a new entry overwrites TransactionRecordNumber
    // with its own record number. Step C4 of closingSteps needs the schedule.
    const int32_t scheduledNumber = TransactionRecordNumber;
    if (cancel) {
        closingSteps(false, false, false, scheduledNumber, rt::Variant());
        return;
    }
    if (!saveHere) {
        // The record stored elsewhere is reported back only for a new entry.
        if (EditTransactionType == zelMTRTNew)
            TransactionRecordNumber = savedRecordNumber;
        closingSteps(true, false, false, scheduledNumber, rt::Variant());
        return;
    }
    // 1, 2: the focused entry first; an unchanged dialog closes as cancelled (an occurrence is
    // entered all the same).
    if (!CommitFocusedField())
        return;
    // An unchanged dialog is not committed, so Cancel stays true. Entering an occurrence goes on
    // to store even when nothing was touched.
    if (!anyFieldChanged() && !EnterPaymentCalendarTransactionWork) {
        closingSteps(false, true, false, scheduledNumber, rt::Variant());
        return;
    }
    const bool edit = EditTransactionType != zelMTRTNew;

    EditTransactionFields f;
    f.BasicAccountType = BasicAccountType;
    f.Edit = edit;
    f.Scheduled = IsPaymentCalendarTransaction;
    f.TransactionType = TransactionType;
    f.LayoutTransactionType = mLayoutTransactionType;
    f.LayoutHasAccountItem = mLayoutHasAccountItem;
    f.Account = chosen(*cboET(0));
    f.AccountItem = chosen(*cboET(1));
    f.FromAccount = chosen(*cboET(2));
    f.ToAccount = chosen(*cboET(3));
    f.Payee = chosen(*cboET(4));
    // A hidden category box yields nothing here. CategoryShown below gates it a second time inside
    // AssembleEditTransaction.
    f.Category = cboET(5)->isVisible() ? chosen(*cboET(5)) : std::nullopt;
    f.SubCategory = chosen(*cboET(6));
    f.Classification1Item = chosen(*cboET(7));
    f.Classification1SubItem = chosen(*cboET(8));
    f.Classification2Item = chosen(*cboET(9));
    f.Classification2SubItem = chosen(*cboET(10));
    f.InvestmentType = chosen(*cboET(12));
    f.FromAccountShown = cboET(2)->isVisible();
    f.ToAccountShown = cboET(3)->isVisible();
    f.NumberShown = cboET(11)->isVisible();
    f.CategoryShown = cboET(5)->isVisible();
    f.SubCategoryShown = cboET(6)->isVisible();
    f.CategoryText = cboET(5)->Text();
    f.TotalText = txtET(5)->Text();
    // The number is trimmed before it is stored and its length is checked; the comment keeps its
    // spaces.
    f.Number = cboET(11)->Text().trimmed();
    f.Comment = txtET(1)->Text();
    f.QuantityText = txtET(3)->Text();
    f.PriceText = txtET(4)->Text();
    f.Date = dateOf(txtET(2)->Text());
    f.Void = mnuETMarkAsVoid->Checked();
    // The Tag of the first checked flag item is the flag. If none is checked the flag stays 0.
    for (int i = 0; mnuETMarkAsFlag.exists(i); ++i)
        if (mnuETMarkAsFlag(i)->Checked()) {
            f.Flag = mnuETMarkAsFlag(i)->Tag().toInt();
            break;
        }
    f.StoredFlagType = mStoredFlagType;
    // Schedule fields are read only for a scheduled transaction. Otherwise they stay empty and
    // closed, and AssembleEditTransaction ignores them.
    if (IsPaymentCalendarTransaction) {
        f.FrequencyType = chosen(*cboFrequencyType);
        f.FrequencyExtInfoText = txtFrequencyExtInfo->Text();
        f.FrequencyExtInfoOpen = txtFrequencyExtInfo->isVisible() && txtFrequencyExtInfo->isEnabled();
        f.LastDueDate = dateOf(txtLastDueDate->Text());
        f.LastDueDateOpen = txtLastDueDate->isVisible() && txtLastDueDate->isEnabled();
    }
    const EditTransactionSave s = AssembleEditTransaction(
        f, gZel, [](int32_t account) { return ReadAccountType(account); }, gReservedTransfer, gReservedSplit,
        gReservedBuyInvestment);
    // The notice and the emptying of the box come before the refusal test, so the number is
    // dropped even when OK is refused for another reason.
    if (s.NumberCleared) {
        rt::MsgBox(QStringLiteral("预期交易的号码只能设置为空。您可以在将预期交易输入帐户登记薄时指定号码。"),
                   rt::vbInformation, gAppTitle);
        cboET(11)->setText(QString());
    }
    // A refusal shows its message and focuses the field named, or no field for None. It then
    // returns with the dialog open and everything typed still in place.
    if (!s.Refusal.isEmpty()) {
        rt::MsgBox(s.Refusal, rt::vbExclamation, gAppTitle);
        QWidget* target = nullptr;
        switch (s.Focus) {
        case EditField::Account: target = cboET(0); break;
        case EditField::AccountItem: target = cboET(1); break;
        case EditField::FromAccount: target = cboET(2); break;
        case EditField::ToAccount: target = cboET(3); break;
        case EditField::Category: target = cboET(5); break;
        case EditField::SubCategory: target = cboET(6); break;
        case EditField::TransactionType: target = cboET(12); break;
        case EditField::Date: target = txtET(2); break;
        case EditField::Number: target = cboET(11); break;
        case EditField::Total: target = txtET(5); break;
        case EditField::LastDueDate: target = txtLastDueDate; break;
        case EditField::None: break;
        }
        if (target)
            FocusAndSelectAll(target);
        return;
    }

    // 22, 23: the store and the attaching of the parts are one database transaction: a failure
    // of either leaves the file as it was and the dialog open with everything typed.
    rt::Variant number = edit ? rt::Variant(TransactionRecordNumber) : rt::Variant(0);
    dao::Workspace& ws = dao::DBEngine::Workspaces(0);
    bool stored = false;
    try {
        rt::HourglassCursor hourglass;
        ws.BeginTrans();
        // For a new record number starts at 0, and after success it is read back as the new
        // record's number. The split step receives the same variable as the parent record.
        stored = gZel.ModifyTransactionRecordTableRecord(
            edit ? zelMTRTEdit : zelMTRTNew, gDb, rsTransactionRecord, number, s.TransactionType, rt::Variant(s.Account),
            s.AccountItem, s.RecordType, rt::Variant(s.Date), rt::Variant(s.Number), s.ToOrFundAccount, s.Payee,
            s.Category, s.SubCategory, s.Classification1Item, s.Classification1SubItem, s.Classification2Item,
            s.Classification2SubItem, s.FlagType, rt::Variant(s.Quantity), rt::Variant(s.Price), rt::Variant(s.Total),
            rt::Variant(s.Comment), rt::Variant::missing(), s.FrequencyType, rt::Variant(s.FrequencyExtInfo),
            rt::Variant(s.LastDueDate), gFundOrderType);
        // Split lines are attached only after the store succeeded, and only for the split
        // category.
        if (stored && s.Split)
            stored = gZel.ModifyTempSplitTransactionRecord(zelMTSTRTSetParentTransactionRecordNumber, gDb, number,
                                                           rt::Variant::missing(), rt::Variant::missing(),
                                                           gFundOrderType);
        // A false answer from either call becomes an error, so the handler rolls back both
        // together.
        if (!stored)
            rt::raise(zelENFatalErr);
        ws.CommitTrans();
    } catch (const std::exception& e) {
        tryStep([&] { ws.Rollback(); });
        stored = false;
        // Only an rt::Error carries a code. Any other exception gives 0 and the generic message.
        const auto* error = dynamic_cast<const rt::Error*>(&e);
        const long code = error ? error->number() : 0;
        if (code == zelENDataIsTooBig) {
            // n is the library's maximum length of the number field. The message offers n
            // characters or n/2 Chinese characters: for example, 10 gives 10 or 5.
            const int32_t n = gZel.GetEditTableFieldCtrMaxLength(QStringLiteral("TransactionRecord"),
                                                                 QStringLiteral("TransactionNumber"));
            rt::MsgBox(QStringLiteral("交易号码只能为%1个数字、字母或其他符号，或者为%2个汉字。请输入一个在此范围内的交易号码。")
                           .arg(n)
                           .arg(n / 2),
                       rt::vbExclamation, gAppTitle);
            FocusAndSelectAll(cboET(11));
        } else if (code == zelENTableIsFull) {
            rt::MsgBox(kTableFull, rt::vbExclamation, gAppTitle);
        } else {
            rt::MsgBox(QStringLiteral("不能输入交易记录。请与程序开发商联系。"), rt::vbCritical, gAppTitle);
        }
        // Returning without closingSteps keeps the dialog and its temporary split lines for
        // another try.
        return;
    }
    // A new record's number becomes the out value that the caller reads.
    if (!edit)
        TransactionRecordNumber = number.toLong();
    // The assembled date is passed so that C3 can compare it with the date loaded when the dialog
    // opened.
    closingSteps(true, true, edit, scheduledNumber, rt::Variant(s.Date));
}

// committed is false for cancel and for an unchanged OK. okUse marks the OK path, and edited marks
// an OK store of a changed record.
void frmEditTransaction::closingSteps(bool committed, bool okUse, bool edited, int32_t scheduledNumber,
                                      const rt::Variant& storedDate) {
    // C1: whatever split lines are left go.
    DropTempSplitLines();
    if (committed) {
        // Cancel becomes false only on a committed way out.
        Cancel = false;
        // C3: a changed schedule drops the occurrences marked for entry.
        if (okUse && edited && IsPaymentCalendarTransaction) {
            tryStep([&] {
                rsPaymentCalendar->setIndex(QStringLiteral("PrimaryIndex"));
                rsPaymentCalendar->Seek(u"=", rt::Variant(TransactionRecordNumber));
                if (rsPaymentCalendar->NoMatch())
                    return;
                const int32_t frequency = rsPaymentCalendar->Fields("FrequencyType").toLong();
                const int32_t everyN = rsPaymentCalendar->Fields("FrequencyExtInfo").toLong();
                const rt::Date last = rsPaymentCalendar->Fields("LastDueDate").toDate();
                if (storedDate.toDate() != mLoadedTransactionDate || frequency != mLoadedFrequencyType ||
                    everyN != mLoadedFrequencyExtInfo || last != mLoadedLastDueDate) {
                    FrequencyInfoModified = true;
                    gDb->Execute(QStringLiteral("DELETE FROM CheckInfo WHERE TransactionRecordNumber=%1")
                                     .arg(TransactionRecordNumber));
                }
            });
        }
        // C4: the occurrence entered leaves its schedule: its mark goes, and the schedule moves
        // to its next due date or, run out, is deleted.
        if (EnterPaymentCalendarTransactionWork) {
            // This runs on every committed way out, after C3. A mark whose date part equals
            // TransactionDate is set to false. A failure shows a message, but the schedule is
            // still moved.
            try {
                dao::RecordsetPtr marks = gDb->OpenRecordset(
                    QStringLiteral("SELECT TransactionDate FROM CheckInfo WHERE TransactionRecordNumber=%1")
                        .arg(scheduledNumber),
                    dao::dbOpenSnapshot);
                bool marked = false;
                for (; !marks->EOF_(); marks->MoveNext())
                    marked = marked || marks->Fields(0).toDate().datePart() == TransactionDate.datePart();
                marks->Close();
                if (marked)
                    gZel.ModifyCheckInfoTableRecord(zelMTRTEdit, gDb, rt::Variant(scheduledNumber),
                                                    rt::Variant(TransactionDate), rt::Variant(false));
            } catch (const std::exception&) {
                rt::MsgBox(QStringLiteral("不能修改交易记录。请与程序开发商联系。"), rt::vbCritical, gAppTitle);
            }
            // These defaults apply only while found is false, and then nothing below runs.
            int32_t frequency = zelFTOnlyOnce, everyN = 1;
            rt::Date last = gZel.zelMaxDate();
            bool found = false;
            tryStep([&] {
                rsPaymentCalendar->setIndex(QStringLiteral("PrimaryIndex"));
                rsPaymentCalendar->Seek(u"=", rt::Variant(scheduledNumber));
                if (rsPaymentCalendar->NoMatch())
                    return;
                frequency = rsPaymentCalendar->Fields("FrequencyType").toLong();
                everyN = rsPaymentCalendar->Fields("FrequencyExtInfo").toLong();
                last = rsPaymentCalendar->Fields("LastDueDate").toDate();
                found = true;
            });
            if (found) {
                // Without a NextDueDate callback, next is zelMaxDate. The schedule is then deleted
                // unless its last due date is zelMaxDate too.
                const rt::Date next = NextDueDate ? NextDueDate(TransactionDate, frequency, everyN) : gZel.zelMaxDate();
                rt::Variant n(scheduledNumber);
                // A next due date past the last due date means the schedule has run out, so its
                // record is deleted. Otherwise the edit passes the new date, with the other
                // arguments missing or set to their None values.
                if (next > last) {
                    try {
                        rt::HourglassCursor hourglass;
                        if (!gZel.ModifyTransactionRecordTableRecord(zelMTRTDel, gDb, rsTransactionRecord, n))
                            rt::raise(zelENFatalErr);
                    } catch (const std::exception&) {
                        rt::MsgBox(QStringLiteral("不能删除交易记录。请与程序开发商联系。"), rt::vbCritical, gAppTitle);
                    }
                } else {
                    try {
                        rt::HourglassCursor hourglass;
                        if (!gZel.ModifyTransactionRecordTableRecord(
                                zelMTRTEdit, gDb, rsTransactionRecord, n, zelTTNone, rt::Variant::missing(),
                                rt::Variant::missing(), zelTRTNone, rt::Variant(next), rt::Variant::missing(),
                                rt::Variant::missing(), rt::Variant::missing(), rt::Variant::missing(),
                                rt::Variant::missing(), rt::Variant::missing(), rt::Variant::missing(),
                                rt::Variant::missing(), rt::Variant::missing(), zelTFTNone, rt::Variant::missing(),
                                rt::Variant::missing(), rt::Variant::missing(), rt::Variant::missing(),
                                rt::Variant::missing(), zelFTNone, rt::Variant::missing(), rt::Variant::missing(),
                                gFundOrderType))
                            rt::raise(zelENFatalErr);
                    } catch (const std::exception&) {
                        rt::MsgBox(QStringLiteral("不能修改交易记录。请与程序开发商联系。"), rt::vbCritical, gAppTitle);
                    }
                }
            }
        }
    }
    // This is set before Hide so that any later OkCancel call returns at once.
    mClosing = true;
    Hide();
}
