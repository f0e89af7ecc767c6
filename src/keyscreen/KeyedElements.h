// SPDX-License-Identifier: GPL-3.0-or-later
// What the learner keys, element by element, as it sounds: the mark (as the decode reads it) and
// when its tone starts and ends on the audio clock, whichever key made it (the screen's paddle,
// the arrow keys, an adapter, MIDI, the keyer or the straight key). The echo drill scores the
// sending from these; the generator's own elements are never reported here.
#pragma once
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace quorix {

struct KeyedElement {
    // What timed it: the hand alone (a straight key), the key its length (the screen's paddle
    // sounds a whole dot or dash clip), or the iambic keyer its length and the space after it.
    enum class Timed { ByHand, Length, Keyer };
    char mark = '.';   // '.' or '-'
    double start = 0;  // s, audio time the tone starts
    double end = 0;    // s, audio time it ends
    Timed timed = Timed::ByHand;
};

// The key's listeners for keyed elements, called in the order they were added, in the frame the
// element is scheduled (a straight key's at its release, when its length is known).
class KeyedElements {
public:
    using Listener = std::function<void(const KeyedElement&)>;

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
    void emit(const KeyedElement& e) const {
        const auto copy = listeners_;
        for (const auto& [id, l] : copy) l(e);
    }

private:
    std::vector<std::pair<std::size_t, Listener>> listeners_;
    std::size_t lastId_ = 0;
};

}  // namespace quorix
