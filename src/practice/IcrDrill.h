// SPDX-License-Identifier: GPL-3.0-or-later
// IcrDrill: the instant character recognition drill on the key screen (scene "icr"). The key
// sends one character at a time (the lesson's, or all of the alphabet's) at the character speed
// the learner sets, and the learner answers by typing it or tapping it on the grid. The reaction
// time runs from the end of the character's last element, as the key scheduled it, to the
// answer's input event, by the event's own time stamp (ReactionTimer); an answer later than the
// limit is missed. The characters come from the focus drill's weighting, fed by the learner's
// copy tests and earlier answers, so slow or wrong characters come back more often. After
// kLength characters (or Finish) the result panel shows each character's median time and share
// right, and the answers go to the history.
//
// Created after KeyMover, so that its start-up runs after the key's.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Listeners.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "practice/CallsignTrainer.h"
#include "practice/FocusDrill.h"
#include "practice/HistoryStore.h"
#include "practice/IcrAnswer.h"
#include "practice/ReactionTimer.h"

namespace engine {
class Button;
class InputField;
class SceneObject;
class Text;
}  // namespace engine

namespace quorix {
class KeyMover;
}

namespace quorix::practice {

// What the drill reports as it goes: a character sent, answered or missed. The spoken answers
// listen for Missed to say the character.
struct IcrEvent {
    enum class Kind { Sent, Answered, Missed };
    Kind kind = Kind::Sent;
    std::string character;
    ReactionOutcome outcome;  // Answered and Missed
};

class IcrDrill : public engine::Component {
public:
    enum class Phase { Sending, Result };

    static constexpr int kLength = 30;           // characters in one drill
    static constexpr double kAfterAnswer = 0.5;  // seconds before the next character
    static constexpr double kAfterMiss = 1.2;    // room to hear it said
    static constexpr double kWeightsWait = 1.0;  // the longest the first character waits for the history
    // The limits the learner can step through (seconds); the default is ReactionTimer's.
    static constexpr double kLimits[] = {1.0, 1.5, 2.0, 3.0};
    static constexpr int kGridCells = 56;

    // ---- Scene-wired parts ----
    KeyMover* keyMover = nullptr;
    engine::InputField* answerField = nullptr;
    engine::Text* status = nullptr;      // listen / type or tap
    engine::Text* lastResult = nullptr;  // right in n ms, or what it was
    engine::Text* scoreText = nullptr;   // right of tried, median
    engine::Text* speedText = nullptr;
    engine::Text* scopeLabel = nullptr;  // the scope button's label
    engine::Text* limitLabel = nullptr;  // the limit button's label
    std::vector<engine::Button*> cells;  // the grid, kGridCells of them, children of one object
    std::vector<engine::Text*> cellLabels;
    engine::Vec2 gridSize{0, 0};  // the grid's rectangle, centred on the cells' parent
    std::vector<engine::SceneObject*> covers;
    std::vector<engine::SceneObject*> leaveWays;  // controls hidden during the drill (options)
    engine::SceneObject* resultPanel = nullptr;
    engine::Text* resultScore = nullptr;
    engine::Text* resultTable = nullptr;
    engine::Text* storedText = nullptr;

    ~IcrDrill() override;
    void start() override;
    void update() override;
    double nextDue() const override;

    // A drill from the start, drawing its characters from seed.
    void begin(std::uint32_t seed);

    // ---- Handlers ----
    void OnAnswerTyped();  // the answer field's text changed
    void Tap(std::size_t cell);
    void Faster();
    void Slower();
    void ToggleScope();  // the lesson's characters or the whole alphabet
    void NextLimit();
    void Finish();  // the result now
    void Again();
    void Back();  // to the sources page

    // The answer with its input event's time (audio clock): what typing and tapping call.
    void answer(const std::string& text, double eventTime);

    using Listener = engine::Listeners<IcrEvent>::Listener;
    std::size_t addListener(Listener l) { return listeners_.add(std::move(l)); }
    void removeListener(std::size_t id) { listeners_.remove(id); }

    Phase phase() const { return phase_; }
    const std::vector<std::string>& characters() const { return characters_; }
    const std::vector<IcrAnswer>& answers() const { return answers_; }
    const std::string& current() const { return current_; }
    bool waiting() const { return timer_.open(); }
    bool armed() const { return timer_.armed(); }
    double limit() const { return timer_.limit(); }
    CallSpeed speed() const { return speed_; }
    bool wholeAlphabet() const { return whole_; }
    const std::vector<FocusWeight>& weights() const;
    HistoryStore::Status saveStatus() const { return save_; }
    // The history's answer has come, and the weights follow it (tests wait for it).
    bool weightsRead() const { return weightsRead_; }

private:
    void chooseCharacters();
    void layOutGrid();
    void readWeights();
    void sendNext();
    void take(const ReactionOutcome& o);
    void showScore();
    void showSettings();
    void showResult();
    void emit(const IcrEvent& e);
    double now() const;
    int lessonOf() const;

    Phase phase_ = Phase::Sending;
    ReactionTimer timer_;
    std::unique_ptr<FocusDrill> drill_;
    std::vector<std::string> characters_;
    std::vector<IcrAnswer> answers_;
    bool submitted_ = false;  // answers_ handed to the history
    std::string current_;
    std::string session_;
    CallSpeed speed_;
    bool whole_ = false;
    std::size_t limitIndex_ = 1;
    std::uint32_t seed_ = 1;
    double nextAt_ = kDueNever;  // when the next character goes (audio clock)
    double begunAt_ = 0;
    double pressedAt_ = -1;  // the last press on the screen (for a tap released later)
    bool typing_ = false;    // the answer field had the keyboard before the last press
    int sent_ = 0;
    bool weightsRead_ = false;
    std::size_t keyListener_ = 0;
    engine::Listeners<IcrEvent> listeners_;
    HistoryStore::Ticket ticket_ = 0;
    HistoryStore::Status save_{HistoryStore::State::NotSaved, History::Notice::None};
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace quorix::practice
