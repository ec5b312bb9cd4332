#pragma once
// The first step of a new scheduled transaction: its kind (payment, deposit or transfer). Next
// opens the transaction dialog in its scheduling mode with that kind and the proposed date.
#include "platform/forms/CommandButton.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/runtime/DateTime.h"

#include <cstdint>

class frmNewPaymentCalendarTransaction : public vbf::Form {
    Q_OBJECT
public:
    frmNewPaymentCalendarTransaction();

    rt::Date DefaultTransactionDate;   // in: the first due date proposed
    int32_t TransactionRecordNumber = 0; // out: the schedule made, when not cancelled
    bool Cancel = true;                // out

    // Shows the dialog over the main window; true (and the new schedule's number) when one was made.
    static bool Create(rt::Date defaultTransactionDate, int32_t& transactionRecordNumber);

    vbf::Label* lblTransactionType;
    vbf::ControlArray<vbf::OptionButton> optTransactionType{"optTransactionType"};
    vbf::CommandButton* cmdNext;
    vbf::CommandButton* cmdCancel;

private slots:
    void Form_Paint();
    void cmdNext_Click();
    void cmdCancel_Click();
};
