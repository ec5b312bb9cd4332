#pragma once
// Chooses one of the payees that share a name; the details tell them apart.
#include "pelora/register/frmChooseSpecific.h"

class frmChooseSpecificPayee : public frmChooseSpecific {
    Q_OBJECT
public:
    explicit frmChooseSpecificPayee(QWidget* owner = nullptr);

    QString PayeeName;
    int32_t PayeeNumber = 0;

    vbf::Label *lblProvince, *lblCity, *lblAddress, *lblPC, *lblPhoneNumber, *lblBankName, *lblAccountNames,
        *lblAccounts, *lblComment;

protected:
    QString query() const override;
    QString entryText(const dao::Recordset& row) const override;
    const char* numberField() const override { return "PayeeNumber"; }
    void showInfo(int32_t number) override;
    void setNumber(int32_t number) override { PayeeNumber = number; }
};
