// SPDX-License-Identifier: GPL-3.0-or-later
// EspeakSpeech: the desktop's voice. It runs Debian's espeak-ng program (found in PATH, started
// with an argument vector, never through a shell; the text goes in on its standard input), reads
// the WAV it writes to its standard output and plays it as a clip on a mixer voice of its own, so
// the mixer resamples it to the device's rate and an export's file carries it like the tones.
// What it said is kept, so a character said again costs no new run of the program.
//
// Supports: every language espeak-ng has a voice for (asked once with `espeak-ng --voices`).
// Lacks: nothing is said without the program; a run longer than a few seconds is given up.
#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/platform/Speech.h"

namespace engine {

class EspeakSpeech : public Speech {
public:
    // program: a name looked up in PATH, or a path with a slash.
    explicit EspeakSpeech(Mixer& mixer, std::string program = "espeak-ng");
    ~EspeakSpeech() override;
    EspeakSpeech(const EspeakSpeech&) = delete;
    EspeakSpeech& operator=(const EspeakSpeech&) = delete;

    State state(const std::string& language) override;
    bool speak(const std::string& text, const std::string& language, double at) override;
    bool speaking(double t) const override;
    double endsAt() const override { return endsAt_; }
    void cancel(double at) override;

    // espeak-ng's voice for a trainer's language code ("" for none).
    static std::string_view voiceFor(std::string_view language);
    // What espeak-ng says for text in voice, as a clip; null where it fails.
    ClipRef synthesize(const std::string& text, const std::string& voice);
    // A WAV file's samples as a mono clip (16-bit PCM; the first channel of several); null where
    // it is none. A size field espeak-ng leaves open on a pipe reads as "to the end".
    static ClipRef parseWav(const std::vector<unsigned char>& bytes);

private:
    // The program's full path, "" when it is not installed.
    const std::string& programPath();
    // Runs the program with args, text on its standard input; its standard output, or nullopt.
    std::optional<std::vector<unsigned char>> run(const std::vector<std::string>& args, const std::string& input);

    Mixer& mixer_;
    std::string program_;
    std::optional<std::string> path_;
    std::optional<std::set<std::string>> voices_;
    std::map<std::string, ClipRef> said_;
    Mixer::VoiceId voice_ = -1;
    double endsAt_;
};

}  // namespace engine
