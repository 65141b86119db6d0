// The undo history of the canvas: each step is the rectangle that changed,
// kept as the exclusive-or of its pixels before and after (two pixels a
// byte, deflated where that is smaller), so that one record serves both to
// undo and to redo. Steps are kept within a budget of bytes, the oldest
// dropped first; a new step drops the steps that were undone.
//
// The steps' bytes lie one after another in one store, oldest first, and
// the steps are packed and deflated in scratch kept from step to step: once
// the store has grown to what the steps need, recording, undoing and
// redoing allocate nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "aids/canvascopy.h"

class history {
public:
    static constexpr std::size_t defaultbudget = std::size_t(32) << 20;

    explicit history(std::size_t budget = defaultbudget) : budget(budget) {}

    // One step, if anything differs; rows outside firstrow to lastrow are
    // taken to be the same in both and not looked at.
    void record(const canvascopy::pixels& before, const canvascopy::pixels& after, int firstrow = 0,
                int lastrow = canvas::rows - 1);
    bool undo(canvascopy::pixels& canvas);  // canvas, as the latest step left it, goes back to before it; false if none
    bool redo(canvascopy::pixels& canvas);  // the step undone last is made again; false if none
    void clear();                           // no steps

    std::size_t undoable() const { return done - first; }
    std::size_t redoable() const { return steps.size() - done; }
    std::size_t bytes() const { return used; }  // what the steps take, their bookkeeping included

private:
    struct step {
        std::int16_t x1, y1, x2, y2;  // the rectangle in canvas coordinates, inclusive
        bool deflated;                // the bytes are deflated; else two pixels a byte as they are
        std::size_t at, size;         // where its bytes lie in the store, and how many
        std::size_t cost() const;
    };

    void flip(const step& s, canvascopy::pixels& canvas);  // undo and redo alike
    void keep(step s, const std::vector<std::uint8_t>& data);  // s with its bytes, after the steps there are
    void dropnewest(std::size_t from);                     // the steps from index from on
    void dropoldest();
    void compact(std::size_t n);                           // room for a step of n bytes and its record, the dropped steps' room reused

    std::size_t budget;
    std::vector<step> steps;          // oldest first; steps[first] is the oldest kept
    std::size_t first = 0;
    std::size_t done = 0;             // steps in effect: steps[done - 1] is the next to undo
    std::size_t used = 0;
    std::vector<std::uint8_t> store;  // the kept steps' bytes from store[steps[first].at] on
    std::vector<std::uint8_t> packed, deflated;  // scratch
};
