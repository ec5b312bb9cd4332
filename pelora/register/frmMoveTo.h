#pragma once
// The move-to-another-account dialog: moves one side of a transaction (its own account, or its
// other account: the to-account of a transfer, the fund account of an investment transaction) to
// another account of the same kind.
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"

#include <cstdint>

class frmMoveTo : public vbf::Form {
    Q_OBJECT
public:
    frmMoveTo();

    int32_t TransactionRecordNumber = 0;  // in
    bool MoveAccountNumber = true;        // in: true the own account, false the other account
    bool Success = false;                 // out

    vbf::Label* lblChooseAccount;
    vbf::ListBox* lstAccount;
    vbf::CommandButton* cmdOK;
    vbf::CommandButton* cmdCancel;

private slots:
    void Form_FirstPaint();
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    bool mShown = false;
    int32_t mTransactionType = 0;
};
