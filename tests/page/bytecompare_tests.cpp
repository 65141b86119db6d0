// The page's memcmp answers as the C library's does: equal blocks 0, else
// the sign of the first differing bytes taken unsigned, whatever the blocks'
// alignment and length, wherever the difference lies.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "frontends/page/bytecompare.h"

namespace {

int sign(int v)
{
    return (v > 0) - (v < 0);
}

TEST(PageBytes, ComparesAsTheCLibrarysMemcmp)
{
    std::array<unsigned char, 288> a{}, b{};
    for (std::size_t k = 0; k < a.size(); k++)
        a[k] = b[k] = static_cast<unsigned char>(k * 37 + 11);
    const std::pair<unsigned char, unsigned char> differences[] = {{1, 2}, {2, 1}, {0x7F, 0x80}, {0xFF, 0x00}};
    for (std::size_t offset = 0; offset < 8; offset++)
        for (std::size_t n = 0; n + offset <= 280; n++) {  // past two steps of 128 bytes
            EXPECT_EQ(bytecompare(&a[offset], &b[offset], n), 0) << offset << " " << n;
            for (std::size_t at = 0; at < n; at++)
                for (auto [x, y] : differences) {
                    auto l = a, r = b;
                    l[offset + at] = x, r[offset + at] = y;
                    r[offset + n - 1] ^= at + 1 < n ? 0x55 : 0;  // a later difference does not count
                    ASSERT_EQ(sign(bytecompare(&l[offset], &r[offset], n)), sign(std::memcmp(&l[offset], &r[offset], n)))
                        << "offset " << offset << ", " << n << " bytes, differing at " << at;
                    ASSERT_NE(bytecompare(&l[offset], &r[offset], n), 0);
                }
        }
}

}  // namespace
