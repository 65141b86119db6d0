// The picture formats read the plain way: every rule in the order the
// formats give them, one position at a time, nothing left out for speed
// except positions that clipping drops.
#include "tests/fuzz/reference.h"

#include <algorithm>
#include <vector>

namespace fuzz {

namespace {

using bytes = std::vector<std::uint8_t>;

// A DOS text stream: CR dropped, Ctrl-Z its end.
bytes textstream(const std::uint8_t* data, std::size_t size)
{
    bytes out;
    for (std::size_t i = 0; i < size && data[i] != 26; i++)
        if (data[i] != 13)
            out.push_back(data[i]);
    return out;
}

// A pixel byte is its colour plus 28, the byte taken as signed.
int colourof(std::uint8_t byte)
{
    return int(std::int8_t(byte)) - 28;
}

void put(screenimage& screen, cliprect clip, long x, long y, int colour)
{
    if (x >= clip.x1 && x <= clip.x2 && y >= clip.y1 && y <= clip.y2)
        screen[y][x] = std::uint8_t(colour & 15);
}

// Positions k of a cols × rows rectangle stored column by column, from
// (x1, y1), those from first on that the clip keeps, each given its colour.
template <typename F>
void rest(long first, long cols, long rows, int x1, int y1, cliprect clip, F colour)
{
    for (long a = std::max(0L, long(clip.x1) - x1); a <= std::min(cols - 1, long(clip.x2) - x1); a++)
        for (long b = std::max(0L, long(clip.y1) - y1); b <= std::min(rows - 1, long(clip.y2) - y1); b++)
            if (a * rows + b >= first)
                colour(x1 + a, y1 + b);
}

class numbers {
public:
    explicit numbers(const bytes& s) : s(s) {}

    // White space skipped, an optional sign, digits; a 16-bit number or nothing.
    bool next(long& value)
    {
        while (at < s.size() && ((s[at] >= 9 && s[at] <= 13) || s[at] == 32))
            at++;
        bool negative = at < s.size() && s[at] == '-';
        if (at < s.size() && (s[at] == '-' || s[at] == '+'))
            at++;
        std::size_t start = at;
        long n = 0;
        while (at < s.size() && s[at] >= '0' && s[at] <= '9')
            n = std::min(n * 10 + (s[at++] - '0'), 100000L);
        value = negative ? -n : n;
        return at > start && value >= -32768 && value <= 32767;
    }
    std::size_t position() const { return at; }

private:
    const bytes& s;
    std::size_t at = 0;
};

}  // namespace

bool picturesize(const std::uint8_t* data, std::size_t size)
{
    bytes s = textstream(data, size);
    numbers header(s);
    long width, height;
    return header.next(width) && header.next(height) && width >= 0 && height >= 0;
}

void drawpicture(const std::uint8_t* data, std::size_t size, int x1, int y1, cliprect clip, screenimage& screen)
{
    bytes s = textstream(data, size);
    numbers header(s);
    long width, height;
    if (!header.next(width) || !header.next(height))
        return;
    std::size_t at = header.position();
    if (at < s.size() && s[at] == '\n')  // exactly one line end; a space after it is a red pixel
        at++;
    long cols = width + 1, rows = height + 1;
    long stored = long(s.size() - at);
    if (cols <= 0 || rows <= 0 || stored == 0)
        return;
    long direct = std::min(cols * rows, stored);
    for (long k = 0; k < direct; k++)
        put(screen, clip, x1 + k / rows, y1 + k % rows, colourof(s[at + std::size_t(k)]));
    int last = colourof(s[at + std::size_t(direct) - 1]);
    rest(direct, cols, rows, x1, y1, clip, [&](long x, long y) { put(screen, clip, x, y, last); });
}

void drawsaveunder(const std::uint8_t* data, std::size_t size, int x1, int y1, int x2, int y2,
                   const screenimage* kept, screenimage& screen)
{
    const cliprect whole = {0, 0, vga::width - 1, vga::height - 1};
    bytes s = textstream(data, size);
    long cols = long(x2) - x1 + 1, rows = long(y2) - y1 + 1;
    if (cols <= 0 || rows <= 0)
        return;
    long direct = std::min(cols * rows, long(s.size()));
    for (long k = 0; k < direct; k++)
        put(screen, whole, x1 + k / rows, y1 + k % rows, colourof(s[std::size_t(k)]));
    if (kept)
        rest(direct, cols, rows, x1, y1, whole, [&](long x, long y) { screen[y][x] = (*kept)[y][x]; });
    else if (direct > 0)
        rest(direct, cols, rows, x1, y1, whole,
             [&](long x, long y) { put(screen, whole, x, y, colourof(s[std::size_t(direct) - 1])); });
}

void drawbmp(const std::uint8_t* data, std::size_t size, screenimage& screen)
{
    // Palette index -> screen colour for the sixteen indices of the colour
    // table; every other index stands for itself.
    static const int table[][2] = {{0, 0},   {12, 1},  {4, 2},   {5, 3},   {16, 4},  {7, 5},   {13, 6},  {15, 7},
                                   {1, 8},   {10, 9},  {18, 10}, {24, 11}, {2, 12},  {21, 13}, {22, 14}, {14, 15}};
    auto colour = [](int index) {
        for (const auto& [i, c] : table)
            if (i == index)
                return c;
        return index;
    };
    const cliprect canvas = {100, 50, 635, 450};
    std::uint8_t record[25] = {};
    std::copy_n(data, std::min<std::size_t>(size, 25), record);
    int width = record[18] | record[19] << 8, height = record[22] | record[23] << 8;
    int diff = record[2] == 250 ? 1 : 0;
    std::size_t at = 1078, last = 0;
    auto next = [&] {
        if (at < size)
            last = data[at++];
        return int(last);
    };
    for (int j = 50 + height - 1; j >= 50; j--) {
        for (int i = 100; i <= 100 + width + diff - 1; i++)
            put(screen, canvas, i, j, colour(next()));
        if (diff)
            next();
    }
}

}  // namespace fuzz
