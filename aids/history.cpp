// The undo history: steps found by comparing two canvas copies, packed,
// deflated when that pays, and flipped back and forth.
#include "aids/history.h"

#include <algorithm>
#include <cstring>

#include "aids/zstream.h"

namespace {

using canvas::columns;
using canvas::rows;

constexpr std::size_t bookkeeping = 64;  // a step's record and its allocation, roughly

// Rows and columns of the canvas where before and after differ; false if nowhere.
bool changed(const canvascopy::pixels& before, const canvascopy::pixels& after, int& x1, int& y1, int& x2, int& y2)
{
    x1 = columns, y1 = rows, x2 = -1, y2 = -1;
    for (int r = 0; r < rows; r++) {
        const std::uint8_t* a = &before[std::size_t(r) * columns];
        const std::uint8_t* b = &after[std::size_t(r) * columns];
        if (std::memcmp(a, b, columns) == 0)
            continue;
        int first = 0, last = columns - 1;
        while (a[first] == b[first])
            first++;
        while (a[last] == b[last])
            last--;
        x1 = std::min(x1, first);
        x2 = std::max(x2, last);
        y1 = std::min(y1, r);
        y2 = r;
    }
    return y2 >= 0;
}

}  // namespace

std::size_t history::step::cost() const
{
    return data.capacity() + bookkeeping;
}

void history::record(const canvascopy::pixels& before, const canvascopy::pixels& after)
{
    int x1, y1, x2, y2;
    if (!changed(before, after, x1, y1, x2, y2))
        return;
    const int w = x2 - x1 + 1;
    std::vector<std::uint8_t> packed((std::size_t(w) * (y2 - y1 + 1) + 1) / 2, 0);
    std::size_t k = 0;
    for (int r = y1; r <= y2; r++)
        for (int c = x1; c <= x2; c++, k++) {
            std::size_t at = std::size_t(r) * columns + std::size_t(c);
            packed[k / 2] |= std::uint8_t((before[at] ^ after[at]) << (k % 2 ? 0 : 4));
        }

    step s{std::int16_t(x1), std::int16_t(y1), std::int16_t(x2), std::int16_t(y2), false, {}};
    std::vector<std::uint8_t> deflated;
    if (zstream::deflate(packed.data(), packed.size(), deflated) && deflated.size() < packed.size()) {
        deflated.shrink_to_fit();
        s.data = std::move(deflated);
        s.deflated = true;
    } else {
        s.data = std::move(packed);
    }

    drop(done);
    used += s.cost();
    steps.push_back(std::move(s));
    done = steps.size();
    while (used > budget && steps.size() > 1) {
        used -= steps.front().cost();
        steps.pop_front();
        done--;
    }
}

void history::flip(const step& s, canvascopy::pixels& canvas)
{
    const int w = s.x2 - s.x1 + 1;
    std::vector<std::uint8_t> packed;
    const std::vector<std::uint8_t>* bits = &s.data;
    if (s.deflated) {
        packed.resize((std::size_t(w) * (s.y2 - s.y1 + 1) + 1) / 2);
        if (!zstream::inflate(s.data.data(), s.data.size(), packed.data(), packed.size()))
            return;  // cannot happen to data this class deflated itself
        bits = &packed;
    }
    std::size_t k = 0;
    for (int r = s.y1; r <= s.y2; r++)
        for (int c = s.x1; c <= s.x2; c++, k++)
            canvas[std::size_t(r) * columns + std::size_t(c)] ^= std::uint8_t(((*bits)[k / 2] >> (k % 2 ? 0 : 4)) & 15);
}

bool history::undo(canvascopy::pixels& canvas)
{
    if (done == 0)
        return false;
    flip(steps[--done], canvas);
    return true;
}

bool history::redo(canvascopy::pixels& canvas)
{
    if (done == steps.size())
        return false;
    flip(steps[done++], canvas);
    return true;
}

void history::drop(std::size_t from)
{
    while (steps.size() > from) {
        used -= steps.back().cost();
        steps.pop_back();
    }
}

void history::clear()
{
    drop(0);
    done = 0;
}
