// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-8 helpers with layout and upper-casing: sanitising gives valid UTF-8 and is idempotent;
// upper-casing keeps the number of characters and valid UTF-8; laid-out lines cover the text in
// order, start on character boundaries and fit the width unless one character alone is wider.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextMetrics.h"
#include "keyscreen/UpperCase.h"

using namespace quorix;

namespace {

bool boundary(const std::string& s, std::size_t pos) {
    return pos >= s.size() || (static_cast<unsigned char>(s[pos]) & 0xC0) != 0x80;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const float width = static_cast<float>(data[0] % 64) * 8.0f + 8.0f;
    const std::string raw(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string text = engine::utf8::sanitize(raw);
    FUZZ_CHECK(fuzzcheck::validUtf8(text));
    FUZZ_CHECK(engine::utf8::sanitize(text) == text);

    const std::string upper = upperInvariant(text);
    FUZZ_CHECK(fuzzcheck::validUtf8(upper));
    FUZZ_CHECK(fuzzcheck::codePoints(upper) == fuzzcheck::codePoints(text));

    engine::FixedTextMetrics metrics;
    const float px = 20;
    const auto lines = engine::layoutText(text, width, px, metrics);
    FUZZ_CHECK(!lines.empty());
    std::size_t expectBegin = 0;
    for (const engine::TextLine& line : lines) {
        FUZZ_CHECK(line.begin == expectBegin);
        FUZZ_CHECK(line.begin <= line.end && line.end <= line.next && line.next <= text.size());
        FUZZ_CHECK(boundary(text, line.begin) && boundary(text, line.end) && boundary(text, line.next));
        // Blanks at the start of a line stay on it, before its first character.
        std::string_view drawn(text.data() + line.begin, line.end - line.begin);
        while (!drawn.empty() && (drawn.front() == ' ' || drawn.front() == '\t')) drawn.remove_prefix(1);
        if (fuzzcheck::codePoints(drawn) > 1) FUZZ_CHECK(line.width <= width + 0.01f);
        FUZZ_CHECK(engine::layoutLine(text, line.begin, width, px, metrics) == line);
        expectBegin = line.next;
        if (line.next == line.begin && !line.hardBreak) break;
    }
    FUZZ_CHECK(engine::isLastLine(lines.back(), text.size()));
    return 0;
}
