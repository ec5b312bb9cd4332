#pragma once
// Every account's balance at the end of one day, read in one pass: for each account the figure that
// `AccountBalanceAsOfDate` gives it (a fund account's opening balance and its counted rows up to
// that day; an investment account's holdings valued at the prices in force), for the totals and
// balance lists that need all of them at once. Asking the balances one account at a time walks
// the transactions once per account.
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include <QtGlobal>

#include "platform/db/DaoTypes.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Error.h"

class _clsZel;

namespace zel {

class AccountBalances {
public:
    // The account's balance; raises what `AccountBalanceAsOfDate` raises for it: zelENInvalidPara
    // for a number that names no account, the fault of a row that cannot be counted for it.
    rt::Currency of(int32_t accountNumber) const;

    // Filled by AccountBalancesAsOfDate: the balance of every account whose balance could be
    // computed, and the error of every other account.
    std::map<int32_t, rt::Currency> balances;
    std::map<int32_t, rt::Error> failures;
};

// Every account of the file at the end of `day` (the library's AccountBalancesAsOfDate), from one
// walk over the counted rows up to that day: each row is added to the fund accounts it names (a
// split part with its parent's account, from one read of the split links), and the item rows of
// investment accounts are kept and added up per item in date order, each item valued at its latest
// price by the day (`zel`'s `LatestPriceAsOfDate`, asked once per item).
//
// While the file is unchanged since a recalculation of every fund account (an opening, an order
// change) and `day` is not before the recalculation's day, the fund accounts' balances come from
// what it found (FundBalancesFound) and only the item rows of the investment accounts are read.
AccountBalances AccountBalancesAsOfDate(_clsZel& zel, const dao::DatabasePtr& db, rt::Date day);

// What a recalculation of every fund account's running balances found: each account's balance
// after all its counted rows, and every counted row dated after `day` with what it adds to each
// account it changes. The balance of any account at the end of `day` or of a later day is its
// balance less the rows dated after that day: the same sum as a walk over the rows up to that day.
struct FundBalancesFound {
    struct LaterRow {
        int32_t account = 0;
        double storedDate = 0;  // as the file stores it, which orders as the file compares dates
        rt::Currency amount;
    };
    rt::Date day;
    std::map<int32_t, rt::Currency> balances;  // every fund account of the file
    std::vector<LaterRow> later;
};

// Keeps what a recalculation found for the file as it stands now: AccountBalancesAsOfDate uses it
// until the file's next change (its change stamp). Replaces whatever was kept before.
void KeepFundBalances(const dao::DatabasePtr& db, FundBalancesFound found);

// Declares that the file's writes since what was kept at `stamp` changed no row, account or
// split link that the fund balances depend on (the caller knows what it wrote), so it holds for
// the file as it stands now. Nothing happens when what is kept is not of that stamp.
void CarryFundBalances(const dao::DatabasePtr& db, quint64 stamp);

// Whether AccountBalancesAsOfDate of `day` takes the fund balances from what was kept.
bool FundBalancesKeptFor(const dao::DatabasePtr& db, rt::Date day);

// The quantity of every item that each account has counted rows of, whatever their date: what
// `TotalQuantity` gives for each such pair, read for all of them in one walk over the item rows.
class QuantitiesHeld {
public:
    // The quantity, or nothing when the account has no counted row of the item (where
    // `TotalQuantity` raises zelENHasNotTransaction).
    std::optional<double> of(int32_t accountNumber, int32_t itemNumber) const;

    std::map<std::pair<int32_t, int32_t>, double> held;  // by account and item
};

// Only the items of `itemType` when one is given.
QuantitiesHeld AllQuantitiesHeld(const dao::DatabasePtr& db, std::optional<int32_t> itemType = std::nullopt);

} // namespace zel
