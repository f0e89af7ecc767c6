// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of the quorix binary: one parser for starting the trainer and for each
// subcommand, the help text it generates, and the exit codes every path uses. Parsing is
// separate from running so that it can be tested.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/ExportFormat.h"
#include "app/ExportWav.h"
#include "app/Screenshot.h"

namespace quorix {

// The exit codes of the program and of every subcommand.
enum ExitCode : int {
    kExitDone = 0,
    kExitNothingOrWriteFailed = 1,  // the input was read but there is nothing to do, or a write failed
    kExitUsage = 2,                 // a usage error, or a named input file that cannot be read
};

struct StartOptions {
    std::string scene;  // empty: the first screen, or the key screen when a lesson mode is given
    std::optional<int> idLesson;
    std::optional<bool> generator;
    std::optional<int> demo;  // 1 on, 0 off
    std::optional<std::string> lang;
    double quitAfter = 0;
    int logicHz = 1000;
};

struct ParsedCommand {
    enum class Kind { Start, ExportWav, Export, Screenshot, Help, Version, Error } kind = Kind::Start;
    StartOptions start;
    ExportOptions exportWav;                // export-wav's and export's
    AudioFormat format = AudioFormat::Wav;  // export: by OUT's extension
    std::optional<int> bitrate;             // export: kbps
    ScreenshotOptions screenshot;
    std::string text;  // Help: the help text; Version: the version line; Error: one line
};

ParsedCommand parseCommandLine(const std::vector<std::string>& args);
// The whole help: the program's options, each subcommand's, and the exit codes.
std::string helpText();
// The screen the trainer opens with.
std::string firstScene(const StartOptions& options);

}  // namespace quorix
