// SPDX-License-Identifier: GPL-3.0-or-later
// What the learner keys, element by element, as it sounds: the mark (as the decode reads it) and
// when its tone starts and ends on the audio clock, whichever key made it (the screen's paddle,
// the arrow keys, an adapter, MIDI, the keyer or the straight key). The echo drill scores the
// sending from these; the generator's own elements are never reported here.
#pragma once
#include <vector>

#include "engine/core/Listeners.h"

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
using KeyedElements = engine::Listeners<KeyedElement>;

}  // namespace quorix
