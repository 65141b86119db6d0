// The soak's checks: each shot against the shot before its pop-up or
// action, the files the last writes left against the shots taken after
// them, and every file the program wrote read back as a pixel dump.
#include <deque>
#include <filesystem>

#include "machine/graphics.h"
#include "tests/soak/soak.h"
#include "tests/support/support.h"

namespace soak {

namespace {

using pixels = std::vector<std::uint8_t>;

// Replays the plan's checks in order, holding each named shot against its base shot, a fixed
// colour or a file in the same directory, then walks that directory and judges the files found
// there. Both passes append to one report, so a failed check does not stop the ones after it.
// Shots come through a small cache as one byte per pixel, row by row, and the look of a pop-up is
// remembered from one check to the next. Rectangles include all four of their edges.
constexpr int w = vga::width, h = vga::height;

// Shots read from their PNG files, the last few kept at hand.
class shots {
public:
    explicit shots(const std::string& dir) : dir(dir) {}

    // Null means the file could not be read as a palette PNG or is not of screen size. The pointer
    // leads into the cache and holds until that entry is dropped, which a later call for another
    // shot may do.
    const pixels* get(const std::string& name)
    {
        auto found = kept.find(name);
        if (found != kept.end())
            return &found->second;
        pixels p;
        int width = 0, height = 0;
        if (!testing_support::readpng(dir + "/" + name, p, width, height) || width != w || height != h)
            return nullptr;
        // The oldest read goes first, and a hit does not renew a shot's place: with 16 held, the
        // next new name drops the first one read even if it was used a moment ago.
        if (order.size() == 16) {
            kept.erase(order.front());
            order.pop_front();
        }
        order.push_back(name);
        return &kept.emplace(name, std::move(p)).first->second;
    }

private:
    std::string dir;
    std::map<std::string, pixels> kept;
    std::deque<std::string> order;
};

bool in(const rect& r, int x, int y)
{
    return x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2;
}

std::string at(int x, int y)
{
    return " at " + std::to_string(x) + ", " + std::to_string(y);
}

// The first pixel outside every rectangle of skip where a and b differ, "" if none.
std::string difference(const pixels& a, const pixels& b, const std::vector<rect>& skip)
{
    // Rows are scanned from the top, so the place reported is the topmost difference and, within
    // its row, the leftmost.
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            bool skipped = false;
            for (const rect& r : skip)
                skipped = skipped || in(r, x, y);
            if (!skipped && a[y * w + x] != b[y * w + x])
                return at(x, y);
        }
    return "";
}

// What the canvas of shot must hold, pixel by pixel, given that of base.
template <typename F>
std::string canvasrule(const pixels& shot, const pixels& base, F expected)
{
    for (int y = canvas.y1; y <= canvas.y2; y++)
        for (int x = canvas.x1; x <= canvas.x2; x++)
            if (shot[y * w + x] != expected(base, x, y))
                return at(x, y);
    return "";
}

pixels region(const pixels& p, rect r)
{
    // The rectangle is cut to the screen, so one that hangs over an edge gives only its visible
    // pixels, and one wholly outside gives none.
    pixels out;
    for (int y = std::max(r.y1, 0); y <= std::min(r.y2, h - 1); y++)
        for (int x = std::max(r.x1, 0); x <= std::min(r.x2, w - 1); x++)
            out.push_back(p[y * w + x]);
    return out;
}

// A rectangle of the shot as the program writes it: header, then column by column.
pixels dumpof(const pixels& p, rect r)
{
    // The header holds the differences of the corners, one less than the columns and rows: 10 to
    // 14 by 20 to 22 gives 4 and 2, followed by 15 pixel bytes.
    std::string header = std::to_string(std::int16_t(r.x2 - r.x1)) + "\r\n" + std::to_string(std::int16_t(r.y2 - r.y1)) + "\r\n";
    pixels out(header.begin(), header.end());
    // Each colour is written plus 28, so 0 becomes 28 and 15 becomes 43. Places off the screen
    // count as colour 0, and the test for them comes before the index is used.
    for (int a = r.x1; a <= r.x2; a++)
        for (int b = r.y1; b <= r.y2; b++)
            out.push_back(std::uint8_t((in({0, 0, w - 1, h - 1}, a, b) ? p[b * w + a] : 0) + 28));
    return out;
}

bool pixelbytes(const std::uint8_t* from, std::size_t n)
{
    for (std::size_t i = 0; i < n; i++)
        if (from[i] < 28 || from[i] > 43)
            return false;
    return true;
}

// A number as the writers put it: an optional minus, digits, CR LF.
bool headerline(const pixels& b, std::size_t& i, long& value)
{
    // Six digits at most are taken, so the value stays small and a seventh digit fails the CR LF
    // test. The index moves on by two even on failure and may then lie past the end, so a caller
    // must stop at false.
    bool negative = i < b.size() && b[i] == '-';
    if (negative)
        i++;
    std::size_t start = i;
    value = 0;
    while (i < b.size() && b[i] >= '0' && b[i] <= '9' && i - start < 6)
        value = value * 10 + (b[i++] - '0');
    if (negative)
        value = -value;
    bool ok = i > start && i + 1 < b.size() && b[i] == 13 && b[i + 1] == 10;
    i += 2;
    return ok;
}

// A pixel dump with header, all of its pixels there and nothing after them;
// or the clipboard as start-up leaves it.
bool validdump(const pixels& b)
{
    // These four bytes need a case of their own, since the second number has no CR LF and would
    // fail as a header line.
    if (b == pixels{'0', 13, 10, '0'})
        return true;
    std::size_t i = 0;
    long cols = 0, rows = 0;
    if (!headerline(b, i, cols) || !headerline(b, i, rows))
        return false;
    // Header values 4 and 2 call for 5 times 3, or 15, bytes. A negative value calls for none,
    // which agrees with a dump whose loops never ran.
    std::size_t count = cols >= 0 && rows >= 0 ? std::size_t(cols + 1) * std::size_t(rows + 1) : 0;
    return b.size() - i == count && pixelbytes(b.data() + i, count);
}

// Indexed by a check's kind, so the order has to follow that enumeration.
const char* const kinds[] = {"popup", "restored", "white", "inverted", "hflipped", "vflipped", "loaded", "dumped"};

}  // namespace

