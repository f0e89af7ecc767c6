// SPDX-License-Identifier: GPL-3.0-or-later
// A copy test on the real key screen, run on the headless backend: the lesson is sent for the
// run length with its displays covered, the learner types what was sent with one error and
// presses Enter, and the panel, the stored row and the next lesson's button follow.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/AppScenes.h"
#include "engine/headless/HeadlessHost.h"
#include "support/Pictures.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "keyscreen/KeyMover.h"
#include "morse/MorseTables.h"
#include "practice/AlignmentView.h"
#include "practice/CopyTest.h"
#include "practice/History.h"
#include "practice/HistoryStore.h"
#include "practice/ProgressPage.h"
#include "practice/PracticeChoices.h"
#include "state/AlphabetChoice.h"
#include "practice/PracticeVars.h"
#include "practice/RememberedSettings.h"
#include "practice/Scoring.h"
#include "state/VarsINI.h"
#include "support/FreshSettings.h"
#include "texts/PracticeTexts.h"

using namespace quorix;

namespace {

using practice::CopyTest;

struct CopyTestRun : FreshSettings {
    std::unique_ptr<engine::HeadlessHost> host;

    void TearDown() override {
        host.reset();
        FreshSettings::TearDown();
    }
    void start(int idLesson, int language, const std::function<void(engine::Preferences&)>& prefs) {
        start(idLesson, language, 1, prefs);
    }
    // The lesson's characters follow from the seed, so a failure is the same on every run.
    void start(int idLesson, int language = 10, std::uint32_t seed = 1,
               const std::function<void(engine::Preferences&)>& prefs = {}) {
        engine::HeadlessOptions o;
        o.language = language;
        host = std::make_unique<engine::HeadlessHost>(testsupport::withPictures(std::move(o)));
        if (prefs) prefs(host->preferences());
        quorix::registerAppScenes(host->runtime(), state);
        VarsINI::idLesson = idLesson;
        state.practice.copyTest = true;
        ASSERT_TRUE(host->loadScene("key"));
        km().seedRandom(seed);
        host->step();
    }
    // Sends the whole run; the sent text as the receive window shows it, a space for each line break.
    std::string sendAll() {
        CopyTest& t = test();
        EXPECT_TRUE(host->runUntil([&] { return t.phase() != CopyTest::Phase::Sending; }, 400));
        std::string sent = km().TextWindow->text();
        for (char& c : sent)
            if (c == '\n') c = ' ';
        return sent;
    }
    void copyAndFinish(const std::string& typed) {
        host->typeText(typed);
        host->step();
        pressEnter();
        ASSERT_EQ(test().phase(), CopyTest::Phase::Result);
    }
    CopyTest& test() {
        CopyTest* t = host->scene()->findComponent<CopyTest>();
        EXPECT_NE(t, nullptr);
        return *t;
    }
    KeyMover& km() { return *host->scene()->findComponent<KeyMover>(); }
    // The store works off the frames: waits for it, then lets the panel follow.
    void settle() {
        EXPECT_TRUE(host->runtime().appService<practice::HistoryStore>(host->runtime()).settle(10));
        host->step(2);
    }
    void press(engine::SceneObject& o) {
        host->click(host->screenPointOf(o));
        host->step(3);
    }
    void pressEnter() {
        host->keyDown(engine::Key::Return);
        host->step();
        host->keyUp(engine::Key::Return);
        host->step(2);
    }
};

// Changes one character of the copy into another of the lesson's.
std::string withOneError(std::string text) {
    for (char& c : text)
        if (c != ' ' && c != '\n') {
            // K becomes M and anything else becomes K, so the result differs from what was there:
            // "KMR" turns into "MMR", "RKM" into "KKM". The break leaves the rest alone, which
            // makes the edit distance exactly one.
            c = c == 'K' ? 'M' : 'K';
            break;
        }
    return text;
}

TEST_F(CopyTestRun, TheSentTextWithOneErrorScoresStoresAndOffersTheNextLesson) {
    VarsINI::setanimate = 1;  // the tour would run on a plain lesson; the test keeps it off
    start(3);
    CopyTest& t = test();
    for (engine::SceneObject* cover : t.covers) EXPECT_TRUE(cover->activeInHierarchy());
    EXPECT_EQ(km().genSlider->value(), 1);
    EXPECT_FALSE(km().TipObj->activeSelf());
    ASSERT_TRUE(host->runUntil([&] { return t.phase() != CopyTest::Phase::Sending; }, 120));
    EXPECT_GE(host->now(), 60);
    EXPECT_EQ(km().genSlider->value(), 0);
    EXPECT_FALSE(km().WaitText->enabled());  // no break asked for

    // Whole groups of five of the lesson's characters.
    const std::u32string sent = practice::normalizeCopy(km().TextWindow->text());
    ASSERT_GT(sent.size(), 20u);
    EXPECT_EQ((sent.size() + 1) % 6, 0u);
    const std::size_t letters = practice::scoredCharacters(sent).size();
    const std::string lesson = std::string(morse::coderSymbolText(1)) + std::string(morse::coderSymbolText(2)) +
                               std::string(morse::coderSymbolText(3)) + " ";
    for (char32_t c : sent) EXPECT_NE(lesson.find(static_cast<char>(c)), std::string::npos);

    const std::string copied = withOneError(km().TextWindow->text());
    std::string typed;
    for (char c : copied) typed += c == '\n' ? ' ' : static_cast<char>(std::tolower(c));
    host->typeText(typed);
    host->step();
    pressEnter();
    ASSERT_EQ(t.phase(), CopyTest::Phase::Result);

    const double expected = (1.0 - 1.0 / static_cast<double>(letters)) * 100.0;
    EXPECT_DOUBLE_EQ(t.score().accuracy, expected);
    EXPECT_EQ(t.score().distance, 1u);
    EXPECT_TRUE(t.resultPanel->activeInHierarchy());
    EXPECT_EQ(t.accuracyText->text(),
              "Accuracy " + practicePercent(practice::formatAccuracy(expected), TextSet::English));
    settle();
    EXPECT_EQ(t.storedText->text(), practiceText(PracticeTexts::Stored, TextSet::English));

    practice::History history(host->dataFolder());
    const auto runs = history.allRuns();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].lesson, 2);
    EXPECT_EQ(runs[0].rangeEnd, 3);
    EXPECT_EQ(runs[0].speedLevel, 5);
    EXPECT_EQ(runs[0].copied, typed);
    EXPECT_DOUBLE_EQ(runs[0].accuracy, expected);
    EXPECT_GE(runs[0].runSeconds, 60);

    ASSERT_TRUE(t.nextButton->object().activeInHierarchy());
    press(t.nextButton->object());
    EXPECT_EQ(VarsINI::idLesson, 4);
    EXPECT_EQ(host->preferences().getInt(practice::RememberedKeys::lesson), 4);
    CopyTest* again = host->scene()->findComponent<CopyTest>();
    ASSERT_NE(again, nullptr);
    // A fresh run (the old one stays in its result); its address may be the old one's, reused.
    EXPECT_EQ(again->phase(), CopyTest::Phase::Sending);
}

