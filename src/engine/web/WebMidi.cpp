// SPDX-License-Identifier: GPL-3.0-or-later
// The web build's MIDI paddles and physical keys: the page (web/midi.js) asks the browser for Web
// MIDI only once the learner turns MIDI on, and hands each note in here with its age; physical
// keys (KeyboardEvent.code) arrive beside the layout's keys, for keyboard-style adapters.
#include <emscripten.h>

#include <cstdint>
#include <cstring>

#include "engine/input/InputEvent.h"
#include "engine/input/MidiKeys.h"
#include "engine/input/MidiStatus.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Runtime.h"
#include "engine/web/WebHost.h"

namespace {

engine::Key physicalKey(const char* code) {
    static const struct {
        const char* code;
        engine::Key key;
    } table[] = {
        {"ControlLeft", engine::Key::CtrlLeft},
        {"ControlRight", engine::Key::CtrlRight},
        {"BracketLeft", engine::Key::BracketLeft},
        {"BracketRight", engine::Key::BracketRight},
        {"Period", engine::Key::Period},
        {"Slash", engine::Key::Slash},
        {"KeyZ", engine::Key::CodeZ},
        {"KeyX", engine::Key::CodeX},
    };
    for (const auto& row : table)
        if (std::strcmp(code, row.code) == 0) return row.key;
    return engine::Key::None;
}

// The page's time stamp is event.timeStamp mapped onto the engine clock by its age.
double eventTime(engine::WebHost& h, double ageMs) {
    const double now = h.runtime().clock().now();
    return ageMs >= 0 && ageMs < 1000 ? now - ageMs / 1000.0 : now;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int qx_key_code(int down, const char* code, int repeat, double ageMs) {
    engine::WebHost* h = engine::WebHost::current();
    const engine::Key k = physicalKey(code);
    if (!h || k == engine::Key::None) return 0;
    engine::InputEvent e;
    e.type = down ? engine::InputEvent::Type::KeyDown : engine::InputEvent::Type::KeyUp;
    e.key = k;
    e.repeat = repeat != 0;
    e.time = eventTime(*h, ageMs);
    h->runtime().queueInput(e);
    return 1;
}

EMSCRIPTEN_KEEPALIVE void qx_midi(int status, int data1, int data2, double ageMs) {
    engine::WebHost* h = engine::WebHost::current();
    if (!h) return;
    const std::uint8_t msg[3] = {static_cast<std::uint8_t>(status), static_cast<std::uint8_t>(data1),
                                 static_cast<std::uint8_t>(data2)};
    engine::InputEvent e;
    if (engine::MidiKeys::take(msg, 3, eventTime(*h, ageMs), e)) h->runtime().queueInput(e);
}

// 1 when the learner wants MIDI; the retry count follows in the upper bits.
EMSCRIPTEN_KEEPALIVE int qx_midi_wanted() {
    return (engine::MidiStatus::wanted ? 1 : 0) | (engine::MidiStatus::retries << 1);
}

// 0 asking, 1 listening, 2 refused, 3 missing.
EMSCRIPTEN_KEEPALIVE void qx_midi_state(int state) {
    using S = engine::MidiStatus::State;
    engine::MidiStatus::state = state == 1   ? S::Listening
                                : state == 2 ? S::Refused
                                : state == 3 ? S::Missing
                                             : S::Asking;
}

}  // extern "C"
