// SPDX-License-Identifier: GPL-3.0-or-later
// Shared set-up of the menu tests: a headless host on the real menu scene (the key screen and the
// about screen stand in as empty scenes unless a test registers the real ones), an advertising
// layer that records what the menu asked of it, and small helpers to find, press and photograph
// the scene's objects.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/headless/HeadlessHost.h"
#include "support/Pictures.h"
#include "engine/platform/Advertising.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menu/HouseAds.h"
#include "menu/MenuScr.h"
#include "practice/PracticeVars.h"
#include "scenes/MenuScene.h"
#include "state/VarsINI.h"
#include "support/FreshSettings.h"

using namespace quorix;

namespace menutest {

using engine::SceneObject;
using engine::Vec2;

// The house ads, noting every call the menu makes. A load that finishes takes no time, so it is
// ready whichever clock judges it; one that does not takes a minute of real time.
class RecordingAds : public quorix::HouseAds {
public:
    explicit RecordingAds(bool interstitialLoads = true)
        : HouseAds(Options{std::chrono::milliseconds(interstitialLoads ? 0 : 60000)}) {}

    std::vector<std::string> calls;
    std::vector<double> readyAskedAt;  // clock time of each ready check
    std::function<double()> clock;

    void validateIntegration() override {
        note("validate", [&] { HouseAds::validateIntegration(); });
    }
    void initialize(const std::string& key) override {
        note("initialize", [&] { HouseAds::initialize(key); });
    }
    void loadBanner() override {
        note("loadBanner", [&] { HouseAds::loadBanner(); });
    }
    void destroyBanner() override {
        note("destroyBanner", [&] { HouseAds::destroyBanner(); });
    }
    void loadInterstitial() override {
        note("loadInterstitial", [&] { HouseAds::loadInterstitial(); });
    }
    bool isInterstitialReady() const override {
        auto* self = const_cast<RecordingAds*>(this);
        if (clock) self->readyAskedAt.push_back(clock());
        return HouseAds::isInterstitialReady();
    }
    void showInterstitial() override {
        note("showInterstitial", [&] { HouseAds::showInterstitial(); });
    }
    void onPause(bool paused) override {
        note(paused ? "pause" : "resume", [&] { HouseAds::onPause(paused); });
    }

    int count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call;
        return n;
    }

private:
    template <class F>
    void note(const char* name, F&& f) {
        calls.emplace_back(name);
        f();
    }
};

inline engine::HeadlessOptions options(int language = 10, std::string dataFolder = {},
                                       std::unique_ptr<engine::Advertising> ads = nullptr, int logicHz = 1000) {
    engine::HeadlessOptions o;
    o.logicHz = logicHz;
    o.language = language;
    o.dataFolder = std::move(dataFolder);
    o.advertising = std::move(ads);
    return testsupport::withPictures(std::move(o));
}

// Saves a screenshot when QUORIX_SCREENSHOT_DIR names a folder.
inline void shoot(engine::HeadlessHost& host, const std::string& name) {
    const char* dir = std::getenv("QUORIX_SCREENSHOT_DIR");
    if (!dir || !*dir) return;
    std::string error;
    EXPECT_TRUE(host.screenshot(std::string(dir) + "/" + name + ".png", error)) << error;
}

inline SceneObject& object(engine::HeadlessHost& host, const std::string& name) {
    SceneObject* o = host.scene() ? host.scene()->find(name) : nullptr;
    // Thrown, not dereferenced: GoogleTest reports it as the test's failure.
    if (!o) throw std::runtime_error("no object " + name + " in the scene");
    return *o;
}

template <class T>
T& widget(engine::HeadlessHost& host, const std::string& name) {
    T* t = object(host, name).getComponent<T>();
    if (!t) throw std::runtime_error(name + " lacks the expected component");
    return *t;
}

// A press and release on the centre of an object, delivered in the next frame.
inline void press(engine::HeadlessHost& host, const std::string& name) {
    host.click(host.screenPointOf(object(host, name)));
    host.step();
}

// Where the demonstration's pointer tip is, in world units.
inline Vec2 pointerTip(const SceneObject& pointer) {
    return pointer.localToWorld().apply({quorix::kMenuPointerReach, 0});
}

struct MenuFixture : FreshSettings {
    std::unique_ptr<engine::HeadlessHost> host;
    RecordingAds* ads = nullptr;

    void TearDown() override {
        host.reset();
        FreshSettings::TearDown();
    }

    // Long runs of the demonstration need no more than 100 logic frames a second.
    int logicHz = 1000;

    // A host on the menu with the other scenes as empty stand-ins.
    void makeHost(int language = 10, std::string dataFolder = {}, bool interstitialLoads = true) {
        auto recorder = std::make_unique<RecordingAds>(interstitialLoads);
        ads = recorder.get();
        host = std::make_unique<engine::HeadlessHost>(
            options(language, std::move(dataFolder), std::move(recorder), logicHz));
        ads->clock = [h = host.get()] { return h->now(); };
        host->registerScene("MenuScene", [this](engine::Scene& s) { quorix::buildMenuScene(s, state); });
        for (const char* name : {"key", "MainScene", "filemanager", "progress", "sources"})
            host->registerScene(name, [](engine::Scene&) {});
    }

    // Builds the menu, runs its start-up and one frame.
    MenuScr& startMenu() {
        if (!host) makeHost();
        EXPECT_TRUE(host->loadScene("MenuScene"));
        host->step();
        MenuScr* scr = host->scene()->findComponent<MenuScr>();
        EXPECT_NE(scr, nullptr);
        return *scr;
    }

    std::string sceneName() const { return host->scene() ? host->scene()->name() : std::string(); }
    engine::Text& text(const std::string& name) { return widget<engine::Text>(*host, name); }
};

}  // namespace menutest
