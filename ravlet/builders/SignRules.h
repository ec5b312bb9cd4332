#pragma once
// How a transaction's stored Total counts for the account that records it. The data file stores
// every amount as a positive or negative figure of its own; whether it raised or lowered the money
// follows from the transaction type and the kind of account (the data-file library's vocabulary).
#include <cstdint>

#include "platform/runtime/Currency.h"
#include "ravlet/builders/DirectionRules.h"

namespace ravlet {

class SignRules {
public:
    explicit SignRules(_clsZel& zel) : directions_(zel) {}

    // The common rule: a decrease counts negated, everything else with its stored sign.
    rt::Currency common(rt::Currency total, int32_t transactionType, int32_t accountType) const;

    // The payee rule: the common rule, turned round for liability and creditor-rights accounts,
    // where an increase is money that went between the payee and the user the other way; an
    // investment transaction is judged by the fund account it names, when it names one
    // (`fundAccountType`, -1 when none).
    rt::Currency payee(rt::Currency total, int32_t transactionType, int32_t accountType,
                       int32_t fundAccountType) const;

private:
    DirectionRules directions_;
};

} // namespace ravlet
