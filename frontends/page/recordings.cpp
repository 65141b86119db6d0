// The page's recorded sessions: the session recorded when the page's Record
// switch was on at the start, with its time-lapse; a recording played at
// the page's own pace; and what the page's downloads take of both.
#include "frontends/page/recordings.h"

#include <emscripten/emscripten.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "aids/recording.h"
#include "aids/timelapse.h"
#include "frontends/page/page.h"
#include "frontends/page/web.h"

namespace {

double playstart = 0;  // page time at which the play began, ms

std::uint64_t pagens()
{
    return std::uint64_t(emscripten_get_now() * 1e6);
}

void until(std::uint64_t ns)
{
    const double wait = playstart + double(ns) / 1e6 - emscripten_get_now();
    if (wait >= 1)
        web::rest(int(std::floor(wait)));
}

void over(const char* why)
{
    tavrin_played(why);
}

}  // namespace

namespace recordings {

bool start(int argc, char** argv, std::string& error)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i], file = argv[i + 1];
        if (option == "--record") {
            if (!recording::record(file, pagens, error))
                return false;
            timelapse::start();
        } else if (option == "--play") {
            playstart = emscripten_get_now();
            if (!recording::play(file, {.until = until, .shot = nullptr, .over = over}, error))
                return false;
        }
    }
    return true;
}

}  // namespace recordings

extern "C" {

// The recording so far, all of it in its file; 0 when there is none.
EMSCRIPTEN_KEEPALIVE int web_flushrecording()
{
    return recording::flush() ? 1 : 0;
}

// The time-lapse of the recorded session so far, written to path; 0 when there is none.
EMSCRIPTEN_KEEPALIVE int web_timelapse(const char* path)
{
    std::string error;
    return timelapse::frames() > 0 && timelapse::write(path, error) ? 1 : 0;
}

}  // extern "C"
