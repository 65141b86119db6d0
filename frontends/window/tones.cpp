// Rendering stamped speaker changes. The first change after silence is
// placed `delay` after it was made, reckoned from the audio call that first
// sees it, and every later change of the same sound keeps its distance from
// that one in program time, so callback jitter moves a sound as a whole and
// never stretches or shortens it.
#include "frontends/window/tones.h"

#include <algorithm>
#include <cmath>

namespace tones {

void renderer::add(const change& c)
{
    queue.push_back(c);
}

std::int64_t renderer::sampleof(double at) const
{
    return originsample + std::int64_t(std::llround((at - origin) * rate));
}

void renderer::render(std::int16_t* out, int count, double now)
{
    if (!anchored && !queue.empty()) {
        origin = queue.front().at;
        originsample = std::max(position, position + std::int64_t(std::llround((origin - now + delay) * rate)));
        anchored = true;
    }
    const std::int64_t least = std::int64_t(std::llround(shortest * rate));
    for (int i = 0; i < count; i++) {
        std::int64_t n = position + i;
        while (!queue.empty() && sampleof(queue.front().at) <= n) {
            double next = queue.front().hz;
            if (next != hz) {
                if (hz != 0 && n < began + least)
                    break;  // the sound has not had its shortest length yet
                if (hz == 0)
                    phase = 0;
                began = n;
                hz = next;
            }
            queue.pop_front();
        }
        if (hz == 0) {
            out[i] = 0;
            continue;
        }
        out[i] = phase < 0.5 ? level : std::int16_t(-level);
        phase += hz / rate;
        if (phase >= 1)
            phase -= 1;
    }
    position += count;
    if (queue.empty() && hz == 0)
        anchored = false;
}

}  // namespace tones
