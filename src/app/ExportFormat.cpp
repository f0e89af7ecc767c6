// SPDX-License-Identifier: GPL-3.0-or-later
// The formats' table and the one place that knows which writer makes which file.
#include "app/ExportFormat.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>

#include "app/WavWriter.h"
#include "app/encoders/FlacWriter.h"
#include "app/encoders/Mp3Writer.h"
#include "app/encoders/OpusWriter.h"

namespace quorix {
namespace {

// Opus at 24 kbps and MP3 at 32 kbps keep an hour under 15 MB; MP3 at 24 kHz is MPEG-2, whose
// rates end at 160 kbps.
constexpr std::array<FormatInfo, 4> kFormats{{
    {AudioFormat::Wav, "WAV", 0, 0, 0, 48000},
    {AudioFormat::Flac, "FLAC", 0, 0, 0, 48000},
    {AudioFormat::Opus, "Ogg Opus", 24, 6, 256, 48000},
    {AudioFormat::Mp3, "MP3", 32, 8, 160, Mp3Writer::kRate},
}};

}  // namespace

std::optional<AudioFormat> audioFormatOf(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".wav") return AudioFormat::Wav;
    if (ext == ".flac") return AudioFormat::Flac;
    if (ext == ".ogg" || ext == ".opus") return AudioFormat::Opus;
    if (ext == ".mp3") return AudioFormat::Mp3;
    return std::nullopt;
}

const FormatInfo& formatInfo(AudioFormat format) {
    for (const FormatInfo& f : kFormats)
        if (f.format == format) return f;
    return kFormats[0];
}

const char* knownAudioExtensions() { return ".wav, .flac, .ogg, .opus or .mp3"; }

std::unique_ptr<AudioFileWriter> makeAudioFileWriter(AudioFormat format, int kbps) {
    const int rate = kbps > 0 ? kbps : formatInfo(format).defaultKbps;
    switch (format) {
        case AudioFormat::Wav: return std::make_unique<WavWriter>();
        case AudioFormat::Flac: return std::make_unique<FlacWriter>();
        case AudioFormat::Opus: return std::make_unique<OpusWriter>(rate);
        case AudioFormat::Mp3: return std::make_unique<Mp3Writer>(rate);
    }
    return nullptr;
}

ExportOptions::Format exportFormat(AudioFormat format, int kbps) {
    ExportOptions::Format f;
    f.make = [format, kbps]() { return makeAudioFileWriter(format, kbps); };
    f.name = formatInfo(format).name;
    f.maxSeconds = format == AudioFormat::Wav ? 0 : kMaxUnsizedExportSeconds;
    f.tagged = format != AudioFormat::Wav;
    return f;
}

}  // namespace quorix
