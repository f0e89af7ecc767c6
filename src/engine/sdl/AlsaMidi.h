// SPDX-License-Identifier: GPL-3.0-or-later
// MIDI paddle adapters on the desktop through ALSA's sequencer. Supports: every readable MIDI
// port present at start and any plugged in later (through the announce port); the adapter's
// mode switch sent to each port that takes input; note messages of any channel. Lacks: raw MIDI
// devices outside the sequencer. Depends on libasound (ALSA); built without it, start() says so.
//
// A reader thread waits on the sequencer, stamps each note with the engine clock as it arrives,
// and calls `wake` (which must be callable from any thread) so the main loop drains the notes.
// With no sequencer (no /dev/snd) it says so in one line, with ALSA's own messages silenced.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class AlsaMidi {
public:
    struct Message {
        std::uint8_t bytes[3];
        double time;  // engine seconds at arrival
    };

    AlsaMidi();
    ~AlsaMidi();
    AlsaMidi(const AlsaMidi&) = delete;
    AlsaMidi& operator=(const AlsaMidi&) = delete;

    // False (and one line in the log) when there is no sequencer.
    bool start(std::function<double()> now, std::function<void()> wake);
    void stop();
    // The notes received since the last call, in order.
    std::vector<Message> drain();

private:
    struct Seq;
    void run();

    std::unique_ptr<Seq> seq_;
    std::function<double()> now_;
    std::function<void()> wake_;
    std::thread reader_;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::vector<Message> pending_;
};

}  // namespace engine
