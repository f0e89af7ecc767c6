// SPDX-License-Identifier: GPL-3.0-or-later
// The chosen alphabet in the preferences.
#include "state/AlphabetChoice.h"

#include <cstddef>

#include "engine/platform/Preferences.h"
#include "morse/Alphabet.h"

namespace quorix {

const morse::Alphabet& chosenAlphabet(const engine::Preferences& prefs) {
    const auto& ids = morse::alphabetIds();
    const int n = prefs.getInt(kAlphabetKey, 0);
    if (n < 0 || static_cast<std::size_t>(n) >= ids.size()) return morse::international();
    const morse::Alphabet* a = morse::findAlphabet(ids[static_cast<std::size_t>(n)]);
    return a ? *a : morse::international();
}

bool chooseAlphabet(engine::Preferences& prefs, std::string_view id) {
    const auto& ids = morse::alphabetIds();
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (ids[i] == id) {
            prefs.setInt(kAlphabetKey, static_cast<int>(i));
            return true;
        }
    return false;
}

}  // namespace quorix
