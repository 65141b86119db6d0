// The undo history: steps found by comparing two canvas copies, packed,
// deflated when that pays, kept in one store and flipped back and forth.
#include "aids/history.h"

#include <algorithm>
#include <cstring>

#include "aids/zstream.h"

namespace {

using canvas::columns;
using canvas::rows;

constexpr std::size_t bookkeeping = 64;  // a step's record and its share of the store's slack, roughly

// Rows and columns of the canvas where before and after differ, of the rows
// from firstrow to lastrow; false if nowhere.
bool changed(const canvascopy::pixels& before, const canvascopy::pixels& after, int firstrow, int lastrow, int& x1,
             int& y1, int& x2, int& y2)
{
    x1 = columns, y1 = rows, x2 = -1, y2 = -1;
    for (int r = firstrow; r <= lastrow; r++) {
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

std::size_t packedsize(int x1, int y1, int x2, int y2)
{
    return (std::size_t(x2 - x1 + 1) * std::size_t(y2 - y1 + 1) + 1) / 2;
}

}  // namespace

std::size_t history::step::cost() const
{
    return size + bookkeeping;
}

void history::record(const canvascopy::pixels& before, const canvascopy::pixels& after, int firstrow, int lastrow)
{
    int x1, y1, x2, y2;
    if (!changed(before, after, firstrow, lastrow, x1, y1, x2, y2))
        return;
    packed.assign(packedsize(x1, y1, x2, y2), 0);
    std::size_t k = 0;
    for (int r = y1; r <= y2; r++)
        for (int c = x1; c <= x2; c++, k++) {
            std::size_t at = std::size_t(r) * columns + std::size_t(c);
            packed[k / 2] |= std::uint8_t((before[at] ^ after[at]) << (k % 2 ? 0 : 4));
        }
    const bool smaller = zstream::deflate(packed.data(), packed.size(), deflated) && deflated.size() < packed.size();
    keep({std::int16_t(x1), std::int16_t(y1), std::int16_t(x2), std::int16_t(y2), smaller, 0, 0},
         smaller ? deflated : packed);
}

void history::keep(step s, const std::vector<std::uint8_t>& data)
{
    dropnewest(done);
    if (store.size() + data.size() > store.capacity() || steps.size() == steps.capacity())
        compact(data.size());
    s.at = store.size();
    s.size = data.size();
    store.insert(store.end(), data.begin(), data.end());
    steps.push_back(s);
    done = steps.size();
    used += s.cost();
    while (used > budget && undoable() > 1)
        dropoldest();
}

// Room for a step of n bytes, without moving the kept bytes more often than
// the room they give back: the dropped steps' bytes are given back where
// they are at least half as many as the kept ones, else the store grows to
// twice what it keeps, leaving them behind. The records likewise.
void history::compact(std::size_t n)
{
    if (store.size() + n > store.capacity()) {
        const std::size_t from = first < steps.size() ? steps[first].at : store.size();
        const std::size_t live = store.size() - from;
        if (2 * from >= live && live + n <= store.capacity()) {
            store.erase(store.begin(), store.begin() + long(from));
        } else {
            std::vector<std::uint8_t> larger;
            larger.reserve(2 * (live + n));
            larger.assign(store.begin() + long(from), store.end());
            store.swap(larger);
        }
        for (std::size_t k = first; k < steps.size(); k++)
            steps[k].at -= from;
    }
    if (steps.size() == steps.capacity() && 2 * first >= steps.size() - first) {
        steps.erase(steps.begin(), steps.begin() + long(first));
        done -= first;
        first = 0;
    }
}

void history::flip(const step& s, canvascopy::pixels& canvas)
{
    const std::uint8_t* bits = store.data() + s.at;
    if (s.deflated) {
        packed.resize(packedsize(s.x1, s.y1, s.x2, s.y2));
        if (!zstream::inflate(bits, s.size, packed.data(), packed.size()))
            return;  // cannot happen to data this class deflated itself
        bits = packed.data();
    }
    std::size_t k = 0;
    for (int r = s.y1; r <= s.y2; r++)
        for (int c = s.x1; c <= s.x2; c++, k++)
            canvas[std::size_t(r) * columns + std::size_t(c)] ^= std::uint8_t((bits[k / 2] >> (k % 2 ? 0 : 4)) & 15);
}

bool history::undo(canvascopy::pixels& canvas)
{
    if (done == first)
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

void history::dropnewest(std::size_t from)
{
    if (from >= steps.size())
        return;
    for (std::size_t k = from; k < steps.size(); k++)
        used -= steps[k].cost();
    store.resize(steps[from].at);
    steps.resize(from);
}

void history::dropoldest()
{
    used -= steps[first].cost();
    first++;
}

void history::clear()
{
    steps.clear();
    store.clear();
    first = done = used = 0;
}
