// SPDX-License-Identifier: GPL-3.0-or-later
// OwnText: the user's own text as a source, and the one rule by which the key reads it, shared
// with the key screen's own text entry: spaces end a word, the skip set ({ } [ ] _ | \ and the
// space) and characters the alphabet has no code for are passed over, every other character is
// sent. A space ends a word only where it is the first character passed over after a character
// (so "A[ B" sends AB as one word), as the key has always read it.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "keyscreen/TextSource.h"

namespace quorix {
namespace morse {
class Alphabet;
}

// One step of the text still to send, from its first character.
struct TextStep {
    enum class Kind { End, WordGap, Skip, Character };
    Kind kind = Kind::End;
    // WordGap and Skip: bytes to drop from the front. Character: 0 (the caller drops the
    // character once it has been received).
    std::size_t drop = 0;
    std::string unit;       // Character: the character
    std::string_view code;  // Character: its code
};

// The skip set of the user's text.
bool inTextSkipSet(char32_t c);
TextStep readTextStep(std::string_view rest, const morse::Alphabet& alphabet);

class OwnText : public TextSource {
public:
    // The text as the user gave it; it is folded for the alphabet here.
    OwnText(std::string_view text, const morse::Alphabet& alphabet);

    std::optional<SendUnit> next() override;
    std::string_view kind() const override { return "text"; }

private:
    const morse::Alphabet& alphabet_;
    std::string rest_;
};

}  // namespace quorix
