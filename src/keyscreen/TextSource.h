// SPDX-License-Identifier: GPL-3.0-or-later
// What the key sends: a text source gives it, one at a time, the next character to send and
// whether a word or group ends after it. The random Koch groups (KochGroups) and the user's own
// text (OwnText) are sources; words, callsigns, QSO texts and drills are more, in practice/.
//
// The contract, for anyone writing a source:
// - next() is called once per character, in sending order, at the moment the key loads that
//   character (while the one before it is still sounding, so a source must not look at the
//   screen). It returns nullopt when the source has nothing more; after that it keeps returning
//   nullopt, and the key stops sending once the last character has been received (it emits
//   KeyEvent::SendingEnded, see KeyEvents.h).
// - A unit's text is one character as this alphabet sends it: one code point in UTF-8 ("A", "Я",
//   "ヨ"), already folded (upper case; for Wabun katakana with the voicing mark as its own unit,
//   see morse::Alphabet::foldText), or a prosign written "<AR>", which the key sends as one
//   character, its elements without the gap between characters. A unit the key's alphabet has no
//   code for is skipped (the key asks for the next one); nothing is shown for it.
// - endsWord: a word, call or group ends after this character. The key then leaves the word gap
//   (the group pause, times the group factor, plus SendSettings::extraWordGapMs), shows a space
//   in the receive window and emits KeyEvent::WordEnded. The last unit of a source should end its
//   word. The random Koch groups are the one exception: their groups of five are counted by the
//   key itself (the count restarts after a practice break), as they always were.
// - restart() is called when the generator is switched on anew (the user, a copy test, the
//   tour); a source may start over or go on. kind() names the source in the history.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace quorix {

struct SendUnit {
    std::string text;       // "A", "Я", "ヨ", "<AR>"
    bool endsWord = false;  // a word, call or group ends after it
};

class TextSource {
public:
    virtual ~TextSource() = default;

    // The next character to send; nullopt when there is nothing more (and from then on).
    virtual std::optional<SendUnit> next() = 0;
    // The generator was switched on anew.
    virtual void restart() {}
    // What the history stores as the run's source: "groups", "text", "words", "calls", "qso",
    // "focus".
    virtual std::string_view kind() const = 0;
};

}  // namespace quorix