TEST_F(CopyTestRun, EverySourceSendsScoresAndIsStoredWithItsAlphabet) {
    struct Case {
        const char* what;
        practice::SourceKind choice;
        bool focus;
        const char* alphabet;
        std::string file;  // the user's last text
        const char* storedSource;
        std::string allowed;  // what the window may show besides spaces; empty: anything
    };
    const Case cases[] = {
        {"groups", practice::SourceKind::Groups, false, "en", "", "groups", "KMURE"},
        {"focus", practice::SourceKind::Groups, true, "en", "", "focus", "KMURE"},
        {"text", practice::SourceKind::Text, false, "en", "cq cq de test k", "text", "CQDETSK"},
        {"Russian text", practice::SourceKind::Text, false, "ru", "Привет, мир", "text", "ПРИВЕТ,МИ"},
        {"Wabun groups", practice::SourceKind::Groups, false, "ja", "", "groups", "ワヨウナヘ"},
        // No text to send: the lesson's groups.
        {"no text", practice::SourceKind::Text, false, "en", "", "groups", "KMURE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        VarsINI::file = c.file;
        start(5, 10, [&c](engine::Preferences& prefs) {
            practice::PracticeChoices choices;
            choices.copySource = c.choice;
            choices.focus = c.focus;
            choices.save(prefs);
            chooseAlphabet(prefs, c.alphabet);
        });
        CopyTest& t = test();
        ASSERT_TRUE(host->runUntil([&] { return t.phase() != CopyTest::Phase::Sending; }, 120));
        const std::string window = km().TextWindow->text();
        ASSERT_FALSE(window.empty());
        if (!c.allowed.empty()) {
            const std::u32string allowed = practice::normalizeCopy(c.allowed);
            for (char32_t ch : practice::normalizeCopy(window))
                EXPECT_TRUE(ch == U' ' || allowed.find(ch) != std::u32string::npos)
                    << static_cast<unsigned>(ch) << " in " << window;
        }
        host->typeText(window);
        host->step();
        pressEnter();
        ASSERT_EQ(t.phase(), CopyTest::Phase::Result);
        EXPECT_DOUBLE_EQ(t.score().accuracy, 100);
        EXPECT_EQ(t.exactShare(), -1);
        // The row as stored (read through the test's own history: the web build's file takes one
        // connection at a time).
        settle();
        ASSERT_TRUE(t.stored());
        const practice::RunRecord& run = t.record();
        EXPECT_EQ(run.source, c.storedSource);
        EXPECT_EQ(run.alphabet, c.alphabet);
        // What the key reported sending is what the window showed.
        EXPECT_EQ(practice::normalizeCopy(run.sent), practice::normalizeCopy(window));
    }
}

TEST_F(CopyTestRun, AdvanceByItselfMovesTheLessonOnAfterAPass) {
    start(3, 10, [](engine::Preferences& prefs) {
        practice::PracticeChoices choices;
        choices.advanceByItself = true;
        choices.save(prefs);
    });
    CopyTest& t = test();
    ASSERT_TRUE(host->runUntil([&] { return t.phase() != CopyTest::Phase::Sending; }, 120));
    host->typeText(km().TextWindow->text());
    host->step();
    pressEnter();
    ASSERT_EQ(t.phase(), CopyTest::Phase::Result);
    EXPECT_EQ(VarsINI::idLesson, 4);
    EXPECT_EQ(host->preferences().getInt(practice::RememberedKeys::lesson), 4);
    EXPECT_NE(t.titleText->text().find(practiceLesson(2, TextSet::English)), std::string::npos);
    ASSERT_TRUE(t.nextButton->object().activeInHierarchy());
    press(t.nextButton->object());
    EXPECT_EQ(VarsINI::idLesson, 4) << "the lesson moved on once";
}

TEST_F(CopyTestRun, TheChosenBandConditionsSoundWhileSendingAndAreStoredWithTheRun) {
    state.practice.band.noise = state.practice.band.qrm = true;
    state.practice.band.snrDb = 3;
    const quorix::BandChoice chosen = state.practice.band;
    start(3);
    CopyTest& t = test();
    EXPECT_TRUE(host->mixer().bandOn());
    ASSERT_TRUE(host->runUntil([&] { return t.phase() != CopyTest::Phase::Sending; }, 120));
    host->step(100);
    EXPECT_FALSE(host->mixer().bandOn()) << "the conditions end with the sending";
    host->typeText("km");
    host->step();
    pressEnter();
    ASSERT_EQ(t.phase(), CopyTest::Phase::Result);
    EXPECT_NE(t.accuracyText->text().find(quorix::describeBand(chosen)), std::string::npos) << t.accuracyText->text();
    // What the row holds is the history's round trip; a second connection here would wait for the
    // screen's in the web build.
    settle();
    EXPECT_TRUE(t.stored());
    EXPECT_TRUE(t.record().band == chosen);
}

TEST_F(CopyTestRun, TheMenusButtonStartsTheChosenLessonsCopyTestForTheChosenLength) {
    VarsINI::setanimate = 0;
    host = std::make_unique<engine::HeadlessHost>();
    quorix::registerAppScenes(host->runtime(), state);
    host->preferences().setInt("setAnimate", 0);
    ASSERT_TRUE(host->loadScene("MenuScene"));
    host->step(2);
    auto* slider = host->scene()->find("runLengthSlider")->getComponent<engine::Slider>();
    slider->setValue(3);
    EXPECT_EQ(state.practice.runMinutes, 3);
    press(*host->scene()->find("NextButton"));
    press(*host->scene()->find("CopyTestButton"));
    ASSERT_EQ(host->scene()->name(), "key");
    CopyTest* t = host->scene()->findComponent<CopyTest>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->runSeconds(), 180);
    EXPECT_EQ(km().bandSlider->value(), 3);  // lesson 2
    EXPECT_FALSE(state.practice.copyTest);   // taken: the next key screen is a plain one
}

