// SPDX-License-Identifier: GPL-3.0-or-later
// The key screen taking over a text from the file manager, then edited: the field holds only
// the text's printable characters after the hand-over, and after any editing it is valid UTF-8
// with the caret on a character boundary.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzCheck.h"
#include "app/AppScenes.h"
#include "engine/core/Log.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/input/InputEvent.h"
#include "engine/scene/Scene.h"
#include "engine/ui/InputField.h"
#include "keyscreen/KeyMover.h"
#include "state/VarsINI.h"
#include "state/AppState.h"

using namespace quorix;

namespace {

engine::HeadlessHost& host() {
    static std::unique_ptr<engine::HeadlessHost> h = [] {
        engine::setLogSink([](const std::string&) {});
        engine::HeadlessOptions o;
        o.keepAudio = false;
        // As long-lived as the host, which lives to the end of the run.
        static quorix::AppState state;
        auto made = std::make_unique<engine::HeadlessHost>(std::move(o));
        quorix::registerAppScenes(made->runtime(), state);
        return made;
    }();
    return *h;
}

constexpr engine::Key kEditKeys[] = {engine::Key::Left,      engine::Key::Right,  engine::Key::Home,   engine::Key::End,
                                     engine::Key::Backspace, engine::Key::Delete, engine::Key::Return, engine::Key::A,
                                     engine::Key::X,         engine::Key::V,      engine::Key::Z};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first half is the file's text, the rest a script of edits.
    const std::size_t split = size / 2;
    VarsINI::resetToDefaults();
    VarsINI::setanimate = 0;
    VarsINI::file.assign(reinterpret_cast<const char*>(data), split);
    VarsINI::isFileLoaded = !VarsINI::file.empty();
    engine::HeadlessHost& h = host();
    FUZZ_CHECK(h.loadScene("key"));
    KeyMover* km = h.scene()->findComponent<KeyMover>();
    FUZZ_CHECK(km && km->inputField);
    engine::InputField& field = *km->inputField;
    for (const char c : field.text()) FUZZ_CHECK(c >= 32 && c <= 126);
    field.activate();
    for (std::size_t i = split; i < size;) {
        const std::uint8_t op = data[i++];
        engine::InputEvent e;
        if (op < 160) {
            e.type = engine::InputEvent::Type::KeyDown;
            e.key = kEditKeys[op % std::size(kEditKeys)];
            e.mods = (op / 16) % 4;
        } else {
            // Typed, pasted or composed text: the next few bytes as they come, valid or not.
            const std::size_t n = std::min<std::size_t>(op % 8 + 1, size - i);
            e.type = op < 210   ? engine::InputEvent::Type::TextInput
                     : op < 240 ? engine::InputEvent::Type::Paste
                                : engine::InputEvent::Type::TextEditing;
            e.text.assign(reinterpret_cast<const char*>(data + i), n);
            i += n;
        }
        field.handleEvent(e);
        const std::string& t = field.text();
        FUZZ_CHECK(fuzzcheck::validUtf8(t));
        FUZZ_CHECK(field.caretByte() <= t.size());
        FUZZ_CHECK(field.caretByte() == t.size() || (static_cast<unsigned char>(t[field.caretByte()]) & 0xC0) != 0x80);
    }
    h.step();
    return 0;
}
