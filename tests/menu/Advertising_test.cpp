// SPDX-License-Identifier: GPL-3.0-or-later
// The advertising layer: HouseAds' banner and its interstitial loaded by the clock it is given, the
// app key from the environment or the settings file, what AdsScript asks for at each menu start,
// and the house adverts drawn in the menu.
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Key.h"
#include "engine/platform/Preferences.h"
#include "menu/AdAppKey.h"
#include "menu/AdsScript.h"
#include "menu/HouseAds.h"
#include "menu/HouseAdsView.h"
#include "menu/MenuFixture.h"

using namespace quorix;

namespace menutest {
namespace {

using namespace std::chrono_literals;
using quorix::HouseAds;

// The load is judged by the clock the ads are given, as a host's blocking wait advances it.
struct HouseAdsLoadTest : ::testing::Test {
    // Seconds, moved by hand in the tests. It is declared ahead of ads so that it has its value
    // before anything can call the lambda that reads it.
    double clock = 100;
    // The load time is given in milliseconds while the clock counts seconds, so a load begun at
    // 100 is due at 102. The lambda captures this rather than a copy of the number, so ads sees
    // later changes to clock.
    HouseAds ads{HouseAds::Options{2000ms, [this] { return clock; }}};
};

// Walks one advert through its states: nothing loaded, loading, ready, showing, used up. Then a
// second load shows that the cycle can start again after a close.
TEST_F(HouseAdsLoadTest, AnInterstitialIsReadyWhenItsLoadTimeHasPassedAndShowsOnce) {
    EXPECT_FALSE(ads.isInterstitialReady());
    ads.showInterstitial();
    EXPECT_FALSE(ads.interstitialShowing()) << "nothing to show before a load";

    ads.loadInterstitial();
    EXPECT_TRUE(ads.loading());
    // One millisecond short: the load began at 100 and is due at 102, and the clock now stands at
    // 101.999. The further 0.001 below reaches the limit, which already counts as loaded.
    clock += 1.999;
    EXPECT_FALSE(ads.isInterstitialReady());
    ads.showInterstitial();
    EXPECT_FALSE(ads.interstitialShowing()) << "a load under way cannot be shown";
    clock += 0.001;
    EXPECT_TRUE(ads.isInterstitialReady());
    EXPECT_FALSE(ads.loading());
    ads.showInterstitial();
    EXPECT_TRUE(ads.interstitialShowing());
    EXPECT_FALSE(ads.isInterstitialReady()) << "a shown advert is used up";
    // The headline is copied into a string because it is compared after this advert has been
    // closed and another one shown.
    const std::string first(ads.interstitialCreative().headline);
    ads.closeInterstitial();
    EXPECT_FALSE(ads.interstitialShowing());

    ads.loadInterstitial();
    // The second load begins at 102, so it is due at 104, exactly where this puts the clock.
    clock += 2;
    ads.showInterstitial();
    // showInterstitial was called four times, but the two calls without a ready advert do not
    // count.
    EXPECT_EQ(ads.interstitialsShown(), 2);
    EXPECT_NE(std::string(ads.interstitialCreative().headline), first) << "the adverts take turns";
}

TEST_F(HouseAdsLoadTest, ALoadUnderWayOrWaitingIsNotStartedAgain) {
    ads.loadInterstitial();
    // The first request is made at 100 and the repeat at 101. At 102 the first is due, whereas a
    // restarted load would not be ready until 103.
    clock += 1;
    ads.loadInterstitial();
    clock += 1;
    EXPECT_TRUE(ads.isInterstitialReady()) << "the second request must not restart the load";
    ads.loadInterstitial();
    ads.showInterstitial();
    EXPECT_EQ(ads.interstitialsShown(), 1);
    EXPECT_FALSE(ads.isInterstitialReady()) << "a request while one waited must not queue another";
}

// Unlike the interstitial, the banner is visible straight after its load, with no time passing.
// The second load must pick another advert, so the rotation has to survive destroyBanner.
TEST(HouseAdsTest, TheBannerShowsFromLoadToDestroyAndRotatesItsAdverts) {
    HouseAds ads;
    EXPECT_FALSE(ads.bannerVisible());
    ads.loadBanner();
    EXPECT_TRUE(ads.bannerVisible());
    const std::string first(ads.bannerCreative().headline);
    ads.destroyBanner();
    EXPECT_FALSE(ads.bannerVisible());
    ads.loadBanner();
    EXPECT_NE(std::string(ads.bannerCreative().headline), first);
    ads.onPause(true);
    EXPECT_TRUE(ads.paused());
    ads.onPause(false);
    EXPECT_FALSE(ads.paused());
}

// The app key's sources, with the log lines they leave.
struct AdAppKeyTest : ::testing::Test {
    // Stands in for the application's data folder. Each test gets a new one, so no settings file
    // is carried over from another test.
    std::string folder;
    std::vector<std::string> log;

