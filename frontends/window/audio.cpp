// The speaker through SDL audio. The program's thread stamps each change
// with the steady clock and queues it under a lock; SDL's audio callback
// takes the queue and renders it (frontends/window/tones.h).
#include "frontends/window/audio.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

#include <chrono>
#include <cstdio>
#include <mutex>
#include <vector>

#include "frontends/window/tones.h"
#include "machine/speaker.h"

namespace audio {

namespace {

std::mutex guard;
std::vector<tones::change> pending;        // guarded
std::vector<tones::change> taken;          // audio thread only: the queue as last taken, its room kept
SDL_AudioDeviceID device = 0;
tones::renderer speaker;                   // audio thread only, once the device runs

double seconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void fill(void*, Uint8* stream, int length)
{
    double now = seconds();
    {
        std::lock_guard lock(guard);
        taken.swap(pending);
    }
    for (const tones::change& c : taken)
        speaker.add(c);
    taken.clear();
    speaker.render(reinterpret_cast<std::int16_t*>(stream), length / int(sizeof(std::int16_t)), now);
}

// ALSA, which SDL tries among its sound drivers, writes what it could not
// find straight to stderr, eight lines where there is no sound card at all;
// SDL reports the failure all the same, and the window says it once.
void quietly(const char*, int, const char*, int, const char*, ...) {}

bool started()
{
    snd_lib_error_set_handler(quietly);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    SDL_AudioSpec want{};
    want.freq = tones::renderer::rate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = fill;
    device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);  // its driver's thread, looking for new devices ten times a second, ends
        return false;
    }
    SDL_PauseAudioDevice(device, 0);
    return true;
}

}  // namespace

void open()
{
    if (!started())
        std::fprintf(stderr, "tavrin: no sound device: Tavrin plays no sound\n");
}

void close()
{
    if (device != 0)
        SDL_CloseAudioDevice(device);
    device = 0;
}

void tone(unsigned hz)
{
    std::lock_guard lock(guard);
    pending.push_back({seconds(), timerpitch(hz)});
}

}  // namespace audio
