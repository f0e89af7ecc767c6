// SPDX-License-Identifier: GPL-3.0-or-later
// MP3 through Debian's libmp3lame: mono at 24 kHz, an average bit rate, an ID3v2 tag (the sent
// text as a comment) and the LAME info frame, which tells players the encoder's delay and padding
// so that the decoded tones stand where they were sent.
#pragma once
#include <cstdint>
#include <vector>

#include "app/AudioFileWriter.h"
#include "app/encoders/EncodedFile.h"
#include "app/encoders/HalfRate.h"

struct lame_global_struct;

namespace quorix {

class Mp3Writer : public AudioFileWriter {
public:
    static constexpr int kRate = 24000;

    explicit Mp3Writer(int kbps) : kbps_(kbps) {}
    ~Mp3Writer() override;
    Mp3Writer(const Mp3Writer&) = delete;
    Mp3Writer& operator=(const Mp3Writer&) = delete;

    bool open(const std::string& path, int inputRate, const AudioTags& tags, std::string& error) override;
    void write(const float* samples, int count) override;
    bool failed() const override { return file_.failed(); }
    bool close(std::string& error) override;

private:
    int kbps_;
    EncodedFile file_;
    lame_global_struct* lame_ = nullptr;
    std::uint64_t infoFrameAt_ = 0;  // after the ID3v2 tag
    std::vector<unsigned char> out_;
    // 48 kHz input is halved here rather than by LAME's slower resampler.
    bool halve_ = false;
    HalfRate half_;
    std::vector<float> halved_;
    void encode(const float* samples, int count);
};

}  // namespace quorix
