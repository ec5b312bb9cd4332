#pragma once
// Amount texts of the budget tables.
#include <QString>

#include "platform/runtime/Currency.h"

namespace ravlet {

// "#,##0.00": 1,500.00, -200.00.
QString formatAmount(rt::Currency amount);
// "#,##0.##" without a trailing decimal point: 0, 1,500, 1,234.5.
QString formatAmountTrimmed(rt::Currency amount);
// "###0.##" without a trailing decimal point: 0, 1500, 1234.5.
QString formatAmountNoGrouping(rt::Currency amount);

} // namespace ravlet
