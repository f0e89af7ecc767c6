// SPDX-License-Identifier: GPL-3.0-or-later
// The WAV container: a 44-byte header and 16-bit samples, written through the atomic writer.
#include "app/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The nearest 16-bit value, halves away from zero, exactly as std::lround gives it but without a
// library call per sample: a float's fraction is exact; NaN is silence.
std::int16_t toPcm16(float sample) {
    const float y = sample == sample ? std::clamp(sample, -1.0f, 1.0f) * 32767.0f : 0.0f;
    const int whole = static_cast<int>(y);
    const float fraction = y - static_cast<float>(whole);
    return static_cast<std::int16_t>(whole + (fraction >= 0.5f) - (fraction <= -0.5f));
}

#if defined(__SSE2__)
// toPcm16 on four samples at once, the same steps in the same order (checked equal on every
// float): the compiler does not vectorise the scalar form, and conversion was a third of an export.
__m128i toPcm16x4(__m128 s) {
    const __m128 clamped = _mm_min_ps(_mm_max_ps(s, _mm_set1_ps(-1.0f)), _mm_set1_ps(1.0f));
    const __m128 y = _mm_and_ps(_mm_cmpord_ps(s, s), _mm_mul_ps(clamped, _mm_set1_ps(32767.0f)));
    const __m128i whole = _mm_cvttps_epi32(y);
    const __m128 fraction = _mm_sub_ps(y, _mm_cvtepi32_ps(whole));
    // A true comparison is all ones, -1 as an integer.
    const __m128i up = _mm_castps_si128(_mm_cmpge_ps(fraction, _mm_set1_ps(0.5f)));
    const __m128i down = _mm_castps_si128(_mm_cmple_ps(fraction, _mm_set1_ps(-0.5f)));
    return _mm_add_epi32(_mm_sub_epi32(whole, up), down);
}

// x86 is little-endian: the vector's 16-bit lanes are the file's bytes.
void convert(const float* samples, std::uint8_t* out, int count) {
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m128i low = toPcm16x4(_mm_loadu_ps(samples + i));
        const __m128i high = toPcm16x4(_mm_loadu_ps(samples + i + 4));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * static_cast<std::size_t>(i)), _mm_packs_epi32(low, high));
    }
    for (; i < count; ++i)
        put16(out + 2 * static_cast<std::size_t>(i), static_cast<std::uint16_t>(toPcm16(samples[i])));
}
#else
void convert(const float* samples, std::uint8_t* out, int count) {
    // Morse is silent more than half the time: runs of silence (all bits zero, as the mixer's
    // silence is) are written as zero bytes.
    constexpr int kRun = 64;
    int i = 0;
    for (; i + kRun <= count; i += kRun) {
        std::uint32_t bits[kRun];
        std::memcpy(bits, samples + i, sizeof bits);
        std::uint32_t any = 0;
        for (const std::uint32_t b : bits) any |= b;
        if (any == 0) {
            std::memset(out + 2 * static_cast<std::size_t>(i), 0, sizeof(std::int16_t) * kRun);
            continue;
        }
        for (int j = i; j < i + kRun; ++j)
            put16(out + 2 * static_cast<std::size_t>(j), static_cast<std::uint16_t>(toPcm16(samples[j])));
    }
    for (; i < count; ++i)
        put16(out + 2 * static_cast<std::size_t>(i), static_cast<std::uint16_t>(toPcm16(samples[i])));
}
#endif

}  // namespace

WavWriter::~WavWriter() = default;

bool WavWriter::open(const std::string& path, int sampleRate, std::string& error) {
    path_ = path;
    rate_ = sampleRate;
    if (const std::error_code e = file_.open(path)) {
        error = "cannot write " + path + ": " + e.message();
        return false;
    }
    open_ = true;
    std::uint8_t h[44];
    header(h, rate_, 0);
    pending_.assign(h, h + sizeof h);
    blocks_ = std::make_unique<BlockWriter>(file_);
    return true;
}

void WavWriter::write(const float* samples, int count) {
    if (!open_ || count <= 0 || failed()) return;
    const std::size_t at = pending_.size();
    pending_.resize(at + 2 * static_cast<std::size_t>(count));
    convert(samples, pending_.data() + at, count);
    samples_ += count;
    if (pending_.size() >= kFlushBytes) flush();
}

void WavWriter::flush() { blocks_->write(pending_); }

bool WavWriter::close(std::string& error) {
    if (!open_) return false;
    open_ = false;
    // A WAV's sizes are 32-bit; past that the file is still playable by most tools but the
    // header says 4 GiB.
    const auto bytes = static_cast<std::uint32_t>(std::min<std::int64_t>(samples_ * 2, 0xffffffffLL - 36));
    std::uint8_t h[44];
    header(h, rate_, bytes);
    flush();
    blocks_.reset();
    file_.writeAt(0, h, sizeof h);
    if (const std::error_code e = file_.commit()) {
        error = "could not write " + path_ + ": " + e.message() + "; the file there (if any) is as it was";
        return false;
    }
    return true;
}

}  // namespace quorix
