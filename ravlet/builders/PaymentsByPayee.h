#pragma once
// Who the money goes to: for a date range, each payee's net (received minus paid) over common
// rows, a transfer counted once from its own account's side. Share splits move no money and do
// not count. Whether a row pays or receives follows its account: in a liability or creditor-rights
// account an increase is a payment, elsewhere a decrease is; an investment row pays when its fund
// account pays it (reversed for a liability or creditor-rights fund account).
#include <QStringList>
#include <vector>

#include "platform/db/Dao.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/DateTime.h"

class _clsZel;

namespace ravlet {

// The net of one payee, or with `noPayee` of the rows without payee. A counted row without an
// account is refused with zelENCancel.
rt::Currency totalNetOfPayee(const dao::DatabasePtr& db, _clsZel& zel, rt::Date from, rt::Date to, long payeeNumber,
                             bool noPayee);

struct PaymentsByPayee {
    std::vector<double> amounts;  // paid minus received
    QStringList labels;           // payee name, "" for the report's separator, "所有未指定收付人"
    rt::Currency total;           // the sum of the amounts
    bool empty() const { return amounts.empty(); }
};

// One row per payee by name whose net is not 0, then (after an empty separator row in a report,
// kind 1) the row of the transactions without payee when theirs is not 0. Nothing to show is an
// empty result.
PaymentsByPayee paymentsByPayeeData(const dao::DatabasePtr& db, _clsZel& zel, rt::Date from, rt::Date to, long kind);

} // namespace ravlet
