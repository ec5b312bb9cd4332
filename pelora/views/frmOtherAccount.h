/*
 * Declares the account picker: the caller may set a default account along with its flag, and after
 * confirmation AccountNumber holds the chosen account; the row kind is ignored.
 */
#pragma once
// Picks another account to show, grouped by account type.
#include "pelora/views/frmOtherRecord.h"

class frmOtherAccount : public frmOtherRecord {
    Q_OBJECT
public:
    frmOtherAccount();
    int32_t DefaultAccountNumber = 0;
    bool HasDefaultAccountNumber = false;
    int32_t AccountNumber = 0;

protected:
    void fill() override;
    bool defaultRow(int32_t& number, int32_t&) const override {
        number = DefaultAccountNumber;
        return HasDefaultAccountNumber;
    }
    void confirm(int32_t number, int32_t) override { AccountNumber = number; }
};
