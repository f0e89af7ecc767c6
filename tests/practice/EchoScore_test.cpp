// SPDX-License-Identifier: GPL-3.0-or-later
// The echo drill's judge on scripted key-down/up timelines: each keyed pattern has known errors
// in units (a short dash, a long character gap, a slow but even hand), the decode follows the
// key's rule for where a character ends, and the answer ends after the level's silence.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "morse/Alphabet.h"
#include "practice/EchoDrill.h"
#include "practice/EchoScore.h"

using namespace quorix;
using namespace quorix::practice;

namespace {

// Round figures: a unit of 100 ms, the character ends after 200 ms of silence.
EchoTiming roundTiming() {
    EchoTiming t;
    t.dot = 100;
    t.dash = 300;
    t.elementGap = 100;
    t.charGap = 300;
    t.wordGap = 700;
    t.charEnd = 200;
    return t;
}

// ".1 g1 -3": a dot of 1 unit, a gap of 1, a dash of 3 (units of unitMs), from 5 s on.
std::vector<KeyedElement> timeline(const std::string& spec, double unitMs = 100,
                                   KeyedElement::Timed timed = KeyedElement::Timed::ByHand) {
    std::vector<KeyedElement> out;
    std::istringstream in(spec);
    std::string token;
    double t = 5.0;
    while (in >> token) {
        const double units = std::stod(token.substr(1));
        const double seconds = units * unitMs / 1000;
        if (token[0] == 'g') {
            t += seconds;
        } else {
            out.push_back({token[0], t, t + seconds, timed});
            t += seconds;
        }
    }
    return out;
}

}  // namespace

