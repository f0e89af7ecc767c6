// SPDX-License-Identifier: GPL-3.0-or-later
// The copy test's run, scoring, storing and result panel.
#include "practice/CopyTest.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <random>

#include "engine/audio/AudioSource.h"
#include "engine/platform/Platform.h"
#include "engine/core/Utf8.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "keyscreen/KeyMover.h"
#include "practice/AlignmentView.h"
#include "practice/PracticeVars.h"
#include "practice/RememberedSettings.h"
#include "state/SceneNames.h"
#include "state/VarsINI.h"
#include "texts/PracticeTexts.h"

namespace quorix::practice {
namespace {

void show(engine::SceneObject* o, bool on) {
    if (o) o->setActive(on);
}

std::string utf8Of(char32_t c) {
    std::string s;
    engine::utf8::append(s, c);
    return s;
}

}  // namespace

// Far more than a browser's main thread is held up by a keyboard coming up or a page layout;
// little enough that Done stops the sound at once as heard.
constexpr double kRunAheadSeconds = 0.25;

CopyTest::~CopyTest() { endBand(); }

void CopyTest::endBand() {
    if (bandMixer_) bandMixer_->clearBand();
    bandMixer_ = nullptr;
}

double CopyTest::runSeconds() const { return PracticeVars::runMinutes * 60.0; }

int CopyTest::secondsLeft() const {
    const double left = runSeconds() - elapsed();
    return left > 0 ? static_cast<int>(std::ceil(left)) : 0;
}

// "Listening… 2:05 left" over the copy field and on the readout's cover, redrawn once a second.
void CopyTest::showTimeLeft() {
    const int left = secondsLeft();
    if (left == shownSecondsLeft_) return;
    shownSecondsLeft_ = left;
    const TextSet set = currentTextSet(runtime().platform());
    const std::string seconds = std::to_string(left % 60);
    const std::string time = std::to_string(left / 60) + ":" + (left % 60 < 10 ? "0" : "") + seconds;
    const std::string line = practiceText(PracticeTexts::Listening, set) + " " +
                             practiceFill(practiceText(PracticeTexts::TimeLeft, set), "time", time);
    if (status) status->setText(line);
    if (readoutStatus) readoutStatus->setText(line);
}

void CopyTest::start() {
    KeyMover& km = *keyMover;
    km.practiceLimit = false;
    // The tour would work the controls the test relies on.
    km.stopAllRoutines();
    if (km.TipObj) km.TipObj->setActive(false);
    for (engine::SceneObject* o : covers) show(o, true);
    for (engine::SceneObject* o : leaveWays) show(o, false);
    show(resultPanel, false);
    startedAt_ = runtime().time().fixedTime();
    stoppedAtStart_ = runtime().stoppedSeconds();
    showTimeLeft();
    windowLength_ = km.TextWindow->text().size();
    // The conditions have streams of their own: a fresh seed for each run, never the characters'.
    if (PracticeVars::band.any() && km.myAudioSource && km.myAudioSource->mixer()) {
        band_ = PracticeVars::band;
        quorix::applyBand(band_, km, std::random_device{}());
        bandMixer_ = km.myAudioSource->mixer();
    }
    km.genSlider->setValue(1);
    runtime().setRunAhead(kRunAheadSeconds);
    if (copyField) copyField->activate();
}

// Run time so far, with the blocking waits of this frame: the group pause after a group's fifth
// character passes inside the frame that decodes it. Time the app stood stopped (a hidden web
// page, between characters) is no time of the run.
double CopyTest::elapsed() const {
    const engine::Time& t = runtime().time();
    return t.fixedTime() - startedAt_ + std::max(0.0, runtime().audioTime() - t.time()) -
           (runtime().stoppedSeconds() - stoppedAtStart_);
}

void CopyTest::update() {
    if (phase_ != Phase::Sending) return;
    KeyMover& km = *keyMover;
    const std::string& text = km.TextWindow->text();
    // A character decoded this frame, not only the space or line break after one.
    const bool decoded =
        text.size() > windowLength_ && text.find_first_not_of(" \n", windowLength_) != std::string::npos;
    windowLength_ = text.size();
    showTimeLeft();
    // The run ends with a whole group: in the pass that decodes a group's fifth character the
    // generator starts nothing new, so switching it off there cuts no character short. Counting
    // that pass's group pause, no group starts after the run length.
    const bool timeUp = elapsed() >= runSeconds();
    if ((timeUp && decoded && km.countSymbols % 5 == 0) || km.genSlider->value() != 1) endSending();
}

void CopyTest::endSending() {
    if (phase_ != Phase::Sending) return;
    KeyMover& km = *keyMover;
    sent_ = km.TextWindow->text();
    sentSeconds_ = elapsed();
    phase_ = Phase::Copying;
    runtime().setRunAhead(0);
    km.genSlider->setValue(0);
    endBand();
    if (status) status->setText(practiceText(PracticeTexts::SendingOver, runtime().platform()));
    if (readoutStatus) readoutStatus->setText(practiceText(PracticeTexts::SendingEnded, runtime().platform()));
}

void CopyTest::Done() {
    if (phase_ == Phase::Result) return;
    endSending();
    finish();
}

void CopyTest::finish() {
    phase_ = Phase::Result;
    if (copyField) copyField->deactivate();
    const std::string copied = copyField ? copyField->text() : std::string();
    scored_ = !normalizeCopy(sent_).empty();
    if (scored_) {
        const KeyMover& km = *keyMover;
        score_ = scoreCopy(sent_, copied);
        record_ = {};
        record_.time = static_cast<std::int64_t>(std::time(nullptr));
        record_.lesson = VarsINI::idLesson - 1;
        record_.rangeStart = static_cast<int>(km.bandSliderStart->value());
        record_.rangeEnd = static_cast<int>(km.bandSlider->value());
        record_.speedLevel = static_cast<int>(km.tempSlider->value());
        record_.toneFactor = km.pitchSlider->value();
        record_.wordFactor = VarsINI::wordK;
        record_.groupFactor = VarsINI::groupK;
        record_.runSeconds = static_cast<int>(sentSeconds_);
        record_.sent = sent_;
        record_.copied = engine::utf8::sanitize(copied);
        record_.accuracy = score_.accuracy;
        record_.band = band_;
        if (!history_) history_ = std::make_unique<History>(runtime().platform().dataFolder());
        stored_ = history_->store(record_);
        notice_ = history_->notice();
        if (stored_) {
            // Said saved only once the platform has made the file durable (in the browser, its
            // copy in IndexedDB); a later frame may bring that.
            stored_ = false;
            persisting_ = true;
            runtime().platform().persistData([this, alive = std::weak_ptr<bool>(alive_)](bool ok) {
                if (alive.expired()) return;
                persisting_ = false;
                stored_ = ok;
                if (phase_ == Phase::Result) showResult();
            });
            if (!persisting_) return;
        }
    }
    showResult();
}

void CopyTest::showResult() {
    const TextSet set = currentTextSet(runtime().platform());
    for (engine::SceneObject* o : covers) show(o, false);
    show(resultPanel, true);
    if (titleText)
        titleText->setText(practiceText(PracticeTexts::Result, set) + " \u2014 " +
                           practiceLesson(VarsINI::idLesson - 1, set));
    const bool lastLesson = VarsINI::idLesson >= 56;
    const bool passed = scored_ && score_.accuracy >= kPassAccuracy;
    show(nextButton ? &nextButton->object() : nullptr, passed && !lastLesson);
    show(legend, scored_);
    if (alignmentView) alignmentView->setAlignment(scored_ ? score_.byGroups() : std::vector<Aligned>{});
    if (!scored_) {
        if (accuracyText) accuracyText->setText("");
        if (verdictText) verdictText->setText(practiceText(PracticeTexts::NothingSent, set));
        if (missedText) missedText->setText("");
        if (spacingText) spacingText->setText("");
        if (storedText) storedText->setText("");
        return;
    }
    if (accuracyText) {
        std::string line = practiceText(PracticeTexts::Accuracy, set) + " " +
                           practicePercent(practice::formatAccuracy(score_.accuracy), set);
        if (band_.any()) line += "  (" + quorix::describeBand(band_) + ")";
        accuracyText->setText(line);
    }
    if (verdictText)
        verdictText->setText(practiceText(
            passed ? (lastLesson ? PracticeTexts::LastLesson : PracticeTexts::Passed) : PracticeTexts::NotPassed, set));
    if (missedText) {
        // Praise only for no error at all; a copy whose only errors are extra characters says so.
        const auto missed = score_.mostMissed();
        std::string line;
        for (std::size_t i = 0; i < missed.size() && i < 6; ++i)
            line += (i ? "  " : "") + utf8Of(missed[i].ch) + "\u00a0\u00d7" + std::to_string(missed[i].errors());
        if (score_.distance == 0) line = practiceText(PracticeTexts::NoErrors, set);
        else if (missed.empty())
            line = practiceFill(practiceText(PracticeTexts::ExtraChars, set), "n", std::to_string(score_.extras()));
        else line = practiceText(PracticeTexts::MostMissed, set) + line;
        missedText->setText(line);
    }
    if (spacingText) {
        const std::string text =
            practiceFill(practiceText(PracticeTexts::GroupSpacing, set), "split", std::to_string(score_.groupsSplit));
        spacingText->setText(practiceFill(text, "groups", std::to_string(score_.groups)));
    }
    if (storedText) {
        std::string line;
        if (persisting_) line.clear();
        else if (stored_) line = practiceText(PracticeTexts::Stored, set);
        else if (notice_ == History::Notice::Locked) line = practiceText(PracticeTexts::Locked, set);
        else if (notice_ == History::Notice::Newer) line = practiceText(PracticeTexts::Newer, set);
        else line = practiceText(PracticeTexts::NotStored, set);
        if (notice_ == History::Notice::Recovered) line = practiceText(PracticeTexts::Recovered, set) + " " + line;
        storedText->setText(line);
    }
}

void CopyTest::restart() {
    PracticeVars::copyTest = true;
    runtime().loadScene(scenes::kKey);
}

void CopyTest::NextLesson() {
    if (VarsINI::idLesson <= 55) ++VarsINI::idLesson;
    rememberLesson(runtime().preferences());
    restart();
}

void CopyTest::Again() { restart(); }

void CopyTest::Menu() {
    // As the key screen's own way back: text entry closed, the screen may sleep again.
    VarsINI::isEnterText = false;
    runtime().platform().setNeverSleep(false);
    runtime().loadScene(scenes::kMenu);
}

}  // namespace quorix::practice
