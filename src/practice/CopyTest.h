// SPDX-License-Identifier: GPL-3.0-or-later
// CopyTest: a copy test on the key screen. While the generator sends from the chosen source (the
// lesson's characters in groups of five, the weak characters more often, the user's text, words,
// calls or QSOs) for the chosen run length, everything that would show them is covered; the
// learner types what they hear into the copy field, during or after the run, and Enter or Done
// ends it. The generator sends under the chosen band conditions. The run is then scored, stored in the history (never
// reported stored when it was not) and shown on the result panel, with the next lesson's copy test offered at 90% or
// more.
//
// Created after KeyMover and FonarikScript, so that its start-up runs after theirs: it switches
// the practice limit and the guided tour off and the generator on. What was sent it learns from the
// key's events, never from the display.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "practice/History.h"
#include "practice/HistoryStore.h"
#include "practice/PracticeSource.h"
#include "practice/Scoring.h"

namespace engine {
class Button;
class Mixer;
class InputField;
class SceneObject;
class Text;
}  // namespace engine

namespace quorix {
class KeyMover;
struct PracticeVars;
}  // namespace quorix

namespace quorix::practice {

class AlignmentView;

class CopyTest : public engine::Component {
public:
    enum class Phase { Sending, Copying, Result };

    static constexpr double kPassAccuracy = 90;

    // The run length and band conditions come from practice; Next and Again ask it for another run.
    explicit CopyTest(PracticeVars& practice) : practice_(practice) {}

    // ---- Scene-wired parts ----
    KeyMover* keyMover = nullptr;
    engine::InputField* copyField = nullptr;
    engine::Text* status = nullptr;               // over the copy field: listening, then sending over
    engine::Text* readoutStatus = nullptr;        // on the readout's cover: the same, in short
    std::vector<engine::SceneObject*> covers;     // over the displays that show what is sent
    std::vector<engine::SceneObject*> leaveWays;  // controls hidden during the run (files, options)
    engine::SceneObject* resultPanel = nullptr;
    engine::Text* titleText = nullptr;
    engine::Text* accuracyText = nullptr;
    engine::Text* verdictText = nullptr;
    engine::Text* missedText = nullptr;
    engine::Text* spacingText = nullptr;
    engine::Text* storedText = nullptr;
    AlignmentView* alignmentView = nullptr;
    engine::SceneObject* legend = nullptr;
    engine::Button* nextButton = nullptr;

    ~CopyTest() override;
    void start() override;
    void update() override;
    // Acts on what the key screen's frames change (the window, the generator switch, the store).
    double nextDue() const override { return kDueNever; }

    // ---- Handlers ----
    void Done();        // the Done button, and Enter in the copy field
    void NextLesson();  // the next lesson's copy test
    void Again();       // this lesson's copy test once more
    void Menu();        // back to the menu

    Phase phase() const { return phase_; }
    const Score& score() const { return score_; }
    const RunRecord& record() const { return record_; }
    bool scored() const { return scored_; }
    // Saved once the run's row is committed and durable; the panel follows the store.
    bool stored() const { return save_.state == HistoryStore::State::Saved; }
    HistoryStore::Status saveStatus() const { return save_; }
    double runSeconds() const;
    // Whole seconds of the run length still to come (0 once it has passed), as shown.
    int secondsLeft() const;
    // What this run sends, and in which alphabet.
    SourceKind source() const { return source_; }
    // Words and calls: the share copied exactly, in percent (else -1).
    double exactShare() const { return exactShare_; }

private:
    void chooseSource();
    void showNowPlaying();
    void listen();
    void endSending();
    void finish();
    void showResult();
    // The result for a screen reader: the title, the accuracy and the verdict.
    void sayResult();
    void showSaveState();
    void restart();
    void showTimeLeft();
    double elapsed() const;

    PracticeVars& practice_;
    Phase phase_ = Phase::Sending;
    double startedAt_ = 0;
    double sentSeconds_ = 0;
    int shownSecondsLeft_ = -1;
    std::string sent_;
    std::string sentSoFar_;   // from the key's events
    bool wordEnded_ = false;  // in this frame
    std::size_t listener_ = 0;
    SourceKind source_ = SourceKind::Groups;
    double exactShare_ = -1;
    bool advanced_ = false;    // the lesson has moved on by itself
    quorix::BandChoice band_;  // the conditions of this run
    Score score_;
    RunRecord record_;
    bool scored_ = false;
    HistoryStore* store_ = nullptr;  // the app's: it keeps the run after this screen is gone
    HistoryStore::Ticket ticket_ = 0;
    HistoryStore::Status save_{HistoryStore::State::NotSaved, History::Notice::None};
    double stoppedAtStart_ = 0;           // the runtime's stopped seconds when the run started
    engine::Mixer* bandMixer_ = nullptr;  // where the band conditions were put on, until they end
    void endBand();
};

}  // namespace quorix::practice
