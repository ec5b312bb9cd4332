#pragma once
// The element store of an array Variant: one or two dimensions, each with its own bounds,
// elements kept in row-major order. Shared between copies of a Variant until one of them
// writes (the platform copies arrays on assignment; sharing until a write gives the same result).
#include "platform/runtime/Variant.h"

#include <array>
#include <vector>

namespace rt {

class VariantArray {
public:
    struct Bounds {
        int lower = 0;
        int upper = -1;
        int count() const { return upper - lower + 1; }
    };

    VariantArray() = default;  // undimensioned
    explicit VariantArray(std::vector<Bounds> bounds);

    int dimensions() const { return static_cast<int>(m_bounds.size()); }
    const Bounds& bounds(int dimension) const;  // 1-based; error 9 when there is no such dimension
    const Variant& element(int index) const { return m_elements[elementOffset(index)]; }
    const Variant& element(int index1, int index2) const { return m_elements[elementOffset(index1, index2)]; }
    Variant& element(int index) { return m_elements[elementOffset(index)]; }
    Variant& element(int index1, int index2) { return m_elements[elementOffset(index1, index2)]; }
    void redimPreserve(int newUpper);

private:
    std::size_t offset(int dimension, int index) const;
    std::size_t elementOffset(int index) const;
    std::size_t elementOffset(int index1, int index2) const;

    std::vector<Bounds> m_bounds;
    std::vector<Variant> m_elements;
};

} // namespace rt
