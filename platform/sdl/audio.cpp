// The speaker's square wave, generated in SDL's audio callback. The program
// thread changes the frequency through one atomic; the callback picks it up
// at its next buffer (about 10 ms), which a tone of 150 ms hardly notices.
#include "platform/sdl/audio.h"

#include <SDL.h>
#include <atomic>
#include <cstdint>

namespace audio {

namespace {

constexpr unsigned timerclock = 1193182;   // the PC timer's input clock, Hz
constexpr unsigned highest = 20000;        // above this the speaker is left silent
constexpr int rate = 48000;
constexpr std::int16_t level = 6000;       // the wave's amplitude, well below full scale

constinit std::atomic<double> frequency{0};
SDL_AudioDeviceID device = 0;
double phase = 0;                          // where in its period the wave is, 0 to 1; audio thread only

void fill(void*, Uint8* stream, int length)
{
    auto* out = reinterpret_cast<std::int16_t*>(stream);
    int count = length / int(sizeof *out);
    double f = frequency.load(std::memory_order_relaxed);
    if (f == 0) {
        phase = 0;
        for (int i = 0; i < count; i++)
            out[i] = 0;
        return;
    }
    double step = f / rate;
    for (int i = 0; i < count; i++) {
        out[i] = phase < 0.5 ? level : std::int16_t(-level);
        phase += step;
        if (phase >= 1)
            phase -= 1;
    }
}

}  // namespace

double pitch(unsigned hz)
{
    if (hz == 0 || hz > highest)
        return 0;
    return double(timerclock) / (timerclock / hz);
}

void open()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return;
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = fill;
    device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device != 0)
        SDL_PauseAudioDevice(device, 0);
}

void close()
{
    if (device != 0)
        SDL_CloseAudioDevice(device);
    device = 0;
}

void tone(unsigned hz)
{
    frequency = pitch(hz);
}

}  // namespace audio