    void SetUp() override {
        // mkdtemp replaces the X characters in place, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/quorix-adkey-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        // The environment takes precedence over the file, so a variable set in the shell that runs
        // the tests would decide the results.
        unsetenv(quorix::kAdAppKeyVariable);
        // The sink holds this, so it must be taken out again before the fixture is destroyed.
        engine::setLogSink([this](const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        // Drops the sink that points at this fixture. If it stayed, the next line logged by a
        // later test would be pushed into a destroyed vector.
        engine::setLogSink({});
        unsetenv(quorix::kAdAppKeyVariable);
        std::filesystem::remove_all(folder);
    }
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before readAdAppKey opens it.
    void writeSettings(const std::string& body) { std::ofstream(quorix::adSettingsPath(folder)) << body; }
    bool logged(const std::string& part) const {
        for (const auto& l : log)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

// Runs each combination of sources in the same folder, so the loop has to undo what the previous
// case left in the environment, the file and the log.
TEST_F(AdAppKeyTest, TheKeyComesFromTheEnvironmentFirstThenTheSettingsFile) {
    struct Case {
        const char* env;       // nullptr: not set
        const char* settings;  // nullptr: no file
        const char* key;
        const char* logs;  // part of a log line, or nullptr for none
    };
    // The second row has a comment line and blanks around the name and the value, which must not
    // end up in the key. In the third both sources are set and the environment wins. The last has
    // a file without the entry, which is treated like having no file.
    const Case cases[] = {
        {nullptr, nullptr, "", "no app key set"},
        {nullptr, "# house ads\n  ad_app_key = 1a2b3c4d5 \n", "1a2b3c4d5", nullptr},
        {"abcdef012", "ad_app_key=1a2b3c4d5\n", "abcdef012", nullptr},
        {"ABCDEF012", nullptr, "", "must be 9 lowercase hexadecimal"},
        {nullptr, "ad_app_key=12345\n", "", "must be 9 lowercase hexadecimal"},
        {nullptr, "other=1\n", "", "no app key set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("env ") + (c.env ? c.env : "-") + ", file " + (c.settings ? c.settings : "-"));
        log.clear();
        // The missing-key hint is logged once per run. Without this reset the last case would stay
        // silent, because the first has already used the hint up.
        quorix::forgetAdAppKeyHints();
        std::filesystem::remove(quorix::adSettingsPath(folder));
        if (c.env) setenv(quorix::kAdAppKeyVariable, c.env, 1);
        else unsetenv(quorix::kAdAppKeyVariable);
        if (c.settings) writeSettings(c.settings);
        EXPECT_EQ(quorix::readAdAppKey(folder), c.key);
        if (c.logs) {
            EXPECT_TRUE(logged(c.logs));
        } else {
            EXPECT_TRUE(log.empty());
        }
        // The hint has to name the settings path of the folder that was passed in, as well as say
        // that the key is missing.
        if (std::string(c.logs ? c.logs : "") == "no app key set") {
            EXPECT_TRUE(logged(quorix::adSettingsPath(folder))) << "the line says where to put one";
        }
    }
}

// Checks the mask by itself, then that initialising the ads with a real-looking key leaves it out
// of the log.
TEST(AdAppKeyFormat, TheKeyIsNeverLoggedInFull) {
    const struct {
        const char* key;
        // A nine-character key keeps its first two characters and gets seven stars. The
        // four-character one is starred completely, so a short key gives nothing away, and an
        // empty one stays empty.
        const char* shown;
    } cases[] = {{"1a2b3c4d5", "1a*******"}, {"abcd", "****"}, {"", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(quorix::maskedAdAppKey(c.key), c.shown);
    }
    std::vector<std::string> log;
    engine::setLogSink([&log](const std::string& line) { log.push_back(line); });
    {
        // The inner scope ends the life of ads while the sink is still installed, so lines logged
        // during destruction are checked too.
        HouseAds ads(HouseAds::Options{0ms});
        ads.initialize("1a2b3c4d5");
    }
    engine::setLogSink({});
    // With an empty log the loop below would pass without having checked a line.
    ASSERT_FALSE(log.empty());
    for (const std::string& line : log) EXPECT_EQ(line.find("1a2b3c4d5"), std::string::npos) << line;
}

TEST_F(AdAppKeyTest, TheMissingKeyHintIsLoggedOncePerRun) {
    unsetenv(quorix::kAdAppKeyVariable);
    // An earlier test in the same process may already have used up the hint, which would make the
    // count 0 instead of 1.
    quorix::forgetAdAppKeyHints();
    for (int menuStart = 0; menuStart < 3; ++menuStart) EXPECT_EQ(quorix::readAdAppKey(folder), "");
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& l) { return l.find("no app key set") != std::string::npos; }),
              1);
}

TEST(AdAppKeyFormat, NineLowercaseHexDigits) {
    // Letters and digits may be mixed or stand alone, as long as there are nine of them.
    for (const char* good : {"000000000", "abcdef123", "9f9f9f9f9"}) EXPECT_TRUE(quorix::isValidAdAppKey(good)) << good;
    // The bad keys are in turn empty, one short, one too long, in upper case, with a g beyond the
    // hexadecimal range, and nine characters long with a leading blank. The check itself does not
    // trim; blanks are removed when the settings file is read.
    for (const char* bad : {"", "12345678", "1234567890", "ABCDEF123", "abcdefg12", " bcdef123"})
        EXPECT_FALSE(quorix::isValidAdAppKey(bad)) << bad;
}

struct AdsScriptTest : MenuFixture {
    void SetUp() override {
        MenuFixture::SetUp();
        // The key must come from the host's data folder, so that a test controls it by writing the
        // settings file there.
        unsetenv(quorix::kAdAppKeyVariable);
    }
};

TEST_F(AdsScriptTest, AMenuStartInitialisesAndLoadsTheBannerWithoutAnInterstitial) {
    makeHost();
    // Written between makeHost, which provides the data folder, and startMenu, during which the
    // key is read.
    std::ofstream(quorix::adSettingsPath(host->dataFolder())) << "ad_app_key=0badc0de1\n";
    startMenu();
    // The whole list is compared, so the order counts and an extra call, such as loadInterstitial,
    // fails the test.
    const std::vector<std::string> expected{"validate", "initialize", "loadBanner"};
    EXPECT_EQ(ads->calls, expected);
    EXPECT_EQ(ads->appKey(), "0badc0de1");
    EXPECT_TRUE(object(*host, "Banner").activeSelf());
    EXPECT_FALSE(object(*host, "Interstitial").activeSelf());
}

TEST_F(AdsScriptTest, ARequestedInterstitialIsAttemptedOnceAfterBlockingTwoSeconds) {
    struct Case {
        bool loads;
        bool shown;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.loads ? "ready in time" : "not ready in time");
        // VarsINI is static and outlives the host, so the second case would otherwise start from
        // what the first left behind.
        VarsINI::resetToDefaults();
        makeHost(10, {}, c.loads);
        VarsINI::showInterstitial = true;
        const double before = host->now();
        ASSERT_TRUE(host->loadScene("MenuScene"));
        // The wait takes place inside loadScene: the host's clock has moved by the full wait when
        // the call returns, even if the advert never becomes ready.
        EXPECT_NEAR(host->now() - before, AdsScript::kInterstitialWaitMs / 1000.0, 1e-9);
        // The request is used up in both cases. A failed load does not leave it standing for the
        // next menu start.
        EXPECT_FALSE(VarsINI::showInterstitial);
        EXPECT_EQ(ads->count("loadInterstitial"), 1);
        EXPECT_EQ(ads->count("showInterstitial"), c.shown ? 1 : 0);
        // A hundred more frames give a late retry the chance to appear in the count below.
        host->step(100);
        EXPECT_EQ(object(*host, "Interstitial").activeSelf(), c.shown);
        EXPECT_EQ(ads->count("loadInterstitial"), 1) << "no later attempt";
        host.reset();
    }
}

TEST_F(AdsScriptTest, EachReturnFromTheKeyScreenAttemptsAnInterstitial) {
    makeHost();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        VarsINI::showInterstitial = true;  // as the key screen's Escape leaves it
        ASSERT_TRUE(host->loadScene("MenuScene"));
        host->step();
        // The same recorder serves both rounds, so its count adds up: 1 after the first return, 2
        // after the second.
        EXPECT_EQ(ads->count("showInterstitial"), round);
        EXPECT_TRUE(ads->interstitialShowing());
        press(*host, "CloseAd");
        EXPECT_FALSE(ads->interstitialShowing());
    }
}

TEST_F(AdsScriptTest, TheApplicationsPauseReachesTheAdvertisingLayerWhileTheMenuIsUp) {
    makeHost();
    startMenu();
    ASSERT_TRUE(host->platform().onPause);
    // The test calls the handler directly, in the role of the platform. True must be recorded as
    // one pause and false as one resume.
    host->platform().onPause(true);
    host->platform().onPause(false);
    EXPECT_EQ(ads->count("pause"), 1);
    EXPECT_EQ(ads->count("resume"), 1);
    ASSERT_TRUE(host->loadScene("key"));
    EXPECT_FALSE(host->platform().onPause) << "no handler is left pointing at the gone menu";
}

// The demonstration may have switched to the options page, where Escape quits: the Escape that
// closes the ad must not reach it, in its own frame or while the key stays down.
TEST_F(AdsScriptTest, TheEscapeThatClosesTheInterstitialDoesNotQuitFromTheOptionsPage) {
    struct Case {
        const char* what;
        int heldFrames;
    };
    for (const Case c : {Case{"a short press", 1}, Case{"a long press", 300}}) {
        SCOPED_TRACE(c.what);
        VarsINI::resetToDefaults();
        makeHost();
        VarsINI::showInterstitial = true;
        startMenu();
        ASSERT_TRUE(ads->interstitialShowing());
        // Swaps the pages by hand under the open interstitial, to reach the state in which the
        // same Escape would quit.
        object(*host, "menu").setActive(false);
        object(*host, "options").setActive(true);
        host->keyDown(engine::Key::Escape);
        // With 300 frames the key stays down long after the ad has closed, so a page that looked
        // only at whether Escape is held would quit here.
        host->step(c.heldFrames);
        host->keyUp(engine::Key::Escape);
        host->step(2);
        EXPECT_FALSE(ads->interstitialShowing());
        EXPECT_FALSE(host->platform().quitRequested());
        EXPECT_TRUE(object(*host, "options").activeSelf());
        // The next Escape is the menu's again.
        host->keyDown(engine::Key::Escape);
        host->step();
        host->keyUp(engine::Key::Escape);
        host->step();
        EXPECT_TRUE(host->platform().quitRequested());
        host.reset();
    }
}

// The first part closes the ad in two ways on a new host each time. The second starts a menu
// without an interstitial, so that the banner can be pressed.
TEST_F(AdsScriptTest, AFreshEscapeOrTheCloseControlClosesTheInterstitialAndATapOnTheBannerThanks) {
    for (const char* how : {"close", "escape"}) {
        SCOPED_TRACE(how);
        VarsINI::resetToDefaults();
        makeHost();
        VarsINI::showInterstitial = true;
        startMenu();
        ASSERT_TRUE(object(*host, "Interstitial").activeSelf());
        if (std::string(how) == "close") {
            press(*host, "CloseAd");
        } else {
            host->keyDown(engine::Key::Escape);
            host->step();
            host->keyUp(engine::Key::Escape);
            host->step();
        }
        EXPECT_FALSE(ads->interstitialShowing());
        EXPECT_FALSE(object(*host, "Interstitial").activeSelf());
        EXPECT_FALSE(host->platform().quitRequested());
        host.reset();
    }
    makeHost();
    startMenu();
    // A copy of the caption before the press, needed to see both that the thanks replace it and
    // that the same text returns.
    const std::string caption = widget<engine::Text>(*host, "Caption").text();
    press(*host, "Banner");
    EXPECT_EQ(ads->bannerClicks(), 1);
    EXPECT_NE(widget<engine::Text>(*host, "Caption").text(), caption);
    // Goes a tenth of a second past the time the thanks stay up.
    host->advance(HouseAdsView::kThanksSeconds + 0.1);
    EXPECT_EQ(widget<engine::Text>(*host, "Caption").text(), caption);
}

}  // namespace
}  // namespace menutest
