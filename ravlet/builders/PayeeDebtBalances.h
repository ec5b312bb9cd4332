#pragma once
// What debtors owe the user (the creditor-rights accounts) and what the user owes creditors (the
// liability accounts) at the end of a day, over all payees, for one payee, or for the
// transactions without payee together with the tracked accounts' opening balances.
//
// Only common rows count (a split transaction through its parent row), dated up to the day. Each
// transaction counts once, by its effect on each tracked account it touches: a transfer between
// two tracked accounts moves nothing between debtors and the user and counts 0. Opening balances
// count whatever the opening date: a claim adds, a debt (held negative) is subtracted.
#include <map>

#include "platform/db/Dao.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/DateTime.h"

class _clsZel;

namespace ravlet {

enum class DebtSide { Debtors, Creditors };

enum class PayeeScope { AllPayees, OnePayee, NoPayee };

rt::Currency debtBalance(const dao::DatabasePtr& db, _clsZel& zel, DebtSide side, rt::Date day, PayeeScope scope,
                         long payeeNumber = 0);

// Every scope at once from one grouped pass: each payee's balance (only payees with rows), the
// transactions without payee with the opening balances, and the total of all payees; each equals
// what debtBalance gives for that scope.
struct DebtBalances {
    rt::Currency total;
    std::map<long, rt::Currency> byPayee;
    rt::Currency unassigned;
};
DebtBalances debtBalancesByPayee(const dao::DatabasePtr& db, _clsZel& zel, DebtSide side, rt::Date day);

} // namespace ravlet
