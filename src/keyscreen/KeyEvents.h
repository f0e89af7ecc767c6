// SPDX-License-Identifier: GPL-3.0-or-later
// What the key reports while it sends: a character received in the window (with its place in its
// word or group), a word or group ended, sending ended, and the window emptied by the key (a
// practice break's end), and when a generated character's last element ends. The copy test, the export and the results
// listen to these instead of reading the display. Only generated characters are reported, never what the learner keys.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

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
class KeyEvents {
public:
    using Listener = std::function<void(const KeyEvent&)>;

    // Returns a handle for remove().
    std::size_t add(Listener listener) {
        listeners_.emplace_back(++lastId_, std::move(listener));
        return lastId_;
    }
    void remove(std::size_t id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if (it->first == id) {
                listeners_.erase(it);
                return;
            }
    }
    void emit(const KeyEvent& e) const {
        // A listener may remove itself: work on a copy.
        const auto copy = listeners_;
        for (const auto& [id, l] : copy) l(e);
    }

private:
    std::vector<std::pair<std::size_t, Listener>> listeners_;
    std::size_t lastId_ = 0;
};

}  // namespace quorix
