#pragma once
// Who owes the user money (debtors: the creditor-rights accounts) and whom the user owes
// (creditors: the liability accounts), per payee at the end of a date, then everything without
// a payee together with the accounts' opening balances. No lumping: every payee with an amount is
// listed, a negative amount (more paid back than lent or borrowed) with its figure.
#include "ravlet/builders/BuilderConventions.h"

class clsRavlet;

namespace ravlet {

// Returns the total owed by all debtors.
rt::Currency GetDebtorData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel, rt::Date dtmToDate,
                           rt::Variant& dblAmounts, rt::Variant& strLabels, int32_t lngKind,
                           rt::Variant* lngKinds = nullptr);

// Returns the total owed to all creditors.
rt::Currency GetCreditorData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel, rt::Date dtmToDate,
                             rt::Variant& dblAmounts, rt::Variant& strLabels, int32_t lngKind,
                             rt::Variant* lngKinds = nullptr);

} // namespace ravlet
