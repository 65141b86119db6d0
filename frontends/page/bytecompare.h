// A comparison of two blocks of bytes as memcmp answers it, 128 bytes a step
// while they are equal, then eight and one at a time to find where they
// differ: the page's memcmp (bytecompare.cpp). The steps are in vectors of
// two 8-byte lanes, which the page's WebAssembly SIMD holds in one register
// and the compiler splits into plain 8-byte words without it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace bytecompared {

using lanes = std::uint64_t __attribute__((vector_size(16)));

constexpr std::size_t step = 8 * sizeof(lanes);  // bytes compared before a branch

inline lanes load(const unsigned char* at)
{
    lanes v;
    __builtin_memcpy(&v, at, sizeof v);
    return v;
}

}  // namespace bytecompared

inline int bytecompare(const void* left, const void* right, std::size_t n)
{
    using namespace bytecompared;
    auto* l = static_cast<const unsigned char*>(left);
    auto* r = static_cast<const unsigned char*>(right);
    for (; n >= step; n -= step, l += step, r += step) {
        lanes differ{};
        for (std::size_t k = 0; k < step; k += sizeof(lanes))
            differ |= load(l + k) ^ load(r + k);
        if ((differ[0] | differ[1]) != 0)
            break;
    }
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
