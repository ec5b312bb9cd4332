#pragma once
// The direction of a transaction for the accounts it touches, as the data-file library's
// vocabulary answers it: the basic type bits of each account type, whether a transaction type
// raises or lowers the fund account it belongs to, and whether an investment transaction type
// raises or lowers the fund account that pays or receives its money. Asked once per call and
// kept in a table, so that walking many rows asks the library nothing.
#include <array>
#include <cstdint>

#include <QList>

class _clsZel;

namespace ravlet {

class DirectionRules {
public:
    explicit DirectionRules(_clsZel& zel);

    // Basic type bits of an account type; 0 outside the known types.
    int32_t basicType(int accountType) const;
    bool isFund(int accountType) const { return (basicType(accountType) & 1) != 0; }
    bool isInvestment(int accountType) const { return (basicType(accountType) & 2) != 0; }

    // 0 increase, 1 decrease, -1 none: for a fund account of the type, of its own transaction.
    int fundDirection(int transactionType, int accountType) const;
    // The same for the fund account that pays or receives an investment transaction.
    int investmentFundDirection(int transactionType) const;

    // The direction of a transaction for the account it belongs to: the fund rule for an
    // account with the fund bit, the investment rule for one with the investment bit, none
    // otherwise.
    int ownDirection(int transactionType, int accountType) const;

    // The account types whose basic type shares a bit with `mask`, for an IN list.
    QList<int> accountTypesOf(int32_t mask) const;

private:
    static constexpr int kAccountTypes = 10;
    static constexpr int kTransactionTypes = 17;
    std::array<int32_t, kAccountTypes> basic_{};
    std::array<std::array<int8_t, kAccountTypes>, kTransactionTypes> fund_{};
    std::array<int8_t, kTransactionTypes> investment_{};
};

} // namespace ravlet
