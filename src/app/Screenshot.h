// quorix screenshot: renders a screen headless after some seconds of simulated time and writes
// it as a PNG, for documentation and for checking a language's texts.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace quorix {

struct ScreenshotOptions {
    std::string out;
    std::string scene;
    std::optional<std::string> lang;
    double at = 0.5;
};

// Parses the arguments after "screenshot"; returns an error line, or nothing on success.
std::optional<std::string> parseScreenshotOptions(const std::vector<std::string>& args, ScreenshotOptions& out);
// Returns the process exit code: 0, 1 on a failure, 2 for an unknown screen.
int runScreenshot(const ScreenshotOptions& options, std::string& err);

}  // namespace quorix
