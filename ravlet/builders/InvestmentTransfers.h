#pragma once
// The money that passed, through investment transactions, between the investment accounts and the
// user's other accounts in a date range: sells, dividends, interest and other income paid into an
// account ("from investment accounts"), buys and other expenses paid from it ("to investment
// accounts"). Only ordinary transactions and split parts count: a voided, scheduled or temporary
// row moved no money.
#include "ravlet/builders/BuilderConventions.h"

class _clsZel;

namespace ravlet {

rt::Currency TotalFromInvestmentAccountsOfAccount(_clsZel& zel, const dao::DatabasePtr& dbZel, rt::Date dtmFromDate,
                                                  rt::Date dtmToDate, int32_t lngAccountNumber);
rt::Currency TotalToInvestmentAccountsOfAccount(_clsZel& zel, const dao::DatabasePtr& dbZel, rt::Date dtmFromDate,
                                                rt::Date dtmToDate, int32_t lngAccountNumber);
// The sums of the above over every account that is not an investment account.
rt::Currency TotalFromInvestmentAccounts(_clsZel& zel, const dao::DatabasePtr& dbZel, rt::Date dtmFromDate,
                                         rt::Date dtmToDate);
rt::Currency TotalToInvestmentAccounts(_clsZel& zel, const dao::DatabasePtr& dbZel, rt::Date dtmFromDate,
                                       rt::Date dtmToDate);

} // namespace ravlet
