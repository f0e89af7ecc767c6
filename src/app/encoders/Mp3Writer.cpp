// SPDX-License-Identifier: GPL-3.0-or-later
// The MP3 writer: the ID3v2 tag first, then LAME's frames; at the end the info frame is written
// back over the first frame, which LAME leaves for it.
#include "app/encoders/Mp3Writer.h"

#include <lame/lame.h>

#include <string>

namespace quorix {
namespace {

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

}  // namespace

Mp3Writer::~Mp3Writer() {
    if (lame_) lame_close(lame_);
}

bool Mp3Writer::open(const std::string& path, int inputRate, const AudioTags& tags, std::string& error) {
    if (!file_.open(path, error)) return false;
    lame_ = lame_init();
    bool ok = lame_ != nullptr;
    if (ok) {
        halve_ = inputRate == 2 * kRate;
        lame_set_in_samplerate(lame_, halve_ ? kRate : inputRate);
        lame_set_out_samplerate(lame_, kRate);
        lame_set_num_channels(lame_, 1);
        lame_set_mode(lame_, MONO);
        // An average bit rate rather than a constant one: at 24 kHz a 32 kbps frame is too small
        // for the info frame, which LAME then leaves out, and players would hear every tone late.
        lame_set_VBR(lame_, vbr_abr);
        lame_set_VBR_mean_bitrate_kbps(lame_, kbps_);
        lame_set_quality(lame_, 7);
        lame_set_bWriteVbrTag(lame_, 1);
        // The tag is written here, where its size is known for the info frame's place.
        lame_set_write_id3tag_automatic(lame_, 0);
        id3tag_init(lame_);
        id3tag_v2_only(lame_);
        if (!tags.title.empty()) id3tag_set_textinfo_utf16(lame_, "TIT2", utf16(tags.title).data());
        if (!tags.album.empty()) id3tag_set_textinfo_utf16(lame_, "TALB", utf16(tags.album).data());
        if (tags.track > 0) id3tag_set_track(lame_, std::to_string(tags.track).c_str());
        if (!tags.text.empty()) id3tag_set_comment_utf16(lame_, "eng", utf16("").data(), utf16(tags.text).data());
        ok = lame_init_params(lame_) >= 0;
    }
    if (ok) {
        const std::size_t size = lame_get_id3v2_tag(lame_, nullptr, 0);
        std::vector<unsigned char> tag(size);
        if (size > 0) ok = lame_get_id3v2_tag(lame_, tag.data(), tag.size()) == size && file_.write(tag.data(), size);
        infoFrameAt_ = size;
    }
    if (!ok) {
        error = "cannot write " + path + ": the MP3 encoder refused its settings (" + std::to_string(kbps_) +
                " kbps at " + std::to_string(kRate) + " Hz)";
        if (lame_) lame_close(lame_);
        lame_ = nullptr;
        file_.abandon();
        return false;
    }
    return true;
}

void Mp3Writer::write(const float* samples, int count) {
    if (failed() || count <= 0) return;
    if (!halve_) return encode(samples, count);
    halved_.clear();
    half_.push(samples, count, halved_);
    if (!halved_.empty()) encode(halved_.data(), static_cast<int>(halved_.size()));
}

void Mp3Writer::encode(const float* samples, int count) {
    // LAME's bound for one call: 1.25 samples per sample and 7200 bytes.
    out_.resize(static_cast<std::size_t>(count) * 5 / 4 + 7200);
    const int n =
        lame_encode_buffer_ieee_float(lame_, samples, samples, count, out_.data(), static_cast<int>(out_.size()));
    if (n < 0) file_.fail("the MP3 encoder failed (" + std::to_string(n) + ")");
    else file_.write(out_.data(), static_cast<std::size_t>(n));
}

bool Mp3Writer::close(std::string& error) {
    if (!lame_) {
        error = "the MP3 file was never opened";
        return false;
    }
    if (!failed() && halve_) {
        halved_.clear();
        half_.flush(halved_);
        if (!halved_.empty()) encode(halved_.data(), static_cast<int>(halved_.size()));
    }
    if (!failed()) {
        out_.resize(7200);
        const int n = lame_encode_flush(lame_, out_.data(), static_cast<int>(out_.size()));
        if (n < 0) file_.fail("the MP3 encoder failed to flush");
        else file_.write(out_.data(), static_cast<std::size_t>(n));
    }
    if (!failed()) {
        std::vector<unsigned char> frame(lame_get_lametag_frame(lame_, nullptr, 0));
        const std::size_t size = frame.empty() ? 0 : lame_get_lametag_frame(lame_, frame.data(), frame.size());
        const std::uint64_t end = file_.position();
        if (size > 0 && !(file_.seek(infoFrameAt_) && file_.write(frame.data(), size) && file_.seek(end)))
            file_.fail("cannot write the MP3 info frame");
    }
    lame_close(lame_);
    lame_ = nullptr;
    return file_.commit(error);
}

}  // namespace quorix
