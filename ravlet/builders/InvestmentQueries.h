#pragma once
// The investment accounts, item types and items, as the investment builders walk them: in the
// order of their numbers, so that a chart or report lists them the same way every time.
#include <QString>

#include "ravlet/builders/BuilderConventions.h"
#include "zel/ZelEnums.h"

namespace ravlet {

inline QString InvestmentAccountsQuery()
{
    return QStringLiteral("SELECT * FROM Account WHERE AccountType=") + NumberText(zelATInvestment) +
           QStringLiteral(" ORDER BY AccountNumber");
}

inline QString InvestmentItemTypesQuery()
{
    return QStringLiteral("SELECT * FROM AccountItemType WHERE BasicAccountType=") + NumberText(zelBATInvestment) +
           QStringLiteral(" ORDER BY AccountItemTypeNumber");
}

inline QString InvestmentItemsQuery()
{
    return QStringLiteral("SELECT T1.* FROM AccountItem AS T1,AccountItemType AS T2 WHERE "
                          "T1.AccountItemTypeNumber=T2.AccountItemTypeNumber AND T2.BasicAccountType=") +
           NumberText(zelBATInvestment) + QStringLiteral(" ORDER BY T1.AccountItemNumber");
}

inline QString ItemsOfTypeByNameQuery(int32_t itemType)
{
    return QStringLiteral("SELECT * FROM AccountItem WHERE AccountItemTypeNumber=") + NumberText(itemType) +
           QStringLiteral(" ORDER BY AccountItemName");
}

} // namespace ravlet
