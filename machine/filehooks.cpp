// The hooks of the file layer, constant-initialised to none, and the
// digests of bytes and of a stream's content.
#include "machine/filehooks.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace filehooks {

namespace {

constexpr std::uint64_t multiplier = 0x9E3779B97F4A7C15u;  // odd, its bits well spread

void (*watcher)(const notice&) = nullptr;
translator translating;
tap tapping;
void (*readahead)(const char*) = nullptr;

// Eight bytes as a number, the first lowest, on any machine.
std::uint64_t littleendian(const std::uint8_t* b)
{
    std::uint64_t word;
    std::memcpy(&word, b, 8);
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap64(word);
    return word;
}

}  // namespace

void bytedigest::add(const std::uint8_t* bytes, std::size_t n)
{
    for (std::size_t k = 0; length + k < startsize && k < n; k++)
        first[std::size_t(length) + k] = bytes[k];
    length += n;
    if (held > 0) {
        const std::size_t part = std::min(n, block - held);
        std::memcpy(pending + held, bytes, part);
        held += unsigned(part);
        bytes += part;
        n -= part;
        if (held < block)
            return;
        mix(pending);
        held = 0;
    }
    for (; n >= block; n -= block, bytes += block)
        mix(bytes);
    std::memcpy(pending, bytes, n);
    held = unsigned(n);
}

void bytedigest::mix(const std::uint8_t* bytes)
{
    for (std::size_t k = 0; k < lanes; k++) {
        hash[k] = (hash[k] ^ littleendian(bytes + 8 * k)) * multiplier;
        hash[k] ^= hash[k] >> 29;
    }
}

// The bytes still held, padded with zeros to a block, and the length end
// the lanes, which are then folded into one.
std::uint64_t bytedigest::value() const
{
    bytedigest last = *this;
    std::memset(last.pending + held, 0, block - held);
    last.mix(last.pending);
    std::uint64_t folded = length;
    for (std::uint64_t lane : last.hash) {
        folded = (folded ^ lane) * multiplier;
        folded ^= folded >> 29;
    }
    return folded;
}

// The runs between CR bytes are taken whole; a byte 26 ends the content.
void contentdigest::add(const std::uint8_t* bytes, std::size_t n)
{
    if (ended)
        return;
    if (const void* stop = std::memchr(bytes, 26, n)) {
        n = std::size_t(static_cast<const std::uint8_t*>(stop) - bytes);
        ended = true;
    }
    while (n > 0) {
        const void* cr = std::memchr(bytes, 13, n);
        const std::size_t run = cr ? std::size_t(static_cast<const std::uint8_t*>(cr) - bytes) : n;
        content.add(bytes, run);
        const std::size_t skipped = cr ? run + 1 : run;
        bytes += skipped;
        n -= skipped;
    }
}

void watch(void (*noted)(const notice& n))
{
    watcher = noted;
}

void translate(const translator& t)
{
    translating = t;
}

void tell(const notice& n)
{
    if (watcher)
        watcher(n);
}

bool watched()
{
    return watcher != nullptr;
}

const translator& translation()
{
    return translating;
}

void tapfiles(const tap& t)
{
    tapping = t;
}

const tap& tapped()
{
    return tapping;
}

void before(void (*ahead)(const char* name))
{
    readahead = ahead;
}

void prepare(const char* name)
{
    if (readahead)
        readahead(name);
}

}  // namespace filehooks
