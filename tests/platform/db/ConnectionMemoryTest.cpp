// The huge pages the heap reserve may ask for: only whole 2 MB pages inside the block, none when
// the block holds no whole page.
#include "platform/db/ConnectionMemory.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uintptr_t MB = std::uintptr_t(1) << 20;

TEST(ConnectionMemoryTest, HugePagesWithinKeepsToWholePagesInsideTheBlock) {
    struct Case {
        std::uintptr_t start;
        std::size_t size;
        std::uintptr_t begin, end;
    } const cases[] = {
        {64 * MB, 8 * MB, 64 * MB, 72 * MB},                 // aligned both ends
        {64 * MB + 16, 8 * MB, 66 * MB, 72 * MB},            // a heap block starts past its header
        {64 * MB + 16, 8 * MB - 32, 66 * MB, 70 * MB},       // and ends short of a page's end
        {65 * MB, 2 * MB, 66 * MB, 66 * MB},                 // 2 MB across a boundary: no whole page
        {64 * MB + 16, 1 * MB, 66 * MB, 66 * MB},            // smaller than a page
        {64 * MB, 0, 64 * MB, 64 * MB},                      // empty
        {64 * MB + 4096, 128 * MB, 66 * MB, 192 * MB},       // the reserve itself
    };
    for (const Case& c : cases) {
        const dao::HugePageSpan span = dao::HugePagesWithin(c.start, c.size);
        EXPECT_EQ(span.begin, c.begin) << c.start << " + " << c.size;
        EXPECT_EQ(span.end, c.end) << c.start << " + " << c.size;
        EXPECT_EQ(span.begin % dao::kHugePageBytes, 0u);
        EXPECT_LE(span.begin, span.end);
    }
}

} // namespace
