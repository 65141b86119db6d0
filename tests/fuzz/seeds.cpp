// Seeds for the fuzz targets, each a small file of its kind: pixel dumps
// with and without their header, BMP pictures of both row layouts and the
// rejected kinds, tone files, a stroked font in the Hershey layout and
// replay scripts and recordings, PNG pictures of every kind for the converter, plus the few
// leading bytes that some targets take first.
#include "tests/fuzz/seeds.h"

#include <png.h>

#include <cstdio>
#include <functional>

namespace fuzz {

namespace {

using bytes = std::vector<std::uint8_t>;

bytes text(const std::string& s)
{
    return {s.begin(), s.end()};
}

bytes operator+(bytes a, const bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A picture of cols × rows pixels with its header, column by column.
bytes dump(int cols, int rows, const std::function<int(int, int)>& colour, const char* lineend = "\r\n")
{
    bytes b = text(std::to_string(cols - 1) + lineend + std::to_string(rows - 1) + lineend);
    for (int a = 0; a < cols; a++)
        for (int r = 0; r < rows; r++)
            b.push_back(std::uint8_t(colour(a, r) + 28));
    return b;
}

// A capital F, red on blue: a mirror or a swapped order shows at once.
int letterf(int a, int r)
{
    bool stem = a == 1 && r >= 1 && r <= 5;
    bool bars = (r == 1 && a >= 1 && a <= 4) || (r == 3 && a >= 1 && a <= 3);
    return stem || bars ? 4 : 1;
}

std::vector<seed> pictures()
{
    return {
        {"red-first-pixel", dump(1, 1, [](int, int) { return 4; })},
        {"letter-f", dump(6, 7, letterf)},
        {"stripes-40x30", dump(40, 30, [](int a, int r) { return (a + 2 * r) % 16; })},
        {"line-feeds-only", dump(3, 2, letterf, "\n")},
        {"one-row-past-the-canvas", dump(600, 1, [](int a, int) { return a % 16; })},
        {"negative-width", text("-1\r\n5\r\n") + bytes(5, 30)},
        {"ends-early", text("9\r\n9\r\n\x1d\x1e")},
        {"header-only", text("3\r\n3\r\n")},
        {"start-up-clipboard", text("0\r\n0")},
        {"ctrl-z-inside", text("2\r\n2\r\n\x1d\x1e\x1a\x1f\x20")},
        {"largest-header", text("32767\r\n32767\r\n\x2b")},
        {"number-too-large", text("32768\r\n1\r\n\x2b\x2b")},
        {"signed-and-spaced", text("  +2 \r\n\t-0\r\n\x20\x21\x22")},
        {"empty", {}},
        {"longest-tune", text(std::string(399, 'd') + "/")},
        {"one-note-too-many", text(std::string(400, 'd') + "/")},
    };
}

bytes word(int v)
{
    return {std::uint8_t(v), std::uint8_t(v >> 8)};
}

// Origins as the paste target reads them: a number n stands for n - 250.
std::vector<seed> pastes()
{
    struct place {
        const char* name;
        int x, y;
    };
    const place places[] = {{"corner", 100, 50}, {"near-bottom-right", 630, 445}, {"above-left", -5, -5}};
    std::vector<seed> out;
    for (const place& p : places)
        for (const seed& s : pictures())
            out.push_back({std::string(p.name) + "-" + s.name, word(p.x + 250) + word(p.y + 250) + s.bytes});
    return out;
}

// A save-under as its target reads it: how it was saved, then x1 and y1 (a
// number n stands for n - 20), the width and height less one (n for n - 16),
// then the file.
std::vector<seed> saveunders()
{
    struct rect {
        const char* name;
        int x1, y1, x2, y2;
    };
    const rect rects[] = {{"small", 10, 20, 11, 22}, {"box", 150, 100, 160, 110}, {"edge", 630, 470, 645, 485}};
    const char* hows[] = {"file-only", "saved", "open-failed", "write-failed"};
    std::vector<seed> out;
    for (int how = 0; how < 4; how++)
        for (const rect& r : rects) {
            int cols = r.x2 - r.x1 + 1, rows = r.y2 - r.y1 + 1;
            bytes file;
            for (int k = 0; k < cols * rows; k++)
                file.push_back(std::uint8_t(28 + k % 16));
            out.push_back({std::string(hows[how]) + "-" + r.name, bytes{std::uint8_t(how)} + word(r.x1 + 20) +
                                                                       word(r.y1 + 20) + word(cols - 1 + 16) +
                                                                       word(rows - 1 + 16) + file});
        }
    return out;
}

// An 8-bit BMP of the import's kind: the size byte, width and height in the
// header, rows of rowbytes bytes from the bottom row up.
bytes bmp(int width, int height, int sizebyte, int rowbytes, const char* signature = "BM")
{
    bytes b(1078, 0);
    b[0] = std::uint8_t(signature[0]);
    b[1] = std::uint8_t(signature[1]);
    b[2] = std::uint8_t(sizebyte);
    b[10] = 0x36, b[11] = 0x04, b[14] = 40, b[26] = 1, b[28] = 8;
    b[18] = std::uint8_t(width), b[19] = std::uint8_t(width >> 8);
    b[22] = std::uint8_t(height), b[23] = std::uint8_t(height >> 8);
    for (int r = 0; r < height; r++)
        for (int k = 0; k < rowbytes; k++)
            b.push_back(std::uint8_t((k * 5 + r * 3) % 26));
    return b;
}

std::vector<seed> bmps()
{
    bytes cut = bmp(8, 8, 70, 8);
    cut.resize(1078 + 20);
    return {
        {"rows-of-width", bmp(4, 3, 70, 4)},
        {"rows-of-width-and-two", bmp(5, 2, 250, 7)},
        {"one-pixel", bmp(1, 1, 70, 1)},
        {"tall-and-narrow", bmp(10, 59, 250, 12)},
        {"widest", bmp(600, 1, 70, 600)},
        {"too-wide", bmp(601, 1, 70, 601)},
        {"highest-ends-early", bmp(2, 400, 70, 0)},
        {"cut-short", cut},
        {"not-bm", bmp(2, 2, 70, 2, "BX")},
        {"size-byte-251", bmp(2, 2, 251, 2)},
        {"signature-only", text("BM")},
    };
}

std::vector<seed> tunes()
{
    return {
        {"two-notes-and-end", text("dde/")},
        {"spaced-over-lines", text("a b\r\nc/")},
        {"end-only", text("/")},
        {"no-end", text("abc")},
        {"ctrl-z-first", text("\x1a/")},
        {"high-codes", text("\xff\x80\x81/")},
        {"jingle", text("; F ] ] F ;\r\n> N i i X F\r\n; 4 /\r\n\r\nafter the end")},
        {"empty", {}},
    };
}

// One character of a Hershey file: its number in five columns, the count of
// pairs in three, the cell's edges and then the points, " R" lifting the pen.
std::string glyph(int number, const std::vector<std::pair<int, int>>& points, int left, int right)
{
    char head[32];
    std::snprintf(head, sizeof head, "%5d%3d", number, int(points.size()) + 1);
    std::string s = head;
    s += char('R' + left);
    s += char('R' + right);
    for (auto [x, y] : points) {
        if (x == -50) {
            s += " R";
            continue;
        }
        s += char('R' + x);
        s += char('R' + y);
    }
    return s;
}

// Lines of at most 72 columns, as the font files break long characters.
std::string wrapped(const std::string& s, const char* lineend)
{
    std::string out;
    for (std::size_t at = 0; at < s.size(); at += 72)
        out += s.substr(at, 72) + lineend;
    return out;
}

bytes font(int count, const char* lineend, int extra = 0)
{
    std::string file;
    for (int c = 0; c < count; c++) {
        std::vector<std::pair<int, int>> points;
        if (c > 0) {
            int w = 2 + c % 5;
            points = {{-w, 9}, {0, -12}, {w, 9}, {-50, 0}, {-w + 1, 2}, {w - 1, 2}};
            for (int k = 0; k < extra; k++)
                points.push_back({(k % 9) - 4, (k % 13) - 6});
        }
        file += wrapped(glyph(c + 1, points, -8, 8), lineend);
    }
    return text(file);
}

std::vector<seed> fonts()
{
    return {
        {"every-character", font(96, "\n")},
        {"without-the-last", font(95, "\n")},
        {"carriage-returns", font(96, "\r\n")},
        {"long-characters", font(96, "\n", 40)},
        {"too-few", font(40, "\n")},
    };
}

std::vector<seed> scripts()
{
    return {
        {"press", text("move 320 240\nwait 100\ndown\nwait 10\nup\n")},
        {"glide-and-buttons", text("move 10 10 250\nrdown\nrup\nmdown\nmup\nwait 0.5\n")},
        {"keys", text("type hello # kept\nkey enter\nkey 0 72\nkey f10\nkey escape\nkey 200\n")},
        {"shot-and-comments", text("# a comment\n\n   shot a.png\r\nwait 3 # later\n")},
        {"pointer-keys", text("press shift+left\nhold space\npress down\nrelease space\npress enter\n")},
        {"limits", text("wait 999999999\nmove -1000000 1000000 0\nmove 5 5 0.001\n")},
        {"refused", text("move 1\n")},
        {"unknown", text("wait 1\njump 3\n")},
    };
}

// Recordings: a short session with a carried file, a cut one, and lines on
// the edges of the format.
std::vector<seed> recordings()
{
    return {
        {"session", text("# a session\nrecording 1\ncarry 1 3\ndata eJxjZGIGAAANAAc=\nread 1 tavrin3.snd\nmove 320 240\n"
                         "polls 16 2350\ndown\npolls 4 2\nup\nclock 1767000000\nwait 300\ntype h\nkey enter\n"
                         "undo\nposted a picture.dat\nread - ccp.dat\nread ! x.dat\ndelays 2\nshot a.png\n")},
        {"cut", text("recording 1\nmove 10 10\npolls 3\ncarry 2 100\ndata eJzL")},
        {"edges", text("recording 1\npolls 1000000000000 0\nmove -32768 32767\ncarry 3 67108864\nrestore 3\n")},
        {"not-one", text("move 1 2\nrecording 1\n")},
        {"other-version", text("recording 2\n")},
    };
}

// The converter's pictures: the program's own, the canvas at its full size
// and one column past it, and the edges of the strict header.
std::vector<seed> convertdumps()
{
    std::vector<seed> out = pictures();
    out.push_back({"whole-canvas", dump(536, 401, [](int a, int r) { return (a / 7 + r / 5) % 16; })});
    out.push_back({"one-column-past-the-canvas", dump(537, 2, [](int a, int) { return a % 16; })});
    out.push_back({"long-number", text("0000000000000000000001\r\n0\r\n\x23")});
    out.push_back({"twelve-digits", text("000000000001\r\n0\r\n\x23\x24")});
    out.push_back({"bytes-after-the-pixels", dump(2, 2, letterf) + text("more")});
    return out;
}

// A width × height PNG of the given kind from libpng's simple writer, its
// pixels made from the letter F in the 16 colours' values.
bytes png(int width, int height, png_uint_32 format, bool colourmap = false)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = format | (colourmap ? PNG_FORMAT_FLAG_COLORMAP : 0);
    int channels = int(PNG_IMAGE_PIXEL_CHANNELS(format));
    bytes pixels(std::size_t(width) * std::size_t(height) * std::size_t(colourmap ? 1 : channels));
    bytes map(256 * 4);
    for (int c = 0; c < 16; c++)
        for (int k = 0; k < 4; k++)
            map[std::size_t(c * channels + k)] = std::uint8_t(k < 3 ? (c * 85 + k * 40) % 256 : 255);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            for (int k = 0; k < (colourmap ? 1 : channels); k++)
                pixels[std::size_t((y * width + x) * (colourmap ? 1 : channels) + k)] =
                    std::uint8_t(colourmap ? letterf(x, y) : letterf(x, y) * 60 + k * 20);
    if (colourmap)
        image.colormap_entries = 16;
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, colourmap ? map.data() : nullptr))
        return {};
    bytes out(size);
    png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, colourmap ? map.data() : nullptr);
    return out;
}

