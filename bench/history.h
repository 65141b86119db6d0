// Benchmarks of the undo history: what 1,000 short Draw strokes cost in
// memory and time, and one whole-canvas step recorded, undone and redone.
#pragma once

namespace bench {

void registerhistory();  // add the history's benchmarks
void reporthistory();    // after the run: the strokes' history against its goal of under 2 MB

}  // namespace bench
