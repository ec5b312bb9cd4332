#pragma once
// Chooses one of the account items of different item types that share a name.
#include "pelora/register/frmChooseSpecific.h"

class frmChooseSpecificAccountItem : public frmChooseSpecific {
    Q_OBJECT
public:
    explicit frmChooseSpecificAccountItem(QWidget* owner = nullptr);

    QString AccountItemName;
    int32_t BasicAccountType = 0;
    int32_t AccountItemNumber = 0;

    vbf::Label* lblCode;
    vbf::Label* lblComment;

protected:
    void beforeQuery() override;
    QString query() const override;
    QString entryText(const dao::Recordset& row) const override;
    const char* numberField() const override { return "AccountItemNumber"; }
    void showInfo(int32_t number) override;
    void setNumber(int32_t number) override { AccountItemNumber = number; }
};
