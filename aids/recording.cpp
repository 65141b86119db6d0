// Recorded sessions: the devices' hooks and the other aids' calls, each
// answered first by the player when a recording plays, then heard by the
// recorder when one is being made, so that a recording played while
// recording is recorded again as it was played.
#include "aids/recording.h"

#include "aids/playback.h"
#include "aids/recorder.h"
#include "machine/filehooks.h"
#include "machine/readhooks.h"

namespace recording {

namespace {

void polled(readhooks::poll& answer)
{
    if (playback::on())
        playback::polled(answer);
    // The test is a precondition, not a shortcut: the recorder's state pointer is null until
    // start() runs, and its polled() does not check it.
    if (recorder::on())
        recorder::polled(answer);
}

bool key(int& byte)
{
    // Ends the run of polls before the key is known. The recorder's keyed() does not end a run
    // itself, so without this call polls made before the key would be written after it.
    if (recorder::on())
        recorder::waitingforkey();
    return playback::on() && playback::key(byte);
}

void keyed(int byte)
{
    if (recorder::on())
        recorder::keyed(byte);
}

void clock(std::uint64_t& seconds)
{
    if (playback::on())
        playback::clock(seconds);
    if (recorder::on())
        recorder::clock(seconds);
}

void delayed(unsigned)
{
    if (playback::on())
        playback::delayed();
    // Only counted: a shot writes the count, and the next poll, key, clock read or file opening
    // sets it back to 0.
    if (recorder::on())
        recorder::delayed();
}

filehooks::finding find(const char* name, int& fd)
{
    return playback::on() ? playback::find(name, fd) : filehooks::finding::asitlies;
}

void opened(const char* name, int fd)
{
    if (recorder::on())
        recorder::opened(name, fd);
}

void left(const char* name, std::uint64_t digest)
{
    // The digest lets a later opening of the same name be written as "read -", without the bytes,
    // if the file still matches.
    if (recorder::on())
        recorder::left(name, digest);
}

}  // namespace

void attach()
{
    readhooks::attach({.polled = polled, .key = key, .keyed = keyed, .clock = clock, .delayed = delayed});
    filehooks::tapfiles({.find = find, .opened = opened, .left = left});
}

bool record(const std::string& file, std::uint64_t (*clock)(), std::string& error)
{
    return recorder::start(file, clock, error);
}

bool isrecording(const std::string& file)
{
    return playback::isrecording(file);
}

bool check(const std::string& file, std::string& error)
{
    return playback::check(file, error);
}

bool play(const std::string& file, const player& p, std::string& error)
{
    // A file that fails the check never reaches start(), and error keeps the reason.
    return playback::check(file, error) && playback::start(file, p, error);
}

bool playing()
{
    return playback::on();
}

void shot(const std::string& name)
{
    if (recorder::on())
        recorder::shot(name);
}

bool flush()
{
    // Also false when nothing is being recorded.
    return recorder::flush();
}

void stop()
{
    recorder::stop();
}

void served(std::deque<session::request>& todo)
{
    if (playback::on())
        playback::served(todo);
    if (recorder::on())
        recorder::served(todo);
}

bool posted(bool taken, std::string& name)
{
    // Overwrites the live result: with taken true but nothing posted from the player, the answer
    // is false and no line is written.
    if (playback::on())
        taken = playback::posted(name);
    if (taken && recorder::on())
        recorder::posted(name);
    return taken;
}

bool restored(bool restoring, canvascopy::pixels& canvas)
{
    if (playback::on())
        restoring = playback::restored(canvas);
    // Pixels already carried are not stored twice; the new line repeats their number.
    if (restoring && recorder::on())
        recorder::restored(canvas);
    return restoring;
}

}  // namespace recording
