/*
 * Fills three lookup tables from the data-file library once, in the constructor: basic type bits
 * per account type, fund-account direction per transaction and account type, and investment fund
 * direction per transaction type. After that, each query is a bounds check and an array read.
 */
#include "ravlet/builders/DirectionRules.h"

#include "zel/ZelEnums.h"
#include "zel/clsZel.h"

namespace ravlet {

DirectionRules::DirectionRules(_clsZel& zel)
{
    // Only types 0 to kAccountTypes-1 and 0 to kTransactionTypes-1 are asked; anything else is
    // answered by the range checks in the getters.
    for (int a = 0; a < kAccountTypes; ++a)
        basic_[a] = zel.GetAccountTypeInfo(zelAccountTypeBasicAccountType, a, QString()).toLong();
    for (int t = 0; t < kTransactionTypes; ++t) {
        for (int a = 0; a < kAccountTypes; ++a)
            fund_[t][a] = int8_t(
                zel.GetFundAccountTransactionTypeInfo(zelFundAccountTransactionTypeIncreaseOrDecreaseType, t, a, QString())
                    .toLong());
        investment_[t] = int8_t(zel.GetBasicAccountTransactionTypeInfo(
                                       zelBasicAccountTransactionTypeFundAccountIncreaseOrDecreaseType, t,
                                       zelBATInvestment, QString(), false)
                                    .toLong());
    }
}

int32_t DirectionRules::basicType(int accountType) const
{
    // Out-of-range types give 0, so isFund and isInvestment are false for them.
    return accountType >= 0 && accountType < kAccountTypes ? basic_[accountType] : 0;
}

int DirectionRules::fundDirection(int transactionType, int accountType) const
{
    // Out-of-range types answer none instead of reading past the tables.
    if (transactionType < 0 || transactionType >= kTransactionTypes || accountType < 0 || accountType >= kAccountTypes)
        return zelIODTNone;
    return fund_[transactionType][accountType];
}

int DirectionRules::investmentFundDirection(int transactionType) const
{
    if (transactionType < 0 || transactionType >= kTransactionTypes)
        return zelIODTNone;
    return investment_[transactionType];
}

int DirectionRules::ownDirection(int transactionType, int accountType) const
{
    // The fund bit is tested first, so a type carrying both bits follows the fund rule.
    if (isFund(accountType))
        return fundDirection(transactionType, accountType);
    if (isInvestment(accountType))
        return investmentFundDirection(transactionType);
    return zelIODTNone;
}

QList<int> DirectionRules::accountTypesOf(int32_t mask) const
{
    QList<int> types;
    // Types are appended in ascending order; the list is empty when no type shares a bit with
    // mask.
    for (int a = 0; a < kAccountTypes; ++a)
        if (basic_[a] & mask)
            types << a;
    return types;
}

} // namespace ravlet
