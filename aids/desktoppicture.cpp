// Pictures from other programs read in memory, or from the one file a list
// of files names, read from disk.
#include "aids/desktoppicture.h"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string_view>

#include "aids/bmpread.h"
#include "aids/dumpcodec.h"
#include "aids/pngfile.h"
#include "machine/filenames.h"

namespace desktoppicture {

namespace {

constexpr pngfile::bounds largest{largestside, largestside};

result png(const std::vector<std::uint8_t>& bytes, picture& p)
{
    // The cast is needed because fmemopen takes a plain pointer; mode "rb" only reads, so the
    // caller's bytes stay unchanged.
    std::FILE* f = ::fmemopen(const_cast<std::uint8_t*>(bytes.data()), bytes.size(), "rb");
    if (!f)
        return result::broken;
    std::string detail;
    pngfile::loss lost;
    const pngfile::outcome o = pngfile::read(f, p, detail, lost, pngfile::sizing::refuse, largest);
    std::fclose(f);
    return o == pngfile::outcome::read ? result::picture : result::broken;
}

result bmp(const std::vector<std::uint8_t>& bytes, picture& p)
{
    bool toolarge = false;
    return bmpread::decode(bytes.data(), bytes.size(), largest, p, toolarge) ? result::picture : result::broken;
}

// A PNG by its name, else a picture in the program's own format.
result file(const std::string& path, picture& p)
{
    if (hasending(path.c_str(), ".png")) {
        std::string detail;
        pngfile::loss lost;
        switch (pngfile::read(path.c_str(), p, detail, lost, pngfile::sizing::refuse, largest)) {
        case pngfile::outcome::read: return result::picture;
        // A file that cannot be opened counts as no picture, so ahead() stays quiet about it,
        // whereas one that opens but is no usable PNG is reported as broken.
        case pngfile::outcome::cannotopen: return result::none;
        case pngfile::outcome::toolarge:
        case pngfile::outcome::notpng: return result::broken;
        }
    }
    const dumpcodec::reading r = dumpcodec::read(path.c_str(), {largestside, largestside}, p);
    if (r.error == 0 && r.what == dumpcodec::fault::none)
        return result::picture;
    // Only a readable header with positive sizes beyond the bounds marks the file as a picture
    // that is too large. Other failures, such as a text file without the two numbers, a file cut
    // short or a byte that is no colour, mean no picture.
    return r.what == dumpcodec::fault::badsize && r.columns > 0 && r.rows > 0 ? result::broken : result::none;
}

int hexdigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The path of a file: URI, undone from its percent escapes; "" when it
// names no file on this machine.
std::string filepath(const std::string& uri)
{
    constexpr std::string_view scheme = "file://";
    if (!uri.starts_with(scheme))
        return "";
    std::string rest = uri.substr(scheme.size());
    std::size_t slash = rest.find('/');
    if (slash == std::string::npos)
        return "";
    std::string host = rest.substr(0, slash);
    // Zeroed, and offered to gethostname one byte short, so the name stays terminated even if it
    // is cut or the call fails.
    char here[HOST_NAME_MAX + 1] = "";
    ::gethostname(here, sizeof here - 1);
    if (!host.empty() && host != "localhost" && host != here)
        return "";
    std::string path;
    for (std::size_t i = slash; i < rest.size(); i++) {
        if (rest[i] != '%') {
            path += rest[i];
            continue;
        }
        // An escape needs two characters after the percent sign; the second is looked at only when
        // the first is a hex digit. For %20, high is 2 and low is 0, which makes byte 32, a space.
        int high = i + 2 < rest.size() ? hexdigit(rest[i + 1]) : -1, low = high >= 0 ? hexdigit(rest[i + 2]) : -1;
        // %00 is refused along with malformed escapes, because a zero byte would end the path
        // early once it is passed on as a C string.
        if (low < 0 || (high == 0 && low == 0))
            return "";
        path += char(high * 16 + low);
        i += 2;
    }
    return path;
}

}  // namespace

// Lines end in CR LF, or LF alone; a line that begins with '#' is a comment.
bool localfile(const std::vector<std::uint8_t>& urilist, std::string& path)
{
    std::vector<std::string> uris;
    std::string line;
    // Runs one step past the last byte, so that a final line without a line end is still taken.
    for (std::size_t i = 0; i <= urilist.size(); i++) {
        if (i < urilist.size() && urilist[i] != '\n') {
            line += char(urilist[i]);
            continue;
        }
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line[0] != '#')
            uris.push_back(line);
        line.clear();
    }
    // Two or more entries are refused even if just one of them is a picture, and so is an empty
    // list.
    if (uris.size() != 1)
        return false;
    path = filepath(uris[0]);
    return !path.empty();
}

result decode(kind k, const std::vector<std::uint8_t>& bytes, picture& p)
{
    // Checked before the kind is looked at, so that no decoder is handed an oversized input.
    if (bytes.size() > largestbytes)
        return result::broken;
    switch (k) {
    case kind::png: return png(bytes, p);
    case kind::bmp: return bmp(bytes, p);
    case kind::files: break;
    }
    std::string path;
    return localfile(bytes, path) ? file(path, p) : result::none;
}

}  // namespace desktoppicture
