#pragma once
// The wizard's shared state: the arguments of the last ShowVosket, read by the dialog, and the
// results the dialog writes for GetResult. One set per process; the dialog is modal, so at most
// one wizard uses it at a time. It outlives every clsVosket object.
#include <QString>
#include <cstdint>

#include "platform/db/DaoTypes.h"

class clsZel;

namespace modVosket {

// The caller's open data-file database; the caller stays its owner.
extern dao::DatabasePtr dbZel;
extern QString strHelpFile;
extern int32_t lngContext;
extern int32_t lngBasicAccountType;
// Empty when the caller gave none.
extern QString strDefaultAccountName;
extern bool blnOnlyCreateAssociatedFundAccountType;

// Results; a number is meaningful only while its flag is True.
extern bool blnHasAccountNumber;
extern int32_t lngAccountNumber;
extern bool blnHasAssociatedAccountNumber;
extern int32_t lngAssociatedAccountNumber;

// The wizard's own data-file library object, made the first time it is needed and kept for the
// life of the process. It is separate from the caller's and works on the same database.
clsZel& Zel();

} // namespace modVosket