report verify(const plan& p, const std::string& dir)
{
    report r;
    shots s(dir);
    std::map<std::string, pixels> looks;
    for (const check& c : p.checks) {
        r.checks++;
        std::string name = std::string(kinds[c.what]) + " check of " + (c.what == check::dumped ? c.file : c.shot) +
                           (c.line ? " (script line " + std::to_string(c.line) + ")" : "");
        auto fail = [&](const std::string& why) { r.failures.push_back(name + ": " + why); };
        const pixels* shot = s.get(c.shot);
        if (!shot) {
            fail("no shot " + c.shot);
            continue;
        }
        pixels now = *shot;  // the cache may drop it while base is read
        // No other shot is fetched in this round, so the pointer stays good. Without a base name
        // it is null, and the pop-up, restored and canvas kinds all read through it.
        const pixels* base = c.base.empty() ? nullptr : s.get(c.base);
        if (!c.base.empty() && !base) {
            fail("no shot " + c.base);
            continue;
        }
        std::string where;
        switch (c.what) {
        case check::popup: {
            std::vector<rect> skip = c.masks;
            skip.push_back(c.area);
            if (!(where = difference(now, *base, skip)).empty())
                fail("the screen changed outside the pop-up" + where);
            // An unchanged screen passes the comparison above, so one pixel of known colour has to
            // show that the pop-up came.
            if (now[c.y * w + c.x] != c.colour)
                fail("no pop-up on the screen");
            if (!c.look.empty()) {
                // The first pop-up under a look name is stored as the pattern; emplace leaves it
                // alone later, and the new one is compared with it.
                auto [first, added] = looks.emplace(c.look, region(now, c.area));
                if (!added && first->second != region(now, c.area))
                    fail("the pop-up looks otherwise than the first time");
            }
            break;
        }
        case check::restored:
            if (!(where = difference(now, *base, c.masks)).empty())
                fail("the screen is not as before" + where);
            break;
        case check::white:
            for (std::uint8_t v : region(now, c.area))
                if (v != 15) {
                    fail("not all white");
                    break;
                }
            break;
        case check::inverted:
            where = canvasrule(now, *base, [](const pixels& b, int x, int y) { return 15 - b[y * w + x]; });
            break;
        // The border columns stay put and the inner ones trade places: 101 takes its colour from
        // 634, and 300 from 435.
        case check::hflipped:
            where = canvasrule(now, *base, [](const pixels& b, int x, int y) {
                return x == canvas.x1 || x == canvas.x2 ? b[y * w + x] : b[y * w + (101 + 634 - x)];
            });
            break;
        // Here the edge rows trade places too: row 50 takes its colours from 450, while row 250
        // keeps its own.
        case check::vflipped:
            where = canvasrule(now, *base, [](const pixels& b, int x, int y) { return b[(50 + 450 - y) * w + x]; });
            break;
        case check::loaded:
            where = canvasrule(now, *base, [](const pixels& b, int x, int y) { return b[y * w + x]; });
            break;
        case check::dumped:
            // A file that cannot be opened reads as empty and so fails, as the expected bytes have
            // at least a header.
            if (testing_support::readfile(dir + "/" + c.file) != dumpof(now, c.area))
                fail("the file does not hold what was saved");
            break;
        }
        // The pop-up and restored kinds also set the place but have reported it already; the range
        // of kinds keeps them from failing twice.
        if (!where.empty() && c.what >= check::inverted && c.what <= check::loaded)
            fail("the canvas is not what it should be" + where);
    }

    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || name == "soak.script" || (name.starts_with("shot-") && name.ends_with(".png")))
            continue;
        pixels bytes = testing_support::readfile(entry.path().string());
        auto fixture = p.fixtures.find(name);
        // A fixture is passed over only while its bytes are unchanged; once altered it is judged
        // like any file the program wrote.
        if (fixture != p.fixtures.end() && fixture->second == bytes)
            continue;
        r.files++;
        if (name.ends_with(".ta~save") || name.ends_with("~")) {
            r.failures.push_back(name + ": a half-made file was left behind");
        } else if (name == "ta~temp.dat") {
            // This file has no header, only the pixel bytes, so its length alone must fit the
            // rectangle. Both corners belong to it, hence the added ones.
            const rect& u = p.saveunder;
            std::size_t count = std::size_t(u.x2 - u.x1 + 1) * std::size_t(u.y2 - u.y1 + 1);
            if (bytes.size() != count || !pixelbytes(bytes.data(), count))
                r.failures.push_back("ta~temp.dat is not the save-under of the last pop-up");
        } else if (!validdump(bytes)) {
            r.failures.push_back(name + " is not a valid pixel dump");
        }
    }
    return r;
}

}  // namespace soak
