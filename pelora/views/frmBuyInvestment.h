#pragma once
// The investment buy dialog "买入投资": one buy of an item into an investment account with its
// quantity, price, total and commission (the commission travels in the total: total = quantity x
// price + commission), its comment and its fund side (fund account, date, number, payee). A new buy
// or an edit of a stored one; for a temporary split row the fund side comes from the caller; a
// scheduled buy adds its schedule (frequency, every-N count, last due date); and one occurrence of
// a scheduled buy is entered as a common buy, moving its schedule on in the same write.
#include "pelora/views/frmBuyInvestmentMode.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Variant.h"

#include <QPointer>
#include <array>
#include <cstdint>

namespace vbf {
class ComboBox;
class CommandButton;
class Frame;
class Label;
class TextBox;
} // namespace vbf
struct OccurrenceDialogRequest;
struct OccurrenceDialogResult;

class frmBuyInvestment : public vbf::Form {
    Q_OBJECT
public:
    explicit frmBuyInvestment(QWidget* owner = nullptr);

    // In.
    int32_t EditTransactionType = 1; // 1 new, 2 edit TransactionRecordNumber
    bool EnterPaymentCalendarTransactionWork = false; // enter one occurrence of the schedule TransactionRecordNumber
    rt::Variant FundAccountNumber = rt::Variant::null();
    rt::Variant PayeeNumber = rt::Variant::null();
    bool ShowCmdAllDonotEnterNow = false;
    rt::Date TransactionDate = rt::DateSerial(9999, 12, 31);
    int32_t TransactionFlagType = 0;
    QString TransactionNumber;
    int32_t TransactionRecordType = 0; // 32: a temporary split row; with the bit 2: a scheduled buy
    // In/out: the record edited (or the schedule whose occurrence is entered), or the new record written.
    int32_t TransactionRecordNumber = 0;
    // Out.
    bool AllDonotEnterNow = false;
    bool Cancel = true;
    bool FrequencyInfoModified = false;

    vbf::ControlArray<vbf::Label> lblBI{"lblBI"};
    vbf::ControlArray<vbf::ComboBox> cboBI{"cboBI"};
    vbf::ControlArray<vbf::TextBox> txtBI{"txtBI"};
    vbf::Frame *fraFundAccount, *fraFrequency;
    vbf::Label *lblFrequency, *lblLastDueDate, *lblLastDueDateComment;
    vbf::TextBox *txtFrequencyExtInfo, *txtLastDueDate;
    vbf::ComboBox* cboFrequencyType;
    vbf::CommandButton *cmdOK, *cmdCancel, *cmdAllDonotEnterNow;

    // The leave check of a list box (the program's entry checks: a new name may be created on the
    // spot). False when the entry was refused.
    bool CheckListEntry(int index);

    // The payment calendar's way in: enters one occurrence of a scheduled buy, or edits the
    // scheduled buy itself, with the members read from its stored record.
    static OccurrenceDialogResult RunForSchedule(const OccurrenceDialogRequest& request);

private slots:
    void Form_FirstPaint();
    void cmdOK_Click();
    void cmdAllDonotEnterNow_Click();
    void cboFrequencyType_Click();
    void cboBI_Change(int index);
    void cboBI_Click(int index);

private:
    bool leaveCheck(QWidget* field);
    bool leaveFieldCheck(QWidget* field);
    bool anyFieldChanged() const;
    void prefillFromRecord();
    void placeButtons();
    // The payee label names the payee as the chosen fund account's kind of account calls it.
    void UpdatePayeeLabel();
    // After a button the focus goes back to the field that had it last.
    void FocusLastField();
    // Writes the buy; for an occurrence also its mark and its schedule's move, all or nothing.
    // Gives the error number of the refusal, 0 after a write; when a step after the buy failed,
    // scheduleStepMessage names it (the schedule's deletion or its move), else it stays empty.
    long write(const rt::Variant& date, const rt::Variant& number, const rt::Variant& fund, const rt::Variant& payee,
               int32_t frequency, const ScheduledBuyValues& schedule, rt::Variant& record, QString& scheduleStepMessage);
    BuyDialogMode mMode;
    bool mPainted = false;
    QPointer<QWidget> mLastFocused;
    bool mChecking = false;
    // A click of a list runs its check only once the dialog is set up, and not while the arrow or
    // page keys move through a list.
    bool mHandleClick = false;
    // Per list box: the text typed that names no entry of the list (empty when it names one).
    std::array<QString, 5> mTypedText;
    rt::Date mOldNextDueDate, mOldLastDueDate;
    int32_t mOldFrequencyType = 0, mOldFrequencyExtInfo = 1;
};
