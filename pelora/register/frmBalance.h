#pragma once
// The adjust-balance dialog: shows the balance the data file records for a fund account, takes the
// account's actual balance and, when the two differ, writes one increase or decrease of the
// difference dated today.
#include "platform/forms/CommandButton.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/runtime/Currency.h"

#include <cstdint>
#include <optional>

class frmBalance : public vbf::Form {
    Q_OBJECT
public:
    frmBalance();

    int32_t AccountNumber = 0;            // in
    bool Balanced = false;                // out: a balancing transaction was written
    int32_t TransactionRecordNumber = 0;  // out, when Balanced

    // The balancing transaction of an account: the type (increase or decrease) and the positive
    // amount that turn `recorded` into `actual`; nothing when they are equal.
    struct Adjustment {
        int32_t transactionType;
        rt::Currency amount;
    };
    static std::optional<Adjustment> AdjustmentFor(rt::Currency recorded, rt::Currency actual);

    vbf::ControlArray<vbf::Label> lblBalance{"lblBalance"};
    vbf::Label* lblBalanceInFileTitle;
    vbf::Label* lblBalanceInFile;
    vbf::Label* lblActualBalance;
    vbf::TextBox* txtActualBalance;
    vbf::CommandButton* cmdOK;
    vbf::CommandButton* cmdCancel;

private slots:
    void Form_FirstPaint();
    void txtActualBalance_LostFocus();
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    bool CheckEntries();
    // The account's recorded balance as the user sees it, and whether it is a liability account.
    bool readAccount(rt::Currency& shown, bool& liability, int32_t& accountType, QString& name);
    bool mShown = false;
};
