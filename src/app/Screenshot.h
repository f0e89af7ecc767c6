// SPDX-License-Identifier: GPL-3.0-or-later
// quorix screenshot: renders a screen headless after some seconds of simulated time and writes
// it as a PNG, for documentation and for checking a language's texts.
#pragma once
#include <optional>
#include <string>

namespace quorix {

struct ScreenshotOptions {
    std::string out;
    std::string scene;
    std::optional<std::string> lang;
    double at = 0.5;
};

// Returns the exit code: 0, 1 on a failure, 2 for an unknown screen.
int runScreenshot(const ScreenshotOptions& options, std::string& err);

}  // namespace quorix
