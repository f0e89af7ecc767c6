// SPDX-License-Identifier: GPL-3.0-or-later
// ProgressPage: the controller of the progress page (scene "progress"). For the chosen lesson it
// reads the history and fills the accuracy plot (every run in time order) and the error bars
// (each of the lesson's characters over the last runs), and the lowest SNR copied at 90% or more
// under band noise, and each of the last runs with its band conditions; an empty history says
// how to begin. The history is read off the frames (HistoryStore): runs not yet saved show too,
// marked so, and a history that takes no new runs says why. Where the platform offers files, the
// whole history goes out as one export (the share sheet or a download) and an export comes in
// through the file picker, merged as the desktop's `history --import` merges it, with what came of
// it said on the page.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/scene/Component.h"
#include "practice/History.h"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine

namespace quorix {
struct PracticeVars;
}

namespace quorix::practice {

class AccuracyPlot;
class ErrorBars;
class HistoryStore;

class ProgressPage : public engine::Component {
public:
    static constexpr std::size_t kRecentRuns = 20;
    static constexpr std::size_t kListedRuns = 4;

    // CopyTest asks vars for a copy test on the key screen it opens.
    explicit ProgressPage(PracticeVars& vars);

    engine::Text* lessonText = nullptr;
    engine::Text* emptyText = nullptr;
    engine::Text* bandText = nullptr;             // the lowest SNR copied at 90% or more
    engine::Text* runsText = nullptr;             // the last runs, newest first, with their conditions
    engine::Text* trainerText = nullptr;          // the callsign trainer's top speed and best session
    engine::Text* echoText = nullptr;             // the echo drill's answers, share right and sending
    engine::Text* weightsText = nullptr;          // each character's weight in the weak-character drill
    engine::SceneObject* transferNote = nullptr;  // shown while it says something
    engine::Text* transferLine = nullptr;         // what the last export or import came to
    engine::SceneObject* charts = nullptr;        // hidden while there are no runs
    // The recognition drill's view, in place of the charts while it is chosen: per character of
    // the lesson, the median reaction and the share right, drill by drill.
    engine::SceneObject* icrCard = nullptr;
    engine::Text* icrTable = nullptr;
    AccuracyPlot* plot = nullptr;
    ErrorBars* bars = nullptr;

    ~ProgressPage() override;
    void start() override;

    // ---- Handlers ----
    void PrevLesson();
    void NextLesson();
    void CopyTest();           // this lesson's copy test
    void ToggleRecognition();  // the recognition drill's view, or the copy tests' again
    bool showsRecognition() const { return icrView_; }
    void Export();  // the whole history as one file for the learner
    void Import();  // an export from the file picker, merged in
    void Back();

    // Asks the history for VarsINI::idLesson; the page fills when the answer comes.
    void refresh();
    std::size_t runCount() const { return runs_; }
    bool reading() const { return reading_; }
    // An export or import under way (a second one waits for it to end).
    bool transferring() const { return transferring_; }

private:
    void show(int lesson, const History::Progress& p);
    void tell(const std::string& text);
    void applyView();

    PracticeVars& vars_;

    std::size_t runs_ = 0;
    bool reading_ = false;
    bool filled_ = false;
    bool transferring_ = false;
    bool icrView_ = false;
    std::uint64_t asked_ = 0;  // the answer to the latest question is the one shown
    HistoryStore* store_ = nullptr;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace quorix::practice
