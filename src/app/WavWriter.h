// SPDX-License-Identifier: GPL-3.0-or-later
// Streams 16-bit mono PCM into a WAV file; the header's sizes are filled in on close(), so memory
// stays flat however long the recording is. The file is written through AtomicFile: until close()
// succeeds, whatever was at the path before is untouched.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/AudioFileWriter.h"
#include "app/BlockWriter.h"
#include "engine/platform/AtomicFile.h"

namespace quorix {

class WavWriter : public AudioFileWriter {
public:
    WavWriter() = default;
    ~WavWriter() override;
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // False with a one-line reason when the file cannot be created.
    bool open(const std::string& path, int sampleRate, std::string& error);
    // A WAV carries no tags: the file is the same with them or without.
    bool open(const std::string& path, int sampleRate, const AudioTags&, std::string& error) override {
        return open(path, sampleRate, error);
    }
    // Float samples in [-1, 1], clamped. After a failed write nothing more is written.
    void write(const float* samples, int count) override;
    // True from the first failed write on: the recording can stop there.
    bool failed() const override { return blocks_ ? blocks_->failed() : static_cast<bool>(file_.error()); }
    // Patches the header and puts the file in place; false when anything failed to reach the disk
    // (the old file is then as it was).
    bool close(std::string& error) override;
    std::int64_t samplesWritten() const { return samples_; }

private:
    // Samples go out in blocks this large rather than one system call per audio buffer.
    static constexpr std::size_t kFlushBytes = std::size_t{1} << 20;
    void flush();

    engine::AtomicFile file_;
    // Between open() and close(): the file's only writer. Declared after the file, so that it
    // ends before the file does.
    std::unique_ptr<BlockWriter> blocks_;
    std::vector<std::uint8_t> pending_;
    std::string path_;
    int rate_ = 48000;
    std::int64_t samples_ = 0;
    bool open_ = false;
};

}  // namespace quorix
