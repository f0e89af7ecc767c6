// SPDX-License-Identifier: GPL-3.0-or-later
// The audio output: SDL's default device at 48 kHz, mono float, feeding the one Mixer from its
// callback. While open it is never paused, so the stream runs on without a gap; the host closes it
// only at rest (see DeviceRest) and opens it again before anything is asked to sound. Each
// callback first anchors the mixer's DeviceClock to the engine clock, then mixes; the device's
// sample counter goes on from the mixer's count across a reopen.
#pragma once
#include <cstdint>
#include <string>

namespace engine {

class Clock;
class Mixer;

class SdlAudioDevice {
public:
    SdlAudioDevice(Mixer& mixer, const Clock& clock);
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Starts SDL's audio subsystem if needed, opens the device with `samples` frames per buffer and
    // starts it; the DeviceClock then follows the device. False with the reason when there is no
    // device: the DeviceClock is left simulated and the mixer keeps time without output.
    bool open(int samples, std::string& error);
    bool isOpen() const { return device_ != 0; }
    const std::string& driver() const { return driver_; }
    int bufferFrames() const { return bufferFrames_; }
    // Waits, at most timeoutSeconds, for the first callback to anchor the DeviceClock; true once
    // it has. Until then the clock's line is provisional and the first callback moves it.
    bool waitForClock(double timeoutSeconds) const;
    // Closes the device (its thread ends) but keeps SDL's audio subsystem for a quick open again;
    // the DeviceClock goes back to simulated.
    void closeDevice();
    void close();

    // Audio thread: one buffer of float samples.
    void fill(float* out, int frames);

private:
    Mixer& mixer_;
    const Clock& clock_;
    std::uint32_t device_ = 0;
    bool startedSubsystem_ = false;
    std::string driver_;
    int bufferFrames_ = 0;
    int lastBufferFrames_ = 0;  // of the last open
    // Buffers shorter than this are the hand key's (SdlOptions::handAudioSamples).
    static constexpr int kLongBufferFrom = 256;
    std::int64_t nextSample_ = 0;  // touched by the audio thread only once started
};

}  // namespace engine
