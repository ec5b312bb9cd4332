#pragma once
// Renames a payee. Payee names may repeat, so the library raises no name error for them.
#include "pelora/views/frmModifyName.h"

class frmModifyPayee : public frmModifyName {
    Q_OBJECT
public:
    frmModifyPayee();
    int32_t PayeeNumber = 0;

protected:
    int32_t recordNumber() const override { return PayeeNumber; }
    void write(const QString& newName) override;
};