TEST_F(CopyTestRun, BelowNinetyPercentThereIsNoNextLessonButton) {
    state.practice.runMinutes = 1;
    start(2);
    CopyTest& t = test();
    ASSERT_TRUE(host->runUntil([&] { return t.phase() != CopyTest::Phase::Sending; }, 120));
    host->typeText("KM");
    press(*host->scene()->find("CopyDone"));
    ASSERT_EQ(t.phase(), CopyTest::Phase::Result);
    EXPECT_LT(t.score().accuracy, 90);
    EXPECT_FALSE(t.nextButton->object().activeInHierarchy());
    settle();
    EXPECT_TRUE(t.stored());
}

TEST_F(CopyTestRun, EndedBeforeAnythingWasSentItIsNeitherScoredNorStored) {
    start(2);
    CopyTest& t = test();
    // Pressed one step after loading, before a character has gone out. The phase still moves to
    // Result, so scored() is what tells an empty run from a real one.
    press(*host->scene()->find("CopyDone"));
    ASSERT_EQ(t.phase(), CopyTest::Phase::Result);
    EXPECT_FALSE(t.scored());
    EXPECT_EQ(t.verdictText->text(), practiceText(PracticeTexts::NothingSent, TextSet::English));
    EXPECT_FALSE(t.nextButton->object().activeInHierarchy());
    EXPECT_TRUE(practice::History(host->dataFolder()).allRuns().empty());
}

