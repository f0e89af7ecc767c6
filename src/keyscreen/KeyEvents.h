// SPDX-License-Identifier: GPL-3.0-or-later
// What the key reports while it sends: a character received in the window (with its place in its
// word or group), a word or group ended, sending ended, and the window emptied by the key (a
// practice break's end), and when a generated character's last element ends. The copy test, the export and the results
// listen to these instead of reading the display. Only generated characters are reported, never what the learner keys.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Listeners.h"

namespace quorix {

struct KeyEvent {
    enum class Kind {
        CharacterSent,  // a generated character has sounded and the receive window shows it
        WordEnded,      // a word or group ended after the last character
        SendingEnded,   // the generator stopped (end of the text or source, or switched off)
        WindowEmptied,  // the key emptied its receive window (the end of a practice break)
        LastElement,    // a generated character's last element has been scheduled (before CharacterSent)
    };
    Kind kind = Kind::CharacterSent;
    // CharacterSent: the unit as sent ("A", "Я", "<AR>").
    std::string text;
    // CharacterSent: what the receive window shows for it (International .-.-. shows "+");
    // WordEnded: what the window got between the words (" " or a line break).
    std::string shown;
    // CharacterSent: its place in its word or group, from 0.
    int place = 0;
    // LastElement: when that element stops sounding, in seconds on the audio clock (the clock the
    // input events' time stamps are on, see engine::InputEvent::time).
    double endsAt = 0;
};

// The key's listeners, called in the order they were added, inside the frame the event happens.
// A listener must outlive the key or be removed first.
using KeyEvents = engine::Listeners<KeyEvent>;

}  // namespace quorix
