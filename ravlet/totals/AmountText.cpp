/*
 * Formats currency amounts for the budget tables through the runtime's Format, with or without
 * grouping and fixed decimals.
 */
#include "ravlet/totals/AmountText.h"

#include "platform/runtime/Format.h"
#include "platform/runtime/Variant.h"

namespace ravlet {
namespace {

QString withoutTrailingPoint(QString text)
{
    // The optional-digit patterns leave a bare point on whole amounts, so "1,500." is chopped to
    // "1,500".
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

} // namespace

QString formatAmount(rt::Currency amount)
{
    return rt::Format(rt::Variant(amount), QStringLiteral("#,##0.00"));
}

QString formatAmountTrimmed(rt::Currency amount)
{
    return withoutTrailingPoint(rt::Format(rt::Variant(amount), QStringLiteral("#,##0.##")));
}

QString formatAmountNoGrouping(rt::Currency amount)
{
    return withoutTrailingPoint(rt::Format(rt::Variant(amount), QStringLiteral("###0.##")));
}

} // namespace ravlet
