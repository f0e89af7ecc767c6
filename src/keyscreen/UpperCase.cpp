// SPDX-License-Identifier: GPL-3.0-or-later
// One-to-one case mappings; no mapping here changes the number of code points.
#include "keyscreen/UpperCase.h"

#include "engine/core/Utf8.h"

namespace quorix {

namespace {

// In ranges where capitals and small letters alternate, the small letter follows its capital.
bool pairedSmall(char32_t c, char32_t first, char32_t last, bool smallIsOdd) {
    return c >= first && c <= last && ((c & 1u) == (smallIsOdd ? 1u : 0u));
}

}  // namespace

char32_t upperInvariant(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    if (c < 0x80) return c;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    if (c == 0xFF) return 0x178;
    if (c == 0x131) return U'I';  // dotless i
    if (c == 0x17F) return U'S';  // long s
    if (pairedSmall(c, 0x100, 0x137, true) || pairedSmall(c, 0x14A, 0x177, true)) return c - 1;
    if (pairedSmall(c, 0x139, 0x148, false) || pairedSmall(c, 0x179, 0x17E, false)) return c - 1;
    if (c == 0x3C2) return 0x3A3;  // final sigma
    if (c >= 0x3B1 && c <= 0x3C9) return c - 0x20;
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    if (pairedSmall(c, 0x460, 0x481, true) || pairedSmall(c, 0x48A, 0x4BF, true)) return c - 1;
    return c;
}

std::string upperInvariant(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) engine::utf8::append(out, upperInvariant(engine::utf8::decode(utf8, i)));
    return out;
}

}  // namespace quorix
