// The speaker's changes as the audio device plays them. The program's thread
// stamps each change with its clock; the audio thread renders the changes at
// the sample their stamps fall on, a fixed delay behind, so that two changes
// between two audio buffers both sound and a tone lasts as long in the
// sound as it did in the program. A sound always lasts at least one
// millisecond: Backspace's on and straight off again is one and the same
// click every time.
#pragma once

#include <cstdint>
#include <deque>

namespace tones {

struct change {
    double at;      // program time, seconds
    double hz;      // the square wave's frequency; 0 for silence
};

class renderer {
public:
    static constexpr int rate = 48000;            // samples a second
    static constexpr double delay = 0.025;        // seconds from a change to its sound: more than two buffers
    static constexpr double shortest = 0.001;     // the shortest sound, seconds
    static constexpr std::int16_t level = 6000;   // the wave's amplitude, well below full scale

    void add(const change& c);                            // the next change, in time order
    void render(std::int16_t* out, int count, double now); // the next count samples; now is the program time of the call

private:
    std::int64_t sampleof(double at) const;

    std::deque<change> queue;
    bool anchored = false;      // the changes of the sound going on are placed on the samples
    double origin = 0;          // the program time of the change that placed them
    std::int64_t originsample = 0;
    std::int64_t position = 0;  // samples rendered so far
    std::int64_t began = 0;     // the sample the present sound began at
    double hz = 0;
    double phase = 0;           // where in its period the wave is, 0 to 1
};

}  // namespace tones
