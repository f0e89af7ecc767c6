// SPDX-License-Identifier: GPL-3.0-or-later
// Ogg Opus through Debian's libopusenc: mono at 48 kHz (the mixer's own rate, so nothing is
// resampled), a chosen bit rate, the tags as Vorbis comments (the sent text as LYRICS).
#pragma once
#include "app/AudioFileWriter.h"
#include "app/encoders/EncodedFile.h"

struct OggOpusEnc;

namespace quorix {

class OpusWriter : public AudioFileWriter {
public:
    explicit OpusWriter(int kbps) : kbps_(kbps) {}
    ~OpusWriter() override;
    OpusWriter(const OpusWriter&) = delete;
    OpusWriter& operator=(const OpusWriter&) = delete;

    bool open(const std::string& path, int inputRate, const AudioTags& tags, std::string& error) override;
    void write(const float* samples, int count) override;
    bool failed() const override { return file_.failed(); }
    bool close(std::string& error) override;

private:
    int kbps_;
    EncodedFile file_;
    OggOpusEnc* encoder_ = nullptr;
};

}  // namespace quorix
