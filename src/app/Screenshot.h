// SPDX-License-Identifier: GPL-3.0-or-later
// quorix screenshot: renders a screen headless after some seconds of simulated time and writes
// it as a PNG, for documentation and for checking a language's texts. It works in a folder of its
// own, so the learner's files are never touched; a history export can be shown in it.
#pragma once
#include <optional>
#include <string>

namespace quorix {

struct ScreenshotOptions {
    std::string out;
    std::string scene;
    std::optional<std::string> lang;
    double at = 0.5;
    // A history export (quorix history --export) merged into the screenshot's own history first,
    // so the progress page has runs to show.
    std::optional<std::string> history;
};

// Returns the exit code: 0, 1 on a failure, 2 for an unknown screen or a history file that
// cannot be read or is not an export.
int runScreenshot(const ScreenshotOptions& options, std::string& err);

}  // namespace quorix
