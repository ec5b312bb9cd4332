/*
 * Payee pick dialog: the caller sets DefaultPayeeNumber and HasDefaultPayeeNumber, and confirm
 * leaves the picked number in PayeeNumber. Row kinds are ignored.
 */
#pragma once
// Picks another payee to show.
#include "pelora/views/frmOtherRecord.h"

class frmOtherPayee : public frmOtherRecord {
    Q_OBJECT
public:
    frmOtherPayee();
    int32_t DefaultPayeeNumber = 0;
    bool HasDefaultPayeeNumber = false;
    int32_t PayeeNumber = 0;

protected:
    void fill() override;
    bool defaultRow(int32_t& number, int32_t&) const override {
        number = DefaultPayeeNumber;
        return HasDefaultPayeeNumber;
    }
    void confirm(int32_t number, int32_t) override { PayeeNumber = number; }
};
