#pragma once
// Balance totals at the end of a day: the positive balances (assets), the negative balances
// turned positive (liabilities), and the negative balances of credit-card accounts. An account
// counts by the sign of its balance on the day, not by its type.
//
// A balance that cannot be computed for one account is not left out: the error reaches the
// caller, so a total is either complete or not shown at all.
#include "platform/db/Dao.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/DateTime.h"

class _clsZel;

namespace ravlet::totals {

enum class BalanceSide { Assets, Liabilities };

// Walks every row of `accounts` (a table recordset on Account) in PrimaryIndex order; it is left
// with that index, past its last row.
rt::Currency totalOfBalances(const dao::DatabasePtr& db, _clsZel& zel, dao::RecordsetPtr& accounts, rt::Date day,
                             BalanceSide side);

// Both sides from one reading of the balances, as the two totals give them, for a chart or report
// that shows both.
struct BothSides {
    rt::Currency assets;
    rt::Currency liabilities;
};
BothSides totalsOfBalances(const dao::DatabasePtr& db, _clsZel& zel, dao::RecordsetPtr& accounts, rt::Date day);

rt::Currency totalCreditCardDebt(const dao::DatabasePtr& db, _clsZel& zel, rt::Date day);

} // namespace ravlet::totals
