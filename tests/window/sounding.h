// The stretches of sound in a run of speaker samples, for the window's tests
// of its rendered tones and of what its audio device was given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace window_test {

struct stretch {
    std::size_t begin, end;  // the first sample that sounds, and the first silent one after it
};

inline std::vector<stretch> sounding(const std::vector<std::int16_t>& sound)
{
    std::vector<stretch> all;
    for (std::size_t i = 0; i < sound.size();) {
        if (sound[i] == 0) {
            i++;
            continue;
        }
        std::size_t begin = i;
        while (i < sound.size() && sound[i] != 0)
            i++;
        all.push_back({begin, i});
    }
    return all;
}

}  // namespace window_test
