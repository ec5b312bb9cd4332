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

#include <functional>

class _clsZel;
class clsRavlet;

namespace zel {
class AccountBalances;
}

namespace ravlet::totals {

enum class BalanceSide { Assets, Liabilities };

// Where the balances of every account at the end of a day come from: the data-file library's pass
// (the overloads taking `_clsZel`) or the library object, which reads them once for a showing of
// several figures (the overloads taking `clsRavlet`, clsRavlet::OneReading).
using ReadBalances = std::function<zel::AccountBalances(rt::Date)>;

// Walks every row of `accounts` (a table recordset on Account) in PrimaryIndex order; it is left
// with that index, past its last row.
rt::Currency totalOfBalances(const dao::DatabasePtr& db, _clsZel& zel, dao::RecordsetPtr& accounts, rt::Date day,
                             BalanceSide side);
rt::Currency totalOfBalances(clsRavlet& ravlet, const dao::DatabasePtr& db, dao::RecordsetPtr& accounts, rt::Date day,
                             BalanceSide side);

// Both sides from one reading of the balances, as the two totals give them, for a chart or report
// that shows both.
struct BothSides {
    rt::Currency assets;
    rt::Currency liabilities;
};
BothSides totalsOfBalances(const dao::DatabasePtr& db, _clsZel& zel, dao::RecordsetPtr& accounts, rt::Date day);
BothSides totalsOfBalances(clsRavlet& ravlet, const dao::DatabasePtr& db, dao::RecordsetPtr& accounts, rt::Date day);

rt::Currency totalCreditCardDebt(const dao::DatabasePtr& db, _clsZel& zel, rt::Date day);
rt::Currency totalCreditCardDebt(clsRavlet& ravlet, const dao::DatabasePtr& db, rt::Date day);

} // namespace ravlet::totals
