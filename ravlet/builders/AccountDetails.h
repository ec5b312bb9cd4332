#pragma once
// The account details report: one line per account with its name, type, bank, holder, bank
// account number and current balance, as six parallel arrays of text (1 To n); arrays without
// elements when the file has no account.
#include "ravlet/builders/BuilderConventions.h"

class clsRavlet;

namespace ravlet {

void GetAccountDetailsData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel, rt::Variant& strAccountNames,
                           rt::Variant& strTypeNames, rt::Variant& strBankNames, rt::Variant& strAccountHolders,
                           rt::Variant& strBankAccounts, rt::Variant& strBalances);

} // namespace ravlet
