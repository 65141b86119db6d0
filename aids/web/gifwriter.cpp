// Animated GIFs on the page, which has no giflib: the same film as the
// native writer makes (GIF89a, the 16 colours, looped, each frame left in
// place for its delay), its pictures coded by the variable-length LZW of
// the format, four bits a pixel to start from.
#include "aids/gifwriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "machine/palette.h"

namespace gifwriter {

namespace {

constexpr int rootbits = 4;                // the colour numbers' bits
constexpr int clearcode = 1 << rootbits;   // 16
constexpr int endcode = clearcode + 1;     // 17
constexpr int largestcode = 4095;          // codes are at most 12 bits; the table starts again before its last, as giflib's does

std::FILE* out(void* file)
{
    return static_cast<std::FILE*>(file);
}

void word(std::vector<std::uint8_t>& b, int v)
{
    b.push_back(std::uint8_t(v & 0xFF));
    b.push_back(std::uint8_t(v >> 8 & 0xFF));
}

// The LZW codes, least significant bit first, cut into sub-blocks of at most 255 bytes.
class packer {
public:
    void put(int code, int bits)
    {
        pending |= std::uint32_t(code) << held;
        held += bits;
        while (held >= 8) {
            bytes.push_back(std::uint8_t(pending & 0xFF));
            pending >>= 8;
            held -= 8;
        }
    }
    void end(std::vector<std::uint8_t>& b)
    {
        if (held > 0)
            bytes.push_back(std::uint8_t(pending & 0xFF));
        for (std::size_t at = 0; at < bytes.size(); at += 255) {
            std::size_t n = std::min<std::size_t>(255, bytes.size() - at);
            b.push_back(std::uint8_t(n));
            b.insert(b.end(), bytes.begin() + long(at), bytes.begin() + long(at + n));
        }
        b.push_back(0);
    }

private:
    std::vector<std::uint8_t> bytes;
    std::uint32_t pending = 0;
    int held = 0;
};

// A string seen before is its code: the table maps a code and the next
// pixel to the code of the longer string.
void lzw(const std::uint8_t* pixels, std::size_t n, std::vector<std::uint8_t>& b)
{
    b.push_back(rootbits);
    packer p;
    std::vector<int> table(std::size_t(largestcode + 1) * (1 << rootbits), -1);
    int next = endcode + 1, bits = rootbits + 1;
    p.put(clearcode, bits);
    int prefix = pixels[0] & 15;
    for (std::size_t i = 1; i < n; i++) {
        const int c = pixels[i] & 15;
        int& longer = table[std::size_t(prefix) * (1 << rootbits) + std::size_t(c)];
        if (longer >= 0) {
            prefix = longer;
            continue;
        }
        p.put(prefix, bits);
        if (next < largestcode) {
            longer = next++;
            if (next > (1 << bits) && bits < 12)
                bits++;
        } else {  // the table is full: start it again
            p.put(clearcode, bits);
            std::fill(table.begin(), table.end(), -1);
            next = endcode + 1;
            bits = rootbits + 1;
        }
        prefix = c;
    }
    p.put(prefix, bits);
    p.put(endcode, bits);
    p.end(b);
}

}  // namespace

film::~film()
{
    std::string ignored;
    close(ignored);
}

bool film::open(const std::string& name, int width, int height, std::string& error)
{
    std::FILE* f = std::fopen(name.c_str(), "wb");
    if (!f) {
        error = "cannot write the time-lapse '" + name + "': " + std::strerror(errno);
        return false;
    }
    file = f;
    path = name;
    std::vector<std::uint8_t> b = {'G', 'I', 'F', '8', '9', 'a'};
    word(b, width);
    word(b, height);
    b.insert(b.end(), {0xB3, 0, 0});  // a table of 16 colours follows; background 0; square pixels
    for (const vga::rgb& c : vga::palette)
        b.insert(b.end(), {c.r, c.g, c.b});
    const char* loop = "\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00";
    b.insert(b.end(), loop, loop + 19);
    failed = std::fwrite(b.data(), 1, b.size(), f) != b.size();
    if (failed)
        error = "cannot write the time-lapse '" + name + "': " + std::strerror(errno);
    return !failed;
}

bool film::add(int x, int y, int w, int h, const std::uint8_t* pixels, unsigned delay)
{
    if (!file || failed || w <= 0 || h <= 0)
        return false;
    std::vector<std::uint8_t> b = {0x21, 0xF9, 4, 1 << 2};  // graphic control: the frame left in place
    word(b, int(delay));
    b.insert(b.end(), {0, 0, 0x2C});  // no transparent colour; the end of the block; an image
    word(b, x);
    word(b, y);
    word(b, w);
    word(b, h);
    b.push_back(0);  // no table of its own, not interlaced
    lzw(pixels, std::size_t(w) * std::size_t(h), b);
    failed = std::fwrite(b.data(), 1, b.size(), out(file)) != b.size();
    return !failed;
}

bool film::close(std::string& error)
{
    if (!file)
        return !failed;
    std::FILE* f = out(file);
    file = nullptr;
    failed = std::fputc(0x3B, f) == EOF || failed;
    failed = std::fclose(f) != 0 || failed;
    if (failed)
        error = "cannot write the time-lapse '" + path + "': " + std::strerror(errno);
    return !failed;
}

}  // namespace gifwriter
