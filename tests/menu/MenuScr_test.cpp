// SPDX-License-Identifier: GPL-3.0-or-later
// The menu controller on the real menu scene: start-up on a fresh install and with the switch
// off, the lesson bounds, the button words by language, Escape on both pages, the way out to the
// key screen and back with Escape, and the demonstration: its tips in order and on time, the
// pointer on each tip's control, its end at the key screen, its stop when the switch goes off,
// and the empty Bulgarian tips.
#include <string>
#include <vector>

#include "engine/input/Key.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Toggle.h"
#include "menu/AdsScript.h"
#include "menu/MenuFixture.h"
#include "scenes/KeyScene.h"
#include "state/LampVibration.h"

using namespace quorix;

namespace menutest {
namespace {

using engine::Key;

// A tip of the demonstration: when it appears (seconds after the start-up), its English text and
// the control the pointer must point at meanwhile.
struct Tip {
    double at;
    const char* english;
    const char* control;
};
// In order of appearance, and the tests rely on the positions: entry 0 is the first tip, entry 7
// (the Koch tip) the first on the options page, and entries 7 to 10 are the ones left empty in
// Bulgarian.
const Tip kTips[] = {
    {2, "Button for settings of some application parameters", "OptionsButton"},
    {12, "Button to start the Morse code text receiving lesson", "LessonButton"},
    {20, "Button for selecting the number of the previous lesson", "PrevButton"},
    {29, "Next lesson number selection button", "NextButton"},
    {37, "Lesson start button with full control of key parameters", "CustomButton"},
    {46, "Program end button", "ExitButton"},
    {54, "Advertising banner. Click please on the ad if you want to thank the developer!", "Banner"},
    {63, "Enables/disables the Koch method - an advanced method for learning Morse code.", "KochRowToggle"},
    {71, "Adjuster for the size of the pause between transmitted symbols.", "wordSlider"},
    {79, "Regulator of the size of the pause between transmitted groups of symbols.", "groupSlider"},
    {87, "Volume control of generated signals. Does not affect the global volume of your device.", "volumeSlider"},
};

// The helpers look objects up by name in the current scene and throw when one is missing, so
// tipText() and shown() may be called only while the menu is loaded, not after the change to the
// key screen.
struct MenuScrTest : MenuFixture {
    std::string tipText() { return text("TipText").text(); }
    bool shown(const std::string& name) { return object(*host, name).activeSelf(); }
    // Runs until the given time after the menu's start-up.
    void runTo(double secondsAfterStart) { host->advance(start_ + secondsAfterStart - host->now()); }
    // The time is taken after startMenu() has loaded the scene and run one frame. A test that uses
    // runTo() must start the menu through here, or start_ stays 0 and the times are off.
    MenuScr& startAndNote() {
        MenuScr& scr = startMenu();
        start_ = host->now();
        return scr;
    }
    double start_ = 0;
};

TEST_F(MenuScrTest, AFreshInstallCreatesTheSwitchShowsLessonOneAndRunsTheDemonstration) {
    makeHost();
    // Checked before the menu starts, since otherwise a key left in the preferences would make the
    // later check pass without the menu having written it.
    ASSERT_FALSE(host->preferences().hasKey("setAnimate"));
    MenuScr& scr = startAndNote();
    EXPECT_TRUE(host->preferences().hasKey("setAnimate"));
    EXPECT_EQ(host->preferences().getInt("setAnimate"), 1);
    EXPECT_EQ(VarsINI::setanimate, 1);
    EXPECT_EQ(scr.lesson, "1");
    EXPECT_EQ(scr.btLessonText->text(), "Lesson 1 from 55");
    // Half a second into the first tip, which appears at 2 s, and well before the second at 12 s.
    runTo(2.5);
    EXPECT_EQ(tipText(), kTips[0].english);
    EXPECT_TRUE(shown("TipObj"));
}

// Only the preference is set here, not VarsINI::setanimate, so the 0 found after the start-up
// shows that the menu takes the stored value over.
TEST_F(MenuScrTest, TheSwitchStoredOffKeepsTheDemonstrationFromRunning) {
    makeHost();
    host->preferences().setInt("setAnimate", 0);
    startAndNote();
    EXPECT_EQ(VarsINI::setanimate, 0);
    EXPECT_FALSE(shown("TipObj")) << "hidden on the first frame";
    // Past the moment when a running demonstration would have left for the key screen, so still
    // being on the menu proves that it never ran.
    runTo(MenuScr::kExampleSeconds + 5);
    EXPECT_EQ(sceneName(), "MenuScene");
    EXPECT_EQ(tipText(), "") << "only step 0 ran";
    EXPECT_TRUE(shown("menu"));
}

// VarsINI::idLesson is one above the lesson shown, so lessons 1 to 55 are stored as 2 to 56. From
// 2, three presses of Next give 5, shown as lesson 4; from 56, Next changes nothing, and from 2,
// Previous changes nothing.
TEST_F(MenuScrTest, TheLessonStaysWithinOneToFiftyFive) {
    struct Case {
        std::int32_t idLesson;
        const char* button;
        int presses;
        std::int32_t expectedId;
        const char* label;
    };
    const Case cases[] = {
        {2, "NextButton", 3, 5, "Lesson 4 from 55"},    {55, "NextButton", 1, 56, "Lesson 55 from 55"},
        {56, "NextButton", 2, 56, "Lesson 55 from 55"}, {3, "PrevButton", 1, 2, "Lesson 1 from 55"},
        {2, "PrevButton", 2, 2, "Lesson 1 from 55"},    {56, "PrevButton", 1, 55, "Lesson 54 from 55"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " from idLesson " + std::to_string(c.idLesson));
        // The settings are static and outlive the host, so each case has to clear what the one
        // before it left behind.
        VarsINI::resetToDefaults();
        VarsINI::setanimate = 0;
        VarsINI::idLesson = c.idLesson;
        makeHost();
        host->preferences().setInt("setAnimate", 0);
        MenuScr& scr = startMenu();
        // press() clicks and runs a frame, so repeated presses arrive as separate clicks rather
        // than merging into one.
        for (int i = 0; i < c.presses; ++i) press(*host, c.button);
        EXPECT_EQ(VarsINI::idLesson, c.expectedId);
        EXPECT_EQ(scr.btLessonText->text(), c.label);
        EXPECT_EQ(scr.lesson, std::to_string(c.expectedId - 1));
        // The old host goes before the next round resets the settings and builds a new one;
        // otherwise makeHost() would construct the new host while the old still existed.
        host.reset();
    }
}

// Lesson n covers the first n + 1 symbols of the Koch list, so lesson 1 already has two, K and M.
// The preview shows the last of them large, with its code drawn in bullets and long dashes parted
// by spaces: the table's "--" for M becomes two dashes with a space between.
TEST_F(MenuScrTest, TheLessonPreviewShowsTheSymbolsTheChosenLessonSends) {
    makeHost();
    startMenu();
    struct Step {
        const char* press;  // nullptr: as started
        const char* newest;
        const char* code;
        const char* all;
    };
    const Step steps[] = {
        {nullptr, "M", "\u2014 \u2014", "K M"},
        {"NextButton", "U", "\u2022 \u2022 \u2014", "K M U"},
        {"NextButton", "R", "\u2022 \u2014 \u2022", "K M U R"},
        {"PrevButton", "U", "\u2022 \u2022 \u2014", "K M U"},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.newest);
        if (st.press) press(*host, st.press);
        EXPECT_EQ(text("NewSymbol").text(), st.newest);
        EXPECT_EQ(text("NewCode").text(), st.code);
        EXPECT_EQ(text("LessonSymbols").text(), st.all);
    }
    // Written directly, without a button, so the preview has to follow the variable on the next
    // frame and not only a press.
    VarsINI::idLesson = 56;
    host->step();
    EXPECT_EQ(text("NewSymbol").text(), "_") << "lesson 55 ends at the 55th symbol";
    // The 55 symbols take one byte each and have 54 spaces between them, 109 bytes in all.
    EXPECT_EQ(text("LessonSymbols").text().size(), 55u * 2 - 1);
}

TEST_F(MenuScrTest, TheButtonWordsFollowTheDeviceLanguage) {
    struct Case {
        int language;
        const char* lesson;
        const char* prev;
        const char* next;
        const char* custom;
        const char* exit;
    };
    const Case cases[] = {
        {10, "Lesson 1 from 55", "Previous", "Next", "Full control", "Exit"},  // the scene's own words
        {42, "Lesson 1 from 55", "Previous", "Next", "Full control", "Exit"},
        {30, "Урок 1 из 55", "Пред.", "След.", "Полное управление", "Выход"},
        {3, "Урок 1 из 55", "Пред.", "След.", "Поўнае кiраванне", "Выхад"},
        {21, "Lezione 1 da 55", "Preced. ", "Il pross.", "Controllo completo", "Uscita"},
        {22, "レッスン 1 / 55", "前", "次へ", "フルコントロール", "終了"},
        {40, "第 1 课，共 55 课", "前", "下一课", "完全控制", "出口"},
        {15, "Lektion 1 von 55", "Vorherige", "Nächster", "Volle Kontrolle", "Beenden"},
        {4, "Урок 1 от 55", "Предиш.", "Следн.", "Пълен контрол", "Изход"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("language " + std::to_string(c.language));
        VarsINI::resetToDefaults();
        // The language is handed over when the host is made, so every case needs a host of its
        // own. The demonstration may stay on, because only the start-up frame runs and the first
        // tip comes at 2 s.
        makeHost(c.language);
        MenuScr& scr = startMenu();
        EXPECT_EQ(scr.btLessonText->text(), c.lesson);
        EXPECT_EQ(scr.btPrevText->text(), c.prev);
        EXPECT_EQ(scr.btNextText->text(), c.next);
        EXPECT_EQ(scr.btCustomText->text(), c.custom);
        EXPECT_EQ(scr.btExitText->text(), c.exit);
        host.reset();
    }
}

// On the options page one press of Escape does three things: it asks the platform to quit,
// destroys the banner and brings the menu page back. On the menu page it does none of them.
TEST_F(MenuScrTest, EscapeQuitsOnlyFromTheOptionsPageAndReturnsToTheMenuPage) {
    struct Case {
        bool onOptions;
        bool quits;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.onOptions ? "options page" : "menu page");
        VarsINI::resetToDefaults();
        makeHost();
        startMenu();
        if (c.onOptions) press(*host, "OptionsButton");
        // Fatal, because on the wrong page the checks below would judge the other case.
        ASSERT_EQ(shown("options"), c.onOptions);
        // No keyUp follows, so the key is still down when the options page has given way to the
        // menu page.
        host->keyDown(Key::Escape);
        host->step();
        EXPECT_EQ(host->platform().quitRequested(), c.quits);
        EXPECT_TRUE(shown("menu"));
        EXPECT_FALSE(shown("options"));
        EXPECT_EQ(ads->count("destroyBanner"), c.quits ? 1 : 0);
        // Held on: the menu page ignores it.
        host->step(50);
        // Had the held key counted again in those 50 frames, the options case would show 2 here
        // and the menu case 1.
        EXPECT_EQ(ads->count("destroyBanner"), c.quits ? 1 : 0);
        host.reset();
    }
}

TEST_F(MenuScrTest, TheOptionsPageHasAWayBackBesidesEscape) {
    makeHost();
    startMenu();
    press(*host, "OptionsButton");
    EXPECT_TRUE(shown("options"));
    EXPECT_FALSE(shown("menu"));
    press(*host, "BackButton");
    EXPECT_TRUE(shown("menu"));
    EXPECT_FALSE(shown("options"));
    EXPECT_FALSE(host->platform().quitRequested());
}

TEST_F(MenuScrTest, TheLessonButtonOpensTheKeyScreenWithoutTheBanner) {
    makeHost();
    VarsINI::idLesson = 9;
    startMenu();
    EXPECT_TRUE(ads->bannerVisible());
    press(*host, "LessonButton");
    EXPECT_EQ(sceneName(), "key");
    EXPECT_EQ(VarsINI::idLesson, 9);
    EXPECT_FALSE(ads->bannerVisible());
}

TEST_F(MenuScrTest, FullControlAndBackWithEscapeShowsLessonOneAfterAnInterstitial) {
    makeHost();
    host->registerScene("key", [this](engine::Scene& s) { quorix::buildKeyScene(s, state); });
    VarsINI::setanimate = 0;
    host->preferences().setInt("setAnimate", 0);
    startMenu();
    press(*host, "CustomButton");
    ASSERT_EQ(sceneName(), "key");
    EXPECT_EQ(VarsINI::idLesson, 0);
    host->step(20);

    host->keyDown(Key::Escape);
    const double before = host->now();
    host->step();
    ASSERT_EQ(sceneName(), "MenuScene");
    EXPECT_GE(host->now() - before, AdsScript::kInterstitialWaitMs / 1000.0) << "the menu is blocked 2 s";
    EXPECT_FALSE(VarsINI::showInterstitial);
    EXPECT_EQ(VarsINI::idLesson, 2);
    EXPECT_EQ(host->scene()->findComponent<MenuScr>()->btLessonText->text(), "Lesson 1 from 55");
    EXPECT_EQ(ads->count("loadInterstitial"), 1);
    ASSERT_EQ(ads->readyAskedAt.size(), 1u);
    EXPECT_GE(ads->readyAskedAt[0] - before, 2.0);
    EXPECT_EQ(ads->count("showInterstitial"), 1);
    // Escape still held from the key screen neither closes the advert nor leaves the menu page.
    host->step(30);
    EXPECT_TRUE(ads->interstitialShowing());
    EXPECT_TRUE(shown("Interstitial"));
    EXPECT_TRUE(shown("menu"));
    EXPECT_FALSE(host->platform().quitRequested());
    host->keyUp(Key::Escape);
    press(*host, "CloseAd");
    EXPECT_FALSE(ads->interstitialShowing());
    EXPECT_FALSE(shown("Interstitial"));
}

TEST_F(MenuScrTest, TheDemonstrationShowsEachTipOnItsControlAndEndsAtTheKeyScreen) {
    // Set before makeHost(), which passes it to the host; a later change would have no effect on
    // that host.
    logicHz = 100;
    makeHost();
    MenuScr& scr = startAndNote();
    // Kept for an exact comparison at the end: the pointer's turns have to cancel without leaving
    // a rounding remainder.
    const float startTurn = scr.AnimationRoot->localEulerAngles.z;
    for (const Tip& tip : kTips) {
        SCOPED_TRACE(tip.english);
        // Samples 0.2 s on either side of each tip's start. For the second tip that is 11.8 s,
        // when the first must be gone, and 12.2 s, when the new text must be there.
        runTo(tip.at - 0.2);
        EXPECT_EQ(tipText(), "") << "the tip before it has been cleared";
        runTo(tip.at + 0.2);
        EXPECT_EQ(tipText(), tip.english);
        const Vec2 at = pointerTip(*scr.AnimationRoot);
        EXPECT_TRUE(object(*host, tip.control).hitTest(at))
            << "the pointer's tip (" << at.x << ", " << at.y << ") is off " << tip.control;
        // 62 lies between the banner tip at 54 s, the last on the menu page, and the Koch tip at
        // 63 s, the first on the options page.
        const bool optionsPage = tip.at > 62;
        EXPECT_EQ(shown("options"), optionsPage);
        EXPECT_EQ(shown("menu"), !optionsPage);
    }
    runTo(MenuScr::kExampleSeconds - 0.2);
    EXPECT_EQ(sceneName(), "MenuScene");
    EXPECT_EQ(scr.AnimationRoot->localEulerAngles.z, startTurn) << "the turns add up to zero";
    runTo(MenuScr::kExampleSeconds + 0.2);
    EXPECT_EQ(sceneName(), "key");
    EXPECT_EQ(ads->count("destroyBanner"), 1);
    EXPECT_EQ(VarsINI::setanimate, 1) << "so that the key screen's tour runs next";
}

TEST_F(MenuScrTest, TurningTheSwitchOffDuringTheDemonstrationStopsItWhereItIs) {
    logicHz = 100;
    makeHost();
    MenuScr& scr = startAndNote();
    runTo(64);  // the Koch tip, on the options page
    ASSERT_EQ(tipText(), kTips[7].english);
    // A copy, not a reference, or the comparison at the end would set the position against itself.
    const engine::Vec3 pointerAt = scr.AnimationRoot->localPosition;
    press(*host, "AnimRowToggle");
    EXPECT_EQ(VarsINI::setanimate, 0);
    // The press already ran the frame in which the switch changed; the tip's box is checked one
    // frame later.
    host->step();
    EXPECT_FALSE(shown("TipObj"));
    EXPECT_TRUE(shown("options"));
    runTo(MenuScr::kExampleSeconds + 10);
    EXPECT_EQ(sceneName(), "MenuScene") << "the demonstration does not go on to the key screen";
    EXPECT_EQ(scr.AnimationRoot->localPosition, pointerAt);
    // Stopping hides the box but does not clear its text, and the page is not switched back
    // either.
    EXPECT_EQ(tipText(), kTips[7].english);
    EXPECT_TRUE(shown("options"));
}

TEST_F(MenuScrTest, InBulgarianTheOptionsPageTipsAreEmptyWhileThePointerMoves) {
    logicHz = 100;
    makeHost(4);
    MenuScr& scr = startAndNote();
    runTo(54.2);
    // Shows that the demonstration runs and has Bulgarian words on the menu page, so the empty
    // texts below cannot come from a demonstration that never started.
    EXPECT_EQ(tipText(), "Рекламен банер. Моля, докоснете рекламата, ако искате да благодарите на разработчика!");
    for (int i = 7; i < 11; ++i) {
        SCOPED_TRACE(kTips[i].control);
        runTo(kTips[i].at + 0.2);
        EXPECT_EQ(tipText(), "");
        EXPECT_TRUE(object(*host, kTips[i].control).hitTest(pointerTip(*scr.AnimationRoot)));
    }
}

// The lamp's vibration switch is on the options page only where the platform vibrates; pressed,
// it keeps its state in the preferences, and the label says it in the device's language.
TEST_F(MenuScrTest, TheVibrationSwitchShowsWhereThePlatformVibratesAndIsKept) {
    for (const bool canVibrate : {false, true}) {
        SCOPED_TRACE(canVibrate ? "a platform that vibrates" : "one that does not");
        makeHost(15);
        if (canVibrate) host->runtime().vibrate = [](int) {};
        startMenu();
        press(*host, "OptionsButton");
        ASSERT_TRUE(shown("options"));
        EXPECT_EQ(shown("VibrateRow"), canVibrate);
        if (canVibrate) {
            EXPECT_EQ(text("VibrateRowLabel").text(), "Im Lampenmodus bei jedem Element vibrieren");
            EXPECT_FALSE(widget<engine::Toggle>(*host, "VibrateRowToggle").isOn());
            press(*host, "VibrateRow");
            EXPECT_TRUE(widget<engine::Toggle>(*host, "VibrateRowToggle").isOn());
            EXPECT_EQ(host->preferences().getInt(lampVibration::kKey), 1);
        }
        host.reset();
    }
}

}  // namespace
}  // namespace menutest
