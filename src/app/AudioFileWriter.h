// SPDX-License-Identifier: GPL-3.0-or-later
// One face for the practice-audio files an export writes: WAV, FLAC, Ogg Opus and MP3 take the
// mixer's float samples as they come and put a whole file in place on close(), never a partial
// one (each writes through the atomic writer).
#pragma once
#include <string>

namespace quorix {

// What a player shows of a file. Empty fields are left out.
struct AudioTags {
    std::string title;  // "Quorix · lesson 12 · 20 wpm · groups"
    std::string album;
    int track = 0;     // 0: none
    std::string text;  // what was sent, as lyrics or a comment where the format has one
};

class AudioFileWriter {
public:
    virtual ~AudioFileWriter() = default;
    // inputRate: the rate of the samples write() gets. False with a one-line reason when the file
    // cannot be created or the encoder refuses its settings.
    virtual bool open(const std::string& path, int inputRate, const AudioTags& tags, std::string& error) = 0;
    // Float samples in [-1, 1]. After a failure nothing more is written.
    virtual void write(const float* samples, int count) = 0;
    // True from the first failure on: the export can stop there.
    virtual bool failed() const = 0;
    // Flushes the encoder and puts the file in place; false when anything failed (whatever was at
    // the path before is then as it was).
    virtual bool close(std::string& error) = 0;
};

}  // namespace quorix
