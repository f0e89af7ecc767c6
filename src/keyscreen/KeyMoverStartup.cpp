// SPDX-License-Identifier: GPL-3.0-or-later
// The key screen controller's start-up, its guided tour's start and end, the file hand-over and
// the ways to the options panel and the file manager.
#include <charconv>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/Utf8.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "keyscreen/KeyMover.h"
#include "keyscreen/SpeedIE.h"
#include "morse/Alphabet.h"
#include "state/AlphabetChoice.h"
#include "state/SceneNames.h"
#include "state/VarsINI.h"
#include "texts/KeyTexts.h"

// ---- Start-up and the ways out ---------------------------------------------------------------

namespace quorix {

void KeyMover::start() {
    if (!myAudioSource) myAudioSource = object().getComponentInChildren<engine::AudioSource>();

    localizeTexts();
    wordFactor_ = VarsINI::wordK;
    groupFactor_ = VarsINI::groupK;
    alphabet_ = &chosenAlphabet(runtime().preferences());
    groups_.setAlphabet(*alphabet_);
    if (inputField->placeholder()) inputField->placeholder()->setEnabled(false);
    VarsINI::isOn = false;
    if (myAudioSource) myAudioSource->setVolume(VarsINI::volume);

    const float level = VarsINI::Koch ? 5.0f : 2.0f;
    const float before = tempSlider->value();
    tempSlider->setValue(level);
    // The slider calls back only on a change; the clips and pauses must be chosen before the
    // first tone whatever value the scene gave it.
    if (tempSlider->value() == before) OnTempSliderUpdate();

    TextWindow->setText("");
    keyYPos = 0;
    startTime = static_cast<double>(static_cast<float>(now()));
    countSymbols = 0;
    TextWindow->setResizeTextMaxSize(100);
    if (WaitText) WaitText->setEnabled(false);
    if (flasher) flasher->setActive(false);
    runtime().platform().setNeverSleep(true);
    prepareStraightKey();
    if (VarsINI::isSwap) swapSlider->setValue(1);
    bandSlider->setValue(static_cast<float>(VarsINI::idLesson));

    if (VarsINI::idLesson < 1) {
        inputField->setInteractable(true);
        autoSlider->setValue(1);
    } else {
        inputField->setInteractable(false);
        autoSlider->setInteractable(false);
        autoSlider->setValue(0);
        genSlider->setValue(0);
        bandSliderStart->setInteractable(false);
        bandSlider->setInteractable(false);
        if (!VarsINI::Koch) tempSlider->setValue(3);
        transmittMorze = " ";
        indexSymbol = 0;
    }

    takeOverFile();
    readApiLevel();
    animateKey();
}

void KeyMover::localizeTexts() {
    const auto& texts = KeyTexts::table();
    const std::pair<std::string*, KeyTexts::Id> tips[] = {
        {&SpeedTip, KeyTexts::SpeedTip},
        {&PitchTip, KeyTexts::PitchTip},
        {&BandStartTip, KeyTexts::BandStartTip},
        {&BandEndTip, KeyTexts::BandEndTip},
        {&FlashTip, KeyTexts::FlashTip},
        {&SwapTip, KeyTexts::SwapTip},
        {&KeyLeftTip, KeyTexts::KeyLeftTip},
        {&KeyRightTip, KeyTexts::KeyRightTip},
        {&GenTip, KeyTexts::GenTip},
        {&AutoTip, KeyTexts::AutoTip},
        {&ReadTip, KeyTexts::ReadTip},
        {&WriteTip, KeyTexts::WriteTip},
        {&EnterTip, KeyTexts::EnterTip},
    };
    for (const auto& [field, id] : tips) *field = std::string(texts.text(id, TextSet::English).value_or(""));

    // English keeps the placeholder the scene gave the field.
    const TextSet set = currentTextSet(runtime().platform());
    if (set == TextSet::English) return;
    for (const auto& [field, id] : tips)
        if (texts.provides(id, set)) *field = std::string(*texts.text(id, set));
    engine::Text* placeholder = inputField->placeholder();
    if (placeholder && texts.provides(KeyTexts::Placeholder, set))
        placeholder->setText(std::string(*texts.text(KeyTexts::Placeholder, set)));
}

void KeyMover::animateKey() {
    // The keying cycle stops the tour in any frame in which the switch is off.
    if (VarsINI::setanimate != 1) return;
    tourRunning_ = true;
    tourRangeStart_ = bandSliderStart->value();
    tourRangeEnd_ = bandSlider->value();
    startRoutine(std::make_unique<SpeedIE>(*this));
}

void KeyMover::tourEnded() {
    tourRunning_ = false;
    // Touch keying must go back to the pointer's own position.
    isAnim = false;
    // The user cannot move a lesson's locked range sliders back from where the tour left them.
    if (VarsINI::idLesson >= 1) {
        bandSliderStart->setValue(tourRangeStart_);
        bandSlider->setValue(tourRangeEnd_);
    }
}

void KeyMover::takeOverFile() {
    if (!VarsINI::isFileLoaded) return;
    // The text-entry button is the one whose label is ButtonT.
    engine::Button* enterButton = nullptr;
    for (engine::SceneObject* o = ButtonT ? &ButtonT->object() : nullptr; o && !enterButton; o = o->parent())
        enterButton = o->getComponent<engine::Button>();
    // The button toggles: text entry left open by an earlier visit would close, leaving an empty,
    // locked panel. A second click opens it again.
    if (enterButton) {
        enterButton->click();
        if (!VarsINI::isEnterText) enterButton->click();
    }

    handOver(VarsINI::file);
}

std::string KeyMover::keptOfFile(const std::string& file) const {
    // In the International alphabet only printable ASCII is kept. In UTF-8 every other character
    // is made of bytes outside 32..126, so a byte filter keeps exactly those characters. A
    // national alphabet keeps every character but the controls: its letters are sent, and what
    // it has no code for is passed over when sending. Line breaks and tabs (CR, LF, CRLF or a run
    // of them, with anything dropped between) become one space, so that the words of a text with
    // one word per line stay apart; at the text's start and end they separate nothing.
    const bool ascii = alphabet_->international();
    std::string kept;
    kept.reserve(file.size());
    bool separator = false;
    for (std::size_t i = 0; i < file.size();) {
        const std::size_t from = i;
        // Byte by byte for ASCII; by code point otherwise.
        const char32_t c = ascii ? static_cast<unsigned char>(file[i++]) : engine::utf8::decode(file, i);
        if (c == U'\r' || c == U'\n' || c == U'\t') {
            separator = true;
        } else if (ascii ? (c >= 32 && c <= 126) : (c >= 32 && c != 127 && !(c >= 0x80 && c < 0xA0))) {
            if (separator && !kept.empty()) kept += ' ';
            separator = false;
            kept.append(file, from, i - from);
        }
    }
    return kept;
}

void KeyMover::handOver(const std::string& file) {
    const std::string kept = keptOfFile(file);
    // One assignment with the final text: setting it per character, as the text grows, costs time
    // quadratic in its length (each set copies the text and runs the text handler), which a 1 MiB
    // file makes seconds long; the handler's end state is the same.
    if (!kept.empty()) inputField->setText(inputField->text() + kept);
    inputField->setInteractable(true);
}

void KeyMover::readApiLevel() {
    osInfo = runtime().platform().osDescription();
    const std::size_t at = osInfo.find(substr);
    indexOfSubstring = at == std::string::npos ? -1 : static_cast<std::int32_t>(at);
    if (indexOfSubstring <= 0) return;
    const std::size_t from = static_cast<std::size_t>(indexOfSubstring) + 4;
    if (from + 2 > osInfo.size()) return;
    const std::string digits = osInfo.substr(from, 2);
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    substr = digits;
    if (ec == std::errc() && end == digits.data() + digits.size()) ver = value;
}

void KeyMover::setOptions() {
    temp = VarsINI::setanimate;
    if (optionsObj) optionsObj->setActive(true);
    genSlider->setValue(1);
}

void KeyMover::closeOptions() {
    if (optionsObj) optionsObj->setActive(false);
    genSlider->setValue(0);
    if (VarsINI::setanimate != temp) runtime().loadScene(scenes::kKey);
}

void KeyMover::loadFile() { runtime().loadScene(scenes::kFileManager); }

void KeyMover::saveFile() {
    VarsINI::setSave = true;
    VarsINI::file = inputField->text();
    loadFile();
}

}  // namespace quorix
