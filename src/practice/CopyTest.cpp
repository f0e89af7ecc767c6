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
#include "keyscreen/SpeedLevels.h"
#include "morse/Alphabet.h"
#include "practice/AlignmentView.h"
#include "practice/FocusDrill.h"
#include "practice/PracticeChoices.h"
#include "practice/PracticeVars.h"
#include "practice/WordShare.h"
#include "practice/RememberedSettings.h"
#include "practice/SourceChoice.h"
#include "state/SceneNames.h"
#include "state/VarsINI.h"
#include "texts/ChoiceTexts.h"
#include "texts/PracticeTexts.h"

namespace quorix::practice {
namespace {

// Runs one copy test as a small state machine. start() covers the displays and switches the
// generator on, update() watches the key screen while the phase is Sending, and endSending()
// freezes the sent text and moves to Copying. Done() can arrive in either phase: it ends the
// sending if that is still going, then finish() scores and stores the run and showResult() fills
// the panel. The band conditions are put on the mixer in start() and taken off by endBand(), at
// the end of sending or at destruction. The handlers that leave the result do so by loading a
// scene.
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

// Called from both endSending() and the destructor. Clearing the pointer makes the second call do
// nothing, so a mixer is cleared just once for the conditions this run put on it.
void CopyTest::endBand() {
    if (bandMixer_) bandMixer_->clearBand();
    bandMixer_ = nullptr;
}

double CopyTest::runSeconds() const { return practice_.runMinutes * 60.0; }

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
    // A screen reader hears that the run started, and none of what is sent.
    km.sayDecoded = false;
    runtime().say(practiceText(PracticeTexts::Listening, runtime().platform()));
    chooseSource();
    listen();
    // The conditions have streams of their own: a fresh seed for each run, never the characters'.
    if (practice_.band.any() && km.myAudioSource && km.myAudioSource->mixer()) {
        band_ = practice_.band;
        quorix::applyBand(band_, km, std::random_device{}());
        bandMixer_ = km.myAudioSource->mixer();
    }
    km.genSlider->setValue(1);
    runtime().setRunAhead(kRunAheadSeconds);
    showNowPlaying();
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

// "Lesson 12 · copy test · 20 wpm" on the lock screen's media controls while the run sounds.
void CopyTest::showNowPlaying() {
    const KeyMover& km = *keyMover;
    const SpeedLevel* row = SpeedLevels::find(static_cast<std::int32_t>(km.tempSlider->value()));
    if (!row) return;
    const TextSet set = currentTextSet(runtime().platform());
    const std::string wpm = std::to_string(SpeedLevels::wordsPerMinute(*row, km.pitchSlider->value()));
    runtime().platform().nowPlaying(practiceFill(practiceFill(practiceText(PracticeTexts::NowPlaying, set), "lesson",
                                                              practiceLesson(VarsINI::idLesson - 1, set)),
                                                 "wpm", wpm));
}

void CopyTest::chooseSource() {
    KeyMover& km = *keyMover;
    const PracticeChoices choices = PracticeChoices::load(runtime().preferences());
    source_ = choices.copySource;
    // The focus switch weights the lesson's random groups.
    if (source_ == SourceKind::Groups && choices.focus) source_ = SourceKind::Focus;
    SourceRequest request;
    request.kind = source_;
    request.alphabet = &km.alphabet();
    request.lesson = VarsINI::idLesson - 1;
    request.seed = std::random_device{}();
    if (source_ == SourceKind::Text) request.text = VarsINI::file;
    const SourceChoice sending = SourceChoice::load(runtime().preferences());
    request.limits = sending.limits;
    request.callAffixes = sending.callAffixes;
    request.callsInLesson = sending.callsInLesson;
    // Calls and QSO texts are Latin: an alphabet without Latin letters sends them as International.
    if ((source_ == SourceKind::Calls || source_ == SourceKind::Qso) &&
        km.alphabet().codeOf(std::string_view("A")).empty()) {
        SendSettings international = km.sendSettings();
        international.alphabet = "en";
        km.apply(international);
        request.alphabet = &km.alphabet();
    }
    if (source_ == SourceKind::Focus) {
        // The stored runs of the lesson in this alphabet, and those the app still keeps for the file.
        const std::string alphabet(km.alphabet().id());
        History reader(runtime().platform().dataFolder(), 2000, false);
        request.runs = reader.recent(request.lesson, alphabet, FocusDrill::kRuns);
        for (const RunRecord& r : runtime().appService<HistoryStore>(runtime()).pending())
            if (r.lesson == request.lesson && r.alphabet == alphabet) request.runs.push_back(r);
        if (request.runs.size() > FocusDrill::kRuns)
            request.runs.erase(request.runs.begin(),
                               request.runs.end() - static_cast<std::ptrdiff_t>(FocusDrill::kRuns));
    }
    const bool usable = (source_ != SourceKind::Text || KeyMover::sendsAnything(request.text, km.alphabet())) &&
                        (source_ != SourceKind::Focus || request.lesson >= 1);
    std::unique_ptr<TextSource> made = usable ? makeSource(request) : nullptr;
    // What cannot be sent here is sent as the lesson's groups.
    if (!made) source_ = SourceKind::Groups;
    km.setSource(std::move(made));
}

void CopyTest::listen() {
    listener_ = keyMover->events().add([this](const KeyEvent& e) {
        if (phase_ != Phase::Sending) return;
        if (e.kind == KeyEvent::Kind::CharacterSent) {
            sentSoFar_ += e.text;
        } else if (e.kind == KeyEvent::Kind::WordEnded) {
            if (!sentSoFar_.empty()) sentSoFar_ += e.shown;
            wordEnded_ = true;
        }
    });
}

void CopyTest::update() {
    if (phase_ == Phase::Result && store_ && ticket_) {
        const HistoryStore::Status now = store_->status(ticket_);
        if (now.state != save_.state || now.notice != save_.notice) {
            save_ = now;
            showSaveState();
        }
    }
    if (phase_ != Phase::Sending) return;
    KeyMover& km = *keyMover;
    showTimeLeft();
    // The run ends with a whole group or word: in the pass that ends one the generator starts
    // nothing new, so switching it off there cuts no character short. Counting that pass's group
    // pause, no group starts after the run length.
    const bool timeUp = elapsed() >= runSeconds();
    const bool wordEnded = wordEnded_;
    wordEnded_ = false;
    if ((timeUp && wordEnded) || km.genSlider->value() != 1) endSending();
}

void CopyTest::endSending() {
    if (phase_ != Phase::Sending) return;
    KeyMover& km = *keyMover;
    sent_ = sentSoFar_;
    while (!sent_.empty() && (sent_.back() == ' ' || sent_.back() == '\n')) sent_.pop_back();
    sentSeconds_ = elapsed();
    phase_ = Phase::Copying;
    runtime().setRunAhead(0);
    runtime().platform().nowPlaying({});
    km.events().remove(listener_);
    km.genSlider->setValue(0);
    endBand();
    if (status) status->setText(practiceText(PracticeTexts::SendingOver, runtime().platform()));
    if (readoutStatus) readoutStatus->setText(practiceText(PracticeTexts::SendingEnded, runtime().platform()));
    if (status) runtime().say(status->text());
}

void CopyTest::Done() {
    // Enter and the Done button both lead here; a second call after the result would store the
    // same run twice.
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
        exactShare_ = scoredByWords(source_) ? exactWordShare(sent_, copied) : -1;
        record_ = {};
        record_.time = static_cast<std::int64_t>(std::time(nullptr));
        record_.lesson = VarsINI::idLesson - 1;
        record_.rangeStart = static_cast<int>(km.bandSliderStart->value());
        record_.rangeEnd = static_cast<int>(km.bandSlider->value());
        record_.speedLevel = static_cast<int>(km.tempSlider->value());
        record_.toneFactor = km.pitchSlider->value();
        const SendSettings settings = km.sendSettings();
        record_.wordFactor = settings.wordFactor;
        record_.groupFactor = settings.groupFactor;
        record_.source = std::string(sourceName(source_));
        record_.alphabet = settings.alphabet;
        record_.exactShare = exactShare_;
        record_.runSeconds = static_cast<int>(sentSeconds_);
        record_.sent = sent_;
        record_.copied = engine::utf8::sanitize(copied);
        record_.accuracy = score_.accuracy;
        record_.band = band_;
        record_.uid = newRunId();
        store_ = &runtime().appService<HistoryStore>(runtime());
        ticket_ = store_->submit(record_);
        save_ = store_->status(ticket_);
        // With "advance by itself" a passed test moves the lesson on: the menu opens on the next.
        if (score_.accuracy >= kPassAccuracy && VarsINI::idLesson <= 55 &&
            PracticeChoices::load(runtime().preferences()).advanceByItself) {
            ++VarsINI::idLesson;
            rememberLesson(runtime().preferences());
            advanced_ = true;
        }
    }
    showResult();
    sayResult();
}

void CopyTest::sayResult() {
    keyMover->sayDecoded = true;
    std::string said;
    for (const engine::Text* t : {titleText, accuracyText, verdictText})
        if (t && !t->text().empty()) said += (said.empty() ? "" : ". ") + t->text();
    runtime().say(said);
}

void CopyTest::showResult() {
    const TextSet set = currentTextSet(runtime().platform());
    for (engine::SceneObject* o : covers) show(o, false);
    show(resultPanel, true);
    // The lesson this run was, even where it has moved on by itself.
    const int runLesson = VarsINI::idLesson - (advanced_ ? 1 : 0);

    if (titleText)
        titleText->setText(practiceText(PracticeTexts::Result, set) + " \u2014 " + practiceLesson(runLesson - 1, set));
    const bool lastLesson = runLesson >= 56;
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
        if (exactShare_ >= 0)
            line += "\n" +
                    choiceText(source_ == SourceKind::Calls ? ChoiceTexts::CallsExact : ChoiceTexts::WordsExact, set) +
                    " " + practicePercent(practice::formatAccuracy(exactShare_), set);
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
    showSaveState();
}

void CopyTest::showSaveState() {
    if (!storedText || !scored_) return;
    const TextSet set = currentTextSet(runtime().platform());
    using State = HistoryStore::State;
    using Notice = History::Notice;
    PracticeTexts::Id id = PracticeTexts::NotStored;
    if (save_.state == State::Saved) id = PracticeTexts::Stored;
    else if (save_.state == State::Saving) id = PracticeTexts::Saving;
    else if (save_.notice == Notice::Locked) id = PracticeTexts::Locked;
    else if (save_.notice == Notice::Newer) id = PracticeTexts::Newer;
    else if (save_.notice == Notice::ReadOnly) id = PracticeTexts::ReadOnly;
    else if (save_.notice == Notice::DiskFull) id = PracticeTexts::DiskFull;
    std::string line = practiceText(id, set);
    if (save_.notice == Notice::Recovered) line = practiceText(PracticeTexts::Recovered, set) + " " + line;
    storedText->setText(line);
}

void CopyTest::restart() {
    practice_.copyTest = true;
    runtime().loadScene(scenes::kKey);
}

void CopyTest::NextLesson() {
    if (!advanced_ && VarsINI::idLesson <= 55) ++VarsINI::idLesson;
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
