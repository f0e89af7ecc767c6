// SPDX-License-Identifier: GPL-3.0-or-later
// The Ogg Opus writer: chunks encoded by libopusenc, whose packets (not its pages) are taken
// through its packet callback, put into one Ogg stream by libogg in order, each page's granule
// position counted from the packets' own durations and the last set to the sound's exact end.
#include "app/encoders/OpusWriter.h"

#include <ogg/ogg.h>
#include <opus/opus.h>
#include <opus/opusenc.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <thread>

namespace quorix {
namespace {

constexpr std::size_t kFrame = 960;  // samples a packet: 20 ms at 48 kHz, libopusenc's default
// Silence before a cut: the encoder's look-ahead and its transforms' overlap, with room to spare;
// and some after it, so that the decoder, carried over from the chunk before, has settled on
// silence before the next tone.
constexpr std::size_t kQuietBefore = 4096, kQuietAfter = 2048;
constexpr std::size_t kFramesPast = 4;

int discard(void*, const unsigned char*, opus_int32) { return 0; }
int noClose(void*) { return 0; }
const OpusEncCallbacks kNowhere = {discard, noClose};

void onPacket(void* user, const unsigned char* data, opus_int32 size, opus_uint32) {
    auto* c = static_cast<OpusWriter::Chunk*>(user);
    OpusWriter::Packet p(data, data + size);
    const bool header = size >= 8 && (std::memcmp(data, "OpusHead", 8) == 0 || std::memcmp(data, "OpusTags", 8) == 0);
    (header ? c->headers : c->packets).push_back(std::move(p));
}

OpusWriter::Chunk encodeChunk(std::vector<float> input, int rate, int kbps, const AudioTags* tags, std::size_t keep) {
    OpusWriter::Chunk out;
    OggOpusComments* comments = ope_comments_create();
    bool ok = comments != nullptr;
    const auto add = [&](const char* name, const std::string& value) {
        if (ok && !value.empty()) ok = ope_comments_add(comments, name, value.c_str()) == OPE_OK;
    };
    if (tags) {
        add("TITLE", tags->title);
        add("ALBUM", tags->album);
        add("TRACKNUMBER", tags->track > 0 ? std::to_string(tags->track) : std::string());
        add("LYRICS", tags->text);
    }
    int rc = OPE_OK;
    OggOpusEnc* enc = ok ? ope_encoder_create_callbacks(&kNowhere, nullptr, comments, rate, 1, 0, &rc) : nullptr;
    if (comments) ope_comments_destroy(comments);
    // Morse is a pure tone: the music mode keeps its edges; the bit rate is what the user chose.
    ok = enc && ope_encoder_ctl(enc, OPE_SET_PACKET_CALLBACK(onPacket, &out)) == OPE_OK &&
         ope_encoder_ctl(enc, OPUS_SET_BITRATE(kbps * 1000)) == OPE_OK &&
         ope_encoder_ctl(enc, OPUS_SET_SIGNAL(OPUS_SIGNAL_MUSIC)) == OPE_OK;
    if (ok && !input.empty()) ok = ope_encoder_write_float(enc, input.data(), static_cast<int>(input.size())) == OPE_OK;
    if (ok) ok = ope_encoder_drain(enc) == OPE_OK;
    if (enc) ope_encoder_destroy(enc);
    if (!ok) {
        out.error = std::string("the Opus encoder failed") + (rc != OPE_OK ? std::string(": ") + ope_strerror(rc) : "");
        return out;
    }
    if (keep > 0) {
        if (out.packets.size() < keep) out.error = "an Opus chunk came out short";
        else out.packets.resize(keep);
    }
    return out;
}

std::uint32_t serialFor(const AudioTags& tags) {
    // Fixed by what the file holds, so the same export gives the same bytes.
    std::uint32_t h = 2166136261u;
    for (const char c : tags.title + tags.text) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

}  // namespace

struct OpusWriter::Ogg {
    ogg_stream_state stream{};
    bool open = false;
    ~Ogg() {
        if (open) ogg_stream_clear(&stream);
    }
};

OpusWriter::OpusWriter(int kbps, double chunkSeconds) : kbps_(kbps), chunkSeconds_(chunkSeconds) {}

OpusWriter::~OpusWriter() = default;

bool OpusWriter::open(const std::string& path, int inputRate, const AudioTags& tags, std::string& error) {
    if (inputRate != 48000) {
        error = "cannot write " + path + ": Opus takes 48 kHz sound";
        return false;
    }
    const int kbps = kbps_;
    chunks_ = std::make_unique<ChunkedEncoding<Chunk>>(
        ChunkCutter::Rule{kFrame, static_cast<std::size_t>(chunkSeconds_ * inputRate), kQuietBefore, kQuietAfter,
                          kFramesPast * kFrame},
        [kbps, tags](std::vector<float> input, std::size_t keep, int index) {
            return encodeChunk(std::move(input), 48000, kbps, index == 0 ? &tags : nullptr, keep);
        },
        [this](Chunk& c) { take(c); });
    if (!file_.open(path, error)) return false;
    ogg_ = std::make_unique<Ogg>();
    ogg_->open = ogg_stream_init(&ogg_->stream, static_cast<int>(serialFor(tags) & 0x7FFFFFFF)) == 0;
    // The settings the chunks' encoders will take, tried once here.
    int rc = OPE_OK;
    OggOpusComments* comments = ope_comments_create();
    OggOpusEnc* probe =
        comments ? ope_encoder_create_callbacks(&kNowhere, nullptr, comments, inputRate, 1, 0, &rc) : nullptr;
    const bool ok = ogg_->open && probe && ope_encoder_ctl(probe, OPUS_SET_BITRATE(kbps_ * 1000)) == OPE_OK;
    if (probe) ope_encoder_destroy(probe);
    if (comments) ope_comments_destroy(comments);
    if (!ok) {
        error = "cannot write " + path + ": the Opus encoder refused its settings" +
                (rc != OPE_OK ? std::string(" (") + ope_strerror(rc) + ")" : std::string());
        file_.abandon();
        return false;
    }
    return true;
}

void OpusWriter::write(const float* samples, int count) {
    if (failed() || count <= 0) return;
    samplesIn_ += count;
    chunks_->push(samples, count);
}

void OpusWriter::put(const Packet& packet, std::int64_t granule, bool first, bool last) {
    ogg_packet p{};
    p.packet = const_cast<unsigned char*>(packet.data());
    p.bytes = static_cast<long>(packet.size());
    p.b_o_s = first ? 1 : 0;
    p.e_o_s = last ? 1 : 0;
    p.granulepos = granule;
    if (ogg_stream_packetin(&ogg_->stream, &p) != 0) {
        file_.fail("the Ogg stream refused a packet");
        return;
    }
    ogg_page page;
    // The headers end pages of their own; audio pages fill as libogg sees fit.
    const bool flush = granule == 0 || last;
    while (flush ? ogg_stream_flush(&ogg_->stream, &page) : ogg_stream_pageout(&ogg_->stream, &page)) {
        file_.write(page.header, static_cast<std::size_t>(page.header_len));
        file_.write(page.body, static_cast<std::size_t>(page.body_len));
    }
}

// Puts a finished chunk's packets into the stream; they come in order. The latest packet is held
// back, to go out marked as the last when the sound ends.
void OpusWriter::take(Chunk& c) {
    if (!c.error.empty()) file_.fail(c.error);
    if (failed()) return;
    // Every chunk's encoder makes headers; the stream takes the first chunk's, with the tags.
    if (granule_ == 0 && held_.empty()) {
        if (c.headers.size() != 2 || c.headers[0].size() < 19) {
            file_.fail("the Opus encoder gave no headers");
            return;
        }
        preSkip_ = c.headers[0][10] | (c.headers[0][11] << 8);
        put(c.headers[0], 0, true, false);
        put(c.headers[1], 0, false, false);
    }
    for (Packet& p : c.packets) {
        if (!held_.empty()) put(held_, granule_, false, false);
        granule_ += opus_packet_get_nb_samples(p.data(), static_cast<opus_int32>(p.size()), 48000);
        held_ = std::move(p);
    }
}

bool OpusWriter::close(std::string& error) {
    if (chunks_ && !failed()) chunks_->finish();
    // The last packet's granule position says where the sound ends, so the padding is not played.
    if (!failed() && !held_.empty()) put(held_, std::min<std::int64_t>(granule_, preSkip_ + samplesIn_), false, true);
    if (!failed() && held_.empty()) file_.fail("the Opus encoder gave no sound");
    return file_.commit(error);
}

}  // namespace quorix
