// SPDX-License-Identifier: GPL-3.0-or-later
// Decoding a file's bytes: byte order marks, invalid sequences, files cut short, and the test that
// tells text from binary data.
#include "files/TextDecoding.h"

#include <gtest/gtest.h>

#include <string>

using namespace quorix;

namespace {

using namespace std::string_literals;

// Checks how raw file bytes become UTF-8 text (decodeText), how the mark picks the encoding
// (detectEncoding) and how the decoded text is judged (looksBinary). Apart from the test with
// 100,000 surrogates, each test walks a table and puts the case's label in the trace. Expected
// texts are UTF-8, so a fault shows as the three bytes of kFFFD, which is U+FFFD.
const std::string kFFFD = "\xEF\xBF\xBD";

// The UTF-32 LE mark begins with the two bytes of the UTF-16 LE one, so the longer mark must win:
// FF FE 00 00 alone is a mark of 4 and an empty text, not a mark of 2 and a NUL character.
TEST(TextDecodingTest, EachMarkSelectsItsEncodingAndIsDropped) {
    const struct {
        const char* what;
        // The s suffix keeps the NUL bytes inside a literal; without it the string would end at
        // the first one.
        std::string bytes;
        TextEncoding encoding;
        std::size_t mark;
        std::string text;
    } cases[] = {
        {"no mark", "Hi Ж"s, TextEncoding::Utf8, 0, "Hi Ж"},
        {"UTF-8", "\xEF\xBB\xBFHi"s, TextEncoding::Utf8, 3, "Hi"},
        {"UTF-16 LE", "\xFF\xFEH\0i\0"s, TextEncoding::Utf16LE, 2, "Hi"},
        {"UTF-16 BE", "\xFE\xFF\0H\0i"s, TextEncoding::Utf16BE, 2, "Hi"},
        {"UTF-32 LE", "\xFF\xFE\0\0H\0\0\0"s, TextEncoding::Utf32LE, 4, "H"},
        {"UTF-32 BE", "\0\0\xFE\xFF\0\0\0H"s, TextEncoding::Utf32BE, 4, "H"},
        {"only a mark", "\xFF\xFE"s, TextEncoding::Utf16LE, 2, ""},
        {"a second mark stays as text", "\xEF\xBB\xBF\xEF\xBB\xBFx"s, TextEncoding::Utf8, 3, "\xEF\xBB\xBFx"},
        {"UTF-16 LE mark, then a NUL pair: still UTF-32 LE's mark", "\xFF\xFE\0\0"s, TextEncoding::Utf32LE, 4, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // No mark is 99 bytes long, so a call that leaves this unset fails even where 0 is
        // expected.
        std::size_t mark = 99;
        EXPECT_EQ(detectEncoding(c.bytes, mark), c.encoding);
        EXPECT_EQ(mark, c.mark);
        EXPECT_EQ(decodeText(c.bytes), c.text);
    }
}

// UTF-8 gives one replacement per rejected byte, so ED A0 80 gives three and the cut E2 82 gives
// two. UTF-16 and UTF-32 give one per bad unit or incomplete tail. A proper pair is joined: D83D
// DE00 is U+1F600, or F0 9F 98 80.
TEST(TextDecodingTest, InvalidSequencesBecomeReplacementCharactersAndDecodingGoesOn) {
    const struct {
        const char* what;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"UTF-8 stray continuation", "a\x80z"s, "a" + kFFFD + "z"},
        {"UTF-8 bad lead", "a\xFFz"s, "a" + kFFFD + "z"},
        {"UTF-8 overlong", "a\xC0\xAFz"s, "a" + kFFFD + kFFFD + "z"},
        {"UTF-8 surrogate", "a\xED\xA0\x80z"s, "a" + kFFFD + kFFFD + kFFFD + "z"},
        {"UTF-8 cut at the end", "ab\xE2\x82"s, "ab" + kFFFD + kFFFD},
        {"UTF-16 lone high surrogate",
         "\xFF\xFE\x3D\xD8"
         "z\0"s,
         kFFFD + "z"},
        {"UTF-16 lone low surrogate",
         "\xFF\xFE\x00\xDE"
         "z\0"s,
         kFFFD + "z"},
        {"UTF-16 odd byte at the end", "\xFE\xFF\0z\0"s, "z" + kFFFD},
        {"UTF-16 pair", "\xFE\xFF\xD8\x3D\xDE\x00"s, "\xF0\x9F\x98\x80"},
        {"UTF-32 above U+10FFFF", "\0\0\xFE\xFF\0\x11\0\0\0\0\0z"s, kFFFD + "z"},
        {"UTF-32 surrogate", "\xFF\xFE\0\0\0\xD8\0\0z\0\0\0"s, kFFFD + "z"},
        {"UTF-32 cut at the end", "\xFF\xFE\0\0z\0\0\0\x41\0"s, "z" + kFFFD},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(decodeText(c.bytes), c.text);
    }
}

TEST(TextDecodingTest, TheStartOfALongerFileDropsACharacterCutInHalf) {
    const struct {
        const char* what;
        std::string start;
        std::string text;
    } cases[] = {
        {"UTF-8 three of four bytes", "ab\xF0\x9F\x98"s, "ab"},
        {"UTF-8 one of two bytes", "ab\xD0"s, "ab"},
        {"UTF-8 whole", "ab\xD0\x96"s, "abЖ"},
        {"UTF-8 invalid stays invalid", "ab\x80"s, "ab" + kFFFD},
        {"UTF-16 half a unit", "\xFF\xFEz\0\x41"s, "z"},
        {"UTF-16 high surrogate without its pair", "\xFF\xFEz\0\x3D\xD8"s, "z"},
        {"UTF-32 three of four bytes", "\xFF\xFE\0\0z\0\0\0A\0\0"s, "z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // False says that more of the file follows, so an unfinished character at the end is
        // dropped instead of replaced. A byte such as 80, which cannot begin a character, is still
        // a fault.
        EXPECT_EQ(decodeText(c.start, false), c.text);
    }
}

TEST(TextDecodingTest, AFileFullOfFaultsDecodesInOnePass) {
    // 100,000 lone surrogates: each must cost its own few bytes, not a pass over the whole text.
    std::string bytes = "\xFF\xFE";
    for (int i = 0; i < 100000; ++i) bytes += "\x00\xDC"s;
    const std::string text = decodeText(bytes);
    // Each lone DC00 is two bytes in and one three-byte U+FFFD out.
    ASSERT_EQ(text.size(), 300000u);
    EXPECT_EQ(text.substr(0, 6), kFFFD + kFFFD);
}

// One NUL is enough for binary, while other faults count by their share: 2 replacements in 19
// characters pass, 4 in 5 do not. A replacement at the very end is forgiven, so "A" before it is
// text but "A" after it is binary.
TEST(TextDecodingTest, BinaryIsToldFromTextWithAFewFaults) {
    const struct {
        const char* what;
        std::string text;
        bool binary;
    } cases[] = {
        {"plain", "CQ CQ DE K\n", false},
        {"empty", "", false},
        {"breaks and tabs", "a\tb\r\nc\fd\ve\n\n\n", false},
        {"a NUL", "text\0text"s, true},
        {"a few replacements", "caf" + kFFFD + " au lait, cr" + kFFFD + "me", false},
        {"mostly replacements", kFFFD + kFFFD + "a" + kFFFD + kFFFD, true},
        {"control characters", "\x01\x02\x03\x04x\x05\x06", true},
        {"one escape in a line", "\x1B[1mbold text in a terminal log\x1B[0m", false},
        {"Cyrillic", "Привет, мир", false},
        {"a short text cut inside its last character", "A" + kFFFD, false},
        {"replacements before the end still count", kFFFD + "A", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(looksBinary(c.text), c.binary);
    }
}

TEST(TextDecodingTest, AUtf16FileWithAnOddTrailingByteEndsInAReplacement) {
    const struct {
        const char* what;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"LE",
         "\xFF\xFE"
         "A\0"
         "D"s,
         "A" + kFFFD},
        {"BE",
         "\xFE\xFF"
         "\0A"
         "D"s,
         "A" + kFFFD},
        {"longer",
         "\xFF\xFE"
         "C\0Q\0 \0"
         "x"s,
         "CQ " + kFFFD},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = decodeText(c.bytes);
        EXPECT_EQ(text, c.text);
        // In the two-character cases half the text is a replacement; it passes only because that
        // replacement comes last.
        EXPECT_FALSE(looksBinary(text)) << "a readable text, not an unreadable file";
    }
}

// The quick pass stands for decoding and the binary test together: wherever it says plain, both
// must agree (the bytes come back unchanged and do not look binary). Seeded random texts over an
// alphabet rich in the bytes at the edges: controls, DEL, NUL, marks' bytes and halves of UTF-8
// letters.
TEST(TextDecodingTest, PlainTextIsItsOwnDecodingAndNeverBinary) {
    const struct {
        std::string bytes;
        bool plain;
    } cases[] = {{"CQ DE 0Q0QQ K", true},
                 {"tab\there\r\nand\vpage\f", true},
                 {"", true},
                 {std::string("nul\0", 4), false},
                 {"bell\x07", false},
                 {"del\x7F", false},
                 {"esc\x1B[0m", false},
                 {"\xEF\xBB\xBFmarked", false},
                 {"\xD0\x96", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(isPlainText(c.bytes), c.plain);
    }
    static const char kBytes[] = "AZaz09 .\t\n\r\v\f\x01\x1F\x7F\x80\xBF\xC3\xA9\xEF\xBB\xFF\xFE";
    const std::string alphabet = std::string(kBytes, sizeof kBytes - 1) + '\0';
    unsigned x = 20270104;
    for (int round = 0; round < 2000; ++round) {
        std::string s;
        x = x * 1664525u + 1013904223u;
        const std::size_t length = (x >> 24) % 24;
        for (std::size_t i = 0; i < length; ++i) {
            x = x * 1664525u + 1013904223u;
            // Mostly letters and blanks, now and then one of the others.
            s += alphabet[(x >> 28) < 12 ? (x >> 16) % 9 : (x >> 16) % alphabet.size()];
        }
        SCOPED_TRACE(round);
        if (!isPlainText(s)) continue;
        EXPECT_EQ(decodeText(s), s);
        EXPECT_EQ(decodeText(s, false), s);
        EXPECT_FALSE(looksBinary(s));
    }
}

}  // namespace
