/*
 * Splits a whole-pixel length into n rounded equal parts, the last part taking the remainder.
 */
#include "pelora/layout/Tiling.h"

#include <cmath>

namespace pelora::layout {

std::vector<int> tileWidths(int length, int n) {
    if (n <= 0) return {};
    const int part = static_cast<int>(std::floor(static_cast<double>(length) / n + 0.5));
    std::vector<int> widths(n, part);
    // Example: length 10 and n 3 give part 3 and widths 3, 3, 4.
    widths.back() = length - part * (n - 1);
    return widths;
}

} // namespace pelora::layout
