// SPDX-License-Identifier: GPL-3.0-or-later
// The floor under the trainer's at-rest figures: a program that only opens SDL's audio device as
// the trainer does (48 kHz, mono float, 480-frame buffers) with a callback that writes silence,
// and runs until it is stopped. bench_rest measures it as it measures the trainer, so the note can
// say what an open device costs by itself. It prints how long SDL_OpenAudioDevice took and how
// long after the open the first callback ran (the cost of a reopen on this driver).
// Usage: bench_audiofloor [--once]   (--once: open, wait for the first callback, print, close)
// The driver is SDL's choice or SDL_AUDIODRIVER.
#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "ReferenceAudio.h"

namespace {

using Clock = std::chrono::steady_clock;
std::atomic<bool> g_called{false};

void SDLCALL silence(void*, Uint8* stream, int len) {
    std::memset(stream, 0, static_cast<std::size_t>(len));
    g_called.store(true, std::memory_order_release);
}

double msBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

}  // namespace

int main(int argc, char** argv) {
    const bool once = argc > 1 && std::strcmp(argv[1], "--once") == 0;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // a SIGTERM ends it
    if (SDL_Init(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "bench_audiofloor: %s\n", SDL_GetError());
        return 1;
    }
    const SDL_AudioSpec want = trainerAudioSpec(silence);
    SDL_AudioSpec have{};
    const auto start = Clock::now();
    const SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    const auto opened = Clock::now();
    if (dev == 0) {
        std::fprintf(stderr, "bench_audiofloor: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_PauseAudioDevice(dev, 0);
    while (!g_called.load(std::memory_order_acquire) && msBetween(opened, Clock::now()) < 2000)
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    const auto called = Clock::now();
    std::printf("driver %s: SDL_OpenAudioDevice %.2f ms, first callback %.2f ms after it%s\n",
                SDL_GetCurrentAudioDriver(), msBetween(start, opened), msBetween(opened, called),
                g_called ? "" : " (none within 2 s)");
    std::fflush(stdout);
    if (!once) {
        // Until a signal ends the process: the main thread sleeps, only the audio thread wakes.
        while (true) std::this_thread::sleep_for(std::chrono::hours(1));
    }
    SDL_CloseAudioDevice(dev);
    SDL_Quit();
    return 0;
}
