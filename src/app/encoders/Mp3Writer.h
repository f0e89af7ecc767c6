// SPDX-License-Identifier: GPL-3.0-or-later
// MP3 through Debian's libmp3lame: mono at 24 kHz, an average bit rate, an ID3v2 tag (the sent
// text as a comment) and the info frame, which tells players the encoder's delay and padding so
// that the decoded tones stand where they were sent.
// LAME is slow and single-threaded, so the sound is cut into chunks at silences and each chunk is
// encoded on a thread of its own by an encoder of its own. Frame j of a chunk that starts at a
// frame boundary in silence is the stream's frame at that place (the encoder has seen only
// silence before it either way), so the chunks' frames join into one stream; the info frame is
// then written for the whole.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "app/AudioFileWriter.h"
#include "app/encoders/ChunkedEncoding.h"
#include "app/encoders/EncodedFile.h"

namespace quorix {

class Mp3Writer : public AudioFileWriter {
public:
    static constexpr int kRate = 24000;

    // chunkSeconds: how much sound a chunk holds at least before it is cut at a silence.
    explicit Mp3Writer(int kbps, double chunkSeconds = 30) : kbps_(kbps), chunkSeconds_(chunkSeconds) {}
    ~Mp3Writer() override;
    Mp3Writer(const Mp3Writer&) = delete;
    Mp3Writer& operator=(const Mp3Writer&) = delete;

    bool open(const std::string& path, int inputRate, const AudioTags& tags, std::string& error) override;
    void write(const float* samples, int count) override;
    bool failed() const override { return file_.failed(); }
    bool close(std::string& error) override;
    // How many chunks were encoded apart so far.
    int chunks() const { return chunks_ ? chunks_->chunks() : 0; }

    // The encoded frames of one chunk and what the stream's info frame needs of them.
    struct Chunk {
        std::vector<unsigned char> bytes;   // the kept frames
        std::vector<std::uint32_t> frames;  // where each kept frame starts in bytes
        std::vector<unsigned char> info;    // the first chunk's info frame, as its encoder left it
        std::string error;
    };

private:
    void take(Chunk& chunk);

    int kbps_;
    double chunkSeconds_;
    int inputRate_ = 48000;
    EncodedFile file_;
    std::int64_t samplesIn_ = 0;  // at the file's rate
    // The stream so far: where the info frame is and where each audio frame starts.
    std::uint64_t infoAt_ = 0;
    std::vector<unsigned char> info_;
    std::vector<std::uint64_t> frameStarts_;
    std::uint16_t musicCrc_ = 0;
    // Declared last: it ends (waiting for its threads) before what its chunks are taken into.
    std::unique_ptr<ChunkedEncoding<Chunk>> chunks_;
};

}  // namespace quorix
