// The command line of the quorix binary: starting the trainer (optionally in a given state) and
// its subcommands. Parsing is separate from running so that it can be tested.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace quorix {

struct StartOptions {
    std::string scene;        // empty: the first screen
    std::optional<int> idLesson;
    std::optional<bool> generator;
    std::optional<int> demo;  // 1 on, 0 off
    std::optional<std::string> lang;
    double quitAfter = 0;
    int logicHz = 1000;
};

struct ParsedCommand {
    enum class Kind { Start, Help, Version, Error } kind = Kind::Start;
    StartOptions start;
    std::string error;  // one line, for Kind::Error
};

ParsedCommand parseCommandLine(const std::vector<std::string>& args);
std::string helpText();

int runCli(int argc, char** argv);

}  // namespace quorix
