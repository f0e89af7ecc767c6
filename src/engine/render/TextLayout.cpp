// SPDX-License-Identifier: GPL-3.0-or-later
// Greedy line breaking over code points, measured with the backend's metrics.
#include "engine/render/TextLayout.h"

#include "engine/core/Utf8.h"

namespace engine {
namespace {

bool isSpace(char32_t cp) { return cp == ' ' || cp == '\t'; }

// A '\r' right before '\n' belongs to the line break.
bool isBreakAt(std::string_view text, std::size_t i) {
    return text[i] == '\n' || (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n');
}

bool canBreakBetween(char32_t before, char32_t after) {
    if (!isCjk(before) && !isCjk(after)) return false;
    return !noBreakBefore(after) && !noBreakAfter(before);
}

// Code points measured at a time in a long word.
constexpr int kChunk = 32;

bool overflows(float w, float maxWidth) { return w > maxWidth + 1e-4f + maxWidth * 1e-6f; }

}  // namespace

bool isCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FFF)        // radicals, ideographic description
           || (c >= 0x3000 && c <= 0x303F)     // CJK symbols and punctuation
           || (c >= 0x3040 && c <= 0x30FF)     // Hiragana, Katakana
           || (c >= 0x3100 && c <= 0x31FF)     // Bopomofo, Hangul compatibility Jamo, Kanbun, ...
           || (c >= 0x3200 && c <= 0x4DBF)     // enclosed, compatibility, extension A
           || (c >= 0x4E00 && c <= 0x9FFF)     // unified ideographs
           || (c >= 0xF900 && c <= 0xFAFF)     // compatibility ideographs
           || (c >= 0xFE30 && c <= 0xFE4F)     // compatibility forms
           || (c >= 0xFF00 && c <= 0xFFEF)     // halfwidth and fullwidth forms
           || (c >= 0x20000 && c <= 0x3FFFF);  // supplementary ideographic planes
}

bool noBreakBefore(char32_t c) {
    switch (c) {
        case ',':
        case '.':
        case ';':
        case ':':
        case '!':
        case '?':
        case ')':
        case ']':
        case '}':
        case '%':
        case 0x3001:
        case 0x3002:
        case 0x3005:
        case 0x3009:
        case 0x300B:
        case 0x300D:
        case 0x300F:
        case 0x3011:
        case 0x3015:
        case 0x3017:
        case 0x3019:
        case 0x301B:
        case 0x301C:
        case 0x301E:
        case 0x301F:
        case 0x303B:
        case 0x3041:
        case 0x3043:
        case 0x3045:
        case 0x3047:
        case 0x3049:
        case 0x3063:
        case 0x3083:
        case 0x3085:
        case 0x3087:
        case 0x308E:
        case 0x3095:
        case 0x3096:
        case 0x309D:
        case 0x309E:
        case 0x30A0:
        case 0x30A1:
        case 0x30A3:
        case 0x30A5:
        case 0x30A7:
        case 0x30A9:
        case 0x30C3:
        case 0x30E3:
        case 0x30E5:
        case 0x30E7:
        case 0x30EE:
        case 0x30F5:
        case 0x30F6:
        case 0x30FB:
        case 0x30FC:
        case 0x30FD:
        case 0x30FE:
        case 0x2019:
        case 0x201D:
        case 0x2026:
        case 0xFF01:
        case 0xFF05:
        case 0xFF09:
        case 0xFF0C:
        case 0xFF0E:
        case 0xFF1A:
        case 0xFF1B:
        case 0xFF1F:
        case 0xFF3D:
        case 0xFF5D:
        case 0xFF60:
        case 0xFF61:
        case 0xFF63:
        case 0xFF64: return true;
        default: return false;
    }
}

bool noBreakAfter(char32_t c) {
    switch (c) {
        case '(':
        case '[':
        case '{':
        case 0x3008:
        case 0x300A:
        case 0x300C:
        case 0x300E:
        case 0x3010:
        case 0x3014:
        case 0x3016:
        case 0x3018:
        case 0x301A:
        case 0x301D:
        case 0x2018:
        case 0x201C:
        case 0xFF08:
        case 0xFF3B:
        case 0xFF5B:
        case 0xFF5F:
        case 0xFF62: return true;
        default: return false;
    }
}

