// SPDX-License-Identifier: GPL-3.0-or-later
// The practice-audio formats an export writes, chosen by the output name's extension: what each
// takes as a bit rate, and the writer for it.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "app/AudioFileWriter.h"
#include "app/ExportWav.h"

namespace quorix {

enum class AudioFormat { Wav, Flac, Opus, Mp3 };

struct FormatInfo {
    AudioFormat format;
    const char* name;  // as messages say it
    // kbps; all 0 for the lossless formats, which take no bit rate
    int defaultKbps, minKbps, maxKbps;
    int sampleRate;  // of the file
};

// By the extension, in any case: .wav, .flac, .ogg and .opus (Ogg Opus), .mp3.
std::optional<AudioFormat> audioFormatOf(const std::string& path);
const FormatInfo& formatInfo(AudioFormat format);
// The extensions the export knows, for messages: ".wav, .flac, .ogg, .opus or .mp3".
const char* knownAudioExtensions();
// kbps 0: the format's default.
std::unique_ptr<AudioFileWriter> makeAudioFileWriter(AudioFormat format, int kbps);
// What the export needs to know of a format: its writer, whether a file's length is bounded as
// a WAV's is, and whether it carries the sent text.
ExportOptions::Format exportFormat(AudioFormat format, int kbps);

}  // namespace quorix
