// SPDX-License-Identifier: GPL-3.0-or-later
// Turning a text file's bytes into the UTF-8 text the screens use: a byte order mark selects
// UTF-8, UTF-16 LE/BE or UTF-32 LE/BE and is dropped; without one the bytes are UTF-8. Invalid
// sequences become U+FFFD, so the result is always valid UTF-8. Also the test that tells text
// from binary data, so that a picture or an archive named x.txt gets a message, not a screen
// full of replacement characters.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace quorix {

enum class TextEncoding { Utf8, Utf16LE, Utf16BE, Utf32LE, Utf32BE };

// The encoding the bytes' byte order mark selects (Utf8 when there is none) and the mark's length.
TextEncoding detectEncoding(std::string_view bytes, std::size_t& markLength);

// The bytes as UTF-8. complete = false: the bytes are only the start of a file, so a sequence cut
// off at the end is dropped instead of becoming U+FFFD.
std::string decodeText(std::string_view bytes, bool complete = true);

// True when every byte is printable ASCII or a tab, line or page break: such bytes are their own
// UTF-8 text (decodeText gives them back unchanged) and never look binary, so one quick pass
// stands for both.
bool isPlainText(std::string_view bytes);

// True for decoded text that is not plausibly a text: it holds U+0000, or more than a quarter of
// its characters are control characters (other than tab, line and page breaks) or U+FFFD (a
// single U+FFFD at the end, where a cut-off last character decodes, does not count).
bool looksBinary(std::string_view utf8);

}  // namespace quorix
