/*
 * Builds the variants the vocabulary queries answer with: a 16-bit integer, a one-based array of
 * 32-bit numbers in vector order, and an undimensioned array as Nothing.
 */
#include "zel/clsZel_Vocabulary.h"

namespace zel::vocabulary {

rt::Variant integer(int16_t value) {
    return rt::Variant(static_cast<short>(value));
}

rt::Variant collection(const std::vector<int32_t>& values) {
    rt::Variant list = rt::Variant::array(1, static_cast<int>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i)
        list(static_cast<int>(i) + 1) = rt::Variant(values[i]);
    return list;
}

rt::Variant nothing() {
    return rt::Variant::undimensionedArray();
}

} // namespace zel::vocabulary
