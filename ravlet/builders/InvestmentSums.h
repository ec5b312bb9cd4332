#pragma once
// Money put into investments (the outlay: buys and other expenses) and taken out of them (the
// receipts: sells, dividends, interest and other income), as stored, over common rows and split
// parts only, whatever their date (the sums of a date range between investment and other
// accounts are in InvestmentTransfers.h). Reinvestments, share splits, increases, decreases and
// transfers move no money and count nowhere.
#include "platform/db/Dao.h"
#include "platform/runtime/Currency.h"

namespace ravlet {

enum class MoneyGroup { Outlay, Receipts };

rt::Currency totalOfAccountItem(const dao::DatabasePtr& db, MoneyGroup group, long item);
rt::Currency totalOfAccountItemInAccount(const dao::DatabasePtr& db, MoneyGroup group, long account, long item);
rt::Currency totalOfAccountItemType(const dao::DatabasePtr& db, MoneyGroup group, long itemType);
// Only the investment basic type (2) is served; any other fails with the database's error for an
// empty statement rather than answer 0.
rt::Currency totalOfBasicAccountType(const dao::DatabasePtr& db, MoneyGroup group, long basicType);
rt::Currency totalOfAccount(const dao::DatabasePtr& db, MoneyGroup group, long account);

} // namespace ravlet
