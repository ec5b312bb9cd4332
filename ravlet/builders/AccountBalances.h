#pragma once
// What the user owns and owes at the end of a date: per account (balances, current assets,
// current liabilities, credit-card debt) and per family of account types (net worth). A side is
// decided by the sign of the balance at the date, never by the account type.
#include <vector>

#include "ravlet/builders/BuilderConventions.h"

class clsRavlet;
class _clsZel;

namespace ravlet {

// One account with its balance at the end of the date.
struct AccountBalance {
    int32_t number;
    int32_t type;
    QString name;
    rt::Currency balance;
};

// The accounts of a query, in its order, each with its balance at the date as
// AccountBalanceAsOfDate gives it (all read in one pass). A balance that cannot be computed raises
// its error: a side is never shown short of an account.
std::vector<AccountBalance> BalancesAsOfDate(clsRavlet& ravlet, const dao::DatabasePtr& db, const QString& sql,
                                             rt::Date dtmToDate);

// "类型名:帐户名" as the reports label an account.
QString TypedAccountLabel(_clsZel& zel, const AccountBalance& account);

// Assets then liabilities, one entry per account (chart mode: lumped, liabilities negative).
// Returns the net worth.
rt::Currency GetAccountBalancesData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel, rt::Date dtmToDate,
                                    rt::Variant& dblAmounts, rt::Variant& strLabels, int32_t lngKind,
                                    rt::Variant* lngKinds = nullptr);

// Assets and liabilities per family of account types, each side closed by its total. Returns the
// net worth.
rt::Currency GetNetWorthData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel, rt::Date dtmToDate,
                             rt::Variant& dblAmounts, rt::Variant& strLabels, int32_t lngKind,
                             rt::Variant* lngKinds = nullptr);

// Every account with a positive balance; returns TotalAssets.
rt::Currency GetCurrentAssetsData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel, rt::Date dtmToDate,
                                  rt::Variant& dblAmounts, rt::Variant& strLabels, int32_t lngKind,
                                  rt::Variant* lngKinds = nullptr);

// Every account with a negative balance, as a positive amount; returns TotalLiabilities.
rt::Currency GetCurrentLiabilitiesData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel, rt::Date dtmToDate,
                                       rt::Variant& dblAmounts, rt::Variant& strLabels, int32_t lngKind,
                                       rt::Variant* lngKinds = nullptr);

// Every credit-card account in debt, as a positive amount; returns TotalCreditCardDebt.
rt::Currency GetCreditCardDebtData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel, rt::Date dtmToDate,
                                   rt::Variant& dblAmounts, rt::Variant& strLabels, int32_t lngKind,
                                   rt::Variant* lngKinds = nullptr);

} // namespace ravlet
