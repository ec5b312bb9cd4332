#pragma once
// Who the money goes to: for a date range, each payee's net (received minus paid) over common
// rows, a transfer counted once from its own account's side. Share splits move no money and do
// not count. Whether a row pays or receives follows its account: in a liability or creditor-rights
// account an increase is a payment, elsewhere a decrease is; an investment row pays when its fund
// account pays it (reversed for a liability or creditor-rights fund account).
#include "ravlet/builders/BuilderConventions.h"

class clsRavlet;

namespace ravlet {

// The net of one payee, or with `noPayee` of the rows without payee. A counted row without an
// account is refused with zelENCancel.
rt::Currency totalNetOfPayee(const dao::DatabasePtr& db, _clsZel& zel, rt::Date from, rt::Date to, long payeeNumber,
                             bool noPayee);

// One data entry per payee by name whose net is not 0, amount paid minus received, then (after a
// separator row of amount 0 in report mode) the entry "所有未指定收付人" of the transactions without
// payee when theirs is not 0. Nothing to show is an empty list. Returns the total, paid minus
// received over all entries.
rt::Currency paymentsByPayee(const dao::DatabasePtr& db, _clsZel& zel, rt::Date from, rt::Date to, int32_t lngKind,
                             EntryList& entries);

// The arrays of the who-the-money-goes-to chart or report.
rt::Currency GetPaymentsByPayeeData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel, rt::Date dtmFromDate,
                                    rt::Date dtmToDate, rt::Variant& dblData, rt::Variant& strRowLabel, int32_t lngKind,
                                    rt::Variant* lngKinds = nullptr);

} // namespace ravlet
