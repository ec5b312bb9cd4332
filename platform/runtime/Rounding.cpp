#include "platform/runtime/Rounding.h"

#include "platform/runtime/Error.h"

#include <cmath>

namespace rt {

double roundHalfEven(double value) {
    // nearbyint honours the current rounding mode, which is round-to-nearest-even unless a
    // caller changed it; computed explicitly so that it never depends on that mode.
    const double floored = std::floor(value);
    const double diff = value - floored;
    if (diff > 0.5)
        return floored + 1.0;
    if (diff < 0.5)
        return floored;
    return std::fmod(floored, 2.0) == 0.0 ? floored : floored + 1.0;
}

double roundHalfAway(double value) { return std::round(value); }

double Round(double value, int digits) {
    if (digits < 0 || digits > 22)
        raise(err::InvalidProcedureCall);
    if (!std::isfinite(value))
        return value;
    if (digits == 0)
        return roundHalfEven(value);
    // 10^digits is exact up to 10^22. The product is rounded, so its exact error is kept beside
    // it (fma) and the side of the half is decided on the two together: a double just below a
    // decimal half (0.145 is 0.14499999...) must not be taken for a tie.
    const double scale = std::pow(10.0, digits);
    const double product = value * scale;
    if (std::fabs(product) >= 4503599627370496.0) // 2^52: already a whole number of units
        return value;
    const double error = std::fma(value, scale, -product);
    const double floored = std::floor(product);
    const double above = (product - floored - 0.5) + error; // the exact fraction minus a half, signed
    double units = floored;
    if (above > 0 || (above == 0 && std::fmod(floored, 2.0) != 0.0))
        units += 1.0;
    return units / scale;
}

double Fix(double value) { return std::trunc(value); }

double Int(double value) { return std::floor(value); }

} // namespace rt