TEST(EchoScore, KeyedPatternsGiveTheirKnownUnitErrors) {
    constexpr double kNone = -99;  // not measured
    using Timed = KeyedElement::Timed;
    struct Case {
        const char* name;
        const char* sent;
        const char* keyed;
        double unitMs;
        Timed timed;
        const char* decoded;
        bool right;
        double ratioError, elementGapError, charGapError, wordGapError;
        double score;
    };
    const Case cases[] = {
        {"even A", "A", ".1 g1 -3", 100, Timed::ByHand, "A", true, 0, 0, kNone, kNone, 100},
        {"a dash one unit short", "A", ".1 g1 -2", 100, Timed::ByHand, "A", true, -1, 0, kNone, kNone,
         100 * (1 - (1.0 / 3) / 2)},
        {"a character gap one unit long", "AN", ".1 g1 -3 g4 -3 g1 .1", 100, Timed::ByHand, "AN", true, 0, 0, 1, kNone,
         100 * (1 - (1.0 / 3) / 3)},
        {"slow but even: measured in the hand's own unit", "A", ".2 g2 -6", 100, Timed::ByHand, "A", true, 0, 0, kNone,
         kNone, 100},
        {"a gap inside the character ends it", "A", ".1 g2.5 -3", 100, Timed::ByHand, "ET", false, 0, kNone, -0.5,
         kNone, 100 * (1 - (0.5 / 3) / 2)},
        {"a word gap where one was sent", "E E", ".1 g7 .1", 100, Timed::ByHand, "E E", true, kNone, kNone, kNone, 0,
         100},
        {"a word gap three units short", "E E", ".1 g4 .1", 100, Timed::ByHand, "EE", true, kNone, kNone, kNone, -3,
         100 * (1 - 3.0 / 7)},
        {"the wrong character, sent well", "A", "-3 g1 .1", 100, Timed::ByHand, "N", false, 0, 0, kNone, kNone, 100},
        {"dashes only: the unit is a third of a dash", "M", "-4 g1 -4", 100, Timed::ByHand, "M", true, kNone, -0.25,
         kNone, kNone, 75},
        {"a code of no character", "H", ".1 g1 .1 g1 .1 g1 .1 g1 .1 g1 .1 g1 .1", 100, Timed::ByHand, "?", false, kNone,
         0, kNone, kNone, 100},
        // The keyer times its elements and the spaces inside a character: only the character gap
        // is the hand's.
        {"the keyer, evenly: nothing to score", "A", ".1 g1 -3", 100, Timed::Keyer, "A", true, kNone, kNone, kNone,
         kNone, -1},
        {"the keyer, a character gap one unit long", "AN", ".1 g1 -3 g4 -3 g1 .1", 100, Timed::Keyer, "AN", true, kNone,
         kNone, 1, kNone, 100 * (1 - 1.0 / 3)},
        {"the keyer, the paddle closed late inside a character", "A", ".1 g1.5 -3", 100, Timed::Keyer, "A", true, kNone,
         0.5, kNone, kNone, 50},
        // The screen's paddle sounds whole clips but leaves the gaps to the hand.
        {"the screen's paddle, a gap half a unit long", "A", ".1 g1.5 -3", 100, Timed::Length, "A", true, kNone, 0.5,
         kNone, kNone, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EchoResult r =
            scoreEcho(c.sent, timeline(c.keyed, c.unitMs, c.timed), roundTiming(), morse::international());
        EXPECT_EQ(r.decoded, c.decoded);
        EXPECT_EQ(r.right, c.right);
        const struct {
            const char* what;
            const EchoMeasure& m;
            double error;
        } figures[] = {{"ratio", r.ratio, c.ratioError},
                       {"element gap", r.elementGap, c.elementGapError},
                       {"character gap", r.charGap, c.charGapError},
                       {"word gap", r.wordGap, c.wordGapError}};
        for (const auto& f : figures) {
            SCOPED_TRACE(f.what);
            EXPECT_EQ(f.m.measured(), f.error != kNone);
            if (f.m.measured() && f.error != kNone) {
                EXPECT_NEAR(f.m.error(), f.error, 1e-9);
            }
        }
        EXPECT_NEAR(r.score, c.score, 1e-9);
    }
}

TEST(EchoScore, NothingKeyedIsWrongAndUnscored) {
    const EchoResult r = scoreEcho("A", {}, roundTiming(), morse::international());
    EXPECT_FALSE(r.right);
    EXPECT_EQ(r.decoded, "");
    EXPECT_FALSE(r.scored());
}

TEST(EchoScore, TheLevelsTimingIsTheGeneratorsPausesInUnits) {
    struct Case {
        SendSettings s;
        double dot, dash, elementGap, charEnd, charGap, wordGap;
    };
    SendSettings level3;
    level3.speedLevel = 3;
    SendSettings level5;
    level5.speedLevel = 5;
    level5.tone = 1.2f;
    level5.wordFactor = 2;
    level5.extraWordGapMs = 300;
    const Case cases[] = {
        // The silence that completes a character, the character pause, the next start delay.
        {level3, 133, 400, 130, 280, 280 + 280 + 130, 280 + 280 + 130 + 245},
        // The pauses divided by the tone factor and truncated to whole ms, as the key does.
        {level5, 66 / 1.2f, 200 / 1.2f, 46, 111, 111 + 222 + 46, 111 + 222 + 46 + 99 + 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s.speedLevel);
        const EchoTiming t = EchoTiming::of(c.s);
        EXPECT_NEAR(t.dot, c.dot, 1e-3);
        EXPECT_NEAR(t.dash, c.dash, 1e-3);
        EXPECT_DOUBLE_EQ(t.elementGap, c.elementGap);
        EXPECT_DOUBLE_EQ(t.charEnd, c.charEnd);
        EXPECT_DOUBLE_EQ(t.charGap, c.charGap);
        EXPECT_DOUBLE_EQ(t.wordGap, c.wordGap);
    }
}

TEST(EchoScore, TheAnswerEndsAfterTheLevelsSilence) {
    struct Case {
        const char* name;
        const char* sent;
        const char* keyed;
        double silenceMs;  // after the last element's end
    };
    const Case cases[] = {
        // The decode's own rule: the character is complete after wordPause (200 ms here).
        {"one character sent, one keyed", "A", ".1 g1 -3", 201},
        {"a wrong character ends as soon", "A", "-3", 201},
        // A silence shorter than the word gap is still inside the word.
        {"fewer characters than were sent", "AN", ".1 g1 -3", 700},
        {"all of them keyed", "AN", ".1 g1 -3 g3 -3 g1 .1", 201},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto keyed = timeline(c.keyed);
        const double ends = echoAnswerEnds(c.sent, keyed, roundTiming(), morse::international());
        EXPECT_NEAR((ends - keyed.back().end) * 1000, c.silenceMs, 1e-6);
    }
    // No time limit before the first element.
    EXPECT_TRUE(std::isinf(echoAnswerEnds("A", {}, roundTiming(), morse::international())));
}

TEST(EchoScore, TheTimelineStoredInTheHistoryReadsBack) {
    const auto keyed = timeline(".1 g1 -3 g3 -3", 120);
    const std::string text = echoTimeline(keyed);
    EXPECT_EQ(text, ".0,120;-240,600;-960,1320");
    const auto back = parseEchoTimeline(text);
    ASSERT_EQ(back.size(), keyed.size());
    for (std::size_t i = 0; i < back.size(); ++i) {
        EXPECT_EQ(back[i].mark, keyed[i].mark);
        EXPECT_NEAR(back[i].end - back[i].start, keyed[i].end - keyed[i].start, 1e-9);
    }
    // Damaged items are left out, the rest kept.
    EXPECT_EQ(parseEchoTimeline(".0,60;x1,2;-100,;-200,300;.50,40").size(), 2u);
}

TEST(EchoDrill, RightAnswersInARowRaiseTheSpeedTwoWrongLowerIt) {
    const CallSpeed start{4, 1.0f};
    constexpr int api = 30;
    int n = 0;
    EchoDrill drill([&n] { return "W" + std::to_string(++n); }, start, api, 3);
    EXPECT_EQ(drill.item(), "W1");
    using Step = EchoDrill::Step;
    struct Answer {
        bool right;
        Step step;
        CallSpeed speed;
    };
    const CallSpeed up = CallsignTrainer::raise(start, api);
    const CallSpeed down = CallsignTrainer::lower(start, api);
    const Answer answers[] = {
        {true, Step::None, start},  {true, Step::None, start},  {false, Step::None, start},  // the run broken
        {true, Step::None, start},  {true, Step::None, start},  {true, Step::Up, up},        // three in a row
        {false, Step::None, up},    {true, Step::None, up},     {false, Step::None, up},     // not in a row
        {false, Step::Down, start}, {false, Step::None, start}, {false, Step::Down, down},   // counts start again
    };
    int i = 0;
    for (const Answer& a : answers) {
        SCOPED_TRACE(++i);
        EXPECT_EQ(drill.answer(a.right), a.step);
        EXPECT_EQ(drill.speed(), a.speed);
    }
    EXPECT_EQ(drill.tried(), 12);
    EXPECT_EQ(drill.right(), 6);
    EXPECT_EQ(drill.top(), up);
    EXPECT_EQ(drill.item(), "W13");
    // The default run is five.
    EXPECT_EQ(EchoDrill([] { return std::string("E"); }, start, api).streak(), 5);
}

TEST(EchoDrill, ItemsComeFromTheChosenSource) {
    SourceChoice groups;
    const auto chars = echoItems(groups, morse::international(), 2, 7);
    for (int i = 0; i < 20; ++i) {
        const std::string c = chars();
        EXPECT_TRUE(c == "K" || c == "M" || c == "U") << c;
    }
    SourceChoice calls;
    calls.kind = SourceChoice::Kind::Calls;
    const auto call = echoItems(calls, morse::international(), 0, 7);
    for (int i = 0; i < 5; ++i) {
        const std::string c = call();
        EXPECT_GE(c.size(), 3u);
        EXPECT_EQ(c.find(' '), std::string::npos) << c;
    }
    // The same seed draws the same items.
    const auto a = echoItems(calls, morse::international(), 0, 11), b = echoItems(calls, morse::international(), 0, 11);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a(), b());
}
