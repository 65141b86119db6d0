// The texts written, each with the rectangle of its cell and the pixels of
// it as written. A text is shown while at least three quarters of the
// pixels it drew in its colour still have it, and no more than a quarter of
// the others in its cell have taken that colour since (a bar of its colour
// over it); a text that drew no pixel (a space) is shown while its cell is
// as it was. Where a later text that is shown lies over part of an earlier
// one's cell, only the rest of the cell tells whether the earlier one is;
// a text written at the same place on the same line takes the earlier one's
// place for good. Characters side by side on a line, no further apart than
// half their height, are one line.
#include "aids/screentext.h"

#include <algorithm>
#include <deque>

namespace screentext {

namespace {

constexpr std::size_t most = 512;  // texts kept; beyond, the oldest go first, the main screen's last

struct entry {
    std::string text;
    int x, y, w, h;                   // the cell, clipped to the screen
    std::uint8_t colour;
    bool picture;
    unsigned long number;             // in the order written
    std::vector<std::uint8_t> after;  // the cell's pixels as written, row by row
    bool blank;                       // it drew no pixel in its colour
};

struct record {
    std::deque<entry> texts;
    unsigned long written = 0;        // texts so far
    unsigned long firstrest = 0;      // written before the first rest, 0 before it
    unsigned long lastrest = 0;       // written before the last
    bool rested = false;
    unsigned long pruned = 0;         // written when the texts no longer shown were last let go
};

record store;

bool overlap(const entry& a, const entry& b, int& x1, int& y1, int& x2, int& y2)
{
    x1 = std::max(a.x, b.x), y1 = std::max(a.y, b.y);
    x2 = std::min(a.x + a.w, b.x + b.w), y2 = std::min(a.y + a.h, b.y + b.h);
    return x1 < x2 && y1 < y2;
}

// Whether e is shown, judged on the pixels of its cell that own marks.
bool shown(const entry& e, const std::vector<bool>& own, const screenpixels& screen)
{
    int glyph = 0, kept = 0, ground = 0, painted = 0, owned = 0;
    bool same = true;
    for (int row = 0; row < e.h; row++)
        for (int col = 0; col < e.w; col++) {
            const std::size_t i = std::size_t(row * e.w + col);
            if (!own[i])
                continue;
            owned++;
            const std::uint8_t now = screen[e.y + row][e.x + col], then = e.after[i];
            same = same && now == then;
            if (then == e.colour) {
                glyph++;
                kept += now == e.colour;
            } else {
                ground++;
                painted += now == e.colour;
            }
        }
    if (owned == 0)
        return false;
    if (glyph == 0)
        return e.blank && same;
    return kept * 4 >= glyph * 3 && painted * 4 <= ground;
}

// Whether each text kept is shown, the newest first, each owning its cell
// but for what the later ones shown cover.
std::vector<bool> showing(const screenpixels& screen)
{
    const std::size_t n = store.texts.size();
    std::vector<bool> on(n), own;
    for (std::size_t k = n; k-- > 0;) {
        const entry& e = store.texts[k];
        own.assign(e.after.size(), true);
        for (std::size_t j = k + 1; j < n; j++) {
            int x1, y1, x2, y2;
            if (!on[j] || !overlap(e, store.texts[j], x1, y1, x2, y2))
                continue;
            for (int y = y1; y < y2; y++)
                for (int x = x1; x < x2; x++)
                    own[std::size_t((y - e.y) * e.w + (x - e.x))] = false;
        }
        on[k] = shown(e, own, screen);
    }
    return on;
}

// A text written at the same place on the same line as an earlier one takes its place.
void replace(const entry& n)
{
    std::erase_if(store.texts, [&](const entry& e) {
        return e.picture == n.picture && e.y == n.y && e.h == n.h && e.x >= n.x && e.x < n.x + std::max(n.w, 1);
    });
}

void makeroom()
{
    if (store.texts.size() < most)
        return;
    // Without a screen to look at, the oldest not of the main screen go first.
    auto oldest = std::find_if(store.texts.begin(), store.texts.end(),
                               [](const entry& e) { return store.firstrest == 0 || e.number > store.firstrest; });
    store.texts.erase(oldest == store.texts.end() ? store.texts.begin() : oldest);
}

bool samekind(const entry& a, const entry& b)
{
    return a.picture == b.picture && a.y == b.y && a.h == b.h;
}

void heard(const vga::writtentext& t)
{
    entry e{.text = t.text, .x = std::max(t.x, 0), .y = std::max(t.y, 0), .w = 0, .h = 0,
            .colour = std::uint8_t(t.colour & 15), .picture = t.inviewport, .number = ++store.written,
            .after = {}, .blank = true};
    e.w = std::min(t.x + t.width, vga::width) - e.x;
    e.h = std::min(t.y + t.height, vga::height) - e.y;
    if (e.text.empty() || e.w <= 0 || e.h <= 0)
        return;
    e.after.reserve(std::size_t(e.w * e.h));
    for (int y = e.y; y < e.y + e.h; y++)
        e.after.insert(e.after.end(), &vga::screen[y][e.x], &vga::screen[y][e.x] + e.w);
    e.blank = std::find(e.after.begin(), e.after.end(), e.colour) == e.after.end();
    replace(e);
    makeroom();
    store.texts.push_back(std::move(e));
}

}  // namespace

void watch()
{
    vga::watchtexts(heard);
}

// At a rest after texts were written, those no longer shown are let go,
// but the main screen's, which come back when what covered them goes.
void rested(const screenpixels& screen)
{
    if (!store.rested) {
        store.rested = true;
        store.firstrest = store.written;
    }
    store.lastrest = store.written;
    if (store.pruned == store.written)
        return;
    store.pruned = store.written;
    const std::vector<bool> on = showing(screen);
    std::deque<entry> still;
    for (std::size_t k = 0; k < on.size(); k++)
        if (on[k] || store.texts[k].number <= store.firstrest)
            still.push_back(std::move(store.texts[k]));
    store.texts.swap(still);
}

std::vector<line> lines(const screenpixels& screen)
{
    const std::vector<bool> on = showing(screen);
    std::vector<const entry*> sorted;
    for (std::size_t k = 0; k < on.size(); k++)
        if (on[k])
            sorted.push_back(&store.texts[k]);
    // Side by side on a line: left to right, each line in the order of its first text.
    std::stable_sort(sorted.begin(), sorted.end(), [](const entry* a, const entry* b) {
        return a->picture != b->picture ? a->picture < b->picture
               : a->y != b->y           ? a->y < b->y
               : a->h != b->h           ? a->h < b->h
                                        : a->x < b->x;
    });
    struct run {
        line l;
        unsigned long first;
    };
    std::vector<run> runs;
    const entry* last = nullptr;
    for (const entry* e : sorted) {
        const bool onlast = last && samekind(*last, *e) && e->x - (runs.back().l.x + runs.back().l.width) <= e->h / 2;
        const bool main = store.firstrest == 0 || e->number <= store.firstrest;
        const bool open = store.rested && e->number > store.lastrest;
        if (onlast) {
            line& l = runs.back().l;
            l.text += e->text;
            l.width = std::max(l.x + l.width, e->x + e->w) - l.x;
            l.mainscreen = l.mainscreen && main;
            l.open = l.open || open;
            runs.back().first = std::min(runs.back().first, e->number);
        } else {
            runs.push_back({{e->text, e->x, e->y, e->w, e->h, e->picture, main, open}, e->number});
        }
        last = e;
    }
    std::sort(runs.begin(), runs.end(), [](const run& a, const run& b) { return a.first < b.first; });
    std::vector<line> out;
    for (run& r : runs)
        if (r.l.text.find_first_not_of(' ') != std::string::npos)  // spaces left alone say nothing
            out.push_back(std::move(r.l));
    return out;
}

void forget()
{
    store = {};
}

}  // namespace screentext
