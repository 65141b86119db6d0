// The hooks of the file layer, constant-initialised to none, and the
// digest of a stream's content.
#include "machine/filehooks.h"

namespace filehooks {

namespace {

constexpr std::uint64_t fnvprime = 0x100000001B3u;

void (*watcher)(const notice&) = nullptr;
translator translating;

}  // namespace

void contentdigest::add(const std::uint8_t* bytes, std::size_t n)
{
    for (std::size_t i = 0; i < n && !ended; i++) {
        if (bytes[i] == 26)
            ended = true;
        else if (bytes[i] != 13)
            hash = (hash ^ bytes[i]) * fnvprime;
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

}  // namespace filehooks
