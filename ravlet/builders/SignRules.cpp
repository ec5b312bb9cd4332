/*
 * Turns a transaction's stored Total into its signed effect for an account, from the own direction
 * that DirectionRules gives for the transaction and account types.
 */
#include "ravlet/builders/SignRules.h"

#include "zel/ZelEnums.h"

namespace ravlet {

rt::Currency SignRules::common(rt::Currency total, int32_t transactionType, int32_t accountType) const
{
    return directions_.ownDirection(transactionType, accountType) == zelIODTDecrease ? -total : total;
}

rt::Currency SignRules::payee(rt::Currency total, int32_t transactionType, int32_t accountType,
                              int32_t fundAccountType) const
{
    const auto isDebtAccount = [](int32_t type) { return type == zelATLiability || type == zelATCreditorRights; };
    const int d = directions_.ownDirection(transactionType, accountType);
    bool negate = false;
    // Debt-type accounts swap which direction negates. An investment row with a named fund account
    // uses that fund account's debt kind but still its own direction, and an account that is
    // neither fund nor investment keeps the stored sign.
    if (directions_.isFund(accountType))
        negate = isDebtAccount(accountType) ? d == zelIODTIncrease : d == zelIODTDecrease;
    else if (directions_.isInvestment(accountType) && fundAccountType >= 0)
        negate = isDebtAccount(fundAccountType) ? d == zelIODTIncrease : d == zelIODTDecrease;
    else if (directions_.isInvestment(accountType))
        negate = d == zelIODTDecrease;
    return negate ? -total : total;
}

} // namespace ravlet
