#pragma once
// Record and key numbers taken from Variant arguments. A number with a fractional part is
// refused rather than rounded: rounding 1.5 to 2 would silently aim the call at another row.
#include "platform/runtime/Error.h"
#include "platform/runtime/Variant.h"
#include "zel/ZelRecordFrame.h"

namespace zel {

// The argument as a 32-bit whole number; zelENInvalidPara when it is missing, Null, not numeric,
// out of range or not whole.
inline long argWholeLong(const rt::Variant& v)
{
    const long n = argLong(v);
    double exact = 0;
    try {
        exact = v.toDouble();
    } catch (const rt::Error&) {
        fail(zelENInvalidPara);
    }
    if (exact != static_cast<double>(n))
        fail(zelENInvalidPara);
    return n;
}

// A whole number or Null (Null stays Null).
inline rt::Variant argWholeLongOrNull(const rt::Variant& v)
{
    return v.isNull() ? v : rt::Variant(argWholeLong(v));
}

} // namespace zel
