// SPDX-License-Identifier: GPL-3.0-or-later
// PracticeAudio: the app's way to hand a run to the learner as an audio file for the road (the key
// screen's lesson, a copy test's sent text). A platform that can offer files (the web page: the
// share sheet or a download) installs the renderer; where none is installed the screens show no
// button for it. One file at a time: a request while one is made is refused.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/runtime/AppService.h"
#include "keyscreen/BandConditions.h"

namespace quorix::practice {

// What to send, as the desktop's export takes it: a lesson's random characters (or a source's
// words, calls, QSOs) for a length, or a text until it has been sent.
struct PracticeAudioRequest {
    std::optional<int> lesson;          // 1..55; none with a text, or free practice
    std::optional<std::string> text;    // sent once, whole
    std::optional<std::string> source;  // "words", "calls", "qso" beside a lesson
    int speedLevel = 3;
    float tone = 1;
    float wordFactor = 1, groupFactor = 1;
    std::string alphabet = "en";
    BandChoice band;
    double seconds = 0;  // the length without a text (ends after the character sounding then)
    std::string name;    // the file's name without its extension
};

class PracticeAudio : public engine::AppService {
public:
    enum class State { Idle, Working, Offered, Failed };
    // Renders the request and starts offering it; false when it cannot start. The platform ends
    // the work with finished().
    using Renderer = std::function<bool(const PracticeAudioRequest&)>;

    void setRenderer(Renderer renderer) { renderer_ = std::move(renderer); }
    bool offered() const { return static_cast<bool>(renderer_); }

    // False (nothing done) without a renderer or while a file is being made.
    bool save(const PracticeAudioRequest& request) {
        if (!renderer_ || state_ == State::Working) return false;
        state_ = State::Working;
        if (!renderer_(request)) state_ = State::Failed;
        return true;
    }
    // From the platform: the file went to the share sheet or the downloads (ok), or not.
    void finished(bool ok) { state_ = ok ? State::Offered : State::Failed; }
    State state() const { return state_; }

private:
    Renderer renderer_;
    State state_ = State::Idle;
};

}  // namespace quorix::practice
