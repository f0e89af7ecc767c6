// SPDX-License-Identifier: GPL-3.0-or-later
// SaveAudioButton: the "Save practice audio" button of the key screen and of the copy test's
// result panel. A press says that the file is being made, lets that be drawn, then asks the app's
// PracticeAudio for the run the screen describes (request), and says how it went; a few seconds
// later the button reads as before.
#pragma once
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "practice/PracticeAudio.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace quorix::practice {

class SaveAudioButton : public engine::Component {
public:
    // How long the outcome stays on the button, and how long the "preparing" text stands before
    // the work (which holds the page) starts, so that it is drawn first.
    static constexpr double kOutcomeSeconds = 4, kDrawnFirst = 0.1;

    engine::Button* button = nullptr;
    engine::Text* label = nullptr;
    // What the screen would send; the screen's own state at the press.
    std::function<PracticeAudioRequest()> request;

    void start() override;
    void update() override;
    double nextDue() const override;

    // ---- Handlers ----
    void Save();

private:
    enum class Step { Ready, Asked, Working, Told };
    void say(int textId);

    PracticeAudio* audio_ = nullptr;
    Step step_ = Step::Ready;
    double since_ = 0;
};

}  // namespace quorix::practice
