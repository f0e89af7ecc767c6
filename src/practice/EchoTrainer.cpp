// SPDX-License-Identifier: GPL-3.0-or-later
// EchoTrainer: one item at a time through the key, keyed back, judged and stored.
#include "practice/EchoTrainer.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <random>

#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "keyscreen/KeyMover.h"
#include "morse/Alphabet.h"
#include "practice/GeneratedSource.h"
#include "practice/History.h"
#include "practice/HistoryStore.h"
#include "practice/Scoring.h"
#include "practice/SourceChoice.h"
#include "practice/TimingStrip.h"
#include "state/SceneNames.h"
#include "state/VarsINI.h"
#include "texts/EchoTexts.h"

namespace quorix::practice {

namespace {

void show(engine::SceneObject* o, bool on) {
    if (o) o->setActive(on);
}

std::string oneDecimal(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

std::string figure(const EchoMeasure& m) { return m.measured() ? oneDecimal(m.keyed) : std::string("\u2013"); }

const engine::Color kRight{80, 200, 120, 255}, kWrong{235, 90, 80, 255};

}  // namespace

EchoTrainer::~EchoTrainer() {
    if (!keyMover) return;
    if (eventsId_) keyMover->events().remove(eventsId_);
    if (keyedId_) keyMover->keyed().remove(keyedId_);
}

double EchoTrainer::now() const { return runtime().audioTime(); }

void EchoTrainer::start() {
    KeyMover& km = *keyMover;
    km.practiceLimit = false;
    km.stopAllRoutines();
    if (km.TipObj) km.TipObj->setActive(false);
    for (engine::SceneObject* o : covers) show(o, true);
    for (engine::SceneObject* o : leaveWays) show(o, false);
    if (strip)
        strip->setLabels(echoText(EchoTexts::SentRow, currentTextSet(runtime().platform())),
                         echoText(EchoTexts::KeyedRow, currentTextSet(runtime().platform())));
    eventsId_ = km.events().add([this](const KeyEvent& e) {
        if (e.kind != KeyEvent::Kind::SendingEnded || phase_ != Phase::Sending) return;
        phase_ = Phase::Keying;
        keyingFrom_ = now();
        if (status) status->setText(echoText(EchoTexts::KeyItBack, currentTextSet(runtime().platform())));
    });
    keyedId_ = km.keyed().add([this](const KeyedElement& e) {
        if (phase_ == Phase::Keying) keyed_.push_back(e);
    });
    begin(std::random_device{}());
}

void EchoTrainer::restartWith(std::uint32_t seed) { begin(seed); }

void EchoTrainer::begin(std::uint32_t seed) {
    KeyMover& km = *keyMover;
    const SourceChoice choice = SourceChoice::load(runtime().preferences());
    const int lesson = VarsINI::idLesson >= 2 ? VarsINI::idLesson - 1 : 0;
    const SendSettings s = km.sendSettings();
    const int streak = runtime().preferences().getInt(kStreakKey, EchoDrill::kDefaultStreak);
    drill_ = std::make_unique<EchoDrill>(echoItems(choice, km.alphabet(), lesson, seed),
                                         CallSpeed{s.speedLevel, s.tone}, km.ver, streak);
    last_.reset();
    if (lastResult) lastResult->setText("");
    if (figures) figures->setText("");
    if (strip) strip->clear();
    showScore();
    send();
}

void EchoTrainer::send() {
    KeyMover& km = *keyMover;
    SendSettings s = km.sendSettings();
    s.speedLevel = drill_->speed().level;
    s.tone = drill_->speed().tone;
    // Calls are Latin whatever the chosen alphabet, as the source made them.
    const bool calls = SourceChoice::load(runtime().preferences()).kind == SourceChoice::Kind::Calls;
    if (calls) s.alphabet = "en";
    // The generator off first: an item still sounding ends (its end is no turn to key), and the
    // window starts empty.
    km.genSlider->setValue(0);
    phase_ = Phase::Sending;
    km.apply(s);
    sentWith_ = km.sendSettings();
    km.TextWindow->setText("");
    keyed_.clear();
    auto once = std::make_shared<bool>(false);
    const std::string item = drill_->item();
    km.setSource(std::make_unique<GeneratedSource>(kSourceName, km.alphabet(), [once, item]() -> std::string {
        if (*once) return {};
        *once = true;
        return std::string(item);
    }));
    km.genSlider->setValue(1);
    if (status) status->setText(echoText(EchoTexts::Listen, currentTextSet(runtime().platform())));
}

double EchoTrainer::nextDue() const {
    if (phase_ == Phase::Result) return nextAt_;
    if (phase_ == Phase::Keying && !keyed_.empty())
        return echoAnswerEnds(drill_->item(), keyed_, EchoTiming::of(sentWith_), keyMover->alphabet());
    return kDueNever;
}

void EchoTrainer::update() {
    if (!drill_) return;
    if (phase_ == Phase::Result && now() >= nextAt_) {
        send();
        return;
    }
    // A key held down is still sounding: the silence has not begun.
    if (phase_ != Phase::Keying || keyed_.empty() || runtime().input().anyHeld()) return;
    if (now() >= echoAnswerEnds(drill_->item(), keyed_, EchoTiming::of(sentWith_), keyMover->alphabet())) answer();
}

void EchoTrainer::Done() {
    if (drill_ && phase_ == Phase::Keying) answer();
}

void EchoTrainer::Repeat() {
    // Not while the item still sounds: a character cut there would still reach the window.
    if (drill_ && phase_ == Phase::Keying) send();
}

void EchoTrainer::answer() {
    KeyMover& km = *keyMover;
    const TextSet set = currentTextSet(runtime().platform());
    const EchoTiming timing = EchoTiming::of(sentWith_);
    const std::string item = drill_->item();
    const EchoResult r = scoreEcho(item, keyed_, timing, km.alphabet());
    last_ = r;
    if (lastResult) {
        lastResult->setText(r.right
                                ? echoText(EchoTexts::Right, set, {item})
                                : echoText(EchoTexts::Wrong, set, {item, r.decoded.empty() ? "\u2013" : r.decoded}));
        lastResult->setColor(r.right ? kRight : kWrong);
    }
    if (strip) strip->setRows(echoPattern(item, timing, km.alphabet()), keyed_);
    showFigures(r, timing);

    RunRecord run;
    run.time = static_cast<std::int64_t>(std::time(nullptr));
    run.lesson = 0;  // a drill, not a lesson's copy test: the lesson plots leave it out
    run.speedLevel = sentWith_.speedLevel;
    run.toneFactor = sentWith_.tone;
    run.wordFactor = sentWith_.wordFactor;
    run.groupFactor = sentWith_.groupFactor;
    run.runSeconds = static_cast<int>(now() - keyingFrom_);
    run.sent = item;
    run.copied = r.decoded;
    run.accuracy = scoreCopy(item, r.decoded).accuracy;
    run.exactShare = r.right ? 100 : 0;
    run.source = kSourceName;
    run.alphabet = std::string(km.alphabet().id());
    run.echo.score = r.score;
    run.echo.ratio = r.ratio.keyed;
    run.echo.elementGap = r.elementGap.keyed;
    run.echo.charGap = r.charGap.keyed;
    run.echo.wordGap = r.wordGap.keyed;
    run.echo.timeline = echoTimeline(keyed_);
    runtime().appService<HistoryStore>(runtime()).submit(std::move(run));
    ++stored_;

    const EchoDrill::Step step = drill_->answer(r.right);
    // The turn is over: the line says only a change of speed until the next item goes.
    if (status) status->setText("");
    if (step != EchoDrill::Step::None && status)
        status->setText(echoText(step == EchoDrill::Step::Up ? EchoTexts::Faster : EchoTexts::Slower, set,
                                 {std::to_string(drill_->speed().wordsPerMinute())}));
    showScore();
    keyed_.clear();
    phase_ = Phase::Result;
    nextAt_ = now() + kResultSeconds;
}

void EchoTrainer::showFigures(const EchoResult& r, const EchoTiming& t) {
    if (!figures) return;
    const TextSet set = currentTextSet(runtime().platform());
    std::string text = r.scored()
                           ? echoText(EchoTexts::Sending, set, {std::to_string(static_cast<int>(std::lround(r.score)))})
                           : echoText(EchoTexts::Unscored, set);
    text += "\n" + echoText(EchoTexts::Units, set);
    text += "\n" + echoText(EchoTexts::Ratio, set, {figure(r.ratio), oneDecimal(t.ratio())});
    const struct {
        EchoTexts::Id id;
        const EchoMeasure& m;
    } gaps[] = {
        {EchoTexts::ElementGap, r.elementGap}, {EchoTexts::CharGap, r.charGap}, {EchoTexts::WordGap, r.wordGap}};
    for (const auto& g : gaps) text += "\n" + echoText(g.id, set, {figure(g.m), oneDecimal(g.m.level)});
    figures->setText(text);
}

void EchoTrainer::showScore() {
    if (!scoreText || !drill_) return;
    const TextSet set = currentTextSet(runtime().platform());
    std::string line = echoText(EchoTexts::Tally, set,
                                {std::to_string(drill_->right()), std::to_string(drill_->tried()),
                                 std::to_string(drill_->speed().wordsPerMinute()), std::to_string(drill_->rightInRow()),
                                 std::to_string(drill_->streak())});
    // One part a line: the readout the score stands in is narrow.
    const std::string dot = " \u00b7 ";
    for (std::size_t at = line.find(dot); at != std::string::npos; at = line.find(dot))
        line.replace(at, dot.size(), "\n");
    scoreText->setText(line);
}

void EchoTrainer::Finish() {
    keyMover->genSlider->setValue(0);
    runtime().loadScene(scenes::kSources);
}

}  // namespace quorix::practice
