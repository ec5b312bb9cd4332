#pragma once
// Money put into investments (the outlay: buys and other expenses) and taken out of them (the
// receipts: sells, dividends, interest and other income), as stored, over common rows and split
// parts only. The all-time sums know no date; the transfer sums measure, for a date range, what
// passed between investment accounts and one other account (or all other accounts). Reinvestments,
// share splits, increases, decreases and transfers move no money and count nowhere.
#include "platform/db/Dao.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/DateTime.h"

class _clsZel;

namespace ravlet {

enum class MoneyGroup { Outlay, Receipts };

rt::Currency totalOfAccountItem(const dao::DatabasePtr& db, MoneyGroup group, long item);
rt::Currency totalOfAccountItemInAccount(const dao::DatabasePtr& db, MoneyGroup group, long account, long item);
rt::Currency totalOfAccountItemType(const dao::DatabasePtr& db, MoneyGroup group, long itemType);
// Only the investment basic type (2) is served; any other fails with the database's error for an
// empty statement rather than answer 0.
rt::Currency totalOfBasicAccountType(const dao::DatabasePtr& db, MoneyGroup group, long basicType);
rt::Currency totalOfAccount(const dao::DatabasePtr& db, MoneyGroup group, long account);

// Rows of investment accounts whose fund account is `account`, dated in the range. The outlay
// group is money paid to investment accounts, the receipts group money received from them.
rt::Currency totalWithInvestmentAccountsOfAccount(const dao::DatabasePtr& db, _clsZel& zel, MoneyGroup group,
                                                  rt::Date from, rt::Date to, long account);
// The same over every account that is not an investment account: the sum of the above.
rt::Currency totalWithInvestmentAccounts(const dao::DatabasePtr& db, _clsZel& zel, MoneyGroup group, rt::Date from,
                                         rt::Date to);

} // namespace ravlet
