// SPDX-License-Identifier: GPL-3.0-or-later
// The compressed writers' file: appends go through the atomic writer's append, bytes written back
// over earlier ones through its positioned write.
#include "app/encoders/EncodedFile.h"

#include <algorithm>
#include <cmath>

namespace quorix {

bool EncodedFile::open(const std::string& path, std::string& error) {
    if (const std::error_code e = file_.open(path)) {
        error = "cannot write " + path + ": " + e.message();
        return false;
    }
    return true;
}

bool EncodedFile::write(const void* data, std::size_t size) {
    if (failed()) return false;
    if (position_ == end_) {
        if (file_.write(data, size)) return false;
        end_ += size;
    } else {
        if (position_ + size > end_) {
            // Only a header is ever written back, and it never grows past what follows it.
            fail("the encoder wrote back past the end of the file");
            return false;
        }
        if (const std::error_code e = file_.writeAt(position_, data, size)) {
            file_.fail(e);
            return false;
        }
    }
    position_ += size;
    return true;
}

bool EncodedFile::seek(std::uint64_t position) {
    if (position > end_) return false;
    position_ = position;
    return true;
}

void EncodedFile::fail(const std::string& why) {
    if (!failed_) why_ = why;
    failed_ = true;
}

bool EncodedFile::commit(std::string& error) {
    if (failed_) {
        error = "cannot write " + file_.target() + ": " + why_;
        file_.abandon();
        return false;
    }
    if (const std::error_code e = file_.commit()) {
        error = "cannot write " + file_.target() + ": " + e.message();
        return false;
    }
    return true;
}

void toPcm16(const float* samples, int count, std::vector<std::int16_t>& out) {
    out.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float s = samples[i];
        const float y = s == s ? std::clamp(s, -1.0f, 1.0f) * 32767.0f : 0.0f;
        out[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(std::lround(y));
    }
}

}  // namespace quorix
