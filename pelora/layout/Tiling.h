#pragma once
// Pixel-exact tiling: n parts of a length of whole pixels, each the integer part of
// (length / n + 0.5) pixels, and the last part the rest, so that the parts cover the length
// without a gap or an overlap at any resolution.
#include <vector>

namespace pelora::layout {

std::vector<int> tileWidths(int length, int n);

} // namespace pelora::layout
