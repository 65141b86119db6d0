// A comparison of two blocks of bytes as memcmp answers it, eight bytes at
// a time: the page's memcmp (bytecompare.cpp).
#pragma once

#include <cstddef>
#include <cstdint>

inline int bytecompare(const void* left, const void* right, std::size_t n)
{
    auto* l = static_cast<const unsigned char*>(left);
    auto* r = static_cast<const unsigned char*>(right);
    for (; n >= 8; n -= 8, l += 8, r += 8) {
        std::uint64_t a, b;
        __builtin_memcpy(&a, l, 8);
        __builtin_memcpy(&b, r, 8);
        if (a != b)
            break;
    }
    for (; n > 0 && *l == *r; n--, l++, r++) {
    }
    return n > 0 ? *l - *r : 0;
}
