// What a front end that plays a recording (aids/recording.h) does at the
// program's reads: let time pass, take the shots the recorded run took,
// and hear that the play is over.
#pragma once

#include <cstdint>
#include <string>

namespace recording {

struct player {
    // Let time pass until ns of the recorded session's time, counted from
    // its start, when the front end's clock is not there yet.
    void (*until)(std::uint64_t ns) = nullptr;
    void (*shot)(const std::string& name) = nullptr;  // the recorded run took a shot here
    // The recording is played to its end (why nullptr) or parts from the
    // program (why says where): the reads are the front end's from here on.
    void (*over)(const char* why) = nullptr;
};

}  // namespace recording
