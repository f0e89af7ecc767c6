// SPDX-License-Identifier: GPL-3.0-or-later
// The FLAC writer: the encoder's stream callbacks write into the atomic file, and its seek lets
// libFLAC fill in the stream's length and checksum at the end.
#include "app/encoders/FlacWriter.h"

#include <FLAC/metadata.h>
#include <FLAC/stream_encoder.h>

#include <string>

namespace quorix {
namespace {

FLAC__StreamEncoderWriteStatus onWrite(const FLAC__StreamEncoder*, const FLAC__byte buffer[], size_t bytes, uint32_t,
                                       uint32_t, void* client) {
    auto* file = static_cast<EncodedFile*>(client);
    return file->write(buffer, bytes) ? FLAC__STREAM_ENCODER_WRITE_STATUS_OK
                                      : FLAC__STREAM_ENCODER_WRITE_STATUS_FATAL_ERROR;
}

FLAC__StreamEncoderSeekStatus onSeek(const FLAC__StreamEncoder*, FLAC__uint64 offset, void* client) {
    auto* file = static_cast<EncodedFile*>(client);
    return file->seek(offset) ? FLAC__STREAM_ENCODER_SEEK_STATUS_OK : FLAC__STREAM_ENCODER_SEEK_STATUS_ERROR;
}

FLAC__StreamEncoderTellStatus onTell(const FLAC__StreamEncoder*, FLAC__uint64* offset, void* client) {
    *offset = static_cast<EncodedFile*>(client)->position();
    return FLAC__STREAM_ENCODER_TELL_STATUS_OK;
}

bool addComment(FLAC__StreamMetadata* block, const char* name, const std::string& value) {
    if (value.empty()) return true;
    FLAC__StreamMetadata_VorbisComment_Entry entry;
    if (!FLAC__metadata_object_vorbiscomment_entry_from_name_value_pair(&entry, name, value.c_str())) return false;
    return FLAC__metadata_object_vorbiscomment_append_comment(block, entry, /*copy=*/false);
}

}  // namespace

struct FlacWriter::Encoder {
    FLAC__StreamEncoder* stream = FLAC__stream_encoder_new();
    FLAC__StreamMetadata* comments = FLAC__metadata_object_new(FLAC__METADATA_TYPE_VORBIS_COMMENT);
    Encoder() = default;
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
    ~Encoder() {
        if (stream) FLAC__stream_encoder_delete(stream);
        if (comments) FLAC__metadata_object_delete(comments);
    }
};

FlacWriter::FlacWriter() = default;
FlacWriter::~FlacWriter() = default;

void FlacWriter::release() { encoder_.reset(); }

bool FlacWriter::open(const std::string& path, int inputRate, const AudioTags& tags, std::string& error) {
    if (!file_.open(path, error)) return false;
    encoder_ = std::make_unique<Encoder>();
    FLAC__StreamEncoder* e = encoder_->stream;
    FLAC__StreamMetadata* comments = encoder_->comments;
    bool ok = e && comments;
    ok = ok && FLAC__stream_encoder_set_channels(e, 1) && FLAC__stream_encoder_set_bits_per_sample(e, 16) &&
         FLAC__stream_encoder_set_sample_rate(e, static_cast<uint32_t>(inputRate)) &&
         FLAC__stream_encoder_set_compression_level(e, 5);
    ok = ok && addComment(comments, "TITLE", tags.title) && addComment(comments, "ALBUM", tags.album) &&
         addComment(comments, "TRACKNUMBER", tags.track > 0 ? std::to_string(tags.track) : std::string()) &&
         addComment(comments, "LYRICS", tags.text);
    FLAC__StreamMetadata* blocks[] = {comments};
    ok = ok && FLAC__stream_encoder_set_metadata(e, blocks, 1);
    if (!ok || FLAC__stream_encoder_init_stream(e, onWrite, onSeek, onTell, nullptr, &file_) !=
                   FLAC__STREAM_ENCODER_INIT_STATUS_OK) {
        error = "cannot write " + path + ": the FLAC encoder refused its settings";
        file_.abandon();
        release();
        return false;
    }
    return true;
}

void FlacWriter::write(const float* samples, int count) {
    if (failed() || count <= 0) return;
    toPcm16(samples, count, pcm_);
    wide_.assign(pcm_.begin(), pcm_.end());
    const FLAC__int32* channel[] = {wide_.data()};
    if (!FLAC__stream_encoder_process(encoder_->stream, channel, static_cast<uint32_t>(count)))
        file_.fail(FLAC__StreamEncoderStateString[FLAC__stream_encoder_get_state(encoder_->stream)]);
}

bool FlacWriter::close(std::string& error) {
    if (!encoder_) {
        error = "the FLAC file was never opened";
        return false;
    }
    if (!FLAC__stream_encoder_finish(encoder_->stream) && !file_.failed())
        file_.fail("the FLAC encoder did not finish");
    release();
    return file_.commit(error);
}

}  // namespace quorix
