// SPDX-License-Identifier: GPL-3.0-or-later
// The screens from the keyboard alone: from no focus, the Tab stops of the menu, its options page
// and the file manager in reading order, and what Enter does on each; the interstitial over them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "practice/PracticeVars.h"
#include "scenes/FileManagerScene.h"

using namespace quorix;

namespace menutest {
namespace {

struct KeyboardNavigation : MenuFixture {
    // Press and release both arrive before the one frame that is stepped, so the screen has to
    // notice a key that is already up again.
    void key(engine::Key k, unsigned mods = engine::ModNone) {
        host->keyDown(k, mods);
        host->keyUp(k);
        host->step();
    }
    std::string focusName() const {
        // No scene and no focused object both give an empty name, which the tests read as having
        // no focus.
        const SceneObject* o = host->scene() ? host->scene()->focusRingObject() : nullptr;
        return o ? o->name() : "";
    }
    // Asks for the state in the hierarchy, so an object whose own flag is on still counts as
    // hidden when its page is switched off.
    bool shown(const std::string& name) { return object(*host, name).activeInHierarchy(); }

    // Opens a screen as a user would reach it; only the keyboard is used.
    void open(const std::string& screen) {
        // Needs a fixture that has just been set up. The lesson is set to 5 after the host is made
        // and before a scene is loaded, so that the menu starts from it and has a lesson on either
        // side.
        makeHost();
        host->registerScene("filemanager", quorix::buildFileManagerScene);
        VarsINI::idLesson = 5;
        if (screen == "filemanager") {
            ASSERT_TRUE(host->loadScene("filemanager"));
            host->step();
        } else {
            startMenu();
        }
        if (screen == "options") {
            // The options button is the menu's first stop, so one Tab from no focus reaches it and
            // Return opens the page.
            key(engine::Key::Tab);
            ASSERT_EQ(focusName(), "OptionsButton");
            key(engine::Key::Return);
        }
        host->advance(0.5);
    }
};

// One expected Tab stop. enterDoes only words the failure message; happened is the actual check,
// asked after Enter has been pressed.
struct Stop {
    const char* name;
    const char* enterDoes;
    // Takes the fixture as an argument because the table's lambdas capture no test object, yet
    // need its host and ads.
    std::function<bool(KeyboardNavigation&)> happened;
};

// The order of stops is itself part of the expectation: it is compared with the order in which Tab
// visits them.
struct Screen {
    const char* name;
    std::vector<Stop> stops;
};

TEST_F(KeyboardNavigation, TabStopsInReadingOrderAndWhatEnterDoesOnEach) {
    const auto scene = [](const char* name) { return [name](KeyboardNavigation& t) { return t.sceneName() == name; }; };
    const auto lessonIs = [](int n) { return [n](KeyboardNavigation&) { return VarsINI::idLesson == n; }; };
    const auto bannerTapped = [](KeyboardNavigation& t) { return t.ads->bannerClicks() == 1; };
    const auto sliderKept = [](const char* name) {
        return [name](KeyboardNavigation& t) {
            return t.shown("options") && widget<engine::Slider>(*t.host, name).value() == 1.0f;
        };
    };
    const Screen screens[] = {
        {"menu",
         {{"OptionsButton", "opens the options",
           [](KeyboardNavigation& t) { return t.shown("options") && !t.shown("menu"); }},
          {"LessonButton", "starts the lesson", scene("key")},
          {"PrevButton", "goes a lesson back", lessonIs(4)},
          {"NextButton", "goes a lesson on", lessonIs(6)},
          {"CopyTestButton", "starts the lesson's copy test",
           [](KeyboardNavigation& t) {
               return t.sceneName() == "key" && t.state.practice.copyTest && VarsINI::idLesson == 5;
           }},
          {"ProgressButton", "opens the progress page", scene("progress")},
          {"CustomButton", "starts full control",
           [](KeyboardNavigation& t) { return t.sceneName() == "key" && VarsINI::idLesson == 0; }},
          {"SourcesButton", "opens what the key sends", scene("sources")},
          {"ExitButton", "quits", [](KeyboardNavigation& t) { return t.host->platform().quitRequested(); }},
          {"Banner", "taps the banner", bannerTapped}}},
        {"options",
         {{"BackButton", "back to the menu",
           [](KeyboardNavigation& t) { return t.shown("menu") && !t.shown("options"); }},
          {"PracticeButton", "opens the alphabet and drills page",
           [](KeyboardNavigation& t) { return t.shown("practice") && !t.shown("options"); }},
          {"BandKeyButton", "opens the band and key page",
           [](KeyboardNavigation& t) { return t.shown("bandkey") && !t.shown("options"); }},
          {"AboutButton", "opens the about screen", scene("MainScene")},
          {"AnimRow", "switches the tours off", [](KeyboardNavigation&) { return VarsINI::setanimate == 0; }},
          {"KochRow", "switches the Koch method off", [](KeyboardNavigation&) { return !VarsINI::Koch; }},
          {"wordSlider", "nothing", sliderKept("wordSlider")},
          {"groupSlider", "nothing", sliderKept("groupSlider")},
          {"volumeSlider", "nothing",
           [](KeyboardNavigation& t) {
               return t.shown("options") && widget<engine::Slider>(*t.host, "volumeSlider").value() == 0.7f;
           }},
          {"runLengthSlider", "nothing",
           [](KeyboardNavigation& t) {
               return t.shown("options") && widget<engine::Slider>(*t.host, "runLengthSlider").value() == 1.0f;
           }},
          {"Banner", "taps the banner", bannerTapped}}},
        {"filemanager",
         {{"FileEntry", "opens the file",
           [](KeyboardNavigation& t) {
               return t.sceneName() == "key" && VarsINI::file.find("CQ") != std::string::npos;
           }},
          {"BtCc", "closes the file manager",
           [](KeyboardNavigation& t) { return t.sceneName() == "key" && VarsINI::file.empty(); }}}},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        TearDown();
        SetUp();
        open(s.name);
        std::vector<std::string> order, want;
        for (const Stop& stop : s.stops) {
            want.push_back(stop.name);
            key(engine::Key::Tab);
            order.push_back(focusName());
        }
        key(engine::Key::Tab);
        EXPECT_EQ(focusName(), want.front()) << "Tab wraps round";
        EXPECT_EQ(order, want);

        for (std::size_t i = 0; i < s.stops.size(); ++i) {
            SCOPED_TRACE(std::string(s.stops[i].name) + ": Enter " + s.stops[i].enterDoes);
            TearDown();
            SetUp();
            open(s.name);
            for (std::size_t t = 0; t <= i; ++t) key(engine::Key::Tab);
            ASSERT_EQ(focusName(), s.stops[i].name);
            key(engine::Key::Return);
            host->step();
            EXPECT_TRUE(s.stops[i].happened(*this));
        }
    }
}

// Escape has two steps while something is focused: the first clears the focus and leaves the page
// open, and only the second goes back to the menu.
TEST_F(KeyboardNavigation, EscapeLeavesTheFocusBeforeItClosesTheOptions) {
    open("options");
    key(engine::Key::Tab);
    key(engine::Key::Escape);
    EXPECT_EQ(focusName(), "");
    EXPECT_TRUE(shown("options")) << "the first Escape only took the focus away";
    key(engine::Key::Escape);
    EXPECT_TRUE(shown("menu"));
    EXPECT_FALSE(shown("options"));
}

TEST_F(KeyboardNavigation, TheInterstitialOffersOnlyItsCloseButton) {
    makeHost();
    // The tours are switched off both in the static setting and in the stored preferences, so that
    // no demonstration moves about under the interstitial.
    VarsINI::setanimate = 0;
    host->preferences().setInt("setAnimate", 0);
    // Must be set before startMenu, because the request is taken up when the menu starts.
    VarsINI::showInterstitial = true;
    startMenu();
    host->step();
    ASSERT_TRUE(shown("Interstitial"));
    std::vector<std::string> stops;
    // Asks the focus ring for its list directly instead of tabbing, so the number of reachable
    // controls is known and not just the first of them.
    for (engine::Selectable* s : engine::FocusRing::stops(*host->scene(), host->runtime().viewport()))
        stops.push_back(s->object().name());
    ASSERT_EQ(stops.size(), 1u) << "what lies under the cover is out of reach";
    // The list gives only a count of one. That this stop is the close button follows from Tab and
    // Return making the interstitial disappear with the menu scene still loaded.
    key(engine::Key::Tab);
    key(engine::Key::Return);
    host->step();
    EXPECT_FALSE(shown("Interstitial"));
    EXPECT_EQ(sceneName(), "MenuScene");
}

TEST_F(KeyboardNavigation, ShowsTheRingOnEachScreen) {
    // For a person to look at, with QUORIX_SCREENSHOT_DIR set: the ring on a button, a row, a slider.
    const struct {
        const char* screen;
        // The number of Tabs picks the stop by the order tested above: two in the menu give
        // LessonButton, and three and five in the options give AboutButton and KochRow.
        int tabs;
    } shots[] = {{"menu", 2}, {"options", 3}, {"options", 5}, {"filemanager", 1}};
    for (const auto& s : shots) {
        TearDown();
        SetUp();
        open(s.screen);
        for (int i = 0; i < s.tabs; ++i) key(engine::Key::Tab);
        EXPECT_NE(focusName(), "");
        // The focused object's name is part of the picture's name, which keeps the two options
        // pictures from overwriting each other.
        shoot(*host, std::string("focus-") + s.screen + "-" + focusName());
    }
}

}  // namespace
}  // namespace menutest
