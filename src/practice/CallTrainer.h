// SPDX-License-Identifier: GPL-3.0-or-later
// CallTrainer: the callsign trainer on the key screen (scene "calls"). The key sends one call at
// a time in the International alphabet, with the receive window and the readout covered; the
// learner types it and presses Enter or Check: a right copy raises the speed one step and a wrong
// one lowers it (CallsignTrainer), and the next call follows. Repeat sends the call again; Finish
// stores the session in the history (source "calltrainer": the share of calls right and the top
// speed reached) and goes back to the sources page.
//
// Created after KeyMover and SourceScript, so that its start-up runs after theirs.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "practice/CallsignTrainer.h"

namespace engine {
class InputField;
class SceneObject;
class Text;
}  // namespace engine

namespace quorix {
class KeyMover;
}

namespace quorix::practice {

class CallTrainer : public engine::Component {
public:
    static constexpr const char* kSourceName = "calltrainer";

    // ---- Scene-wired parts ----
    KeyMover* keyMover = nullptr;
    engine::InputField* copyField = nullptr;
    engine::Text* status = nullptr;      // listen / type the call
    engine::Text* lastResult = nullptr;  // right, or what it was
    engine::Text* scoreText = nullptr;   // right of tried, speed, top speed
    std::vector<engine::SceneObject*> covers;
    std::vector<engine::SceneObject*> leaveWays;

    ~CallTrainer() override;
    void start() override;
    double nextDue() const override { return kDueNever; }

    // ---- Handlers ----
    void Check();   // the Check button, and Enter in the field
    void Repeat();  // the same call again
    void Finish();  // store the session and leave

    const CallsignTrainer* trainer() const { return trainer_.get(); }
    bool sending() const { return sending_; }
    // Whether Finish stored the session.
    // The session went to the app's history store (which writes it off the frames).
    bool stored() const { return stored_; }

private:
    void send();
    void showScore();

    std::unique_ptr<CallsignTrainer> trainer_;
    std::size_t listener_ = 0;
    bool sending_ = false;
    bool stored_ = false;
    double startedAt_ = 0;
    std::string sentCalls_, copiedCalls_;
};

}  // namespace quorix::practice
