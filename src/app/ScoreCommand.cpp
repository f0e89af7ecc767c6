// SPDX-License-Identifier: GPL-3.0-or-later
// The score subcommand: two text files in, the copy test's result out, as text or JSON.
#include "app/ScoreCommand.h"

#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <filesystem>

#include "engine/core/Utf8.h"
#include "files/TextDecoding.h"
#include "files/TextFileStore.h"
#include "practice/Scoring.h"

namespace quorix {
namespace {

std::string utf8Of(char32_t c) {
    std::string s;
    engine::utf8::append(s, c);
    return s;
}

const char* markName(practice::Mark m) {
    switch (m) {
        case practice::Mark::Right: return "right";
        case practice::Mark::Wrong: return "wrong";
        case practice::Mark::Missed: return "missed";
        case practice::Mark::Extra: return "extra";
    }
    return "";
}

// The file's text, or an error line.
bool readText(const std::string& path, std::string& text, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = path + ": is a folder, not a text file";
        return false;
    }
    // Read as the file manager reads texts: a regular file only (a FIFO cannot block), within the
    // texts' size limit.
    TextRead r = TextFileStore::readPath(path);
    switch (r.problem) {
        case ReadProblem::None: break;
        case ReadProblem::NotRegular: error = path + ": is not a regular text file"; return false;
        case ReadProblem::TooLarge:
            error = path + ": is larger than " +
                    std::to_string(TextFileStore::kMaxTextBytes / (std::uintmax_t{1024} * 1024)) + " MiB";
            return false;
        case ReadProblem::Binary: error = path + ": is not a text file"; return false;
        case ReadProblem::Failed: error = path + ": cannot be read (" + r.error.message() + ")"; return false;
    }
    text = std::move(r.text);
    if (practice::normalizeCopy(text).size() > kMaxScoredCharacters) {
        error = path + ": too long to score (more than " + std::to_string(kMaxScoredCharacters) + " characters)";
        return false;
    }
    return true;
}

}  // namespace

int runScoreCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> files;
    bool json = false;
    for (const std::string& a : args) {
        if (a == "--json") json = true;
        else if (!a.empty() && a[0] == '-' && a != "-") {
            err << "quorix: unknown option '" << a << "' for score (see quorix --help)\n";
            return 2;
        } else files.push_back(a);
    }
    if (files.size() != 2) {
        err << "quorix: score needs two files: SENT.txt COPIED.txt\n";
        return 2;
    }
    std::string sent, copied, error;
    if (!readText(files[0], sent, error) || !readText(files[1], copied, error)) {
        err << "quorix: " << error << "\n";
        return 2;
    }
    const practice::Score s = practice::scoreCopy(sent, copied);
    if (s.sentLength == 0) {
        err << "quorix: " << files[0] << ": nothing to score (no characters sent, only whitespace or nothing)\n";
        return 1;
    }
    if (json) {
        nlohmann::json j;
        j["accuracy"] = std::stod(practice::formatAccuracy(s.accuracy));
        j["distance"] = s.distance;
        j["sent_length"] = s.sentLength;
        j["group_spacing"] = {{"groups", s.groups}, {"split_as_sent", s.groupsSplit}};
        nlohmann::json chars = nlohmann::json::array();
        for (const practice::CharTally& t : s.tallies)
            chars.push_back({{"char", utf8Of(t.ch)},
                             {"sent", t.sent},
                             {"right", t.right},
                             {"wrong", t.wrong},
                             {"missed", t.missed}});
        j["characters"] = std::move(chars);
        nlohmann::json steps = nlohmann::json::array();
        for (const practice::Aligned& a : s.alignment) {
            nlohmann::json step{{"mark", markName(a.mark)}};
            step["sent"] = a.mark == practice::Mark::Extra ? "" : utf8Of(a.sent);
            step["copied"] = a.mark == practice::Mark::Missed ? "" : utf8Of(a.copied);
            steps.push_back(std::move(step));
        }
        j["alignment"] = std::move(steps);
        out << j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
        return 0;
    }
    out << "accuracy " << practice::formatAccuracy(s.accuracy) << "%\n";
    out << "distance " << s.distance << " (" << s.sentLength << " characters sent, whitespace not counted)\n";
    out << "group spacing: " << s.groupsSplit << " of " << s.groups << " groups split as sent\n";
    for (const practice::CharTally& t : s.tallies) {
        std::string as;
        for (const practice::Aligned& a : s.alignment)
            if (a.mark == practice::Mark::Wrong && a.sent == t.ch && as.find(utf8Of(a.copied)) == std::string::npos)
                as += (as.empty() ? "" : " ") + utf8Of(a.copied);
        out << utf8Of(t.ch) << ": sent " << t.sent << ", right " << t.right << ", wrong " << t.wrong
            << (as.empty() ? "" : " (as " + as + ")") << ", missed " << t.missed << "\n";
    }
    return 0;
}

}  // namespace quorix
