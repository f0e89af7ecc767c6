// SPDX-License-Identifier: GPL-3.0-or-later
// The platform services in the browser: the language from navigator.languages, the screen wake
// lock for never-sleep, the data folder mounted from IndexedDB (web/app.js syncs it after every
// write), quit, and pause on visibilitychange (delivered by the host).
#pragma once
#include <string>

#include "engine/platform/Platform.h"

namespace engine {

class WebPlatform : public Platform {
public:
    // locale: the browser's first preferred language (navigator.languages[0]).
    WebPlatform(const std::string& locale, std::string userAgent);

    int languageNumber() const override { return language_; }
    std::string osDescription() const override;
    // The IndexedDB-backed folder the page mounts before the engine starts.
    std::string dataFolder() const override { return "/data"; }
    void setNeverSleep(bool neverSleep) override;
    bool neverSleep() const override { return neverSleep_; }
    void quit() override;
    bool quitRequested() const override { return quit_; }
    bool keyTimesInWholeMs() const override { return false; }

    void notifyPaused(bool paused);

private:
    int language_;
    std::string userAgent_;
    bool neverSleep_ = false;
    bool quit_ = false;
    bool paused_ = false;
};

}  // namespace engine
