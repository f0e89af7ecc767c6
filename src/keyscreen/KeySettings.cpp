// SPDX-License-Identifier: GPL-3.0-or-later
// The learner's key settings and their place in the preferences.
#include "keyscreen/KeySettings.h"

#include <algorithm>
#include <string>

#include "engine/input/MidiStatus.h"
#include "engine/platform/Preferences.h"

namespace quorix {

namespace {

using engine::Key;

constexpr Key kOtherDits[] = {Key::BracketLeft, Key::CodeZ, Key::Period, Key::MidiDit};
constexpr Key kOtherDahs[] = {Key::BracketRight, Key::CodeX, Key::Slash, Key::MidiDah};

bool among(Key k, const Key* begin, const Key* end) { return std::find(begin, end, k) != end; }

Key keyPref(const engine::Preferences& prefs, const char* name, Key fallback) {
    const int v = prefs.getInt(name, static_cast<int>(fallback));
    const Key k = static_cast<Key>(v);
    return v >= 0 && v <= static_cast<int>(Key::MidiStraight) && KeySettings::bindable(k) ? k : fallback;
}

}  // namespace

void KeySettings::load(const engine::Preferences& prefs) {
    ditKey = keyPref(prefs, "keyDit", Key::CtrlLeft);
    dahKey = keyPref(prefs, "keyDah", Key::CtrlRight);
    if (ditKey == dahKey) {
        ditKey = Key::CtrlLeft;
        dahKey = Key::CtrlRight;
    }
    keyer = prefs.getInt("keyKeyer", 0) == 1;
    modeB = prefs.getInt("keyModeB", 0) == 1;
    engine::MidiStatus::wanted = prefs.getInt("keyMidi", 0) == 1;
    midiStraight = prefs.getInt("keyMidiStraight", 0) == 1;
    const int adapter = prefs.getInt("keyAdapterStraight", -1);
    if (adapter >= 0) {
        adapterStraight = adapter == 1;
        screenStraight = prefs.getInt("keyScreenStraight", 0) == 1;
    } else if (prefs.getInt("keyStraight", 0) == 1) {
        // A file from before the choice per source: its one straight key switch made every
        // contact a straight key, the screen's own paddle and the arrow keys included.
        screenStraight = adapterStraight = midiStraight = true;
    }
    const auto note = [&](const char* name, int fallback) {
        const int n = prefs.getInt(name, fallback);
        return n >= 0 && n < 128 ? n : fallback;
    };
    engine::MidiStatus::ditNote = note("keyNoteDit", 1);
    engine::MidiStatus::dahNote = note("keyNoteDah", 2);
    engine::MidiStatus::straightNote = note("keyNoteStraight", 0);
}

void KeySettings::save(engine::Preferences& prefs) const {
    prefs.setInt("keyDit", static_cast<int>(ditKey));
    prefs.setInt("keyDah", static_cast<int>(dahKey));
    prefs.setInt("keyKeyer", keyer ? 1 : 0);
    prefs.setInt("keyModeB", modeB ? 1 : 0);
    prefs.setInt("keyScreenStraight", screenStraight ? 1 : 0);
    prefs.setInt("keyAdapterStraight", adapterStraight ? 1 : 0);
    prefs.setInt("keyMidi", engine::MidiStatus::wanted ? 1 : 0);
    prefs.setInt("keyMidiStraight", midiStraight ? 1 : 0);
    prefs.setInt("keyNoteDit", engine::MidiStatus::ditNote);
    prefs.setInt("keyNoteDah", engine::MidiStatus::dahNote);
    prefs.setInt("keyNoteStraight", engine::MidiStatus::straightNote);
}

bool KeySettings::isDit(Key k) const {
    if (isStraight(k)) return false;
    if (k == ditKey) return true;
    if (k == dahKey) return false;
    return among(k, std::begin(kOtherDits), std::end(kOtherDits));
}

bool KeySettings::isDah(Key k) const {
    if (isStraight(k)) return false;
    if (k == dahKey) return true;
    if (k == ditKey) return false;
    return among(k, std::begin(kOtherDahs), std::end(kOtherDahs));
}

bool KeySettings::isStraight(Key k) const {
    if (k == Key::MidiStraight) return true;
    if (k == Key::MidiDit || k == Key::MidiDah) return midiStraight;
    if (!adapterStraight) return false;
    return k == ditKey || k == dahKey || among(k, std::begin(kOtherDits), std::end(kOtherDits)) ||
           among(k, std::begin(kOtherDahs), std::end(kOtherDahs));
}

std::vector<Key> KeySettings::adapterKeys() const {
    std::vector<Key> keys{ditKey, dahKey};
    for (Key k : kOtherDits)
        if (k != ditKey && k != dahKey) keys.push_back(k);
    for (Key k : kOtherDahs)
        if (k != ditKey && k != dahKey) keys.push_back(k);
    keys.push_back(Key::MidiStraight);
    return keys;
}

bool KeySettings::bindable(Key k) {
    switch (k) {
        case Key::None:
        case Key::MousePrimary:
        case Key::Escape:
        case Key::Return:
        case Key::Tab:
        case Key::Left:
        case Key::Right:
        case Key::MidiDit:
        case Key::MidiDah:
        case Key::MidiStraight: return false;
        default: return true;
    }
}

}  // namespace quorix
