/*
 * Declares the account chooser: the caller sets AccountName and BasicAccountType, shows the
 * dialog, then reads AccountNumber when Cancel is False.
 */
#pragma once
// Chooses one of the accounts of different types that share a name.
#include "pelora/register/frmChooseSpecific.h"

class frmChooseSpecificAccount : public frmChooseSpecific {
    Q_OBJECT
public:
    explicit frmChooseSpecificAccount(QWidget* owner = nullptr);

    QString AccountName;
    // A mask of basic account types, matched bitwise in listed().
    int32_t BasicAccountType = 0;
    int32_t AccountNumber = 0;

    vbf::Label* lblComment;

protected:
    QString query() const override;
    bool listed(const dao::Recordset& row) const override;
    QString entryText(const dao::Recordset& row) const override;
    const char* numberField() const override { return "AccountNumber"; }
    void showInfo(int32_t number) override;
    void setNumber(int32_t number) override { AccountNumber = number; }
};
