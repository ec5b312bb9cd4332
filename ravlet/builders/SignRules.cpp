#include "ravlet/builders/SignRules.h"

#include "platform/runtime/Convert.h"
#include "zel/clsZel.h"

namespace ravlet {

int32_t SignRules::basicType(int32_t accountType)
{
    const auto found = basic_.find(accountType);
    if (found != basic_.end())
        return found->second;
    const int32_t basic = rt::CLng(zel_.GetAccountTypeInfo(zelAccountTypeBasicAccountType, accountType));
    basic_.emplace(accountType, basic);
    return basic;
}

int32_t SignRules::direction(int32_t transactionType, int32_t accountType)
{
    const auto key = std::make_pair(transactionType, accountType);
    const auto found = directions_.find(key);
    if (found != directions_.end())
        return found->second;
    const int32_t basic = basicType(accountType);
    int32_t d = zelIODTNone;
    if (basic & zelBATFund)
        d = rt::CLng(zel_.GetFundAccountTransactionTypeInfo(zelFundAccountTransactionTypeIncreaseOrDecreaseType,
                                                            transactionType, accountType));
    else if (basic & zelBATInvestment)
        d = rt::CLng(zel_.GetBasicAccountTransactionTypeInfo(
            zelBasicAccountTransactionTypeFundAccountIncreaseOrDecreaseType, transactionType, basic, QString(), false));
    directions_.emplace(key, d);
    return d;
}

rt::Currency SignRules::common(rt::Currency total, int32_t transactionType, int32_t accountType)
{
    return direction(transactionType, accountType) == zelIODTDecrease ? -total : total;
}

rt::Currency SignRules::payee(rt::Currency total, int32_t transactionType, int32_t accountType,
                              int32_t fundAccountType)
{
    const int32_t basic = basicType(accountType);
    const int32_t d = direction(transactionType, accountType);
    const auto isDebtAccount = [](int32_t type) { return type == zelATLiability || type == zelATCreditorRights; };
    bool negate = false;
    if (basic & zelBATFund)
        negate = isDebtAccount(accountType) ? d == zelIODTIncrease : d == zelIODTDecrease;
    else if (basic & zelBATInvestment) {
        if (fundAccountType >= 0)
            negate = isDebtAccount(fundAccountType) ? d == zelIODTIncrease : d == zelIODTDecrease;
        else
            negate = d == zelIODTDecrease;
    }
    return negate ? -total : total;
}

} // namespace ravlet
