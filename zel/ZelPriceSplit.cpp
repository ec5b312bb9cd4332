/*
 * Restates an investment item's recorded history before a share split day in the new share units,
 * using two SQL updates followed by a refresh of the latest price through _clsZel::UpdatePrice.
 * Prices are scaled by before/after and quantities by after/before, so Quantity times Price of
 * each affected transaction stays the same.
 */
#include "zel/ZelPriceSplit.h"

#include "platform/db/Dao.h"
#include "zel/ZelBalanceRules.h"
#include "zel/clsZel.h"

namespace zel {

void AdjustForShareSplit(_clsZel& zel, const dao::DatabasePtr& db, int32_t accountItemNumber, rt::Date splitDate,
                         int32_t sharesBefore, int32_t sharesAfter)
{
    if (!db)
        balance::fail(zelENInvalidPara);
    // The counts are bound as doubles so that the division is never an integer one.
    const double before = sharesBefore;
    const double after = sharesAfter;
    // The split date is cut to its day, and the updates touch only rows dated strictly earlier.
    // Example: before 1, after 2: an earlier price of 50 becomes 25 and a quantity of 10 becomes
    // 20.
    const rt::Date day = balance::dayOf(splitDate);
    db->Execute(QStringLiteral("UPDATE PriceRecord SET Price=Price*?/? WHERE AccountItemNumber=? AND PriceDate<?"),
                {before, after, accountItemNumber, day});
    db->Execute(QStringLiteral("UPDATE TransactionRecord SET Quantity=Quantity*?/?,Price=Price*?/? "
                               "WHERE (TransactionType= 2 OR TransactionType= 3 OR TransactionType= 5 OR TransactionType= 7) "
                               "AND AccountItemNumber=? AND TransactionDate<? AND (TransactionRecordType= 0 OR "
                               "TransactionRecordType= 4 OR TransactionRecordType= 1 OR TransactionRecordType= 5)"),
                {after, before, before, after, accountItemNumber, day});
    // Called after both updates so the latest price it derives is already in the new units.
    zel.UpdatePrice(zelUPTUpdateLatestPrice, db, rt::Variant::missing(), accountItemNumber);
}

} // namespace zel
