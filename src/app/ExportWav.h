// quorix export-wav: runs the key screen headless in simulated time with the generator on and
// writes exactly what it sends as a 16-bit mono 48 kHz WAV, much faster than real time. Optionally
// writes every character the receive window got, in order, spaces and line breaks included.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace quorix {

struct ExportOptions {
    std::string out;
    std::optional<int> lesson;         // 1..55
    std::optional<std::string> text;   // the user's text
    std::optional<std::string> textFile;
    std::optional<int> speed;          // level 1..7
    std::optional<float> tone;         // tone factor
    std::optional<bool> koch;
    std::optional<double> seconds;     // length limit
    std::optional<std::string> received;
};

// Parses the arguments after "export-wav"; returns an error line, or nothing on success.
std::optional<std::string> parseExportOptions(const std::vector<std::string>& args, ExportOptions& out);

// Runs the export; messages go to err. Returns the process exit code (0, or 1 on a failure).
int runExportWav(const ExportOptions& options, std::string& err);

}  // namespace quorix