std::vector<seed> convertpngs()
{
    bytes cut = png(6, 7, PNG_FORMAT_RGB);
    cut.resize(cut.size() / 2);
    return {
        {"grey", png(6, 7, PNG_FORMAT_GRAY)},
        {"rgb", png(6, 7, PNG_FORMAT_RGB)},
        {"rgba", png(6, 7, PNG_FORMAT_RGBA)},
        {"grey-alpha", png(3, 2, PNG_FORMAT_GA)},
        {"palette", png(6, 7, PNG_FORMAT_RGB, true)},
        {"canvas-wide", png(536, 1, PNG_FORMAT_GRAY)},
        {"too-wide", png(537, 1, PNG_FORMAT_GRAY)},
        {"cut-short", cut},
        {"signature-only", bytes{0x89, 'P', 'N', 'G', 13, 10, 26, 10}},
    };
}

}  // namespace

// What other programs put on the desktop clipboard: the kind (0 PNG, 1 BMP,
// 2 a list of files) and then the bytes.
std::vector<seed> desktoppictures()
{
    std::vector<seed> out;
    for (const seed& s : convertpngs())
        out.push_back({"png-" + s.name, bytes{0} + s.bytes});
    for (const seed& s : bmps())
        out.push_back({"bmp-" + s.name, bytes{1} + s.bytes});
    out.push_back({"one-file", bytes{2} + text("# copied\r\nfile:///no/such/picture.png\r\n")});
    out.push_back({"two-files", bytes{2} + text("file:///a.png\r\nfile:///b.dat\r\n")});
    out.push_back({"escapes", bytes{2} + text("file://localhost/tmp/a%20b%2")});
    return out;
}

std::vector<seed> seeds(const std::string& target)
{
    if (target == "loadimage")
        return pictures();
    if (target == "paste")
        return pastes();
    if (target == "saveunder")
        return saveunders();
    if (target == "bmpload")
        return bmps();
    if (target == "music")
        return tunes();
    if (target == "strokefont")
        return fonts();
    if (target == "script")
        return scripts();
    if (target == "recording")
        return recordings();
    if (target == "convertdump")
        return convertdumps();
    if (target == "convertpng")
        return convertpngs();
    if (target == "desktoppicture")
        return desktoppictures();
    return {};
}

}  // namespace fuzz
