// The player of a recording (aids/recording.h): each read of the program
// answered with what the recorded session read there, the recording read a
// line ahead of the program. Where the program reads something the
// recording does not hold there, the two have parted: the player says where
// and stops, as it does at the recording's end. Only aids/recording.cpp
// calls it, on the program's thread but for on().
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "aids/canvascopy.h"
#include "aids/recordinghooks.h"
#include "aids/sessionhooks.h"
#include "machine/filehooks.h"
#include "machine/readhooks.h"

namespace playback {

bool isrecording(const std::string& file);                // its first command is `recording`
bool check(const std::string& file, std::string& error);  // a recording, and no mistake before its last whole line
bool start(const std::string& file, const recording::player& p, std::string& error);
bool on();

void polled(readhooks::poll& answer);
bool key(int& byte);
void clock(std::uint64_t& seconds);
void delayed();
filehooks::finding find(const char* name, int& fd);
void served(std::deque<session::request>& todo);
bool posted(std::string& name);
bool restored(canvascopy::pixels& canvas);

}  // namespace playback
