// SPDX-License-Identifier: GPL-3.0-or-later
// CallTrainer: one call at a time through the key, judged, and the session into the history.
#include "practice/CallTrainer.h"

#include <ctime>
#include <random>

#include "engine/core/Utf8.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "keyscreen/KeyMover.h"
#include "keyscreen/SpeedLevels.h"
#include "morse/Alphabet.h"
#include "practice/GeneratedSource.h"
#include "practice/History.h"
#include "practice/HistoryStore.h"
#include "practice/SourceChoice.h"
#include "state/SceneNames.h"
#include "state/VarsINI.h"
#include "texts/PracticeTexts.h"
#include "texts/SourceTexts.h"

namespace quorix::practice {

namespace {

void show(engine::SceneObject* o, bool on) {
    if (o) o->setActive(on);
}

}  // namespace

CallTrainer::~CallTrainer() {
    if (keyMover && listener_) keyMover->events().remove(listener_);
}

void CallTrainer::start() {
    KeyMover& km = *keyMover;
    km.practiceLimit = false;
    km.stopAllRoutines();
    if (km.TipObj) km.TipObj->setActive(false);
    for (engine::SceneObject* o : covers) show(o, true);
    for (engine::SceneObject* o : leaveWays) show(o, false);
    const SourceChoice choice = SourceChoice::load(runtime().preferences());
    CallsignOptions options;
    options.affixes = choice.callAffixes;
    const int lesson = VarsINI::idLesson >= 2 ? VarsINI::idLesson - 1 : 0;
    if (choice.callsInLesson && lesson > 0) options.limitTo = lessonCharacters(morse::international(), lesson);
    // From the speed the key screen starts at.
    const SendSettings s = km.sendSettings();
    trainer_ =
        std::make_unique<CallsignTrainer>(options, std::random_device{}(), CallSpeed{s.speedLevel, s.tone}, km.ver);
    // A lesson without a digit yet makes no call: the trainer takes every character then.
    if (!trainer_->possible())
        trainer_ = std::make_unique<CallsignTrainer>(CallsignOptions{choice.callAffixes, std::nullopt},
                                                     std::random_device{}(), CallSpeed{s.speedLevel, s.tone}, km.ver);
    listener_ = km.events().add([this](const KeyEvent& e) {
        if (e.kind != KeyEvent::Kind::SendingEnded || !sending_) return;
        sending_ = false;
        if (status) status->setText(sourceText(SourceTexts::TypeCall, currentTextSet(runtime().platform())));
    });
    startedAt_ = runtime().time().fixedTime();
    showScore();
    send();
    if (copyField) copyField->activate();
}

void CallTrainer::send() {
    KeyMover& km = *keyMover;
    SendSettings s = km.sendSettings();
    s.speedLevel = trainer_->speed().level;
    s.tone = trainer_->speed().tone;
    // Calls are Latin whatever the chosen alphabet.
    s.alphabet = "en";
    // The generator off first: a call still sounding ends, and the window starts empty.
    sending_ = false;
    km.genSlider->setValue(0);
    km.apply(s);
    km.TextWindow->setText("");
    auto once = std::make_shared<bool>(false);
    const std::string call = trainer_->call();
    km.setSource(std::make_unique<GeneratedSource>("calls", morse::international(), [once, call]() -> std::string {
        if (*once) return {};
        *once = true;
        return std::string(call);
    }));
    sending_ = true;
    km.genSlider->setValue(1);
    if (status) status->setText(practiceText(PracticeTexts::Listening, currentTextSet(runtime().platform())));
}

void CallTrainer::Check() {
    if (!trainer_ || !copyField) return;
    const TextSet set = currentTextSet(runtime().platform());
    const std::string typed = engine::utf8::sanitize(copyField->text());
    const std::string call = trainer_->call();
    if (typed.find_first_not_of(" \t\r\n") == std::string::npos) return;  // nothing typed yet
    const bool right = trainer_->submit(typed);
    sentCalls_ += (sentCalls_.empty() ? "" : " ") + call;
    copiedCalls_ += (copiedCalls_.empty() ? "" : " ") + typed;
    if (lastResult) {
        lastResult->setText(right ? sourceText(SourceTexts::Right, set, {call})
                                  : sourceText(SourceTexts::WrongWas, set, {call, typed}));
        lastResult->setColor(right ? engine::Color{80, 200, 120, 255} : engine::Color{235, 90, 80, 255});
    }
    copyField->setText("");
    showScore();
    send();
}

void CallTrainer::Repeat() {
    if (trainer_) send();
}

void CallTrainer::showScore() {
    if (!scoreText || !trainer_) return;
    const TextSet set = currentTextSet(runtime().platform());
    std::string line = sourceText(
        SourceTexts::Score, set,
        {std::to_string(trainer_->right()), std::to_string(trainer_->tried()),
         std::to_string(trainer_->speed().wordsPerMinute()), std::to_string(trainer_->top().wordsPerMinute())});
    // One part a line: the readout the score stands in is narrow.
    const std::string dot = " \u00b7 ";
    for (std::size_t at = line.find(dot); at != std::string::npos; at = line.find(dot))
        line.replace(at, dot.size(), "\n");
    scoreText->setText(line);
}

void CallTrainer::Finish() {
    KeyMover& km = *keyMover;
    km.genSlider->setValue(0);
    if (trainer_ && trainer_->tried() > 0) {
        RunRecord r;
        r.time = static_cast<std::int64_t>(std::time(nullptr));
        r.lesson = 0;  // no lesson's copy test: the lesson plots leave it out
        r.speedLevel = trainer_->top().level;
        r.toneFactor = trainer_->top().tone;
        r.wordFactor = VarsINI::wordK;
        r.groupFactor = VarsINI::groupK;
        r.runSeconds = static_cast<int>(runtime().time().fixedTime() - startedAt_);
        r.sent = sentCalls_;
        r.copied = copiedCalls_;
        r.accuracy = 100.0 * trainer_->right() / trainer_->tried();
        r.exactShare = r.accuracy;
        r.source = kSourceName;
        r.alphabet = "en";
        // The app's store keeps the session past this screen and writes it off the frames.
        runtime().appService<HistoryStore>(runtime()).submit(std::move(r));
        stored_ = true;
    }
    runtime().loadScene(scenes::kSources);
}

}  // namespace quorix::practice
