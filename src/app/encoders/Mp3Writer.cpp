// SPDX-License-Identifier: GPL-3.0-or-later
// The MP3 writer: the ID3v2 tag first, then the chunks' frames in order; at the end the info
// frame (the first chunk's, with the whole stream's frame and byte counts, seek table, padding
// and checksums) is written back over its place.
#include "app/encoders/Mp3Writer.h"

#include <lame/lame.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>

#include "app/encoders/HalfRate.h"

namespace quorix {
namespace {

constexpr int kFrameSamples = 576;  // per MPEG-2 layer III frame (one granule) at the file's rate
// Silence before a cut, at the file's rate: the encoder's delay, a frame and the filter bank's
// reach, with room to spare. None is needed after it: the encoder of the chunk before gets the
// sound past the cut.
constexpr std::size_t kQuietBefore = 4096;
// What a chunk's encoder gets past its cut, so that its last kept frame is complete.
constexpr std::size_t kFramesPast = 4;

// UTF-8 to the UTF-16 that LAME's ID3v2 functions take: a byte order mark first, zero-terminated.
// Invalid sequences become U+FFFD.
std::vector<unsigned short> utf16(const std::string& s) {
    std::vector<unsigned short> out{0xFEFF};
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::uint32_t cp = 0xFFFD;
        int len = 1;
        if (c < 0x80) cp = c;
        else if ((c >> 5) == 0x6) len = 2, cp = c & 0x1F;
        else if ((c >> 4) == 0xE) len = 3, cp = c & 0x0F;
        else if ((c >> 3) == 0x1E) len = 4, cp = c & 0x07;
        else len = 0;
        bool ok = len > 0 && i + static_cast<std::size_t>(len) <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            ok = (b & 0xC0) == 0x80;
            cp = (cp << 6) | (b & 0x3F);
        }
        if (!ok) {
            cp = 0xFFFD;
            len = 1;
        }
        i += static_cast<std::size_t>(len);
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<unsigned short>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<unsigned short>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<unsigned short>(cp));
        }
    }
    out.push_back(0);
    return out;
}

lame_t newEncoder(int inputRate, int kbps, bool infoFrame) {
    lame_t lame = lame_init();
    if (!lame) return nullptr;
    lame_set_in_samplerate(lame, inputRate);
    lame_set_out_samplerate(lame, Mp3Writer::kRate);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    // An average bit rate rather than a constant one: at 24 kHz a 32 kbps frame is too small for
    // the info frame, which LAME then leaves out, and players would hear every tone late.
    lame_set_VBR(lame, vbr_abr);
    lame_set_VBR_mean_bitrate_kbps(lame, kbps);
    lame_set_quality(lame, 7);
    lame_set_bWriteVbrTag(lame, infoFrame ? 1 : 0);
    lame_set_write_id3tag_automatic(lame, 0);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return nullptr;
    }
    return lame;
}

// The length of the MPEG-2 layer III frame whose header is at p, or 0 where there is none.
std::size_t frameLength(const unsigned char* p, std::size_t left) {
    static const int kKbps[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
    if (left < 4 || p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return 0;
    const int kbps = kKbps[p[2] >> 4];
    if (kbps == 0) return 0;
    const int length = 72 * kbps * 1000 / Mp3Writer::kRate + ((p[2] >> 1) & 1);
    return static_cast<std::size_t>(length);
}

// CRC-16 with the polynomial 0x8005, bits taken lowest first, as the info frame's two checksums.
std::uint16_t crc16(std::uint16_t crc, const unsigned char* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int b = 0; b < 8; ++b)
            crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001) : static_cast<std::uint16_t>(crc >> 1);
    }
    return crc;
}

void put32(unsigned char* p, std::uint64_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>((v >> (8 * (3 - i))) & 0xFF);
}

