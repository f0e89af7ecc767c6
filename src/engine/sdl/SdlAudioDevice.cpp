// SPDX-License-Identifier: GPL-3.0-or-later
// SDL audio device and its callback into the mixer.
#include "engine/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/audio/Mixer.h"
#include "engine/runtime/Clock.h"

namespace engine {

namespace {

void SDLCALL audioCallback(void* user, Uint8* stream, int len) {
    static_cast<SdlAudioDevice*>(user)->fill(reinterpret_cast<float*>(stream), len / static_cast<int>(sizeof(float)));
}

}  // namespace

SdlAudioDevice::SdlAudioDevice(Mixer& mixer, const Clock& clock) : mixer_(mixer), clock_(clock) {}

SdlAudioDevice::~SdlAudioDevice() { close(); }

bool SdlAudioDevice::open(int samples, std::string& error) {
    if (device_) return true;
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = std::string("no audio driver (") + SDL_GetError() + ")";
            return false;
        }
        startedSubsystem_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = mixer_.sampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = static_cast<Uint16>(samples > 0 && samples <= 8192 ? samples : 480);
    want.callback = audioCallback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants, so the callback always sees
    // the mixer's own rate, channels and buffer length.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        error = std::string("could not open the audio device (") + SDL_GetError() + ")";
        if (startedSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        startedSubsystem_ = false;
        return false;
    }
    device_ = id;
    driver_ = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "";
    bufferFrames_ = have.samples;
    // A device opened again continues the mixer's count, which the schedule is in.
    nextSample_ = mixer_.renderedSamples();
    DeviceClock& dc = mixer_.deviceClock();
    if (bufferFrames_ != lastBufferFrames_) dc.forgetRate();
    lastBufferFrames_ = bufferFrames_;
    // One buffer (what the last callback already mixed) plus half a buffer for callbacks that
    // come early, at least 5 ms (1.5 ms for the hand key's short buffers, where 5 ms would undo
    // most of what they save): a start scheduled now still lands in a buffer not yet mixed.
    const double buffer = static_cast<double>(have.samples) / have.freq;
    dc.setLatency(buffer + std::max(have.samples < kLongBufferFrom ? 0.0015 : 0.005, buffer / 2));
    dc.setSimulated(false, nextSample_);
    SDL_PauseAudioDevice(id, 0);
    return true;
}

bool SdlAudioDevice::waitForClock(double timeoutSeconds) const {
    const DeviceClock& dc = mixer_.deviceClock();
    const double until = clock_.now() + timeoutSeconds;
    while (!dc.anchored()) {
        if (!device_ || clock_.now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

void SdlAudioDevice::closeDevice() {
    if (!device_) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    mixer_.deviceClock().setSimulated(true);
}

void SdlAudioDevice::close() {
    closeDevice();
    if (startedSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    startedSubsystem_ = false;
}

void SdlAudioDevice::fill(float* out, int frames) {
    mixer_.deviceClock().onCallback(nextSample_, frames, clock_.now());
    mixer_.render(out, frames);
    nextSample_ += frames;
}

}  // namespace engine