// Another instance holding the history so that it can neither be read nor written.
struct LockHolder {
    sqlite3* db = nullptr;
    explicit LockHolder(const std::string& file) {
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE runs SET lesson = lesson;", nullptr,
                     nullptr, nullptr);
    }
    ~LockHolder() { release(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;
    void release() {
        if (db) sqlite3_close(db);  // closing ends the transaction
        db = nullptr;
    }
};

TEST_F(CopyTestRun, ARunPromisedWhileTheHistoryIsLockedIsSavedAfterItsScreenIsGoneAndShowsMeanwhile) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the web build's file system takes no locks between connections";
#endif
    state.practice.runMinutes = 1;
    start(2);
    {
        practice::History h(host->dataFolder());
        practice::RunRecord old;
        old.time = 1000;
        old.lesson = 1;
        old.sent = old.copied = "KMKMK";
        old.accuracy = 100;
        ASSERT_TRUE(h.store(old));
    }
    LockHolder other(host->dataFolder() + "/" + practice::History::kFileName);
    CopyTest& t = test();
    ASSERT_TRUE(host->runUntil([&] { return t.phase() != CopyTest::Phase::Sending; }, 120));
    host->typeText("KM");
    press(*host->scene()->find("CopyDone"));
    ASSERT_EQ(t.phase(), CopyTest::Phase::Result);
    settle();
    EXPECT_EQ(t.saveStatus().state, practice::HistoryStore::State::Waiting);
    EXPECT_EQ(t.storedText->text(), practiceText(PracticeTexts::Locked, TextSet::English));
    const std::string uid = t.record().uid;

    // The screen goes; the run stays with the app, and the progress page shows it as not saved yet.
    press(*host->scene()->find("Menu"));
    ASSERT_EQ(host->scene()->name(), "MenuScene");
    ASSERT_TRUE(host->loadScene("progress"));
    host->step(2);
    settle();
    auto* page = host->scene()->findComponent<practice::ProgressPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->runCount(), 1u);
    const std::string listed = host->scene()->find("RunConditions")->getComponent<engine::Text>()->text();
    EXPECT_NE(listed.find(practiceText(PracticeTexts::NotSavedYet, TextSet::English)), std::string::npos) << listed;
    EXPECT_NE(listed.find(practiceText(PracticeTexts::HistoryLocked, TextSet::English)), std::string::npos) << listed;

    other.release();
    auto& store = host->runtime().appService<practice::HistoryStore>(host->runtime());
    for (int i = 0; i < 100 && !store.pending().empty(); ++i) {
        store.settle(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const auto runs = practice::History(host->dataFolder()).allRuns();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].uid, uid);
    EXPECT_EQ(runs[1].lesson, 1);
}

