// The keyboard buffer the front ends fill: a key of 0 and a scan code comes
// out as two bytes, keys come out in order, and a full buffer drops keys.
#include <gtest/gtest.h>

#include <vector>

#include "frontends/kit/keybuffer.h"

namespace {

std::vector<int> drain(keybuffer& b)
{
    std::vector<int> out;
    for (int byte; b.take(byte);)
        out.push_back(byte);
    return out;
}

TEST(KeyBuffer, HandsOutBytesInOrderAndDropsWhatDoesNotFit)
{
    keybuffer b;
    EXPECT_FALSE(b.ready());
    EXPECT_TRUE(b.put({1, {'a', 0}}));
    EXPECT_TRUE(b.put({2, {0, 75}}));  // Left
    EXPECT_FALSE(b.put({}));           // a key that gives nothing
    EXPECT_TRUE(b.put({1, {13, 0}}));
    EXPECT_TRUE(b.ready());
    EXPECT_EQ(drain(b), (std::vector<int>{'a', 0, 75, 13}));
    EXPECT_FALSE(b.ready());

    for (int k = 0; k < int(keybuffer::room); k++)
        EXPECT_TRUE(b.put({1, {std::uint8_t('A' + k), 0}}));
    EXPECT_FALSE(b.put({1, {'!', 0}}));
    int first = 0;
    ASSERT_TRUE(b.take(first));
    EXPECT_EQ(first, 'A');
    EXPECT_TRUE(b.put({2, {0, 59}}));  // room again: F1 at the end
    std::vector<int> rest = drain(b);
    ASSERT_EQ(rest.size(), keybuffer::room + 1);
    EXPECT_EQ(rest[rest.size() - 2], 0);
    EXPECT_EQ(rest.back(), 59);
}

}  // namespace
