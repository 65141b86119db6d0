// Forced into every source of the page's build: what the C++ library of
// Debian's emscripten (libc++ 14) still lacks of the standard the program is
// written in. Nothing here is used where the library has its own.
#pragma once

#include <algorithm>
#include <iterator>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
namespace std::ranges {

template <class in, class out>
struct in_out_result {
    in in_end;
    out out_end;
};

// std::ranges::copy over a whole range, as far as the program uses it.
template <class range, class output>
constexpr auto copy(range&& r, output result)
{
    auto first = std::begin(r), last = std::end(r);
    return in_out_result<decltype(first), output>{last, std::copy(first, last, result)};
}

}  // namespace std::ranges
#endif
