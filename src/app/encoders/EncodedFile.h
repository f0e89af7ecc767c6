// SPDX-License-Identifier: GPL-3.0-or-later
// What the compressed writers share: the atomic file their encoder's bytes go to, with a write
// position a container may move back over (FLAC patches its header at the end), the first failure,
// and the conversion of the mixer's floats to 16-bit samples.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/AtomicFile.h"

namespace quorix {

class EncodedFile {
public:
    bool open(const std::string& path, std::string& error);
    // Bytes at the current position, which then moves past them.
    bool write(const void* data, std::size_t size);
    bool seek(std::uint64_t position);
    std::uint64_t position() const { return position_; }
    bool failed() const { return failed_ || static_cast<bool>(file_.error()); }
    // Remembers why the encoder failed; close() reports it.
    void fail(const std::string& why);
    bool commit(std::string& error);
    void abandon() { file_.abandon(); }

private:
    engine::AtomicFile file_;
    std::uint64_t position_ = 0, end_ = 0;
    bool failed_ = false;
    std::string why_;
};

// The nearest 16-bit values, clamped, NaN as silence.
void toPcm16(const float* samples, int count, std::vector<std::int16_t>& out);

}  // namespace quorix