bool isBreakOpportunity(std::string_view text, std::size_t pos) {
    if (pos == 0 || pos >= text.size()) return true;
    std::size_t before = pos - 1;
    while (before > 0 && (static_cast<unsigned char>(text[before]) & 0xC0) == 0x80) --before;
    std::size_t i = before;
    const char32_t a = utf8::decode(text, i);
    if (a == '\n' || isSpace(a)) return true;
    i = pos;
    const char32_t b = utf8::decode(text, i);
    return !isSpace(b) && canBreakBetween(a, b);
}

TextLine layoutLine(std::string_view text, std::size_t begin, float maxWidth, float pxSize, TextMetrics& metrics) {
    const std::size_t n = text.size();
    TextLine line{begin, begin, begin, 0, false};
    const auto finish = [&](std::size_t contentEnd, std::size_t next, bool hard) {
        line.end = contentEnd;
        line.next = next;
        line.hardBreak = hard;
        line.width = contentEnd > begin ? metrics.width(text.substr(begin, contentEnd - begin), pxSize) : 0.0f;
        return line;
    };

    float lineWidth = 0;     // content so far, leading spaces included
    float pendingSpace = 0;  // spaces after the content, counted only if a word follows
    bool hasWord = false;
    std::size_t contentEnd = begin;
    std::size_t pos = begin;
    while (true) {
        if (pos >= n) return finish(contentEnd, n, false);
        if (isBreakAt(text, pos)) {
            const std::size_t after = pos + (text[pos] == '\r' ? 2 : 1);
            return finish(contentEnd, after, true);
        }
        // One segment: a word up to the next break opportunity, then the spaces after it. A long
        // word is measured in chunks and its scan stops once it cannot fit, so that a text with
        // no spaces costs its line, not the rest of the text.
        std::size_t wordEnd = pos;
        std::size_t chunkStart = pos;
        int chunkLength = 0;
        float wordWidth = 0;
        bool cutShort = false;
        char32_t previous = 0;
        while (wordEnd < n && !isBreakAt(text, wordEnd)) {
            std::size_t k = wordEnd;
            const char32_t cp = utf8::decode(text, k);
            if (isSpace(cp)) break;
            if (wordEnd > pos && canBreakBetween(previous, cp)) break;
            previous = cp;
            wordEnd = k;
            if (++chunkLength == kChunk) {
                wordWidth += metrics.width(text.substr(chunkStart, wordEnd - chunkStart), pxSize);
                chunkStart = wordEnd;
                chunkLength = 0;
                if (overflows(lineWidth + pendingSpace + wordWidth, maxWidth)) {
                    cutShort = true;
                    break;
                }
            }
        }
        if (wordEnd > chunkStart) wordWidth += metrics.width(text.substr(chunkStart, wordEnd - chunkStart), pxSize);
        std::size_t spaceEnd = wordEnd;
        if (!cutShort)
            while (spaceEnd < n && isSpace(static_cast<unsigned char>(text[spaceEnd]))) ++spaceEnd;

        if (wordEnd > pos) {
            const float candidate = lineWidth + pendingSpace + wordWidth;
            if (overflows(candidate, maxWidth)) {
                if (hasWord) return finish(contentEnd, pos, false);
                // Alone on its line and still too wide: as many code points as fit, at least one.
                float w = lineWidth + pendingSpace;
                std::size_t cut = pos;
                while (cut < wordEnd) {
                    const std::size_t k = utf8::next(text, cut);
                    const float cw = metrics.width(text.substr(cut, k - cut), pxSize);
                    if (cut > pos && overflows(w + cw, maxWidth)) break;
                    w += cw;
                    cut = k;
                }
                if (cut < wordEnd) return finish(cut, cut, false);
            }
            lineWidth = candidate;
            pendingSpace = 0;
            contentEnd = wordEnd;
            hasWord = true;
        }
        const float spaces =
            spaceEnd > wordEnd ? metrics.width(text.substr(wordEnd, spaceEnd - wordEnd), pxSize) : 0.0f;
        if (hasWord) {
            pendingSpace += spaces;
        } else {
            // Leading spaces of a paragraph are drawn: they push the first word along.
            lineWidth += spaces;
            contentEnd = spaceEnd;
        }
        pos = spaceEnd;
    }
}

std::vector<TextLine> layoutText(std::string_view text, float maxWidth, float pxSize, TextMetrics& metrics,
                                 std::size_t maxLines) {
    std::vector<TextLine> lines;
    std::size_t pos = 0;
    while (true) {
        lines.push_back(layoutLine(text, pos, maxWidth, pxSize, metrics));
        if (isLastLine(lines.back(), text.size()) || lines.size() >= maxLines) return lines;
        pos = lines.back().next;
    }
}

}  // namespace engine
