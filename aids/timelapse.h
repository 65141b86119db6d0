// A time-lapse of the canvas as it grew: a frame at each rest point of the
// program where the canvas changed (aids/session.cpp tells of them), kept
// as the rectangle that changed, deflated; written at the end as an
// animated GIF of the canvas (aids/gifwriter.h), its colours exactly the
// 16. A film of more frames than a minute holds at ten a second is merged
// to that many, each showing the canvas as the last of the frames it
// stands for left it; the last frame is the canvas as the program last
// rested, held for two seconds.
#pragma once

#include <cstddef>
#include <string>

#include "aids/canvascopy.h"

namespace timelapse {

inline constexpr unsigned framedelay = 10;      // hundredths of a second a frame is shown: ten a second
inline constexpr unsigned lastdelay = 200;      // and the last one
inline constexpr std::size_t mostframes = 581;  // 580 frames and the last: a minute

void start();                                   // frames from the next rest point on
void rested(const canvascopy::pixels& canvas);  // the canvas at a rest point where it may have changed: a frame if it did
std::size_t frames();                           // taken so far
bool write(const std::string& gif, std::string& error);  // the film of the frames so far; false and why

}  // namespace timelapse
