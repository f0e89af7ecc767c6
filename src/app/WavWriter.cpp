#include "app/WavWriter.h"

#include <cerrno>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace quorix {
namespace {

void put16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v & 0xff);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

void put32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xff);
}

void header(std::uint8_t (&h)[44], int rate, std::uint32_t dataBytes) {
    std::memcpy(h, "RIFF", 4);
    put32(h + 4, 36 + dataBytes);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    put32(h + 16, 16);
    put16(h + 20, 1);  // PCM
    put16(h + 22, 1);  // mono
    put32(h + 24, static_cast<std::uint32_t>(rate));
    put32(h + 28, static_cast<std::uint32_t>(rate * 2));
    put16(h + 32, 2);
    put16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    put32(h + 40, dataBytes);
}

}  // namespace

WavWriter::~WavWriter() {
    std::string ignored;
    if (file_) close(ignored);
}

bool WavWriter::open(const std::string& path, int sampleRate, std::string& error) {
    path_ = path;
    rate_ = sampleRate;
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    // Large blocks: an export writes hundreds of megabytes in a few seconds.
    std::setvbuf(file_, nullptr, _IOFBF, 1 << 20);
    std::uint8_t h[44];
    header(h, rate_, 0);
    failed_ = std::fwrite(h, 1, sizeof h, file_) != sizeof h;
    return true;
}

void WavWriter::write(const float* samples, int count) {
    if (!file_ || count <= 0) return;
    std::uint8_t buf[2 * 1024];
    int done = 0;
    while (done < count) {
        const int n = std::min(count - done, 1024);
        for (int i = 0; i < n; ++i) {
            const float s = std::clamp(samples[done + i], -1.0f, 1.0f);
            const auto v = static_cast<std::int16_t>(std::lround(s * 32767.0f));
            put16(buf + 2 * i, static_cast<std::uint16_t>(v));
        }
        if (std::fwrite(buf, 2, static_cast<std::size_t>(n), file_) != static_cast<std::size_t>(n)) failed_ = true;
        done += n;
    }
    samples_ += count;
}

bool WavWriter::close(std::string& error) {
    if (!file_) return !failed_;
    // A WAV's sizes are 32-bit; past that the file is still playable by most tools but the
    // header says 4 GiB.
    const auto bytes = static_cast<std::uint32_t>(std::min<std::int64_t>(samples_ * 2, 0xffffffffLL - 36));
    std::uint8_t h[44];
    header(h, rate_, bytes);
    if (std::fseek(file_, 0, SEEK_SET) != 0 || std::fwrite(h, 1, sizeof h, file_) != sizeof h) failed_ = true;
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
    if (failed_) error = "could not write all of " + path_ + " (disk full?)";
    return !failed_;
}

}  // namespace quorix
