// SPDX-License-Identifier: GPL-3.0-or-later
// The spoken answers on the key: what is said for each kind of source, in order, in the screen's
// language, that the key sends nothing while a voice speaks and its pause runs (also where the
// voice's end is known only when it comes, as in a browser), and that nothing is said while the
// switch is off or no voice speaks the language.
#include "keyscreen/SpokenAnswers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "KeyFixture.h"
#include "engine/platform/Speech.h"
#include "state/SpeakAnswers.h"

using namespace quorix;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// A voice that takes `seconds` for anything, or (browser) ends only when the test says so.
class FakeSpeech : public engine::Speech {
public:
    struct Said {
        std::string text, language;
        double at;
    };
    std::vector<Said> said;
    State answer = State::Ready;
    double seconds = 0.8;
    bool browser = false;

    State state(const std::string&) override { return answer; }
    bool speak(const std::string& text, const std::string& language, double at) override {
        if (answer != State::Ready) return false;
        said.push_back({text, language, at});
        end_ = browser ? kInf : at + seconds;
        return true;
    }
    bool speaking(double t) const override { return !said.empty() && t < end_; }
    double endsAt() const override { return said.empty() ? -kInf : end_; }
    void cancel(double at) override { end_ = std::min(end_, at); }
    // The browser's end event.
    void finish(double at) { end_ = at; }

private:
    double end_ = -kInf;
};

class Units : public TextSource {
public:
    Units(std::string kind, std::vector<SendUnit> units) : kind_(std::move(kind)), units_(std::move(units)) {}
    std::optional<SendUnit> next() override {
        if (at_ >= units_.size()) return std::nullopt;
        return units_[at_++];
    }
    std::string_view kind() const override { return kind_; }

private:
    std::string kind_;
    std::vector<SendUnit> units_;
    std::size_t at_ = 0;
};

struct SpokenAnswersTest : keytest::KeyFixture {
    FakeSpeech speech;
    SpokenAnswers* answers = nullptr;

    void start(std::unique_ptr<TextSource> source, bool on = true) {
        host.runtime().setSpeech(&speech);
        host.preferences().setInt(speakAnswers::kKey, on ? 1 : 0);
        startScreen();
        answers = &host.scene()->createObject("Answers").addComponent<SpokenAnswers>();
        answers->keyMover = km;
        km->setSource(std::move(source));
        frames(2);
        km->genSlider->setValue(1);
    }
    void runToEnd() {
        ASSERT_TRUE(host.runUntil([&] { return km->genSlider->value() == 0 && !answers->saying(); }, 60));
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& s : speech.said) out.push_back(s.text);
        return out;
    }
    // The key's tone requests (the only voice the key plays on).
    std::vector<double> toneRequests() {
        std::vector<double> out;
        for (const auto& p : plays()) out.push_back(p.requestTime);
        return out;
    }
};

TEST_F(SpokenAnswersTest, EachSourceIsSaidInItsUnitsInOrder) {
    struct Case {
        const char* kind;
        std::vector<SendUnit> units;
        std::vector<std::string> said;
    };
    const std::vector<Case> cases = {
        {"groups", {{"C", false}, {"<AR>", true}, {"5", true}}, {"C", "A R", "5"}},
        {"words", {{"T", false}, {"H", false}, {"E", true}, {"S", false}, {"O", true}}, {"THE", "SO"}},
        {"qso", {{"C", false}, {"Q", true}}, {"CQ"}},
        {"calls", {{"D", false}, {"L", false}, {"1", false}, {"A", true}}, {"D L 1 A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        speech.said.clear();
        start(std::make_unique<Units>(c.kind, c.units));
        runToEnd();
        EXPECT_EQ(texts(), c.said);
        for (const auto& s : speech.said) EXPECT_EQ(s.language, "en");
    }
}

std::vector<SendUnit> threeLetters() { return {{"E", false}, {"T", false}, {"I", true}}; }

TEST_F(SpokenAnswersTest, TheKeySendsNothingWhileTheVoiceSpeaksAndItsPauseRuns) {
    start(std::make_unique<Units>("groups", threeLetters()));
    runToEnd();
    ASSERT_EQ(speech.said.size(), 3u);
    const std::vector<double> tones = toneRequests();
    std::vector<double> waits;
    for (const auto& s : speech.said) {
        SCOPED_TRACE(s.text);
        const double free = s.at + speech.seconds + SpokenAnswers::kPauseAfter;
        for (double t : tones) EXPECT_FALSE(t > s.at && t < free - 1e-9) << "tone at " << t;
        double next = kInf;
        for (double t : tones)
            if (t >= free - 1e-9) next = std::min(next, t);
        if (std::isfinite(next)) waits.push_back(next - free);
    }
    // Then it sends on as after any element: the same short gap after every answer.
    ASSERT_EQ(waits.size(), 2u);
    EXPECT_LT(waits[0], 0.5);
    EXPECT_NEAR(waits[1], waits[0], 0.002);
}

TEST_F(SpokenAnswersTest, ABrowsersVoiceIsWaitedForUntilItsEndComes) {
    speech.browser = true;
    start(std::make_unique<Units>("groups", threeLetters()));
    ASSERT_TRUE(host.runUntil([&] { return !speech.said.empty(); }, 10));
    const std::size_t before = toneRequests().size();
    advance(5);  // longer than any voice: still waiting, since no end came
    EXPECT_TRUE(answers->saying());
    EXPECT_EQ(toneRequests().size(), before);
    const double endAt = host.now();
    speech.finish(endAt);
    ASSERT_TRUE(host.runUntil([&] { return toneRequests().size() > before; }, 2));
    EXPECT_GE(toneRequests()[before], endAt + SpokenAnswers::kPauseAfter - 1e-9);
    // The key looks every 50 ms at most, then keys as after any character (well under a second).
    EXPECT_LT(toneRequests()[before], endAt + SpokenAnswers::kPauseAfter + 1.0);
}

TEST_F(SpokenAnswersTest, NothingIsSaidWithTheSwitchOffOrWithoutAVoiceAndTheKeyDoesNotWait) {
    struct Case {
        const char* name;
        bool on;
        engine::Speech::State state;
    } cases[] = {
        {"off", false, engine::Speech::State::Ready},
        {"no program", true, engine::Speech::State::NoProgram},
        {"no voice", true, engine::Speech::State::NoVoice},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        speech.said.clear();
        speech.answer = c.state;
        start(std::make_unique<Units>("groups", std::vector<SendUnit>{{"E", false}, {"T", true}}), c.on);
        runToEnd();
        EXPECT_TRUE(speech.said.empty());
        EXPECT_FALSE(km->sendingHeld());
        EXPECT_FALSE(answers->say("E")) << "a drill's request is not said either";
    }
}

TEST_F(SpokenAnswersTest, ADrillsRequestIsSaidInTheScreensLanguageAndHoldsTheKey) {
    host.platform().language = 30;  // Russian
    start(std::make_unique<Units>("groups", std::vector<SendUnit>{{"Я", true}}));
    // A recognition drill: what the key sends is not said, only what the drill asks for.
    answers->followKey = false;
    runToEnd();
    EXPECT_TRUE(speech.said.empty());
    ASSERT_TRUE(answers->say("Ж"));
    EXPECT_TRUE(km->sendingHeld());
    ASSERT_EQ(speech.said.size(), 1u);
    EXPECT_EQ(speech.said[0].language, "ru");
    ASSERT_TRUE(host.runUntil([&] { return !answers->saying(); }, 5));
    EXPECT_FALSE(km->sendingHeld());
}

}  // namespace
