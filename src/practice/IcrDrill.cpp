// SPDX-License-Identifier: GPL-3.0-or-later
// IcrDrill: one character at a time through the key, timed by the answers' own time stamps.
#include "practice/IcrDrill.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <iterator>
#include <random>

#include "engine/audio/Mixer.h"
#include "engine/core/Utf8.h"
#include "engine/input/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "keyscreen/KeyMover.h"
#include "morse/Alphabet.h"
#include "practice/GeneratedSource.h"
#include "practice/History.h"
#include "practice/IcrStats.h"
#include "state/SceneNames.h"
#include "state/VarsINI.h"
#include "texts/IcrTexts.h"
#include "texts/PracticeTexts.h"

namespace quorix::practice {

namespace {

constexpr const char* kWholePref = "icrWhole";
constexpr const char* kLimitPref = "icrLimit";
constexpr engine::Color kRightColor{80, 200, 120, 255}, kWrongColor{235, 90, 80, 255};

void show(engine::SceneObject* o, bool on) {
    if (o) o->setActive(on);
}

std::string seconds(double s) {
    const long tenths = std::lround(s * 10);
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// The earliest event of the kinds this frame, by its own time stamp; -1 when none.
template <class Pred>
double earliest(const engine::Input& input, Pred pred) {
    double at = -1;
    for (const engine::InputEvent& e : input.eventsThisFrame())
        if (pred(e.type) && e.time >= 0 && (at < 0 || e.time < at)) at = e.time;
    return at;
}

bool isPress(engine::InputEvent::Type t) {
    return t == engine::InputEvent::Type::PointerDown || t == engine::InputEvent::Type::FingerDown;
}

}  // namespace

IcrDrill::~IcrDrill() {
    *alive_ = false;
    // Left before the result (Back, Escape, the back gesture, closing the app): the answers given
    // so far are kept all the same. The runtime, and with it the history, outlives its scenes.
    if (!submitted_ && !answers_.empty()) runtime().appService<HistoryStore>(runtime()).submitAnswers(answers_);
    if (keyMover && keyListener_) keyMover->events().remove(keyListener_);
}

void IcrDrill::emit(const IcrEvent& e) { listeners_.emit(e); }

double IcrDrill::now() const { return runtime().audioTime(); }

int IcrDrill::lessonOf() const { return VarsINI::idLesson >= 2 ? VarsINI::idLesson - 1 : 0; }

const std::vector<FocusWeight>& IcrDrill::weights() const {
    static const std::vector<FocusWeight> none;
    return drill_ ? drill_->table() : none;
}

void IcrDrill::start() {
    KeyMover& km = *keyMover;
    km.practiceLimit = false;
    km.stopAllRoutines();
    if (km.TipObj) km.TipObj->setActive(false);
    for (engine::SceneObject* o : covers) show(o, true);
    for (engine::SceneObject* o : leaveWays) show(o, false);
    const engine::Preferences& prefs = runtime().preferences();
    whole_ = prefs.getInt(kWholePref, 0) == 1;
    limitIndex_ = static_cast<std::size_t>(std::clamp(prefs.getInt(kLimitPref, 1), 0, 3));
    // From the speed the key screen starts at: the level's.
    const SendSettings s = km.sendSettings();
    speed_ = {s.speedLevel, s.tone};
    keyListener_ = km.events().add([this](const KeyEvent& e) {
        // The learner hears the end the device's latency after its scheduled instant (the input
        // events' stamps are the moments things happened, on the same clock).
        if (e.kind == KeyEvent::Kind::LastElement && e.text == current_)
            timer_.open(e.endsAt + runtime().mixer().deviceClock().latency());
    });
    begin(std::random_device{}());
    if (answerField) answerField->activate();
}

void IcrDrill::begin(std::uint32_t seed) {
    seed_ = seed;
    phase_ = Phase::Sending;
    answers_.clear();
    submitted_ = false;
    sent_ = 0;
    current_.clear();
    timer_.cancel();
    ticket_ = 0;
    weightsRead_ = false;
    begunAt_ = now();
    session_ = newRunId();
    show(resultPanel, false);
    if (keyMover && keyMover->genSlider) keyMover->genSlider->setValue(0);
    chooseCharacters();
    readWeights();
    showSettings();
    showScore();
    if (lastResult) lastResult->setText("");
    // A moment before the first character, to settle.
    nextAt_ = now() + kAfterAnswer;
}

void IcrDrill::chooseCharacters() {
    const morse::Alphabet& alphabet = keyMover->alphabet();
    const int lesson = whole_ || lessonOf() == 0 ? morse::Alphabet::kochCount() - 1 : lessonOf();
    characters_.clear();
    for (std::string_view c : alphabet.lessonCharacters(lesson)) characters_.emplace_back(c);
    if (characters_.size() > cells.size()) characters_.resize(cells.size());
    layOutGrid();
}

void IcrDrill::layOutGrid() {
    const std::size_t n = characters_.size();
    if (n == 0 || gridSize.x <= 0) return;
    // Nearly square cells, as large as the rectangle lets them be.
    std::size_t cols = 1;
    while (cols * cols * gridSize.y < n * gridSize.x) ++cols;
    cols = std::min(cols, n);
    const std::size_t rows = (n + cols - 1) / cols;
    const float w = gridSize.x / static_cast<float>(cols);
    const float h = std::min(gridSize.y / static_cast<float>(rows), w * 1.2f);
    const float gap = std::min(w, h) * 0.08f;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const bool used = i < n;
        show(&cells[i]->object(), used);
        if (!used) continue;
        engine::SceneObject& o = cells[i]->object();
        const std::size_t rowIndex = i / cols;
        const float col = static_cast<float>(i % cols), row = static_cast<float>(rowIndex);
        o.localPosition = {-gridSize.x / 2 + w * (col + 0.5f), gridSize.y / 2 - h * (row + 0.5f), 0};
        o.size = {w - gap, h - gap};
        if (i < cellLabels.size() && cellLabels[i]) {
            engine::Text& label = *cellLabels[i];
            label.setText(characters_[i]);
            label.object().size = {w - 2 * gap, h - 2 * gap};
            label.setResizeTextMaxSize(static_cast<int>(std::min(w, h) * 0.5f));
        }
    }
}

void IcrDrill::readWeights() {
    const morse::Alphabet& alphabet = keyMover->alphabet();
    const int lesson = whole_ || lessonOf() == 0 ? morse::Alphabet::kochCount() - 1 : lessonOf();
    drill_ = std::make_unique<FocusDrill>(FocusDrill::weights(alphabet, lesson, {}), seed_);
    const std::weak_ptr<bool> alive = alive_;
    const morse::Alphabet* a = &alphabet;
    const std::uint32_t seed = seed_;
    const std::string session = session_;
    runtime().appService<HistoryStore>(runtime()).readProgress(
        lesson, FocusDrill::kRunsRead, std::string(alphabet.id()), {},
        [this, alive, a, lesson, seed, session](const History::Progress& p) {
            const auto live = alive.lock();
            // An answer for an earlier drill, or one from before a change of scope, is no use.
            if (!live || !*live || session != session_) return;
            std::vector<FocusWeight> w =
                IcrStats::weights(FocusDrill::weights(*a, lesson, FocusDrill::inAlphabet(p.recent, *a)), p.icr);
            drill_ = std::make_unique<FocusDrill>(std::move(w), seed);
            weightsRead_ = true;
            // The first character waited for this.
            if (sent_ == 0 && nextAt_ != kDueNever) nextAt_ = std::max(begunAt_ + kAfterAnswer, now());
        });
}

void IcrDrill::sendNext() {
    nextAt_ = kDueNever;
    if (sent_ >= kLength) {
        showResult();
        return;
    }
    std::optional<SendUnit> unit = drill_ ? drill_->next() : std::nullopt;
    if (!unit) return;
    KeyMover& km = *keyMover;
    current_ = unit->text;
    timer_ = ReactionTimer(kLimits[limitIndex_]);
    timer_.arm(current_);
    ++sent_;
    SendSettings s = km.sendSettings();
    s.speedLevel = speed_.level;
    s.tone = speed_.tone;
    // The generator off first: a character still sounding ends, and the window starts empty.
    km.genSlider->setValue(0);
    km.apply(s);
    km.TextWindow->setText("");
    auto once = std::make_shared<bool>(false);
    km.setSource(std::make_unique<GeneratedSource>("icr", km.alphabet(), [once, text = current_]() -> std::string {
        if (*once) return {};
        *once = true;
        return text;
    }));
    km.genSlider->setValue(1);
    if (status) status->setText(icrText(IcrTexts::Listen, currentTextSet(runtime().platform())));
    emit({IcrEvent::Kind::Sent, current_, {}});
}

void IcrDrill::update() {
    const engine::Input& input = runtime().input();
    const double press = earliest(input, isPress);
    if (press >= 0) pressedAt_ = press;
    // Whether typing went to the answer field before a press took its focus.
    else if (answerField && !input.primaryHeld()) typing_ = answerField->isFocused();
    if (phase_ == Phase::Sending) {
        if (const std::optional<ReactionOutcome> o = timer_.expire(now())) take(*o);
        if (timer_.open() && status &&
            status->text() != icrText(IcrTexts::Answer, currentTextSet(runtime().platform())))
            status->setText(icrText(IcrTexts::Answer, currentTextSet(runtime().platform())));
        // The first character waits for the history's weights, a moment at most.
        if (now() >= nextAt_ && sent_ == 0 && !weightsRead_ && now() < begunAt_ + kWeightsWait)
            nextAt_ = begunAt_ + kWeightsWait;
        else if (now() >= nextAt_) sendNext();
    }
    if (ticket_) {
        const HistoryStore::Status was = save_;
        save_ = runtime().appService<HistoryStore>(runtime()).status(ticket_);
        if (storedText && (save_.state != was.state || storedText->text().empty()))
            storedText->setText(
                icrText(save_.state == HistoryStore::State::Saved ? IcrTexts::Saved : IcrTexts::NotSaved,
                        currentTextSet(runtime().platform())));
    }
}

double IcrDrill::nextDue() const {
    // The result panel follows the store until the answers are in the file (or cannot be).
    const bool saving = save_.state == HistoryStore::State::Saving || save_.state == HistoryStore::State::Waiting;
    if (phase_ != Phase::Sending) return ticket_ && saving ? now() + 0.05 : kDueNever;
    // The deadline passes a frame after it, so that an answer stamped just before still counts.
    return std::min(nextAt_, timer_.open() ? timer_.deadline() + runtime().framePeriod() : kDueNever);
}

void IcrDrill::answer(const std::string& text, double eventTime) {
    if (phase_ != Phase::Sending || !timer_.armed() || !keyMover) return;
    const std::string folded = keyMover->alphabet().foldText(text);
    if (const std::optional<ReactionOutcome> o = timer_.answer(folded, eventTime)) take(*o);
}

void IcrDrill::OnAnswerTyped() {
    if (!answerField) return;
    const std::string typed = answerField->text();
    if (typed.empty()) return;
    answerField->setTextWithoutNotify("");
    std::size_t at = 0;
    engine::utf8::decode(typed, at);
    const double t = earliest(runtime().input(),
                              [](engine::InputEvent::Type k) { return k == engine::InputEvent::Type::TextInput; });
    answer(typed.substr(0, at), t >= 0 ? t : now());
}

void IcrDrill::Tap(std::size_t cell) {
    if (cell >= characters_.size()) return;
    // The press is the answer's moment, not the release that makes the click.
    double t = earliest(runtime().input(), isPress);
    if (t < 0) t = pressedAt_ >= 0 ? pressedAt_ : now();
    answer(characters_[cell], t);
    // A tap leaves the keyboard where it was: one can type the next answer.
    if (typing_ && answerField && !answerField->isFocused()) answerField->activate();
}

void IcrDrill::take(const ReactionOutcome& o) {
    IcrAnswer a;
    a.session = session_;
    a.time = static_cast<std::int64_t>(std::time(nullptr));
    a.lesson = whole_ ? 0 : lessonOf();
    a.alphabet = std::string(keyMover->alphabet().id());
    a.wpm = speed_.wordsPerMinute();
    a.character = o.expected;
    a.answer = o.answer;
    a.correct = o.kind == ReactionOutcome::Kind::Right;
    a.reactionMs = o.reactionMs;
    answers_.push_back(a);
    const TextSet set = currentTextSet(runtime().platform());
    if (lastResult) {
        switch (o.kind) {
            case ReactionOutcome::Kind::Right:
                lastResult->setText(icrText(IcrTexts::Right, set, {o.expected, std::to_string(o.reactionMs)}));
                lastResult->setColor(kRightColor);
                break;
            case ReactionOutcome::Kind::Wrong:
                lastResult->setText(icrText(IcrTexts::Wrong, set, {o.expected, o.answer}));
                lastResult->setColor(kWrongColor);
                break;
            case ReactionOutcome::Kind::Missed:
                lastResult->setText(icrText(IcrTexts::Missed, set, {o.expected}));
                lastResult->setColor(kWrongColor);
                break;
        }
    }
    runtime().say(lastResult ? lastResult->text() : o.expected);
    showScore();
    const bool missed = o.kind == ReactionOutcome::Kind::Missed;
    nextAt_ = now() + (missed ? kAfterMiss : kAfterAnswer);
    emit({missed ? IcrEvent::Kind::Missed : IcrEvent::Kind::Answered, o.expected, o});
}

void IcrDrill::showScore() {
    if (!scoreText) return;
    int right = 0;
    std::vector<int> ms;
    for (const IcrAnswer& a : answers_)
        if (a.correct) {
            ++right;
            ms.push_back(a.reactionMs);
        }
    const int median = IcrStats::median(ms);
    scoreText->setText(icrText(IcrTexts::Score, currentTextSet(runtime().platform()),
                               {std::to_string(right), std::to_string(answers_.size()),
                                median < 0 ? std::string("\u2014") : std::to_string(median)}));
}

void IcrDrill::showSettings() {
    const TextSet set = currentTextSet(runtime().platform());
    if (speedText) speedText->setText(icrText(IcrTexts::Speed, set, {std::to_string(speed_.wordsPerMinute())}));
    if (scopeLabel) scopeLabel->setText(icrText(whole_ ? IcrTexts::AlphabetSet : IcrTexts::LessonSet, set));
    if (limitLabel) limitLabel->setText(icrText(IcrTexts::Limit, set, {seconds(kLimits[limitIndex_])}));
}

void IcrDrill::Faster() {
    speed_ = CallsignTrainer::raise(speed_, keyMover->ver);
    showSettings();
}

void IcrDrill::Slower() {
    speed_ = CallsignTrainer::lower(speed_, keyMover->ver);
    showSettings();
}

void IcrDrill::ToggleScope() {
    whole_ = !whole_;
    runtime().preferences().setInt(kWholePref, whole_ ? 1 : 0);
    // Other characters: a new drill.
    begin(std::random_device{}());
}

void IcrDrill::NextLimit() {
    limitIndex_ = (limitIndex_ + 1) % std::size(kLimits);
    runtime().preferences().setInt(kLimitPref, static_cast<int>(limitIndex_));
    showSettings();
}

void IcrDrill::Finish() {
    if (answers_.empty()) {
        Back();
        return;
    }
    showResult();
}

void IcrDrill::showResult() {
    phase_ = Phase::Result;
    timer_.cancel();
    nextAt_ = kDueNever;
    if (keyMover && keyMover->genSlider) keyMover->genSlider->setValue(0);
    const TextSet set = currentTextSet(runtime().platform());
    int right = 0;
    std::vector<int> ms;
    for (const IcrAnswer& a : answers_)
        if (a.correct) {
            ++right;
            ms.push_back(a.reactionMs);
        }
    const int median = IcrStats::median(ms);
    const std::string score = icrText(IcrTexts::Score, set,
                                      {std::to_string(right), std::to_string(answers_.size()),
                                       median < 0 ? std::string("\u2014") : std::to_string(median)});
    if (resultScore) resultScore->setText(score);
    if (resultTable) {
        std::string table = icrText(IcrTexts::PerCharacter, set);
        int inLine = 0;
        for (const IcrSummary& s : IcrStats::summarize(characters_, answers_)) {
            if (s.answers == 0) continue;
            table += inLine == 0 ? "\n" : "     ";
            inLine = (inLine + 1) % 3;
            const long share = std::lround(100 * s.shareRight());
            table += s.character + "  " +
                     (s.medianMs < 0 ? std::string("\u2014") : std::to_string(s.medianMs) + " ms") + "  " +
                     practicePercent(std::to_string(share), set);
        }
        resultTable->setText(table);
    }
    show(resultPanel, true);
    runtime().say(score);
    if (!answers_.empty()) {
        ticket_ = runtime().appService<HistoryStore>(runtime()).submitAnswers(answers_);
        submitted_ = true;
        save_ = {HistoryStore::State::Saving, History::Notice::None};
        if (storedText) storedText->setText(icrText(IcrTexts::NotSaved, set));
    }
}

void IcrDrill::Again() { begin(std::random_device{}()); }

void IcrDrill::Back() {
    if (keyMover && keyMover->genSlider) keyMover->genSlider->setValue(0);
    runtime().loadScene(scenes::kSources);
}

}  // namespace quorix::practice
