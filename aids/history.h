// The undo history of the canvas: each step is the rectangle that changed,
// kept as the exclusive-or of its pixels before and after (two pixels a
// byte, deflated where that is smaller), so that one record serves both to
// undo and to redo. Steps are kept within a budget of bytes, the oldest
// dropped first; a new step drops the steps that were undone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "aids/canvascopy.h"

class history {
public:
    static constexpr std::size_t defaultbudget = std::size_t(32) << 20;

    explicit history(std::size_t budget = defaultbudget) : budget(budget) {}

    void record(const canvascopy::pixels& before, const canvascopy::pixels& after);  // one step, if anything differs
    bool undo(canvascopy::pixels& canvas);  // canvas, as the latest step left it, goes back to before it; false if none
    bool redo(canvascopy::pixels& canvas);  // the step undone last is made again; false if none
    void clear();                           // no steps

    std::size_t undoable() const { return done; }
    std::size_t redoable() const { return steps.size() - done; }
    std::size_t bytes() const { return used; }  // what the steps take, their bookkeeping included

private:
    struct step {
        std::int16_t x1, y1, x2, y2;   // the rectangle in canvas coordinates, inclusive
        bool deflated;                 // data is deflated; else two pixels a byte as they are
        std::vector<std::uint8_t> data;
        std::size_t cost() const;
    };

    static void flip(const step& s, canvascopy::pixels& canvas);  // undo and redo alike
    void drop(std::size_t from);                                   // the steps from index from on

    std::size_t budget;
    std::deque<step> steps;  // oldest first
    std::size_t done = 0;    // steps in effect: steps[done - 1] is the next to undo
    std::size_t used = 0;
};
