#pragma once
// Current investment figures, whatever the date range of the chart or report that asks: the value
// of every holding of one account-item type at the latest prices, the balances of the accounts of
// a basic type, the balances of the fund accounts associated with them, and the last two added.
#include <optional>

#include "platform/db/Dao.h"
#include "platform/runtime/Currency.h"

class _clsZel;

namespace zel {
class QuantitiesHeld;
}

namespace ravlet {

// The latest price of an item, or nothing when it has none (never another item's price).
std::optional<double> latestPrice(_clsZel& zel, dao::RecordsetPtr& latestPrices, long item);

// Quantity held times the latest price, each holding rounded half to even to the ten-thousandth.
// An item without a latest price has no known value and adds nothing (its holders' quantities are
// never valued with another item's price); an account that never held the item adds nothing. The
// quantities are the ones given (a builder that values several types reads them once), or read
// here.
rt::Currency totalValueOfAccountItemType(const dao::DatabasePtr& db, _clsZel& zel, long itemType,
                                         const zel::QuantitiesHeld& held);
rt::Currency totalValueOfAccountItemType(const dao::DatabasePtr& db, _clsZel& zel, long itemType);

rt::Currency totalBalanceOfBasicAccountType(const dao::DatabasePtr& db, _clsZel& zel, long basicType);

// Each associated fund account counts once, however many investment accounts of the basic type
// it serves.
rt::Currency totalBalanceOfAssociatedAccounts(const dao::DatabasePtr& db, _clsZel& zel, long basicType);

rt::Currency totalBalanceWithAssociatedAccounts(const dao::DatabasePtr& db, _clsZel& zel, long basicType);

} // namespace ravlet
