// SPDX-License-Identifier: GPL-3.0-or-later
// The audio device the benches' minimal SDL2 programs open: the trainer's own (48 kHz, float,
// mono, 480-frame buffers), so that what they measure is what the trainer's device costs.
#pragma once
#include <SDL.h>

inline SDL_AudioSpec trainerAudioSpec(SDL_AudioCallback callback) {
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 480;
    want.callback = callback;
    return want;
}
