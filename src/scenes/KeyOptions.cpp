// SPDX-License-Identifier: GPL-3.0-or-later
// The own-key option controls and the binder that takes the next key pressed for dit or dah.
#include "scenes/KeyOptions.h"

#include <cmath>
#include <string>

#include "engine/input/Input.h"
#include "engine/audio/Mixer.h"
#include "engine/input/MidiStatus.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/runtime/Runtime.h"
#include "keyscreen/KeySettings.h"
#include "scenes/SceneKit.h"
#include "texts/KeyOptionTexts.h"

namespace quorix {
namespace {

using namespace engine;

// What a key is called on the page: the character it makes where it has one.
std::string keyLabel(Key k) {
    // Keys without a case here fall back to keyName(), so a new binding still gets a label; add a
    // case only where that name reads badly.
    switch (k) {
        case Key::CtrlLeft: return "Left Ctrl";
        case Key::CtrlRight: return "Right Ctrl";
        case Key::BracketLeft: return "[";
        case Key::BracketRight: return "]";
        case Key::Period: return ".";
        case Key::Slash: return "/";
        case Key::CodeZ: return "Z";
        case Key::CodeX: return "X";
        default: return std::string(keyName(k));
    }
}

// Replaces only the first occurrence, and returns the text unchanged when the placeholder is
// absent, so a translation may leave one out.
std::string replaced(std::string text, const std::string& what, const std::string& with) {
    const auto at = text.find(what);
    if (at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

// Takes the next key pressed as the dit or dah key, and keeps the latency line current.
class KeyBinder : public Component {
public:
    explicit KeyBinder(KeySettings& keys) : keys_(keys) {}

    // Not owned. buildKeyOptions() fills these pointers after adding the component, and start()
    // uses them without a null check, so all of them must be set before start() runs.
    Text* ditLabel = nullptr;
    Text* dahLabel = nullptr;
    Text* latency = nullptr;
    Text* midiLine = nullptr;
    Button* retry = nullptr;
    // The index is the contact number used by teach(), showNotes() and the array of note pointers
    // in update(); the three orders must stay the same.
    Text* noteLabels[3] = {nullptr, nullptr, nullptr};  // dit, dah, straight

    // Takes the next note-on of any adapter for one of the contacts.
    void teach(int which) {
        teaching_ = which;
        // Remembers the running count of note-ons, not a note number. Notes played earlier are
        // therefore ignored, while pressing the contact's present note again still counts as an
        // answer.
        notesSeen_ = MidiStatus::noteOns;
        noteLabels[which]->setText(say(KeyOptionTexts::PressKey));
    }
    void showNotes() {
        const int notes[3] = {MidiStatus::ditNote, MidiStatus::dahNote, MidiStatus::straightNote};
        const KeyOptionTexts::Id names[3] = {KeyOptionTexts::DitKey, KeyOptionTexts::DahKey, KeyOptionTexts::Straight};
        for (int i = 0; i < 3; ++i) noteLabels[i]->setText(say(names[i]) + " \xE2\x99\xAA" + std::to_string(notes[i]));
    }

    void listen(bool dit) {
        listening_ = true;
        armed_ = false;
        dit_ = dit;
        label(dit)->setText(KeyOptionTexts::text(KeyOptionTexts::PressKey, runtime().platform()));
    }
    void showKeys() {
        ditLabel->setText(say(KeyOptionTexts::DitKey) + ": " + keyLabel(keys_.ditKey));
        dahLabel->setText(say(KeyOptionTexts::DahKey) + ": " + keyLabel(keys_.dahKey));
    }
    void showLatency() {
        shownLatency_ = keys_.lastLatency;
        if (shownLatency_ < 0) {
            latency->setText(say(KeyOptionTexts::NotMeasured));
            return;
        }
        const double device = runtime().mixer().deviceClock().latency();
        std::string line = say(KeyOptionTexts::Latency);
        // The closing remark on whole milliseconds (in brackets, full-width in some sets) holds
        // only where the key times are whole milliseconds.
        if (!runtime().platform().keyTimesInWholeMs()) {
            const auto narrow = line.rfind(" (");
            const auto wide = line.rfind("\xEF\xBC\x88");  // U+FF08
            const auto at = narrow != std::string::npos ? narrow : wide;
            if (at != std::string::npos) line.erase(at);
        }
        line = replaced(line, "{ms}", std::to_string(std::lround(shownLatency_ * 1000)));
        latency->setText(replaced(line, "{device}", std::to_string(std::lround(device * 1000))));
    }

    void showMidi() {
        using S = MidiStatus::State;
        // Both values are remembered because either one changing alters the line: switching MIDI
        // off must blank it even if the state stays the same.
        shownMidi_ = MidiStatus::state;
        shownWanted_ = MidiStatus::wanted;
        // Retry is offered only while MIDI is wanted and has failed; in every other case the
        // button is hidden.
        const bool failed = MidiStatus::wanted && (shownMidi_ == S::Refused || shownMidi_ == S::Missing);
        retry->object().setActive(failed);
        if (!MidiStatus::wanted || shownMidi_ == S::Off) {
            midiLine->setText("");
            return;
        }
        // Off has already returned above, so the last branch stands for Missing. A new state would
        // also land there until it gets its own case.
        const KeyOptionTexts::Id id = shownMidi_ == S::Asking      ? KeyOptionTexts::MidiAsking
                                      : shownMidi_ == S::Listening ? KeyOptionTexts::MidiListening
                                      : shownMidi_ == S::Refused   ? KeyOptionTexts::MidiRefused
                                                                   : KeyOptionTexts::MidiMissing;
        midiLine->setText(say(id));
    }

    void start() override {
        showNotes();
        showKeys();
        showLatency();
        showMidi();
    }
    void update() override {
        if (keys_.lastLatency != shownLatency_) showLatency();
        if (MidiStatus::state != shownMidi_ || MidiStatus::wanted != shownWanted_) showMidi();
        if (teaching_ >= 0 && MidiStatus::noteOns != notesSeen_) {
            int* notes[3] = {&MidiStatus::ditNote, &MidiStatus::dahNote, &MidiStatus::straightNote};
            // A note taken from another contact: the two change places.
            for (int* n : notes)
                if (*n == MidiStatus::lastNoteOn) *n = *notes[teaching_];
            *notes[teaching_] = MidiStatus::lastNoteOn;
            teaching_ = -1;
            keys_.save(runtime().preferences());
            showNotes();
        }
        if (!listening_) return;
        // The press that asked for listening (Space or Return on the button) is not the answer.
        if (!armed_) {
            armed_ = true;
            return;
        }
        Input& input = runtime().input();
        // The adapter's physical key (later in the key list) wins over the layout's key that comes
        // with it.
        Key chosen = Key::None;
        for (const InputEvent& e : input.eventsThisFrame()) {
            if (e.type != InputEvent::Type::KeyDown || e.repeat) continue;
            if (e.key == Key::Escape) chosen = Key::Escape;
            else if (KeySettings::bindable(e.key) && (chosen == Key::None || e.key > chosen)) chosen = e.key;
        }
        if (chosen == Key::None) return;
        listening_ = false;
        input.claim(chosen);
        if (chosen != Key::Escape) {
            Key& mine = dit_ ? keys_.ditKey : keys_.dahKey;
            Key& other = dit_ ? keys_.dahKey : keys_.ditKey;
            // Binding one side's key to the other side swaps the two.
            if (other == chosen) other = mine;
            mine = chosen;
            keys_.save(runtime().preferences());
        }
        showKeys();
    }
    // Acts on input, and follows the MIDI service while it is being asked.
    double nextDue() const override {
        const bool asking = MidiStatus::wanted && MidiStatus::state == MidiStatus::State::Asking;
        return asking || teaching_ >= 0 ? kDueEveryFrame : kDueNever;
    }

private:
    std::string say(KeyOptionTexts::Id id) { return KeyOptionTexts::text(id, runtime().platform()); }
    Text* label(bool dit) const { return dit ? ditLabel : dahLabel; }
    KeySettings& keys_;
    bool listening_ = false;
    bool armed_ = false;
    int teaching_ = -1;
    int notesSeen_ = 0;
    bool dit_ = true;
    double shownLatency_ = -2;
    MidiStatus::State shownMidi_ = MidiStatus::State::Off;
    bool shownWanted_ = false;
};

// A labelled switch in a row of the given width, centred at pos.
Toggle& toggleRow(SceneObject& area, const std::string& name, Vec2 pos, float width, const std::string& caption,
                  bool on) {
    Panel& row = kit::makePanel(area, name + "Row", pos, {width, 84}, theme::surfaceRaised, 22);
    // The row's height, and two lines set close: a caption of two lines still reads at 9 CSS px on
    // a phone's smallest screen.
    Text& label = kit::makeText(row.object(), name + "Label", {-53, 0}, {width - 166, 84}, caption, 32, theme::text,
                                TextAnchor::MiddleLeft);
    label.setLineSpacing(0.85f);
    label.setBestFit(true);
    label.setResizeTextMinSize(18);
    label.setResizeTextMaxSize(32);
    Toggle& toggle = kit::makeToggle(row.object(), name + "Toggle", {width / 2 - 75, 0}, {120, 60}, on);
    toggle.style().trackOn = theme::accent;
    return toggle;
}

}  // namespace

void buildKeyOptions(SceneObject& area, KeySettings& keys) {
    Runtime& rt = area.scene().runtime();
    keys.load(rt.preferences());
    const auto say = [&rt](KeyOptionTexts::Id id) { return KeyOptionTexts::text(id, rt.platform()); };
    const auto saveAll = [&rt, &keys] { keys.save(rt.preferences()); };

    // Seven rows of 84 units, 95 apart, filling the page's key area (about 670 units high).
    constexpr float kHalf = 283, kFull = 1130;
    const auto rowY = [](int i) { return 285.0f - 95.0f * static_cast<float>(i); };
    Toggle& keyer = toggleRow(area, "Keyer", {-kHalf, rowY(0)}, 2 * kHalf - 10, say(KeyOptionTexts::Keyer), keys.keyer);
    Toggle& modeB = toggleRow(area, "ModeB", {kHalf, rowY(0)}, 2 * kHalf - 10, say(KeyOptionTexts::ModeB), keys.modeB);
    // Paddle or straight key for each source: the screen and the keyboard adapter side by side,
    // the adapter's contacts under them, MIDI's switch beside MIDI itself.
    Toggle& straight = toggleRow(area, "Straight", {kHalf, rowY(1)}, 2 * kHalf - 10,
                                 say(KeyOptionTexts::AdapterIsStraight), keys.adapterStraight);
    Toggle& midi =
        toggleRow(area, "Midi", {-kHalf, rowY(3)}, 2 * kHalf - 10, say(KeyOptionTexts::Midi), MidiStatus::wanted);
    keyer.onValueChanged.connect([saveAll, &keys](bool on) {
        keys.keyer = on;
        saveAll();
    });
    modeB.onValueChanged.connect([saveAll, &keys](bool on) {
        keys.modeB = on;
        saveAll();
    });
    straight.onValueChanged.connect([saveAll, &keys](bool on) {
        keys.adapterStraight = on;
        saveAll();
    });
    midi.onValueChanged.connect([saveAll](bool on) {
        MidiStatus::wanted = on;
        saveAll();
    });

    auto& binder = area.addComponent<KeyBinder>(keys);
    Button& dit = kit::makeButton(area, "DitKeyButton", {-kHalf, rowY(2)}, {2 * kHalf - 10, 84}, "", 32);
    Button& dah = kit::makeButton(area, "DahKeyButton", {kHalf, rowY(2)}, {2 * kHalf - 10, 84}, "", 32);
    binder.ditLabel = &kit::buttonLabel(dit);
    binder.dahLabel = &kit::buttonLabel(dah);
    dit.onClick.connect([&binder] { binder.listen(true); });
    dah.onClick.connect([&binder] { binder.listen(false); });

    Toggle& screenStraight = toggleRow(area, "ScreenStraight", {-kHalf, rowY(1)}, 2 * kHalf - 10,
                                       say(KeyOptionTexts::ScreenIsStraight), keys.screenStraight);
    screenStraight.onValueChanged.connect([saveAll, &keys](bool on) {
        keys.screenStraight = on;
        saveAll();
    });
    Toggle& midiStraight = toggleRow(area, "MidiStraight", {kHalf, rowY(3)}, 2 * kHalf - 10,
                                     say(KeyOptionTexts::MidiIsStraight), keys.midiStraight);
    midiStraight.onValueChanged.connect([saveAll, &keys](bool on) {
        keys.midiStraight = on;
        saveAll();
    });
    const char* teachNames[3] = {"DitNoteButton", "DahNoteButton", "StraightNoteButton"};
    for (int i = 0; i < 3; ++i) {
        Button& b = kit::makeButton(area, teachNames[i], {-380.0f + 380.0f * static_cast<float>(i), rowY(4)}, {370, 84},
                                    "", 30);
        binder.noteLabels[i] = &kit::buttonLabel(b);
        b.onClick.connect([&binder, i] { binder.teach(i); });
    }
    binder.midiLine = &kit::makeText(area, "MidiStatusLine", {-150, rowY(5)}, {830, 84}, "", 28, theme::textDim,
                                     TextAnchor::MiddleLeft);
    binder.midiLine->setLineSpacing(0.85f);
    binder.midiLine->setBestFit(true);
    binder.midiLine->setResizeTextMinSize(18);
    binder.midiLine->setResizeTextMaxSize(28);
    binder.retry = &kit::makeButton(area, "MidiRetry", {425, rowY(5)}, {280, 80}, say(KeyOptionTexts::Retry), 28);
    binder.retry->onClick.connect([] {
        ++MidiStatus::retries;
        MidiStatus::state = MidiStatus::State::Asking;
    });
    binder.latency =
        &kit::makeText(area, "KeyLatency", {0, rowY(6)}, {kFull, 84}, "", 28, theme::textDim, TextAnchor::MiddleLeft);
    binder.latency->setLineSpacing(0.85f);
    binder.latency->setBestFit(true);
    binder.latency->setResizeTextMinSize(20);
    binder.latency->setResizeTextMaxSize(30);
}

}  // namespace quorix
