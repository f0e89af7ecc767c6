// SPDX-License-Identifier: GPL-3.0-or-later
// The Ogg Opus writer: libopusenc pages go straight into the atomic file through its callbacks.
#include "app/encoders/OpusWriter.h"

#include <opus/opusenc.h>

#include <string>

namespace quorix {
namespace {

int onWrite(void* user, const unsigned char* data, opus_int32 size) {
    return static_cast<EncodedFile*>(user)->write(data, static_cast<std::size_t>(size)) ? 0 : 1;
}

int onClose(void*) { return 0; }

const OpusEncCallbacks kCallbacks = {onWrite, onClose};

}  // namespace

OpusWriter::~OpusWriter() {
    if (encoder_) ope_encoder_destroy(encoder_);
}

bool OpusWriter::open(const std::string& path, int inputRate, const AudioTags& tags, std::string& error) {
    if (!file_.open(path, error)) return false;
    OggOpusComments* comments = ope_comments_create();
    bool ok = comments != nullptr;
    const auto add = [&](const char* name, const std::string& value) {
        if (ok && !value.empty()) ok = ope_comments_add(comments, name, value.c_str()) == OPE_OK;
    };
    add("TITLE", tags.title);
    add("ALBUM", tags.album);
    add("TRACKNUMBER", tags.track > 0 ? std::to_string(tags.track) : std::string());
    add("LYRICS", tags.text);
    int rc = OPE_OK;
    if (ok) encoder_ = ope_encoder_create_callbacks(&kCallbacks, &file_, comments, inputRate, 1, 0, &rc);
    if (comments) ope_comments_destroy(comments);
    if (encoder_) {
        // Morse is a pure tone: the music mode keeps its edges; the bit rate is what the user chose.
        ok = ope_encoder_ctl(encoder_, OPUS_SET_BITRATE(kbps_ * 1000)) == OPE_OK &&
             ope_encoder_ctl(encoder_, OPUS_SET_SIGNAL(OPUS_SIGNAL_MUSIC)) == OPE_OK;
    }
    if (!encoder_ || !ok) {
        error = "cannot write " + path + ": the Opus encoder refused its settings" +
                (rc != OPE_OK ? std::string(" (") + ope_strerror(rc) + ")" : std::string());
        if (encoder_) ope_encoder_destroy(encoder_);
        encoder_ = nullptr;
        file_.abandon();
        return false;
    }
    return true;
}

void OpusWriter::write(const float* samples, int count) {
    if (failed() || count <= 0) return;
    const int rc = ope_encoder_write_float(encoder_, samples, count);
    if (rc != OPE_OK) file_.fail(ope_strerror(rc));
}

bool OpusWriter::close(std::string& error) {
    if (!encoder_) {
        error = "the Opus file was never opened";
        return false;
    }
    if (!failed()) {
        const int rc = ope_encoder_drain(encoder_);
        if (rc != OPE_OK) file_.fail(ope_strerror(rc));
    }
    ope_encoder_destroy(encoder_);
    encoder_ = nullptr;
    return file_.commit(error);
}

}  // namespace quorix
