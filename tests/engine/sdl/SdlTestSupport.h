// SPDX-License-Identifier: GPL-3.0-or-later
// Shared pieces of the SDL backend's tests: the offscreen environment, a scratch folder, and
// small questions about RGBA pictures. The end-to-end tests build on SdlHostFixture.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/sdl/SdlHost.h"

namespace sdltest {

// SDL's offscreen video and dummy audio, as ctest sets them, so that a binary run by hand
// behaves the same.
inline void useOffscreenDrivers() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// A fresh folder under the system's temporary folder, removed with the object.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& tag) {
        std::string pattern = (std::filesystem::temp_directory_path() / ("quorix-" + tag + "-XXXXXX")).string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    engine::Color at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
    int count(const std::function<bool(engine::Color)>& pred, int x0 = 0, int x1 = -1) const {
        if (x1 < 0) x1 = width;
        int n = 0;
        for (int y = 0; y < height; ++y)
            for (int x = x0; x < x1; ++x) n += pred(at(x, y)) ? 1 : 0;
        return n;
    }
};

inline bool lit(engine::Color c) { return c.r > 96 || c.g > 96 || c.b > 96; }

// A host on the offscreen drivers with its preferences in a scratch folder.
class SdlHostFixture : public ::testing::Test {
protected:
    SdlHostFixture() : folder_("host") { useOffscreenDrivers(); }

    engine::SdlOptions options() const {
        engine::SdlOptions o;
        o.preferencesPath = folder_.path() + "/preferences.ini";
        o.quitAfter = 0.3;
        return o;
    }
    // Opens a host; the test fails (and null comes back) when it cannot.
    std::unique_ptr<engine::SdlHost> openHost(engine::SdlOptions o) {
        auto host = std::make_unique<engine::SdlHost>(std::move(o));
        std::string error;
        if (!host->open(error)) {
            ADD_FAILURE() << "open failed: " << error;
            return nullptr;
        }
        return host;
    }

    ScratchFolder folder_;
};

}  // namespace sdltest
