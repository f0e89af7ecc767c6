// SPDX-License-Identifier: GPL-3.0-or-later
// Platform services of the headless backend: whatever the test sets.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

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

    // Files: offered only when a test says so; what is offered is kept, and a pick answers with
    // picked (nothing when it is empty) at once.
    struct Offered {
        std::string name, type, bytes;
    };
    bool files = false;
    std::vector<Offered> offered;
    std::optional<std::string> picked;
    bool offersFiles() const override { return files; }
    void offerFile(const std::string& name, const std::string& type, const std::string& bytes,
                   std::function<void(bool)> done) override {
        if (files) offered.push_back({name, type, bytes});
        done(files);
    }
    void pickFile(const std::string&, std::function<void(std::optional<std::string>)> done) override {
        done(files ? picked : std::nullopt);
    }

private:
    bool neverSleep_ = false;
    bool quit_ = false;
};

}  // namespace engine
