// SPDX-License-Identifier: GPL-3.0-or-later
// Which alphabet the key sends and decodes, as the options page chose it: kept in the
// preferences as its place in morse::alphabetIds(), International when unset or unknown.
#pragma once
#include <string_view>

namespace engine {
class Preferences;
}

namespace quorix {
namespace morse {
class Alphabet;
}

inline constexpr const char* kAlphabetKey = "alphabet";

const morse::Alphabet& chosenAlphabet(const engine::Preferences& prefs);
// False for a code morse::findAlphabet does not know.
bool chooseAlphabet(engine::Preferences& prefs, std::string_view id);

}  // namespace quorix
