#include "platform/runtime/Rounding.h"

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

double Fix(double value) { return std::trunc(value); }

double Int(double value) { return std::floor(value); }

} // namespace rt
