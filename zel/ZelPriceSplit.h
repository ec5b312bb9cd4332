#pragma once
// The restatement of an item's earlier prices and quantities by a share split.
#include <cstdint>

#include "platform/db/DaoTypes.h"
#include "platform/runtime/DateTime.h"

class _clsZel;

namespace zel {

// Restates everything recorded for the item before the split day in the new shares: every price
// record (of every price type and source) is multiplied by before/after, and every buy, sell and
// reinvestment of the item that is common, a split part or void has its quantity multiplied by
// after/before and its price by before/after; rows on or after the split day, scheduled and
// temporary rows, other transaction types and every Total stay as they are. Then refreshes the
// item's latest price through UpdatePrice, which moves the investment values by its change.
// Undoing a split is the same call with the two counts swapped. Runs inside the caller's
// workspace transaction; raises zelENInvalidPara when `db` is not set, and passes every other
// error on.
void AdjustForShareSplit(_clsZel& zel, const dao::DatabasePtr& db, int32_t accountItemNumber, rt::Date splitDate,
                         int32_t sharesBefore, int32_t sharesAfter);

} // namespace zel
