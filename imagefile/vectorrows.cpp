// The canvas transforms' row loops in whole vector registers. Each loop is
// one template over its register: on x86-64 it is built for AVX2 (32 bytes
// a register), for the SSE2 every x86-64 processor has (16 bytes) and for
// a byte at a time, and the widest the processor has is used unless told
// otherwise. Elsewhere the loops go a byte at a time.
//
// A row is worked in whole registers from its start. The last register,
// which may overlap the one before it, is read before any of the row is
// written and written after all of it, so every byte takes its value from
// the row as it was and nothing outside the row is read or written.
#include "imagefile/vectorrows.h"

#include <cstddef>
#include <cstring>
#include <utility>

// The helpers below return vectors to the loops they are all inlined into,
// within this file: the calling convention the compilers warn of for a
// vector returned without AVX is never used.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace tavrin {
namespace {

constexpr int rowbytes = 640;  // the longest row reversed: one of the screen

// ---- Registers: a vector of bytes, a word or a byte ----

template <int width>
struct lanes {
    typedef std::uint8_t type __attribute__((vector_size(width)));
};

template <class V>
[[gnu::always_inline]] inline V load(const std::uint8_t* p)
{
    V v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <class V>
[[gnu::always_inline]] inline void store(std::uint8_t* p, const V& v)
{
    std::memcpy(p, &v, sizeof v);
}

// The bytes of a register in reverse order.
template <class V, std::size_t... i>
[[gnu::always_inline]] inline V flipped(const V& v, std::index_sequence<i...>)
{
    return __builtin_shufflevector(v, v, int(sizeof(V) - 1 - i)...);
}

template <class V>
[[gnu::always_inline]] inline V flipped(const V& v)
{
    return flipped(v, std::make_index_sequence<sizeof(V)>());
}

[[gnu::always_inline]] inline std::uint64_t flipped(std::uint64_t v)
{
    return __builtin_bswap64(v);
}

[[gnu::always_inline]] inline std::uint8_t flipped(std::uint8_t v)
{
    return v;
}

// ---- What a pass does to each byte, for a byte or a vector of them ----

struct inverting {
    template <class V>
    [[gnu::always_inline]] V operator()(const V& v) const
    {
        return V((15 - v) & 15);
    }
};

struct changing {
    std::uint8_t from, to;
    [[gnu::always_inline]] std::uint8_t operator()(std::uint8_t v) const
    {
        return v == from ? to : v;
    }
    template <class V>
    [[gnu::always_inline]] V operator()(const V& v) const
    {
        const V hit = V(v == from);  // all ones where v holds from
        return (v & ~hit) | (to & hit);
    }
};

// ---- The loops, for any register V ----

template <class V, class op>
[[gnu::always_inline]] inline void pointwise(std::uint8_t* p, int n, op f)
{
    constexpr int w = sizeof(V);
    if (n < w) {
        for (int i = 0; i < n; i++)
            p[i] = f(p[i]);
        return;
    }
    const V last = f(load<V>(p + n - w));
    for (int i = 0; i + w < n; i += w)
        store(p + i, f(load<V>(p + i)));
    store(p + n - w, last);
}

// Reversed into a row of its own, then copied back.
template <class V>
[[gnu::always_inline]] inline void reverse(std::uint8_t* p, int n)
{
    constexpr int w = sizeof(V);
    std::uint8_t row[rowbytes];
    if (n < w) {
        for (int i = 0; i < n; i++)
            row[i] = p[n - 1 - i];
    } else {
        for (int i = 0; i + w < n; i += w)
            store(row + i, flipped(load<V>(p + n - w - i)));
        store(row + n - w, flipped(load<V>(p)));
    }
    std::memcpy(p, row, std::size_t(n));
}

template <class V>
[[gnu::always_inline]] inline void swap(std::uint8_t* a, std::uint8_t* b, int n)
{
    constexpr int w = sizeof(V);
    if (n < w) {
        for (int i = 0; i < n; i++)
            std::swap(a[i], b[i]);
        return;
    }
    const V lasta = load<V>(a + n - w), lastb = load<V>(b + n - w);
    for (int i = 0; i + w < n; i += w) {
        const V x = load<V>(a + i), y = load<V>(b + i);
        store(a + i, y);
        store(b + i, x);
    }
    store(a + n - w, lastb);
    store(b + n - w, lasta);
}

// ---- The registers of the processor in use ----

#if defined(__x86_64__)

using bytes16 = lanes<16>::type;  // SSE2
using bytes32 = lanes<32>::type;  // AVX2
#define AVX2 [[gnu::target("avx2")]]

bool has(registers r)
{
    __builtin_cpu_init();  // the processor's features read, should this run before the constructors have
    return r != registers::avx2 || __builtin_cpu_supports("avx2");
}

#else

using bytes16 = std::uint8_t;  // never used: has() offers bytes alone
using bytes32 = std::uint8_t;
#define AVX2

bool has(registers r)
{
    return r == registers::byte;
}

#endif

registers& chosen()
{
    static registers r = has(registers::avx2) ? registers::avx2 : has(registers::sse2) ? registers::sse2 : registers::byte;
    return r;
}

// Each loop built for AVX2 as a whole, so that its helpers are too.
AVX2 void invert32(std::uint8_t* p, int n)
{
    pointwise<bytes32>(p, n, inverting{});
}

AVX2 void change32(std::uint8_t* p, int n, changing c)
{
    pointwise<bytes32>(p, n, c);
}

AVX2 void reverse32(std::uint8_t* p, int n)
{
    reverse<bytes32>(p, n);
}

AVX2 void swap32(std::uint8_t* a, std::uint8_t* b, int n)
{
    swap<bytes32>(a, b, n);
}

}  // namespace

registers rowregisters()
{
    return chosen();
}

bool userowregisters(registers r)
{
    if (!has(r))
        return false;
    chosen() = r;
    return true;
}

void invertrow(std::uint8_t* p, int n)
{
    switch (chosen()) {
    case registers::avx2:
        return invert32(p, n);
    case registers::sse2:
        return pointwise<bytes16>(p, n, inverting{});
    case registers::byte:
        return pointwise<std::uint8_t>(p, n, inverting{});
    }
}

void changerow(std::uint8_t* p, int n, std::uint8_t from, std::uint8_t to)
{
    switch (chosen()) {
    case registers::avx2:
        return change32(p, n, changing{from, to});
    case registers::sse2:
        return pointwise<bytes16>(p, n, changing{from, to});
    case registers::byte:
        return pointwise<std::uint8_t>(p, n, changing{from, to});
    }
}

// Without a byte shuffle, SSE2 reverses a word at a time by a byte swap.
void reverserow(std::uint8_t* p, int n)
{
    switch (chosen()) {
    case registers::avx2:
        return reverse32(p, n);
    case registers::sse2:
        return reverse<std::uint64_t>(p, n);
    case registers::byte:
        return reverse<std::uint8_t>(p, n);
    }
}

void swaprows(std::uint8_t* a, std::uint8_t* b, int n)
{
    switch (chosen()) {
    case registers::avx2:
        return swap32(a, b, n);
    case registers::sse2:
        return swap<bytes16>(a, b, n);
    case registers::byte:
        return swap<std::uint8_t>(a, b, n);
    }
}

}  // namespace tavrin
