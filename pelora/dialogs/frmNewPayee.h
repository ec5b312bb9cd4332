#pragma once
// Creates one payee with its address, telephone and bank details. Payee names need not be unique,
// so OK either creates the payee or closes on a failure; only an empty name keeps it open.
#include "pelora/dialogs/frmNewRecord.h"

class frmNewPayee : public frmNewRecord {
    Q_OBJECT
public:
    explicit frmNewPayee();

    int32_t PayeeNumber = 0; // out: the new payee; meaningful only when Cancel is False

    vbf::TextBox* txtProvince;
    vbf::TextBox* txtCity;
    vbf::TextBox* txtAddress;
    vbf::TextBox* txtPC;
    vbf::TextBox* txtPhoneNumber;
    vbf::TextBox* txtBankName;
    vbf::TextBox* txtAccountNames;
    vbf::TextBox* txtAccounts;

protected:
    void writeRecord(rt::Variant& number, const QString& name) override;
    void recordCreated(int32_t number) override { PayeeNumber = number; }
    QString refusalMessage(long, const QString&) const override { return {}; }
    QString emptyNameMessage() const override;
    QString tableFullMessage() const override;
    QString failureMessage() const override;
};
