#pragma once
// Turns an existing transaction into a new scheduled transaction: the user chooses the frequency
// with its every-N count, the next due date and an optional last due date; OK writes a copy of
// the transaction and of its split parts as a schedule, all of it or nothing.
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/runtime/DateTime.h"

#include <cstdint>

class frmAddToPaymentCalendar : public vbf::Form {
    Q_OBJECT
public:
    frmAddToPaymentCalendar();

    int32_t TransactionRecordNumber = 0; // in: the transaction to copy
    bool Success = false;                // out: the schedule was written
    int32_t ScheduledTransactionRecordNumber = 0; // out: its number

    // Shows the dialog over `owner` (the main window when null); true when a schedule was written.
    static bool AddToPaymentCalendar(int32_t transactionRecordNumber, QWidget* owner = nullptr);

    vbf::Label *lblFrequency, *lblNextDueDate, *lblLastDueDate, *lblLastDueDateComment;
    vbf::TextBox *txtFrequencyExtInfo, *txtNextDueDate, *txtLastDueDate;
    vbf::ComboBox* cboFrequencyType;
    vbf::CommandButton *cmdOK, *cmdCancel;

private slots:
    void Form_FirstPaint();
    void cboFrequencyType_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    // The leave checks of the three boxes; false after the box's own message.
    bool checkBox(vbf::TextBox* box);
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool mPainted = false;
    rt::Date mSourceDate;
};

