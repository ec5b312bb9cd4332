#pragma once
// The find dialog of a fund account's register: category or subcategory, date, payee, number and
// memo conditions.
#include "pelora/register/frmFindTransactions.h"
#include "platform/forms/CommandButton.h"

class frmFindFundTransactions : public frmFindTransactions {
    Q_OBJECT
public:
    frmFindFundTransactions();

    vbf::OptionButton *optAllCategories, *optCategoryIs, *optAllPayees, *optPayeeIs, *optNumberNoLimit, *optNumberIs,
        *optMemoNoLimit, *optMemoContains;
    vbf::ComboBox *cboCategories, *cboCategoriesRowType, *cboPayees;
    vbf::TextBox *txtNumber, *txtMemo;

    // Fills the category list (expense group first) and its row-type list in step.
    void FillFindCategoryList();

protected:
    FindCondition BuildCondition() override;
    void ResetPages() override;
    QString& StoredCondition() override;
};