// The run ends on a whole group, whatever the characters: each seed sends other groups at other
// moments against the run length.
TEST_F(CopyTestRun, TheRunEndsWithAWholeGroupForEverySeed) {
    std::vector<std::string> texts;
    for (const std::uint32_t seed : {1u, 2u, 3u, 5u, 8u, 13u, 21u, 34u, 1u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        start(3, 10, seed);
        const std::string sent = sendAll();
        texts.push_back(sent);
        EXPECT_GE(host->now(), test().runSeconds());
        std::size_t groups = 0, elements = 0, lastGroupElements = 0;
        for (std::size_t at = 0; at < sent.size();) {
            const std::size_t end = std::min(sent.find(' ', at), sent.size());
            EXPECT_EQ(end - at, 5u) << "group " << groups << " of '" << sent << "'";
            lastGroupElements = 0;
            for (std::size_t i = at; i < end; ++i)
                lastGroupElements += morse::coderChar(static_cast<char32_t>(sent[i])).size();
            elements += lastGroupElements;
            ++groups;
            at = end + 1;
        }
        EXPECT_GE(groups, 2u);
        // No character begun and cut off at the end: every tone belongs to a character sent.
        host->step(2000);
        std::vector<double> starts;
        for (const auto& e : host->mixer().log())
            if (e.kind == engine::Mixer::LogEntry::Kind::Play) starts.push_back(e.startTime);
        ASSERT_EQ(starts.size(), elements);
        // And the last group was begun within the run length (it sounds after the key's start
        // delay): none is begun after it.
        EXPECT_LT(starts[elements - lastGroupElements], test().runSeconds() + km().symbolPause / 1000.0 + 0.005);
        host.reset();
    }
    EXPECT_EQ(texts.front(), texts.back()) << "the seed gives the characters";
    EXPECT_NE(texts[0], texts[1]);
}

// The panel praises only a copy without a single error, shows a mark for every error the accuracy
// counts, and reports the group spacing apart from the accuracy.
TEST_F(CopyTestRun, NoErrorIsSaidOnlyAtZeroErrorsAndSpacingIsReportedApart) {
    const struct {
        const char* name;
        std::string (*copy)(const std::string& sent);
        bool perfect;
        const char* missedStarts;  // the start of the line under the alignment
        bool split;                // every group split as sent
    } cases[] = {
        {"the sent text", [](const std::string& s) { return s; }, true, "Not a single error!", true},
        {"no spaces typed",
         [](const std::string& s) {
             std::string out;
             for (char c : s)
                 if (c != ' ') out += c;
             return out;
         },
         true, "Not a single error!", false},
        {"extra characters only", [](const std::string& s) { return s + " KKK"; }, false, "Extra characters: 3", true},
        {"one wrong character", [](const std::string& s) { return withOneError(s); }, false,
         "Most often missed: ", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(3, 10, 7);
        const std::string sent = sendAll();
        copyAndFinish(c.copy(sent));
        CopyTest& t = test();
        const practice::Score& score = t.score();
        EXPECT_EQ(score.distance == 0, c.perfect);
        EXPECT_EQ(t.missedText->text().rfind(c.missedStarts, 0), 0u) << t.missedText->text();
        std::size_t marks = 0;
        for (const practice::Aligned& a : t.alignmentView->alignment()) marks += a.mark != practice::Mark::Right;
        EXPECT_EQ(marks, score.distance) << "a mark for every error counted";
        const std::size_t groups = (sent.size() + 1) / 6;
        EXPECT_EQ(score.groups, groups);
        EXPECT_EQ(score.groupsSplit, c.split ? groups : 0u);
        EXPECT_EQ(t.spacingText->text(), "Group spacing: " + std::to_string(score.groupsSplit) + " of " +
                                             std::to_string(groups) + " groups split as sent");
        EXPECT_EQ(t.accuracyText->text().find("100.0") != std::string::npos, c.perfect) << t.accuracyText->text();
        host.reset();
    }
}

// While it sends, both covers say how long the run has still to go; once it has ended, neither
// says it is listening.
TEST_F(CopyTestRun, TheTimeLeftShowsDuringTheRunAndBothCoversSayWhenSendingIsOver) {
    state.practice.runMinutes = 2;
    start(3);
    CopyTest& t = test();
    EXPECT_EQ(t.status->text(), "Listening… 2:00 left");
    host->advance(20.5);
    EXPECT_EQ(t.status->text(), "Listening… 1:40 left");
    EXPECT_EQ(t.readoutStatus->text(), t.status->text());
    host->advance(60);
    EXPECT_EQ(t.status->text(), "Listening… 0:40 left");
    sendAll();
    EXPECT_EQ(t.status->text(), practiceText(PracticeTexts::SendingOver, TextSet::English));
    EXPECT_EQ(t.readoutStatus->text(), practiceText(PracticeTexts::SendingEnded, TextSet::English));
}

// Screenshots for a person to look at, saved only when QUORIX_SCREENSHOT_DIR names a folder.
TEST_F(CopyTestRun, Screenshots) {
    const char* dir = std::getenv("QUORIX_SCREENSHOT_DIR");
    if (!dir) GTEST_SKIP() << "QUORIX_SCREENSHOT_DIR is not set";
    const struct {
        const char* name;
        int number;
    } languages[] = {{"en", 10}, {"de", 15}, {"ja", 22}, {"ru", 30}, {"fr", 14}};
    for (const auto& lang : languages) {
        SCOPED_TRACE(lang.name);
        VarsINI::resetToDefaults();
        VarsINI::setanimate = 0;
        start(6, lang.number);
        CopyTest& t = test();
        host->advance(20);
        std::string err;
        EXPECT_TRUE(host->screenshot(std::string(dir) + "/copytest_sending_" + lang.name + ".png", err)) << err;
        ASSERT_TRUE(host->runUntil([&] { return t.phase() != CopyTest::Phase::Sending; }, 120));
        std::string copied = km().TextWindow->text();
        for (char& c : copied)
            if (c == '\n') c = ' ';
        copied.erase(3, 2);
        copied.insert(10, "X");
        copied[20] = copied[20] == 'K' ? 'M' : 'K';
        host->typeText(copied);
        host->step();
        pressEnter();
        settle();
        EXPECT_TRUE(host->screenshot(std::string(dir) + "/copytest_result_" + lang.name + ".png", err)) << err;
        {
            // Earlier runs, so that the page shows a course of progress.
            practice::History history(host->dataFolder());
            for (int i = 0; i < 300; ++i) {
                practice::RunRecord r = t.record();
                r.uid.clear();
                r.time -= 3600 * (300 - i);
                r.accuracy = std::min(100.0, 55 + i * 0.15 + (i * 37 % 11));
                history.store(r);
            }
        }
        ASSERT_TRUE(host->loadScene("progress"));
        host->step(2);
        settle();
        EXPECT_TRUE(host->screenshot(std::string(dir) + "/progress_" + lang.name + ".png", err)) << err;
        host.reset();
    }
}

}  // namespace

// Taps on the copy field while the generator sends (a learner bringing up the keyboard, or
// fidgeting) hold the pointer's button: the sound of a seeded run stays that of the same seed
// without them, sample for sample.
TEST_F(CopyTestRun, TapsOnTheCopyFieldWhileSendingMoveNoElement) {
    constexpr std::uint32_t kSeed = 4242;
    constexpr double kSeconds = 12;
    auto run = [&](int taps) {
        start(3);
        km().seedRandom(kSeed);
        const engine::Vec2 field = host->screenPointOf(*host->scene()->find("CopyField"));
        std::mt19937 rng(7);
        // Whole milliseconds: the headless host, like the desktop's, restarts its ticks at input
        // between them (the web host keeps them), which is not what this test is about.
        std::uniform_int_distribution<int> pause(100, 600), hold(30, 250);
        std::uniform_real_distribution<double> offset(-40, 40);
        host->advance(1.0);
        for (int i = 0; i < taps; ++i) {
            const engine::Vec2 at{field.x + static_cast<float>(offset(rng)), field.y + static_cast<float>(offset(rng))};
            host->pointerDown(at);
            host->advance(hold(rng) / 1000.0);
            host->pointerUp(at);
            host->advance(pause(rng) / 1000.0);
        }
        host->advance(kSeconds - host->now());
        std::vector<float> s = host->samples();
        host.reset();
        return s;
    };
    const std::vector<float> quiet = run(0);
    const std::vector<float> tapped = run(25);
    ASSERT_GT(quiet.size(), 48000u * 10);
    const std::size_t n = std::min(quiet.size(), tapped.size());
    std::size_t differing = 0, first = n;
    for (std::size_t i = 0; i < n; ++i)
        if (quiet[i] != tapped[i]) {
            ++differing;
            if (first == n) first = i;
        }
    EXPECT_EQ(differing, 0u) << "the first at sample " << first;
}

// The time a host stood stopped (a hidden web page, between characters) is no time of the run:
// a one-minute run stopped for 30 s ends a minute of sending after its start, not 30 s.
TEST_F(CopyTestRun, TimeTheHostStoodStoppedIsLeftOutOfTheRunsLength) {
    start(3);
    CopyTest& t = test();
    host->advance(10);
    const double stoppedFrom = host->now();
    host->advance(30);
    host->runtime().addStoppedSeconds(host->now() - stoppedFrom);
    ASSERT_TRUE(host->runUntil([&] { return t.phase() != CopyTest::Phase::Sending; }, 200));
    EXPECT_GE(host->now(), t.runSeconds() + 30);
    EXPECT_LT(host->now(), t.runSeconds() + 30 + 10);
}
