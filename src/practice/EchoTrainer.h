// SPDX-License-Identifier: GPL-3.0-or-later
// EchoTrainer: the echo drill on the key screen (scene "echo"). The key sends one item of the
// learner's chosen source (a character of the lesson, a word, a call); the learner keys it back on
// any key the screen takes. The answer ends when the key has been silent for the level's wordPause
// after the last element and the decode holds as many characters as were sent (else after the
// level's word gap), or at Done; there is no limit before the first element. Each answer is
// judged (EchoScore: the decode against what was sent, the sending score from the timing), shown
// as figures and a timing strip, counted by EchoDrill (which steps the speed) and stored in the
// history at once (source "echo", outside every lesson). Finish goes back to the sources page.
//
// Created after KeyMover and SourceScript, so that its start-up runs after theirs.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "keyscreen/KeyedElements.h"
#include "keyscreen/SendSettings.h"
#include "practice/EchoDrill.h"
#include "practice/EchoScore.h"
#include "practice/History.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace quorix {
class KeyMover;
}

namespace quorix::practice {

class TimingStrip;

class EchoTrainer : public engine::Component {
public:
    static constexpr const char* kSourceName = History::kEchoSource;
    // The preferences' key of the run of right answers that raises the speed.
    static constexpr const char* kStreakKey = "echoStreak";
    // How long an answer's result stands before the next item is sent.
    static constexpr double kResultSeconds = 1.5;

    enum class Phase { Sending, Keying, Result };

    // ---- Scene-wired parts ----
    KeyMover* keyMover = nullptr;
    engine::Text* status = nullptr;      // listen / key it back
    engine::Text* lastResult = nullptr;  // right, or what was sent and keyed
    engine::Text* figures = nullptr;     // the sending score, ratio and gaps
    engine::Text* scoreText = nullptr;   // right of tried, speed, the run so far
    TimingStrip* strip = nullptr;
    std::vector<engine::SceneObject*> covers;
    std::vector<engine::SceneObject*> leaveWays;

    ~EchoTrainer() override;
    void start() override;
    void update() override;
    double nextDue() const override;

    // ---- Handlers ----
    void Done();    // the answer ends now
    void Repeat();  // at the learner's turn: the same item again, the keying so far forgotten
    void Finish();  // back to the sources page

    // Starts the drill again with items drawn from this seed (tests), at the learner's turn.
    void restartWith(std::uint32_t seed);

    Phase phase() const { return phase_; }
    const EchoDrill* drill() const { return drill_.get(); }
    // The last answer's judgement; nothing before the first.
    const std::optional<EchoResult>& lastAnswer() const { return last_; }
    // Answers handed to the history store.
    std::size_t stored() const { return stored_; }

private:
    void begin(std::uint32_t seed);
    void send();
    void answer();
    void showScore();
    void showFigures(const EchoResult& r, const EchoTiming& t);
    double now() const;

    std::unique_ptr<EchoDrill> drill_;
    Phase phase_ = Phase::Sending;
    SendSettings sentWith_;
    std::vector<KeyedElement> keyed_;
    std::optional<EchoResult> last_;
    std::size_t eventsId_ = 0, keyedId_ = 0;
    std::size_t stored_ = 0;
    double keyingFrom_ = 0;  // when the item had been sent
    double nextAt_ = 0;      // Result: when the next item goes
};

}  // namespace quorix::practice
