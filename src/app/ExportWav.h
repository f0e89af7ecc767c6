// SPDX-License-Identifier: GPL-3.0-or-later
// quorix export and export-wav: run the key screen headless in simulated time with the generator
// on and write exactly what it sends as a 16-bit mono 48 kHz WAV (or, through ExportOptions'
// format, as FLAC, Ogg Opus or MP3), much faster than real time. Optionally
// writes every character the receive window got, in order, spaces and line breaks included, with
// an empty line wherever the window was emptied: as the key reports them (KeyEvents.h).
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/AudioFileWriter.h"
#include "keyscreen/BandConditions.h"

namespace engine {
class HeadlessHost;
class Mixer;
class Speech;
}  // namespace engine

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
    // --split: a file every this many minutes, each ending after a whole character, numbered
    // NAME-01.EXT, NAME-02.EXT, ... (and the --received texts likewise).
    std::optional<double> splitMinutes;
    // The files' format. Empty: 16-bit WAV, which carries no tags and holds at most
    // maxExportSeconds() a file; a text longer than a file holds is refused before anything is
    // written.
    struct Format {
        std::function<std::unique_ptr<AudioFileWriter>()> make;
        std::string name = "WAV";
        double maxSeconds = 0;  // the longest file; 0: what a WAV holds, maxExportSeconds()
        bool tagged = false;    // the files carry what they send: the export first runs silently to learn it
    } format;
    // --speak: each character (a word, a call) is said after it has sounded, in the alphabet's
    // language, by the voice this makes on the export's mixer (the desktop's espeak-ng), and the
    // key waits for it. Without a maker nothing can speak.
    bool speak = false;
    std::function<std::unique_ptr<engine::Speech>(engine::Mixer&)> makeSpeech;
    // Given the export's host before anything is scheduled on its mixer (a test may follow the
    // mixer's calls, and where the host's rendering stood at each).
    std::function<void(engine::HeadlessHost&)> withHost;
};

// The sample rate of the file, and the longest export a WAV's 32-bit sizes can hold with room
// for the character that is sounding at the end.
inline constexpr int kExportSampleRate = 48000;
double maxExportSeconds();

// The longest export of a format without a size limit: a week.
inline constexpr double kMaxUnsizedExportSeconds = 7 * 24 * 3600.0;

// The name of part `part` (1, 2, ...) of a split export: lesson12.mp3 -> lesson12-01.mp3.
std::string splitPartName(const std::string& path, int part);

// Runs the export; a one-line message goes to err. Returns the exit code (see CommandLine.h).
int runExportWav(const ExportOptions& options, std::string& err);

}  // namespace quorix
