// SPDX-License-Identifier: GPL-3.0-or-later
// Platform services of the headless backend: whatever the test sets.
#pragma once
#include <string>

#include "engine/platform/Platform.h"

namespace engine {

class HeadlessPlatform : public Platform {
public:
    int language = 10;
    std::string os = "Linux headless";
    std::string folder;
    std::string config;  // empty: the data folder
    bool wholeMsKeyTimes = true;

    int languageNumber() const override { return language; }
    std::string osDescription() const override { return os; }
    std::string dataFolder() const override { return folder; }
    std::string configFolder() const override { return config.empty() ? folder : config; }
    void setNeverSleep(bool v) override { neverSleep_ = v; }
    bool neverSleep() const override { return neverSleep_; }
    void quit() override { quit_ = true; }
    bool quitRequested() const override { return quit_; }
    bool keyTimesInWholeMs() const override { return wholeMsKeyTimes; }

private:
    bool neverSleep_ = false;
    bool quit_ = false;
};

}  // namespace engine