// Encodes one chunk: its 48 kHz input halved, then `keep` frames (all when 0) of what LAME makes.
Mp3Writer::Chunk encodeChunk(std::vector<float> input, int inputRate, int kbps, bool first, std::size_t keep) {
    Mp3Writer::Chunk out;
    const bool halve = inputRate == 2 * Mp3Writer::kRate;
    lame_t lame = newEncoder(halve ? Mp3Writer::kRate : inputRate, kbps, first);
    if (!lame) {
        out.error = "the MP3 encoder refused its settings";
        return out;
    }
    std::vector<float> samples;
    if (halve) {
        HalfRate half;
        samples.reserve(input.size() / 2 + 16);
        half.push(input.data(), static_cast<int>(input.size()), samples);
        half.flush(samples);
    } else {
        samples = std::move(input);
    }
    std::vector<unsigned char> bytes(samples.size() * 5 / 4 + 7200 + 7200);
    int n = lame_encode_buffer_ieee_float(lame, samples.data(), samples.data(), static_cast<int>(samples.size()),
                                          bytes.data(), static_cast<int>(bytes.size()));
    const int tail = n < 0 ? n : lame_encode_flush(lame, bytes.data() + n, static_cast<int>(bytes.size()) - n);
    if (n < 0 || tail < 0) {
        out.error = "the MP3 encoder failed";
        lame_close(lame);
        return out;
    }
    const int made = n + tail;
    bytes.resize(static_cast<std::size_t>(made));
    if (first) {
        out.info.resize(lame_get_lametag_frame(lame, nullptr, 0));
        if (!out.info.empty()) out.info.resize(lame_get_lametag_frame(lame, out.info.data(), out.info.size()));
    }
    lame_close(lame);
    // The first chunk's info frame stays in front of its audio frames, and counts as none of them.
    const std::size_t wanted = keep == 0 ? bytes.size() : keep + (first ? 1 : 0);
    std::size_t at = 0;
    while (at < bytes.size() && out.frames.size() < wanted) {
        const std::size_t len = frameLength(bytes.data() + at, bytes.size() - at);
        if (len == 0 || at + len > bytes.size()) {
            out.error = "the MP3 encoder's frames did not parse";
            return out;
        }
        out.frames.push_back(static_cast<std::uint32_t>(at));
        at += len;
    }
    if (keep != 0 && out.frames.size() < wanted) out.error = "an MP3 chunk came out short";
    bytes.resize(at);
    out.bytes = std::move(bytes);
    return out;
}

}  // namespace

Mp3Writer::~Mp3Writer() = default;

bool Mp3Writer::open(const std::string& path, int inputRate, const AudioTags& tags, std::string& error) {
    inputRate_ = inputRate;
    const std::size_t ratio = inputRate == 2 * kRate ? 2 : 1;
    const std::size_t frame = kFrameSamples * ratio;  // one of the file's frames, in input samples
    const ChunkCutter::Rule rule{frame, static_cast<std::size_t>(chunkSeconds_ * inputRate), kQuietBefore * ratio, 0,
                                 kFramesPast * frame};
    const int kbps = kbps_;
    chunks_ = std::make_unique<ChunkedEncoding<Chunk>>(
        rule,
        [inputRate, kbps](std::vector<float> input, std::size_t keep, int index) {
            return encodeChunk(std::move(input), inputRate, kbps, index == 0, keep);
        },
        [this](Chunk& c) { take(c); });
    if (!file_.open(path, error)) return false;
    // An encoder only to make the ID3v2 tag, which goes first.
    lame_t lame = lame_init();
    bool ok = lame != nullptr;
    if (ok) {
        lame_set_in_samplerate(lame, kRate);
        lame_set_num_channels(lame, 1);
        lame_set_write_id3tag_automatic(lame, 0);
        id3tag_init(lame);
        id3tag_v2_only(lame);
        if (!tags.title.empty()) id3tag_set_textinfo_utf16(lame, "TIT2", utf16(tags.title).data());
        if (!tags.album.empty()) id3tag_set_textinfo_utf16(lame, "TALB", utf16(tags.album).data());
        if (tags.track > 0) id3tag_set_track(lame, std::to_string(tags.track).c_str());
        if (!tags.text.empty()) id3tag_set_comment_utf16(lame, "eng", utf16("").data(), utf16(tags.text).data());
        ok = lame_init_params(lame) >= 0;
    }
    if (ok) {
        // A string, not a vector: GCC 12 warns falsely of a vector<unsigned char> sized like this.
        std::string tag(lame_get_id3v2_tag(lame, nullptr, 0), '\0');
        auto* bytes = reinterpret_cast<unsigned char*>(tag.data());
        if (!tag.empty())
            ok = lame_get_id3v2_tag(lame, bytes, tag.size()) == tag.size() && file_.write(bytes, tag.size());
        infoAt_ = tag.size();
    }
    if (lame) lame_close(lame);
    // The settings the chunks' encoders will take, tried once here.
    if (ok) {
        lame_t probe = newEncoder(inputRate == 2 * kRate ? kRate : inputRate, kbps_, true);
        ok = probe != nullptr;
        if (probe) lame_close(probe);
    }
    if (!ok) {
        error = "cannot write " + path + ": the MP3 encoder refused its settings (" + std::to_string(kbps_) +
                " kbps at " + std::to_string(kRate) + " Hz)";
        file_.abandon();
        return false;
    }
    return true;
}

