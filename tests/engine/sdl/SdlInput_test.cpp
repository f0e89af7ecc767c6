// SPDX-License-Identifier: GPL-3.0-or-later
// Translation of SDL's input events into the engine's: keys, the primary pointer from the mouse or
// the first finger (never both for one touch), further fingers as their own, the letterbox
// mapping, text and paste.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "SdlTestSupport.h"
#include "engine/sdl/SdlInput.h"

using namespace engine;
using Type = InputEvent::Type;

namespace {

SDL_Event key(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE, int repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = static_cast<Uint8>(repeat);
    return e;
}

SDL_Event button(Uint32 type, int x, int y, Uint32 which = 0, Uint8 b = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = b;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class SdlInputTest : public ::testing::Test {
protected:
    SdlInputTest() {
        // A wide HiDPI window: 275 points (550 pixels) beside the picture each side, 2 pixels per point.
        input.setLetterbox(Letterbox::fit(1000, 975, 2000, 1950));
    }
    std::vector<InputEvent> feed(const std::vector<SDL_Event>& events) {
        std::vector<InputEvent> out;
        for (const SDL_Event& e : events) input.translate(e, out);
        return out;
    }
    SdlInput input;
};

TEST_F(SdlInputTest, MapsTheKeysTheScreensUseWithModifiers) {
    struct Case {
        SDL_Keycode sym;
        Uint16 mod;
        Key key;
        unsigned mods;
    };
    const Case cases[] = {
        {SDLK_LEFT, KMOD_NONE, Key::Left, ModNone},
        {SDLK_SPACE, KMOD_NONE, Key::Space, ModNone},
        {SDLK_KP_ENTER, KMOD_NONE, Key::Return, ModNone},
        {SDLK_RETURN, KMOD_NONE, Key::Return, ModNone},
        {SDLK_PAGEDOWN, KMOD_NONE, Key::PageDown, ModNone},
        {SDLK_a, KMOD_LCTRL, Key::A, ModCtrl},
        {SDLK_z, KMOD_RCTRL | KMOD_LSHIFT, Key::Z, ModCtrl | ModShift},
        {SDLK_HOME, KMOD_LALT, Key::Home, ModAlt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.sym));
        const auto out = feed({key(SDL_KEYDOWN, c.sym, c.mod, 1), key(SDL_KEYUP, c.sym, c.mod)});
        ASSERT_EQ(out.size(), 2u);
        EXPECT_EQ(out[0].type, Type::KeyDown);
        EXPECT_EQ(out[0].key, c.key);
        EXPECT_EQ(out[0].mods, c.mods);
        EXPECT_TRUE(out[0].repeat);
        EXPECT_EQ(out[1].type, Type::KeyUp);
        EXPECT_EQ(out[1].key, c.key);
    }
    EXPECT_TRUE(feed({key(SDL_KEYDOWN, SDLK_q)}).empty());
}

TEST_F(SdlInputTest, TheLeftButtonIsThePrimaryPointerInViewportPixels) {
    const auto out = feed({motion(285, 20), button(SDL_MOUSEBUTTONDOWN, 285, 20),
                           button(SDL_MOUSEBUTTONDOWN, 300, 30, 0, SDL_BUTTON_RIGHT), motion(300, 30),
                           button(SDL_MOUSEBUTTONUP, 300, 30)});
    ASSERT_EQ(out.size(), 4u);
    const Type types[] = {Type::PointerMove, Type::PointerDown, Type::PointerMove, Type::PointerUp};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(out[i].type, types[i]) << i;
    EXPECT_EQ(out[1].pos, (Vec2{20, 40}));
    EXPECT_EQ(out[3].pos, (Vec2{50, 60}));
}

TEST_F(SdlInputTest, TheFirstFingerIsThePointerAndFurtherFingersAreTheirOwn) {
    const auto out = feed({
        finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f),
        button(SDL_MOUSEBUTTONDOWN, 500, 487, SDL_TOUCH_MOUSEID),  // SDL's copy of the touch
        motion(500, 487, SDL_TOUCH_MOUSEID),
        finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f),  // a second finger
        finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f),
        finger(SDL_FINGERMOTION, 7, 0.6f, 0.5f),
        finger(SDL_FINGERUP, 8, 0.8f, 0.8f),
        finger(SDL_FINGERUP, 7, 0.6f, 0.5f),
        button(SDL_MOUSEBUTTONUP, 600, 487, SDL_TOUCH_MOUSEID),
    });
    const Type types[] = {Type::PointerDown, Type::FingerDown, Type::FingerMove,
                          Type::PointerMove, Type::FingerUp,   Type::PointerUp};
    ASSERT_EQ(out.size(), std::size(types));
    for (std::size_t i = 0; i < out.size(); ++i) {
        EXPECT_EQ(out[i].type, types[i]) << i;
        EXPECT_EQ(out[i].finger, i == 0 || i == 3 || i == 5 ? 7 : 8) << i;
    }
    EXPECT_EQ(out[0].pos, (Vec2{450, 975}));
    EXPECT_EQ(out[2].pos, (Vec2{1050, 1560}));
    EXPECT_EQ(out[5].pos, (Vec2{650, 975}));
    // The next touch may be any finger.
    const auto next = feed({finger(SDL_FINGERDOWN, 8, 0.5f, 0.5f)});
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].type, Type::PointerDown);
}

TEST_F(SdlInputTest, TextCompositionWheelAndPaste) {
    sdltest::useOffscreenDrivers();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_EQ(SDL_SetClipboardText("·−·"), 0) << SDL_GetError();
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    SDL_strlcpy(typed.text.text, "ї", sizeof typed.text.text);
    SDL_Event editing{};
    editing.type = SDL_TEXTEDITING;
    SDL_strlcpy(editing.edit.text, "に", sizeof editing.edit.text);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1.5f;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    const auto out = feed({typed, editing, wheel, key(SDL_KEYDOWN, SDLK_v, KMOD_LCTRL)});
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0].type, Type::TextInput);
    EXPECT_EQ(out[0].text, "ї");
    EXPECT_EQ(out[1].type, Type::TextEditing);
    EXPECT_EQ(out[1].text, "に");
    EXPECT_EQ(out[2].type, Type::Wheel);
    EXPECT_EQ(out[2].delta.y, -1.5f);
    EXPECT_EQ(out[3].type, Type::KeyDown);
    EXPECT_EQ(out[4].type, Type::Paste);
    EXPECT_EQ(out[4].text, "·−·");
}

}  // namespace
