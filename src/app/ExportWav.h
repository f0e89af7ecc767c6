// SPDX-License-Identifier: GPL-3.0-or-later
// quorix export-wav: runs the key screen headless in simulated time with the generator on and
// writes exactly what it sends as a 16-bit mono 48 kHz WAV, much faster than real time. Optionally
// writes every character the receive window got, in order, spaces and line breaks included, with
// an empty line wherever the window was emptied: as the key reports them (KeyEvents.h).
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "keyscreen/BandConditions.h"

namespace engine {
class HeadlessHost;
}

namespace quorix {

struct ExportOptions {
    std::string out;
    std::optional<int> lesson;        // 1..55
    std::optional<std::string> text;  // the user's text
    std::optional<std::string> textFile;
    std::optional<int> speed;   // level 1..7
    std::optional<float> tone;  // tone factor, checked against the level's range
    std::optional<bool> koch;
    std::optional<double> seconds;  // length: the export ends after the character sounding then
    std::optional<std::string> received;
    std::optional<std::uint32_t> seed;  // the random characters' seed; none: a fresh one
    // What is sent beside a lesson's groups and a text: "words", "calls", "qso", "focus".
    std::optional<std::string> source;
    std::optional<std::string> alphabet;  // a language's code (morse::findAlphabet); none: International
    // Where the history is, for --focus's weights (the trainer's data folder).
    std::string historyFolder;
    // A line to tell the user although the export goes on (characters left out of a text).
    std::function<void(const std::string&)> onNote;
    BandChoice band;  // --snr, --qsb, --qrm; also keyed by the seed
    // Given the export's host before anything is scheduled on its mixer (a test may follow the
    // mixer's calls, and where the host's rendering stood at each).
    std::function<void(engine::HeadlessHost&)> withHost;
};

// The sample rate of the file, and the longest export a WAV's 32-bit sizes can hold with room
// for the character that is sounding at the end.
inline constexpr int kExportSampleRate = 48000;
double maxExportSeconds();

// Runs the export; a one-line message goes to err. Returns the exit code (see CommandLine.h).
int runExportWav(const ExportOptions& options, std::string& err);

}  // namespace quorix
