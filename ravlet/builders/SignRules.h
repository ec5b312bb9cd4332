#pragma once
// How a transaction's stored Total counts for the account that records it. The data file stores
// every amount as a positive or negative figure of its own; whether it raised or lowered the money
// follows from the transaction type and the kind of account (the data-file library's vocabulary).
#include <cstdint>
#include <map>
#include <utility>

#include "platform/runtime/Currency.h"

class _clsZel;

namespace ravlet {

class SignRules {
public:
    explicit SignRules(_clsZel& zel) : zel_(zel) {}

    // The basic account type of an account type (fund, investment, assets, liability bits).
    int32_t basicType(int32_t accountType);

    // The direction of a transaction for its account: for an account with the fund bit, whether
    // the type increases (0) or decreases (1) it; for an investment account, its effect on the
    // fund account that pays or receives the money; -1 when it moves nothing.
    int32_t direction(int32_t transactionType, int32_t accountType);

    // The common rule: a decrease counts negated, everything else with its stored sign.
    rt::Currency common(rt::Currency total, int32_t transactionType, int32_t accountType);

    // The payee rule: the common rule, turned round for liability and creditor-rights accounts,
    // where an increase is money that went between the payee and the user the other way; an
    // investment transaction is judged by the fund account it names, when it names one
    // (`fundAccountType`, -1 when none).
    rt::Currency payee(rt::Currency total, int32_t transactionType, int32_t accountType, int32_t fundAccountType);

private:
    _clsZel& zel_;
    std::map<int32_t, int32_t> basic_;
    std::map<std::pair<int32_t, int32_t>, int32_t> directions_;
};

} // namespace ravlet
