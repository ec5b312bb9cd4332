#pragma once
// The find dialog of an investment account's register: date, transaction type, investment item
// and memo conditions.
#include "pelora/register/frmFindTransactions.h"
#include "platform/forms/CommandButton.h"

class frmFindInvestmentTransactions : public frmFindTransactions {
    Q_OBJECT
public:
    frmFindInvestmentTransactions();

    vbf::OptionButton *optAllTransactionTypes, *optTransactionTypeIs, *optAllInvestments, *optInvestmentIs, *optMemoNoLimit,
        *optMemoContains;
    vbf::ComboBox *cboTransactionTypes, *cboInvestments;
    vbf::TextBox* txtMemo;

    void FillTransactionTypeList();

protected:
    FindCondition BuildCondition() override;
    void ResetPages() override;
    QString& StoredCondition() override;
};
