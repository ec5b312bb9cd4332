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

// The key columns' ranges: a number outside its column's range names no row.
constexpr long kShortMin = -32768, kShortMax = 32767, kByteMax = 255;
inline bool fitsKey(long n, long low, long high) { return n >= low && n <= high; }

// A whole number that can name a row of a key column from `low` to `high`; zelENInvalidPara
// otherwise (the engine would refuse the out-of-range seek with an overflow of its own).
inline long argKey(const rt::Variant& v, long low, long high)
{
    const long n = argWholeLong(v);
    if (!fitsKey(n, low, high))
        fail(zelENInvalidPara);
    return n;
}

// A whole number or Null (Null stays Null).
inline rt::Variant argWholeLongOrNull(const rt::Variant& v)
{
    return v.isNull() ? v : rt::Variant(argWholeLong(v));
}

} // namespace zel
