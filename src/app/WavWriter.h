// Streams 16-bit mono PCM into a WAV file; the header's sizes are filled in on close(), so memory
// stays flat however long the recording is.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

namespace quorix {

class WavWriter {
public:
    WavWriter() = default;
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // False with a one-line reason when the file cannot be created.
    bool open(const std::string& path, int sampleRate, std::string& error);
    // Float samples in [-1, 1], clamped.
    void write(const float* samples, int count);
    // Patches the header; false when anything failed to reach the disk.
    bool close(std::string& error);
    std::int64_t samplesWritten() const { return samples_; }
    // True from the first write that did not reach the file.
    bool failed() const { return failed_; }

private:
    std::FILE* file_ = nullptr;
    std::string path_;
    int rate_ = 48000;
    std::int64_t samples_ = 0;
    bool failed_ = false;
};

}  // namespace quorix
