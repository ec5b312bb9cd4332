#pragma once
// Picks another account item of one basic account type (the item types of exactly that type).
#include "pelora/views/frmOtherRecord.h"

class frmOtherAccountItem : public frmOtherRecord {
    Q_OBJECT
public:
    frmOtherAccountItem();
    int32_t BasicAccountType = 0;
    int32_t DefaultAccountItemNumber = 0;
    bool HasDefaultAccountItemNumber = false;
    int32_t AccountItemNumber = 0;

protected:
    void fill() override;
    bool defaultRow(int32_t& number, int32_t&) const override {
        number = DefaultAccountItemNumber;
        return HasDefaultAccountItemNumber;
    }
    void confirm(int32_t number, int32_t) override { AccountItemNumber = number; }
};
