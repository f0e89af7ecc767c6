// SPDX-License-Identifier: GPL-3.0-or-later
// FLAC through Debian's libFLAC: lossless 16-bit mono at the mixer's rate, with the tags as a
// Vorbis comment block (the sent text as LYRICS).
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "app/AudioFileWriter.h"
#include "app/encoders/EncodedFile.h"

namespace quorix {

class FlacWriter : public AudioFileWriter {
public:
    FlacWriter();
    ~FlacWriter() override;
    FlacWriter(const FlacWriter&) = delete;
    FlacWriter& operator=(const FlacWriter&) = delete;

    bool open(const std::string& path, int inputRate, const AudioTags& tags, std::string& error) override;
    void write(const float* samples, int count) override;
    bool failed() const override { return file_.failed(); }
    bool close(std::string& error) override;

private:
    // libFLAC's types are anonymous structs: they stay in the source file.
    struct Encoder;
    void release();

    EncodedFile file_;
    std::unique_ptr<Encoder> encoder_;
    std::vector<std::int16_t> pcm_;
    std::vector<std::int32_t> wide_;
};

}  // namespace quorix