void Mp3Writer::write(const float* samples, int count) {
    if (failed() || count <= 0) return;
    samplesIn_ += count;
    chunks_->push(samples, count);
}

// Writes out a finished chunk; they come in order.
void Mp3Writer::take(Chunk& c) {
    if (!c.error.empty()) {
        file_.fail(c.error);
        return;
    }
    if (failed()) return;
    const std::uint64_t base = file_.position();
    std::size_t i = 0;
    if (!c.info.empty()) {
        info_ = std::move(c.info);
        infoAt_ = base;
        i = 1;  // the placeholder that the info frame is written over
    }
    // The music checksum covers the audio frames, not the info frame.
    const std::size_t skip = i == 0 ? 0 : c.frames.size() > 1 ? c.frames[1] : c.bytes.size();
    for (; i < c.frames.size(); ++i) frameStarts_.push_back(base + c.frames[i]);
    musicCrc_ = crc16(musicCrc_, c.bytes.data() + skip, c.bytes.size() - skip);
    file_.write(c.bytes.data(), c.bytes.size());
}

bool Mp3Writer::close(std::string& error) {
    if (chunks_ && !failed()) chunks_->finish();
    if (!failed() && !info_.empty()) {
        // The info frame for the whole stream: LAME's layout ("Xing", flags, frames, bytes, the
        // 100-entry seek table, the quality, then "LAME" and its extension).
        const std::string_view kXing = "Xing", kLame = "LAME";
        const auto xing = std::search(info_.begin(), info_.end(), kXing.begin(), kXing.end()) - info_.begin();
        const auto lameAt = std::search(info_.begin(), info_.end(), kLame.begin(), kLame.end()) - info_.begin();
        const std::size_t x = static_cast<std::size_t>(xing), l = static_cast<std::size_t>(lameAt);
        if (x + 120 > info_.size() || l + 36 > info_.size()) {
            file_.fail("the MP3 encoder's info frame has an unknown layout");
        } else {
            const std::uint64_t end = file_.position();
            const std::uint64_t bytes = end - infoAt_;
            const std::size_t frames = frameStarts_.size();
            put32(&info_[x + 8], frames);
            put32(&info_[x + 12], bytes);
            for (std::size_t i = 0; i < 100; ++i) {
                const std::size_t f = std::min(frames - (frames > 0), i * frames / 100);
                const std::uint64_t at = frames > 0 ? frameStarts_[f] - infoAt_ : 0;
                info_[x + 16 + i] = static_cast<unsigned char>(std::min<std::uint64_t>(255, at * 256 / bytes));
            }
            // The encoder's delay as LAME wrote it; the padding for the whole: the frames' samples
            // less the delay and the samples that went in.
            const unsigned char* dp = &info_[l + 21];
            const std::int64_t delay = (dp[0] << 4) | (dp[1] >> 4);
            const std::int64_t inFile = inputRate_ == 2 * kRate ? (samplesIn_ + 1) / 2 : samplesIn_;
            const std::int64_t padding =
                std::clamp<std::int64_t>(static_cast<std::int64_t>(frames) * kFrameSamples - delay - inFile, 0, 4095);
            info_[l + 22] = static_cast<unsigned char>((dp[1] & 0xF0) | ((padding >> 8) & 0x0F));
            info_[l + 23] = static_cast<unsigned char>(padding & 0xFF);
            put32(&info_[l + 28], bytes);
            info_[l + 32] = static_cast<unsigned char>(musicCrc_ >> 8);
            info_[l + 33] = static_cast<unsigned char>(musicCrc_ & 0xFF);
            const std::uint16_t tagCrc = crc16(0, info_.data(), l + 34);
            info_[l + 34] = static_cast<unsigned char>(tagCrc >> 8);
            info_[l + 35] = static_cast<unsigned char>(tagCrc & 0xFF);
            if (!(file_.seek(infoAt_) && file_.write(info_.data(), info_.size()) && file_.seek(end)))
                file_.fail("cannot write the MP3 info frame");
        }
    }
    return file_.commit(error);
}

}  // namespace quorix
