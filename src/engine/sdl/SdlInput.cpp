// SPDX-License-Identifier: GPL-3.0-or-later
// SDL event translation.
#include "engine/sdl/SdlInput.h"

#include <SDL.h>

namespace engine {

namespace {

// Each SDL event is turned into zero or more InputEvents appended to the caller's vector, with key
// tables, modifier bits and event filling split into small helpers that translate calls. One key
// press can add three events in a fixed order: the key by symbol, the key by place, then a paste.
// Positions go through the Letterbox, so it must match the window's current layout. The last
// primary pointer position is kept between calls because wheel events take theirs from it, so
// events have to be translated in the order they arrive.
Key keyFor(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_SPACE: return Key::Space;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_TAB: return Key::Tab;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_PAGEUP: return Key::PageUp;
        case SDLK_PAGEDOWN: return Key::PageDown;
        case SDLK_a: return Key::A;
        case SDLK_c: return Key::C;
        case SDLK_v: return Key::V;
        case SDLK_x: return Key::X;
        case SDLK_z: return Key::Z;
        default: return Key::None;
    }
}

// Paddle adapters are matched by the key's place, not by what the layout prints on it.
Key physicalKeyFor(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_LCTRL: return Key::CtrlLeft;
        case SDL_SCANCODE_RCTRL: return Key::CtrlRight;
        case SDL_SCANCODE_LEFTBRACKET: return Key::BracketLeft;
        case SDL_SCANCODE_RIGHTBRACKET: return Key::BracketRight;
        case SDL_SCANCODE_PERIOD: return Key::Period;
        case SDL_SCANCODE_SLASH: return Key::Slash;
        // Z and X also appear in keyFor, so on a US layout the Z key sends both Key::Z and
        // Key::CodeZ. On a German layout the same place prints Y, which keyFor does not list, and
        // only CodeZ is sent.
        case SDL_SCANCODE_Z: return Key::CodeZ;
        case SDL_SCANCODE_X: return Key::CodeX;
        default: return Key::None;
    }
}

// The KMOD masks cover the left and right key together, so either side sets the same flag. Lock
// keys are not carried over.
unsigned modsFor(Uint16 mod) {
    unsigned m = ModNone;
    if (mod & KMOD_SHIFT) m |= ModShift;
    if (mod & KMOD_CTRL) m |= ModCtrl;
    if (mod & KMOD_ALT) m |= ModAlt;
    return m;
}

// Moves carry MousePrimary as well as presses and releases. The position must already be in
// viewport pixels.
InputEvent pointerEvent(InputEvent::Type type, Vec2 pos) {
    InputEvent ev;
    ev.type = type;
    ev.key = Key::MousePrimary;
    ev.pos = pos;
    return ev;
}

InputEvent textEvent(InputEvent::Type type, const char* text) {
    InputEvent ev;
    ev.type = type;
    ev.text = text ? text : "";
    return ev;
}

}  // namespace

void SdlInput::translate(const SDL_Event& e, std::vector<InputEvent>& out) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const Key key = keyFor(e.key.keysym.sym);
            const Key physical = physicalKeyFor(e.key.keysym.scancode);
            if (key == Key::None && physical == Key::None) return;
            InputEvent ev;
            ev.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
            ev.key = key;
            ev.mods = modsFor(e.key.keysym.mod);
            ev.repeat = e.key.repeat != 0;
            // The second event reuses the first with only the key replaced, so both share type,
            // modifiers and repeat flag.
            if (key != Key::None) out.push_back(ev);
            if (physical != Key::None) {
                ev.key = physical;
                out.push_back(ev);
            }
            // The paste follows the V press itself, and key repeats count as presses, so holding
            // Ctrl+V pastes again. The clipboard buffer belongs to this code and is freed once the
            // event is built.
            if (e.type == SDL_KEYDOWN && key == Key::V && (ev.mods & ModCtrl) && SDL_HasClipboardText()) {
                char* clip = SDL_GetClipboardText();
                out.push_back(textEvent(InputEvent::Type::Paste, clip));
                SDL_free(clip);
            }
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // A tap would otherwise press twice, here and through its finger event.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            pointer_ = box_.fromWindow({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            out.push_back(pointerEvent(
                e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp, pointer_));
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            pointer_ = box_.fromWindow({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            out.push_back(pointerEvent(InputEvent::Type::PointerMove, pointer_));
            return;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            // A flipped wheel reports reversed values: -0.5 becomes 0.5 again here.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            InputEvent ev;
            ev.type = InputEvent::Type::Wheel;
            ev.pos = pointer_;
            ev.delta = {e.wheel.preciseX * flip, e.wheel.preciseY * flip};
            out.push_back(ev);
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window, not as pixels.
            const Vec2 pos = box_.fromNormalized({e.tfinger.x, e.tfinger.y});
            const std::size_t before = out.size();
            fingers_.touch(e.type == SDL_FINGERDOWN ? TouchFingers::Edge::Down
                           : e.type == SDL_FINGERUP ? TouchFingers::Edge::Up
                                                    : TouchFingers::Edge::Move,
                           e.tfinger.fingerId, pos, out);
            // A touch may add nothing, and out can hold events from earlier calls, so the size is
            // compared before back() is trusted. Further fingers leave the pointer where it was.
            if (out.size() > before && out.back().key == Key::MousePrimary) pointer_ = pos;
            return;
        }
        case SDL_TEXTINPUT: out.push_back(textEvent(InputEvent::Type::TextInput, e.text.text)); return;
        case SDL_TEXTEDITING: out.push_back(textEvent(InputEvent::Type::TextEditing, e.edit.text)); return;
        case SDL_TEXTEDITING_EXT:
            out.push_back(textEvent(InputEvent::Type::TextEditing, e.editExt.text));
            // SDL allocates the text of this event for the receiver to free, so the same event
            // must not be translated twice.
            SDL_free(e.editExt.text);
            return;
        default: return;
    }
}

}  // namespace engine
