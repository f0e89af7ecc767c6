// SPDX-License-Identifier: GPL-3.0-or-later
// Ogg Opus through Debian's libopusenc and libopus, muxed with libogg: mono at 48 kHz (the mixer's
// own rate, so nothing is resampled), a chosen bit rate, the tags as Vorbis comments (the sent
// text as LYRICS).
// Opus at 48 kHz costs far more than the export's simulation, so the sound is cut into chunks at
// silences (ChunkCutter) and each is encoded on a thread of its own by an encoder of its own; a
// chunk that starts at a packet boundary in silence gives the packets the stream has there, so
// the chunks' packets go into one Ogg stream with the first chunk's headers.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "app/AudioFileWriter.h"
#include "app/encoders/ChunkedEncoding.h"
#include "app/encoders/EncodedFile.h"

namespace quorix {

class OpusWriter : public AudioFileWriter {
public:
    // chunkSeconds: how much sound a chunk holds at least before it is cut at a silence.
    explicit OpusWriter(int kbps, double chunkSeconds = 30);
    ~OpusWriter() override;
    OpusWriter(const OpusWriter&) = delete;
    OpusWriter& operator=(const OpusWriter&) = delete;

    bool open(const std::string& path, int inputRate, const AudioTags& tags, std::string& error) override;
    void write(const float* samples, int count) override;
    bool failed() const override { return file_.failed(); }
    bool close(std::string& error) override;
    // How many chunks were encoded apart so far.
    int chunks() const { return chunks_ ? chunks_->chunks() : 0; }

    using Packet = std::vector<unsigned char>;
    struct Chunk {
        std::vector<Packet> headers;  // OpusHead and OpusTags
        std::vector<Packet> packets;  // the audio packets that belong to the stream
        std::string error;
    };

private:
    struct Ogg;
    void take(Chunk& chunk);
    void put(const Packet& packet, std::int64_t granule, bool first, bool last);

    int kbps_;
    double chunkSeconds_;
    EncodedFile file_;
    std::unique_ptr<Ogg> ogg_;
    std::int64_t samplesIn_ = 0;
    std::int64_t granule_ = 0;  // of the packets put so far
    int preSkip_ = 0;
    Packet held_;  // the latest audio packet, held back until it is known whether it is the last
    // Declared last: it ends (waiting for its threads) before what its chunks are taken into.
    std::unique_ptr<ChunkedEncoding<Chunk>> chunks_;
};

}  // namespace quorix
