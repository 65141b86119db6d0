// The time-lapse's frames and their film. Each frame is the bounding
// rectangle of the pixels that changed since the frame before, deflated;
// the film lays each chosen frame over the last as the rectangle of all
// that changed since the last one chosen.
#include "aids/timelapse.h"

#include <algorithm>
#include <vector>

#include "aids/gifwriter.h"
#include "aids/zstream.h"

namespace timelapse {

namespace {

struct area {
    int x1 = 0, y1 = 0, x2 = -1, y2 = -1;  // inclusive, in the canvas; empty when x2 < x1
    bool empty() const { return x2 < x1; }
    int width() const { return x2 - x1 + 1; }
    int height() const { return y2 - y1 + 1; }
    void add(const area& a)
    {
        if (a.empty())
            return;
        if (empty()) {
            *this = a;
            return;
        }
        x1 = std::min(x1, a.x1), y1 = std::min(y1, a.y1), x2 = std::max(x2, a.x2), y2 = std::max(y2, a.y2);
    }
};

struct frame {
    area changed;
    std::vector<std::uint8_t> packed;  // its pixels, row by row, deflated
};

constexpr area whole{0, 0, canvas::columns - 1, canvas::rows - 1};

bool collecting = false;
std::vector<frame> film;
canvascopy::pixels last{};  // the canvas of the last frame

const std::uint8_t* pixel(const canvascopy::pixels& p, int x, int y)
{
    return p.data() + std::size_t(y) * canvas::columns + std::size_t(x);
}

// Where a and b differ: the rows first, then the columns within them.
area difference(const canvascopy::pixels& a, const canvascopy::pixels& b)
{
    area d;
    for (int y = 0; y < canvas::rows; y++) {
        const std::uint8_t *ra = pixel(a, 0, y), *rb = pixel(b, 0, y);
        if (std::equal(ra, ra + canvas::columns, rb))
            continue;
        int left = 0, right = canvas::columns - 1;
        while (ra[left] == rb[left])
            left++;
        while (ra[right] == rb[right])
            right--;
        d.add({left, y, right, y});
    }
    return d;
}

std::vector<std::uint8_t> crop(const canvascopy::pixels& p, const area& a)
{
    std::vector<std::uint8_t> out;
    out.reserve(std::size_t(a.width()) * std::size_t(a.height()));
    for (int y = a.y1; y <= a.y2; y++)
        out.insert(out.end(), pixel(p, a.x1, y), pixel(p, a.x2, y) + 1);
    return out;
}

bool laid(canvascopy::pixels& p, const frame& f)
{
    std::vector<std::uint8_t> bytes(std::size_t(f.changed.width()) * std::size_t(f.changed.height()));
    if (!zstream::inflate(f.packed.data(), f.packed.size(), bytes.data(), bytes.size()))
        return false;
    const std::uint8_t* from = bytes.data();
    for (int y = f.changed.y1; y <= f.changed.y2; y++, from += f.changed.width())
        std::copy(from, from + f.changed.width(), p.data() + std::size_t(y) * canvas::columns + std::size_t(f.changed.x1));
    return true;
}

// Which frames the film shows: all of them, or as many as it holds spread
// evenly over them, the first and the last among them.
std::vector<bool> chosen(std::size_t n)
{
    std::vector<bool> shown(n, n <= mostframes);
    for (std::size_t k = 0; n > mostframes && k < mostframes; k++)
        shown[(k * (n - 1) + (mostframes - 1) / 2) / (mostframes - 1)] = true;
    return shown;
}

}  // namespace

void start()
{
    collecting = true;
    film.clear();
}

void rested(const canvascopy::pixels& canvas)
{
    if (!collecting)
        return;
    const area changed = film.empty() ? whole : difference(last, canvas);
    if (changed.empty())
        return;
    const std::vector<std::uint8_t> pixels = crop(canvas, changed);
    frame f{changed, {}};
    if (!zstream::deflate(pixels.data(), pixels.size(), f.packed))
        return;
    film.push_back(std::move(f));
    last = canvas;
}

std::size_t frames()
{
    return film.size();
}

bool write(const std::string& gif, std::string& error)
{
    if (film.empty()) {
        error = "no time-lapse: the program never rested at its main screen";
        return false;
    }
    gifwriter::film out;
    if (!out.open(gif, canvas::columns, canvas::rows, error))
        return false;
    const std::vector<bool> shown = chosen(film.size());
    canvascopy::pixels p{};
    area since;
    for (std::size_t i = 0; i < film.size(); i++) {
        if (!laid(p, film[i])) {
            error = "the time-lapse's frames are damaged";
            return false;
        }
        since.add(film[i].changed);
        if (!shown[i])
            continue;
        const std::vector<std::uint8_t> pixels = crop(p, since);
        const unsigned delay = i + 1 == film.size() ? lastdelay : framedelay;
        if (!out.add(since.x1, since.y1, since.width(), since.height(), pixels.data(), delay))
            break;
        since = {};
    }
    return out.close(error);
}

}  // namespace timelapse
