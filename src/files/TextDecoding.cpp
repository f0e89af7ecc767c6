// SPDX-License-Identifier: GPL-3.0-or-later
// Byte order marks, UTF-16/32 through the C library's iconv, UTF-8 through the engine's decoder
// (the same one that lays the text out), and the text-or-binary test.
#include "files/TextDecoding.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

namespace quorix {

namespace {

bool startsWith(std::string_view bytes, std::string_view mark) { return bytes.substr(0, mark.size()) == mark; }

void appendReplacement(std::string& out) { engine::utf8::append(out, engine::utf8::kReplacement); }

// A UTF-8 sequence cut off by the end of a file's first bytes: where it starts, else size().
std::size_t cutSequenceStart(std::string_view s) {
    const std::size_t n = s.size();
    for (std::size_t back = 1; back <= 4 && back <= n; ++back) {
        const auto b = static_cast<unsigned char>(s[n - back]);
        if ((b & 0xC0) == 0x80) continue;  // a continuation byte: look further back
        std::size_t length = 1;
        if ((b & 0xE0) == 0xC0) length = 2;
        else if ((b & 0xF0) == 0xE0) length = 3;
        else if ((b & 0xF8) == 0xF0) length = 4;
        return length > back ? n - back : n;
    }
    return n;
}

std::string fromUtf8(std::string_view bytes, bool complete) {
    if (!complete) bytes = bytes.substr(0, cutSequenceStart(bytes));
    return engine::utf8::sanitize(bytes);
}

// UTF-16 or UTF-32 without its mark. An invalid unit (a lone surrogate, a value above U+10FFFF)
// becomes U+FFFD and decoding goes on after it; so does a cut-off unit at the end of a whole file.
std::string fromWide(std::string_view bytes, const char* encoding, std::size_t unit, bool complete) {
    std::string out;
    iconv_t cd = iconv_open("UTF-8", encoding);
    if (cd == reinterpret_cast<iconv_t>(-1)) {  // NOLINT(performance-no-int-to-ptr): iconv's own failure value
        engine::logLine(std::string("files: no converter from ") + encoding + " to UTF-8");
        appendReplacement(out);
        return out;
    }
    // Both encodings take at most 3 UTF-8 bytes per 2 input bytes, replacements included, so the
    // buffer rarely grows; it is never shrunk and refilled, which would cost the file's size per fault.
    out.resize(bytes.size() / 2 * 3 + 16);
    std::size_t used = 0;
    const auto putReplacement = [&] {
        if (out.size() - used < 3) out.resize(out.size() * 2);
        std::memcpy(out.data() + used, "\xEF\xBF\xBD", 3);
        used += 3;
    };
    // iconv's interface takes a non-const input pointer but does not write through it.
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    while (inLeft > 0) {
        char* outPtr = out.data() + used;
        std::size_t outLeft = out.size() - used;
        const std::size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        used = static_cast<std::size_t>(outPtr - out.data());
        if (r != static_cast<std::size_t>(-1)) break;
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        if (errno == EILSEQ) {
            putReplacement();
            const std::size_t skip = std::min(unit, inLeft);
            in += skip;
            inLeft -= skip;
            continue;
        }
        // EINVAL: a unit or a surrogate pair cut off by the end.
        if (complete) putReplacement();
        break;
    }
    iconv_close(cd);
    out.resize(used);
    return out;
}

}  // namespace

TextEncoding detectEncoding(std::string_view bytes, std::size_t& markLength) {
    using namespace std::string_view_literals;
    // UTF-32 LE first: its mark begins with the UTF-16 LE one.
    if (startsWith(bytes, "\xFF\xFE\x00\x00"sv)) {
        markLength = 4;
        return TextEncoding::Utf32LE;
    }
    if (startsWith(bytes, "\x00\x00\xFE\xFF"sv)) {
        markLength = 4;
        return TextEncoding::Utf32BE;
    }
    if (startsWith(bytes, "\xEF\xBB\xBF"sv)) {
        markLength = 3;
        return TextEncoding::Utf8;
    }
    if (startsWith(bytes, "\xFF\xFE"sv)) {
        markLength = 2;
        return TextEncoding::Utf16LE;
    }
    if (startsWith(bytes, "\xFE\xFF"sv)) {
        markLength = 2;
        return TextEncoding::Utf16BE;
    }
    markLength = 0;
    return TextEncoding::Utf8;
}

std::string decodeText(std::string_view bytes, bool complete) {
    std::size_t mark = 0;
    const TextEncoding encoding = detectEncoding(bytes, mark);
    const std::string_view body = bytes.substr(mark);
    switch (encoding) {
        case TextEncoding::Utf8: return fromUtf8(body, complete);
        case TextEncoding::Utf16LE: return fromWide(body, "UTF-16LE", 2, complete);
        case TextEncoding::Utf16BE: return fromWide(body, "UTF-16BE", 2, complete);
        case TextEncoding::Utf32LE: return fromWide(body, "UTF-32LE", 4, complete);
        case TextEncoding::Utf32BE: return fromWide(body, "UTF-32BE", 4, complete);
    }
    return {};
}

bool isPlainText(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char ch) {
        const auto b = static_cast<unsigned char>(ch);
        return (b >= 0x20 && b < 0x7F) || (b >= '\t' && b <= '\r');
    });
}

bool looksBinary(std::string_view utf8) {
    std::size_t characters = 0, suspicious = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = engine::utf8::decode(utf8, i);
        if (c == 0) return true;
        ++characters;
        const bool control = (c < 0x20 && c != '\t' && c != '\n' && c != '\v' && c != '\f' && c != '\r') || c == 0x7F;
        // One replacement at the very end is a file cut off inside its last character, which
        // says nothing about the rest; in a short text it would otherwise outweigh the letters.
        const bool cutOffEnd = c == engine::utf8::kReplacement && i == utf8.size();
        if (control || (c == engine::utf8::kReplacement && !cutOffEnd)) ++suspicious;
    }
    return suspicious * 4 > characters;
}

}  // namespace quorix
