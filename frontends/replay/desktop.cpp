// The desktop clipboard of the runner's machine, kept in memory, and the
// aid's hooks on it: every fetch is answered at once.
#include "frontends/replay/desktop.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "aids/desktopclip.h"
#include "aids/pngfile.h"
#include "machine/replace.h"

namespace replay::desktop {

namespace {

enum class owner { nobody, tavrin, other };

struct clipboard {
    owner holder = owner::nobody;
    bool picture = false;  // what the other program put there may be a picture
    desktopclip::content held;
};
clipboard now;

void offer(const desktopclip::offered& picture)
{
    now = {.holder = owner::tavrin, .picture = true, .held = {desktoppicture::kind::png, picture.png}};
}

desktopclip::found fetch(desktopclip::content& got)
{
    if (now.holder != owner::other || !now.picture)
        return desktopclip::found::nothing;
    got = now.held;
    return desktopclip::found::content;
}

// Read up to a byte past what a picture may hold, so that the aid sees it
// is too large.
int readupto(const std::string& file, std::vector<std::uint8_t>& bytes)
{
    int fd = -1;
    if (int error = openregular(file.c_str(), O_RDONLY, fd))
        return error;
    bytes.resize(desktoppicture::largestbytes + 1);
    std::size_t got = 0;
    int error = 0;
    while (got < bytes.size()) {
        ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            error = errno;
        if (n <= 0)
            break;
        got += std::size_t(n);
    }
    ::close(fd);
    bytes.resize(got);
    return error;
}

}  // namespace

void start()
{
    now = {};
    desktopclip::attach({.offer = offer, .fetch = fetch, .tell = nullptr});
}

std::string putin(const std::string& file)
{
    std::vector<std::uint8_t> bytes;
    if (int error = readupto(file, bytes))
        return failurereason(error);
    bool png = bytes.size() >= sizeof pngfile::signature &&
               std::memcmp(bytes.data(), pngfile::signature, sizeof pngfile::signature) == 0;
    bool bmp = bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
    now = {.holder = owner::other,
           .picture = png || bmp,
           .held = {png ? desktoppicture::kind::png : desktoppicture::kind::bmp, std::move(bytes)}};
    return "";
}

std::string writeout(const std::string& file, bool& offered)
{
    offered = now.holder == owner::tavrin;
    if (!offered)
        return "";
    int error = replacewith(file.c_str(), now.held.bytes.data(), now.held.bytes.size());
    return error ? failurereason(error) : "";
}

}  // namespace replay::desktop
