// The recorder of a session (aids/recording.h): each read of the program
// written down as a line of the recording, runs of polls that answer
// alike as one line, the files read that the session did not write itself
// carried along. Only aids/recording.cpp calls it, on the program's thread.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "aids/canvascopy.h"
#include "aids/sessionhooks.h"
#include "machine/readhooks.h"

namespace recorder {

bool start(const std::string& file, std::uint64_t (*clock)(), std::string& error);
bool on();
bool flush();
void stop();

void polled(const readhooks::poll& answer);
void waitingforkey();   // the program is about to wait for a key: everything so far on disk first
void keyed(int byte);
void clock(std::uint64_t seconds);
void delayed();
void opened(const char* name, int fd);
void left(const char* name, std::uint64_t digest);
void served(const std::deque<session::request>& todo);
void posted(const std::string& name);
void restored(const canvascopy::pixels& canvas);
void shot(const std::string& name);

}  // namespace recorder
