#pragma once
// Asks whether a new account item or a new account is to be made, in the basic type's words.
#include "pelora/views/frmNewKindChooser.h"

#include <cstdint>

class frmNewAccountItemOrAccount : public frmNewKindChooser {
    Q_OBJECT
public:
    explicit frmNewAccountItemOrAccount();

    int32_t BasicAccountType = 0;      // in: names the kind (investment: 2)
    bool DefaultNewAccountItem = true; // in: the item option is set at first
    bool NewAccountItem = false;       // out: True for a new item, False for a new account

    vbf::OptionButton* optNewAccountItem;
    vbf::OptionButton* optNewAccount;

protected:
    bool firstByDefault() const override { return DefaultNewAccountItem; }
    void setUp() override;
    void chosen(bool first) override { NewAccountItem = first; }
};
