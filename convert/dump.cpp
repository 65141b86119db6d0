// The program's pixel-dump pictures: two header lines (columns - 1, rows - 1,
// CR LF after each), then one byte per pixel, colour + 28, column by column.
// A picture is at most one canvas, as the program saves them, and no more
// than its pixels is read.
#include <cerrno>
#include <cstdio>
#include <memory>

#include "convert/fileio.h"
#include "convert/picture.h"
#include "aids/pngdump.h"

namespace convert {

namespace {

constexpr int longestnumber = 12;  // digits of a size; a longer number is no size

// The file byte by byte, remembering why it stopped early.
struct input {
    std::FILE* f;
    int error = 0;

    int get()
    {
        int c = std::getc(f);
        if (c == EOF && std::ferror(f) && error == 0)
            error = errno;
        return c;
    }
    int peek()
    {
        int c = get();
        if (c != EOF)
            std::ungetc(c, f);
        return c;
    }
};

bool readnumber(input& in, long& n)
{
    int c = in.get();
    while (c == ' ' || (c >= 9 && c <= 13))
        c = in.get();
    bool negative = c == '-';
    if (c == '-' || c == '+')
        c = in.get();
    int digits = 0;
    n = 0;
    for (; c >= '0' && c <= '9' && digits < longestnumber; c = in.get(), digits++)
        n = n * 10 + (c - '0');
    if (c != EOF)
        std::ungetc(c, in.f);
    if (negative)
        n = -n;
    return digits > 0;
}

bool lineend(input& in)
{
    if (in.peek() == '\r')
        in.get();
    return in.get() == '\n';
}

}  // namespace

std::string readdump(const std::string& name, picture& p)
{
    std::FILE* f = nullptr;
    if (std::string problem = openinput(name, f); !problem.empty())
        return problem;
    std::unique_ptr<std::FILE, decltype(&std::fclose)> closing(f, &std::fclose);
    input in{f};
    long w = 0, h = 0;
    bool header = readnumber(in, w) && lineend(in) && readnumber(in, h) && lineend(in);
    if (in.error)
        return readfailure(name, in.error);
    if (!header)
        return name + " is not a Tavrin picture: its first two lines are not the picture's size";
    if (w < 0 || h < 0 || w >= canvaswidth || h >= canvasheight)
        return name + " is not a Tavrin picture: it announces a size of " + std::to_string(w + 1) + " × " +
               std::to_string(h + 1) + " pixels, larger than the " + std::to_string(canvaswidth) + " × " +
               std::to_string(canvasheight) + " canvas";
    p.width = int(w + 1);
    p.height = int(h + 1);
    std::size_t count = std::size_t(p.width) * std::size_t(p.height);
    std::vector<std::uint8_t> bytes(count);
    std::size_t got = std::fread(bytes.data(), 1, count, f);
    if (got < count && std::ferror(f))
        return readfailure(name, errno);
    if (got < count)
        return name + " is cut short: it holds " + std::to_string(got) + " of its " + std::to_string(count) +
               " pixels";
    p.pixels.assign(count, 0);
    std::size_t at = 0;
    for (int a = 0; a < p.width; a++)
        for (int b = 0; b < p.height; b++) {
            int c = bytes[at++] - pngdump::firstbyte;
            if (c < 0 || c > 15)
                return name + " holds a byte that is no colour at column " + std::to_string(a) + ", row " +
                       std::to_string(b);
            p.at(a, b) = std::uint8_t(c);
        }
    return "";
}

std::string writedump(const std::string& name, const picture& p)
{
    const std::vector<std::uint8_t> dump = pngdump::dumpof(p);
    return writeout(name, dump);
}

}  // namespace convert
