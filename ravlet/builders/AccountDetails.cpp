/*
 * Builds the account details report. One query walks every account ordered by name, type and
 * number, and each row becomes six texts. The six columns are then copied into six one-based
 * arrays. All lines are gathered before any array is built, because each array is sized to the
 * number of accounts.
 */
#include "ravlet/builders/AccountDetails.h"

#include <array>
#include <vector>

#include "platform/runtime/Convert.h"
#include "platform/runtime/Format.h"
#include "ravlet/clsRavlet.h"
#include "zel/clsZel.h"

namespace ravlet {

void GetAccountDetailsData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel, rt::Variant& strAccountNames,
                           rt::Variant& strTypeNames, rt::Variant& strBankNames, rt::Variant& strAccountHolders,
                           rt::Variant& strBankAccounts, rt::Variant& strBalances)
{
    _clsZel& zel = ravlet.objZel();
    // Null fields, such as a missing bank name, become empty texts.
    const auto text = [](const rt::Variant& v) { return v.isNull() ? QString() : rt::CStr(v); };
    std::vector<std::array<QString, 6>> lines;
    ForEachRow(dbZel, QStringLiteral("SELECT * FROM Account ORDER BY AccountName,AccountType,AccountNumber"),
               [&](const dao::Recordset& row) {
                   const int32_t type = rt::CLng(row.Fields(u"AccountType"));
                   rt::Currency balance = rt::CCur(row.Fields(u"Balance"));
                   // Debts of credit-card and liability accounts read as positive amounts.
                   if ((rt::CLng(zel.GetAccountTypeInfo(zelAccountTypeBasicAccountType, type)) & zelBATAssets) == 0)
                       balance = -balance;
                   // The balance is formatted with thousands separators and two decimals, so
                   // 1234.5 gives "1,234.50".
                   lines.push_back({text(row.Fields(u"AccountName")), rt::CStr(zel.GetAccountTypeInfo(zelAccountTypeName, type)),
                                    text(row.Fields(u"BankName")), text(row.Fields(u"AccountNames")),
                                    text(row.Fields(u"Accounts")), rt::Format(balance, QStringLiteral("#,##0.00"))});
               });
    rt::Variant* arrays[6] = {&strAccountNames, &strTypeNames, &strBankNames, &strAccountHolders, &strBankAccounts,
                              &strBalances};
    const int n = static_cast<int>(lines.size());
    // Array k takes element k of every line, so the order of `arrays` must match the order of the
    // six texts in a line; i+1 because the arrays start at 1. With no account n is 0 and each
    // array gets upper bound 0.
    for (int k = 0; k < 6; ++k) {
        *arrays[k] = rt::Variant::array(1, n);
        for (int i = 0; i < n; ++i)
            (*arrays[k])(i + 1) = lines[i][k];
    }
}

} // namespace ravlet
