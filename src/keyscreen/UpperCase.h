// SPDX-License-Identifier: GPL-3.0-or-later
// Culture-invariant upper-casing of the user's text: the same result on every device, so a
// Turkish locale cannot turn i into a dotted capital I.
#pragma once
#include <string>
#include <string_view>

namespace quorix {

// Upper case of one code point for the scripts the trainer's languages use (Latin with its
// Latin-1 and Extended-A letters, Greek, Cyrillic); any other code point is returned as it is.
char32_t upperInvariant(char32_t c);
// The same over UTF-8 text, code point by code point.
std::string upperInvariant(std::string_view utf8);

}  // namespace quorix
