// SPDX-License-Identifier: GPL-3.0-or-later
// The prosigns a practice text may hold, written <AR> in texts and records and sent as one
// character without the gap between its letters. Each of their codes is also a character of the
// decode table, which is what the receive window shows and what scoring takes as the same.
#pragma once
#include <array>
#include <string_view>

namespace quorix::morse {

struct Prosign {
    std::string_view written;  // "<AR>"
    std::string_view code;
    char32_t decodedAs;  // the decode table's character for the code
};

// clang-format off
inline constexpr std::array<Prosign, 4> prosigns{{
    {"<AR>", ".-.-.",  U'+'},   // end of message
    {"<BT>", "-...-",  U'='},   // break, new paragraph
    {"<KN>", "-.--.",  U'~'},   // over, to the station called only
    {"<SK>", "...-.-", U'\''},  // end of contact (this table's apostrophe has the same code)
}};
// clang-format on

// The prosign written at the start of text, or nullptr.
inline const Prosign* prosignAt(std::string_view text) {
    for (const auto& p : prosigns)
        if (text.substr(0, p.written.size()) == p.written) return &p;
    return nullptr;
}

}  // namespace quorix::morse
