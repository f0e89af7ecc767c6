// SPDX-License-Identifier: GPL-3.0-or-later
// The key screen's controller: actuation, the per-frame keying cycle and the generator (the start-up
// and the ways out are in KeyMoverStartup.cpp, the speed and tone levels in KeyMoverSpeed.cpp).
#include "keyscreen/KeyMover.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/audio/ToneBank.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/core/Utf8.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "keyscreen/KeySettings.h"
#include "keyscreen/OwnText.h"
#include "keyscreen/SpeedLevels.h"
#include "keyscreen/UpperCase.h"
#include "morse/Alphabet.h"
#include "morse/MorseTables.h"
#include "state/SceneNames.h"
#include "state/LampVibration.h"
#include "state/VarsINI.h"
#include "texts/Language.h"
#include "texts/PracticeTexts.h"

namespace quorix {

namespace {

constexpr float kDotSide = 91;
constexpr float kDashSide = 89;
constexpr float kNoRequest = 90;
// Where the arrow keys, the generator and the tour "touch": inside the key's band.
constexpr engine::Vec2 kFixedPointer{-1.4f, -10.0f};
constexpr float kBandLow = -13, kBandHigh = -9;
constexpr float kRadToDeg = 57.29578f;
constexpr std::size_t kCodeDisplayLimit = 9;
constexpr double kPracticeSeconds = 300;

// A source's words wrap to a new line once the line is this long.
constexpr std::size_t kSourceLine = 25;

}  // namespace

KeyMover::KeyMover(KeySettings& keys) : keys_(keys), alphabet_(&morse::international()) {}

std::string_view KeyMover::CoderChar(char32_t s) { return morse::coderChar(s); }

std::string_view KeyMover::CoderSymbol(int nsymbol) { return morse::coderSymbolCode(nsymbol); }

bool KeyMover::sendsAnything(const std::string& text) {
    for (const char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 32 || b > 126) continue;
        const char32_t c = upperInvariant(static_cast<char32_t>(b));
        if (!inTextSkipSet(c) && morse::coderChar(c) != " ") return true;
    }
    return false;
}

bool KeyMover::sendsAnything(const std::string& text, const morse::Alphabet& alphabet) {
    if (alphabet.international()) return sendsAnything(text);
    const std::string folded = alphabet.foldText(text);
    for (std::size_t i = 0; i < folded.size();) {
        const char32_t c = engine::utf8::decode(folded, i);
        if (!inTextSkipSet(c) && alphabet.sends(c)) return true;
    }
    return false;
}

void KeyMover::setSource(std::unique_ptr<TextSource> source) {
    source_ = std::move(source);
    sourceDone_ = false;
}

const TextSource& KeyMover::source() const {
    if (source_) return *source_;
    return groups_;
}

void KeyMover::apply(const SendSettings& settings) {
    if (const morse::Alphabet* a = morse::findAlphabet(settings.alphabet)) alphabet_ = a;
    groups_.setAlphabet(*alphabet_);
    wordFactor_ = settings.wordFactor;
    groupFactor_ = settings.groupFactor;
    extraWordGapMs_ = settings.extraWordGapMs;
    tempSlider->setValue(static_cast<float>(settings.speedLevel));
    pitchSlider->setValue(settings.tone);
    bandSliderStart->setValue(static_cast<float>(settings.rangeStart));
    bandSlider->setValue(static_cast<float>(settings.rangeEnd));
}

SendSettings KeyMover::sendSettings() const {
    SendSettings s;
    s.speedLevel = static_cast<int>(tempSlider->value());
    s.tone = pitchSlider->value();
    s.wordFactor = wordFactor_;
    s.groupFactor = groupFactor_;
    s.rangeStart = static_cast<int>(bandSliderStart->value());
    s.rangeEnd = static_cast<int>(bandSlider->value());
    s.alphabet = std::string(alphabet_->id());
    s.extraWordGapMs = extraWordGapMs_;
    return s;
}

void KeyMover::loadFromSource() {
    if (!source_) {
        groups_.setRange(indexBandStart, indexBand);
        sendingUnit_ = groups_.next();
        transmittMorze = std::string(alphabet_->kochCode(groups_.lastSymbol()));
        return;
    }
    for (;;) {
        sendingUnit_ = source_->next();
        if (!sendingUnit_) {
            transmittMorze.clear();
            sourceDone_ = true;
            return;
        }
        const std::string_view code = alphabet_->codeOf(sendingUnit_->text);
        if (!code.empty()) {
            transmittMorze = std::string(code);
            return;
        }
    }
}

double KeyMover::now() const { return runtime().time().fixedTime(); }

bool KeyMover::audioPlaying() const { return myAudioSource && myAudioSource->isPlaying(); }

void KeyMover::setPaddleRotation(float z) { object().localEulerAngles = {0, 0, z}; }

void KeyMover::setHolderY(float y) {
    if (keyTransfor) keyTransfor->localPosition = {0, y, 0};
}

void KeyMover::awake() {
    myAudioSource = object().getComponentInChildren<engine::AudioSource>();
    const engine::ToneBank& bank = runtime().tones();
    const auto fill = [&](engine::ClipRef& clip, const char* name) {
        if (!clip) clip = bank.get(name);
    };
    fill(t1596, "t1596");
    fill(t800, "t800");
    fill(t400, "t400");
    fill(t532, "t532");
    fill(t266, "t266");
    fill(t200, "t200");
    fill(t147, "t147");
    fill(t133d, "t133d");
    fill(t100, "t100");
    fill(t84d, "t84d");
    fill(t66d, "t66d");
    fill(t49, "t49");
    fill(t33d, "t33d");
}

// ---- Actuation -------------------------------------------------------------------------------

void KeyMover::Rotation() {
    engine::Input& input = runtime().input();
    // With the keyer off an adapter's contacts are the arrow keys.
    bool right = input.held(engine::Key::Right), left = input.held(engine::Key::Left);
    // Called for each of the screen's keys on every frame while sending: nothing held, nothing to look up.
    if (input.anyHeld())
        for (engine::Key key : keys_.adapterKeys()) {
            if (key == engine::Key::MidiStraight || !input.held(key)) continue;
            if (keys_.isDit(key)) right = true;
            else if (keys_.isDah(key)) left = true;
        }

    engine::Vec2 p = kFixedPointer;
    if (!generated && !right && !left && !isAnim)
        p = object().scene().camera().screenToWorld(input.pointer(), runtime().viewport());
    if (!(p.y > kBandLow && p.y < kBandHigh)) return;

    if (genSlider->value() == 0 && !audioPlaying() && !handKeyingOn()) {
        transmittSymbol.clear();
        if (pauseStart + static_cast<double>(static_cast<float>(symbolPause) * 0.00002f) < now()) {
            if (right) transmittSymbol = ".";
            if (left) transmittSymbol = "-";
            if (input.primaryHeld()) {
                const engine::Vec2 k = object().worldPosition().xy();
                const float theta = std::atan2(k.y - p.y, k.x - p.x) * kRadToDeg;
                if (theta < 90) transmittSymbol = "-";
                else if (theta > 90) transmittSymbol = ".";
            }
            if (transmittSymbol == ".") angle = kDotSide;
            else if (transmittSymbol == "-") angle = kDashSide;
            pauseStart = now();
        }
    }

    // An element taken in this call is only sent if the practice limit does not stop it below.
    bool tookElement = false;
    bool lastOfCharacter = false;  // the element taken is a reported character's last
    std::string usedUpCode;
    if (generated) {
        if (indexSymbol < static_cast<std::int32_t>(transmittMorze.size()) && !audioPlaying() && transmitt) {
            const char c = transmittMorze[static_cast<std::size_t>(indexSymbol)];
            if (c == '.' || c == '-') {
                transmittSymbol = std::string(1, c);
                tookElement = true;
            }
            ++indexSymbol;
        }
        if (transmittMorze.empty()) angle = kNoRequest;
        // The tone section below swaps sides for the key; undo that here so a generated dash is
        // always the dash tone and only the tilt shows the swapped side.
        if (transmitt && transmittSymbol == "-") angle = VarsINI::isSwap ? kDotSide : kDashSide;
        else if (transmitt && transmittSymbol == ".") angle = VarsINI::isSwap ? kDashSide : kDotSide;
        if (indexSymbol == static_cast<std::int32_t>(transmittMorze.size())) {
            if (tookElement) {
                usedUpCode = transmittMorze;
                sentUnit_ = sendingUnit_;
                lastOfCharacter = sentUnit_.has_value();
            }
            if (!isUserText) loadFromSource();
            else if (!isPlay && transmitt) genUserText();
            isPlay = false;
            transmitt = false;
            indexSymbol = 0;
        }
    }

    const bool overLimit = now() - static_cast<double>(genStart) > kPracticeSeconds;
    // A copy test runs to its own end: no break is asked for.
    const bool underWay = generated && (tookElement || indexSymbol > 0);
    // Some of the character has sounded already (not only the element this call took).
    const bool begun = usedUpCode.empty() ? indexSymbol > (tookElement ? 1 : 0) : usedUpCode.size() > 1;
    const bool limitReached = practiceLimit && (overLimit || countSymbols >= (VarsINI::Koch ? 700 : 100)) &&
                              !(breakAfterCharacter && underWay && begun && !full);
    // A character the limit cuts is sent again in full after the break: its elements so far are
    // not decoded as a character of their own, and the element of this call is not lost.
    if (limitReached && underWay) restartCharacter(usedUpCode.empty() ? transmittMorze : usedUpCode);
    if (limitReached) {
        if (WaitText) WaitText->setEnabled(true);
        if (VarsINI::Koch || (!generated && genSlider->value() == 1)) indexSymbol = 0;
        full = true;
        countSymbols = 0;
    }

    // Keyed by hand, the screen's own requests (the creation value of angle among them) play
    // nothing: the keyer or the straight key sounds every element.
    if (full || (handKeyingOn() && !generated)) {
        angle = kNoRequest;
    } else {
        const double delay = static_cast<double>(static_cast<float>(symbolPause) * 0.001f);
        if (angle >= kDotSide && !audioPlaying()) {
            const bool swap = VarsINI::isSwap;
            symbol += swap ? "-" : ".";
            if (myAudioSource) {
                myAudioSource->setClip(swap ? longSound : shortSound);
                myAudioSource->playDelayed(delay);
            }
            if (symbol.size() <= kCodeDisplayLimit) morzeText->setText(symbol);
            reportKeyed(symbol.back());
            angle = kDotSide;
            setPaddleRotation(-1);
        }
        if (angle <= kDashSide && !audioPlaying()) {
            const bool swap = VarsINI::isSwap;
            symbol += swap ? "." : "-";
            if (myAudioSource) {
                myAudioSource->setClip(swap ? shortSound : longSound);
                myAudioSource->playDelayed(delay);
            }
            const bool playing = audioPlaying();
            if (playing && symbol.size() <= kCodeDisplayLimit) morzeText->setText(symbol);
            reportKeyed(symbol.back());
            angle = kDashSide;
            if (playing) setPaddleRotation(90 - angle);
        }
    }

    // Drills time the learner from the end of the character's last element, as scheduled.
    if (lastOfCharacter && !full && audioPlaying() && sentUnit_)
        events_.emit({KeyEvent::Kind::LastElement, sentUnit_->text, {}, 0, myAudioSource->endsAt()});

    transmittSymbol.clear();
    angle = kNoRequest;
}

void KeyMover::restartCharacter(const std::string& code) {
    // Its elements so far were cut: the character is sent, and reported, once, after the break.
    if (sentUnit_ && code != transmittMorze) sendingUnit_ = sentUnit_;
    sentUnit_.reset();
    transmittMorze = code;
    indexSymbol = 0;
    symbol.clear();
    morzeText->setText("");
}

// ---- Keying cycle ----------------------------------------------------------------------------

double KeyMover::nextDue() const {
    // The keyer chooses its next element at the end of each element's space.
    return std::min(screenDue(), keyer_.nextDecision());
}

double KeyMover::screenDue() const {
    if (paused) return kDueEveryFrame;
    // The switch, not `generated`: code may turn it on between frames.
    const bool sending = genSlider && static_cast<std::int32_t>(genSlider->value()) == 1;
    const double practiceEnd =
        sending && !TextWindow->text().empty() ? static_cast<double>(genStart) + kPracticeSeconds : kDueNever;
    if (myAudioSource && myAudioSource->isPlaying()) {
        // The silence is counted from the last frame that hears the tone; the lamp lights when
        // the tone starts sounding. The loop runs a frame at the tone's end by itself.
        double due = std::min(practiceEnd, myAudioSource->endsAt() - runtime().framePeriod());
        if (VarsINI::isOn && !flashon) due = std::min(due, myAudioSource->startsAt());
        return due;
    }
    // The silence after a code reaches the word pause: it is decoded then. During a break
    // nothing is sent until a key ends it.
    const double decode = startTime + minTime;
    if (!sending || full) return symbol.empty() ? kDueNever : decode;
    // Between characters the generator waits for the decode; otherwise it keys on this frame,
    // unless it is held (whoever holds it reports when it lets go).
    if (transmitt && sendingHeld_) return symbol.empty() ? practiceEnd : std::min(practiceEnd, decode);
    return transmitt ? kDueEveryFrame : std::min(practiceEnd, decode);
}

void KeyMover::update() {
    if (VarsINI::setanimate != 1) {
        stopAllRoutines();
        if (tourRunning_) tourEnded();
        if (TipObj && TipObj->activeSelf()) {
            genSlider->setValue(0);
            TipObj->setActive(false);
        }
    }

    if (genSlider->value() == 0) applyTextEntryWidgets();
    updateFlasher();

    if (TextWindow->text().empty()) genStart = static_cast<float>(now());

    if (runtime().input().held(engine::Key::Escape)) {
        VarsINI::showInterstitial = true;
        if (VarsINI::idLesson == 0) VarsINI::idLesson = 2;
        OnLoadScene();
    }

    if (paused) {
        if (countSymbols % 25 != 0) TextWindow->setText(TextWindow->text() + " ");
        generated = true;
        paused = false;
    }

    if (TextWindow->text().empty()) full = false;

    minTime = static_cast<double>(static_cast<float>(wordPause) * 0.001f);
    generated = static_cast<std::int32_t>(genSlider->value()) == 1;

    if (audioPlaying()) {
        isPlay = true;
        startTime = now();
    }

    // Between two elements of the keyer the silence is not yet a character's end.
    if (now() - startTime >= minTime && !handBusy()) decodePass();

    keyByHand();
    scanKeyList();
    if (!press) setPaddleRotation(0);
}

void KeyMover::applyTextEntryWidgets() {
    engine::Text* placeholder = inputField->placeholder();
    engine::Text* textComponent = inputField->textComponent();
    if (VarsINI::isEnterText) {
        if (ButtonT) ButtonT->setColor({0, 0, 0, 255});
        if (!inputField->interactable()) {
            if (placeholder) placeholder->setEnabled(true);
            inputField->setEnabled(true);
            inputField->setInteractable(true);
            if (textComponent) textComponent->setEnabled(true);
        }
    } else if (inputField->interactable()) {
        if (ButtonT) ButtonT->setColor({0, 0, 0, 140});
        inputField->setInteractable(false);
        inputField->setEnabled(false);
        if (placeholder) placeholder->setEnabled(false);
        if (textComponent) textComponent->setEnabled(false);
    }
}

void KeyMover::updateFlasher() {
    if (!VarsINI::isOn) {
        if (flasher) flasher->setActive(false);
    } else if (audioPlaying()) {
        // Lit once the tone really sounds (not during its start delay).
        if (myAudioSource->time() > 0 && !flashon) {
            FlashOn();
            flashon = true;
            // A phone may vibrate with the lamp, as long as the element sounds.
            if (runtime().vibrate && lampVibration::on(runtime().preferences()))
                runtime().vibrate(
                    static_cast<int>(std::lround((myAudioSource->endsAt() - runtime().audioTime()) * 1000)));
        }
        if (myAudioSource->time() == 0) {
            FlashOff();
            flashon = false;
        }
    } else if (flashon) {
        FlashOff();
        flashon = false;
    }
}

void KeyMover::FlashOn() {
    if (!flashon && flasher) flasher->setActive(true);
}

void KeyMover::FlashOff() {
    if (flashon && flasher) flasher->setActive(false);
}

void KeyMover::decodePass() {
    const bool known = Decode(morzeText->text()) && symbol.size() <= kCodeDisplayLimit;
    isPlay = false;
    if (!symbol.empty() && !known) {
        // A code that is no character shows none: repeating the last one would show a character
        // that was never keyed. It counts for nothing and does not advance the user's text.
        symbolText->setText("");
    } else if (!symbol.empty()) {
        const std::string& symbolShown = symbolText->text();
        if (sayDecoded) runtime().sayCharacter(symbolShown);
        const std::string shown = symbolShown == "END" ? "^" : symbolShown == "ERR" ? "e" : symbolShown;
        TextWindow->setText(TextWindow->text() + shown);

        // Taken before the text step, which ends text mode after the text's last character.
        const bool fromText = isUserText;
        const bool fromSource = !fromText && source_ != nullptr;
        const bool reported = sentUnit_.has_value();
        characterReceived(shown, fromText, fromSource);
        userTextStep();

        ++countSymbols;
        // The user's own text and the sources are not grouped in fives: their spaces give the
        // group pause instead.
        if (!fromText && !fromSource && countSymbols % 5 == 0) {
            if (reported && generated) wordEnded(countSymbols % 25 == 0 ? "\n" : " ");
            generated = false;
            if (!isUserText) paused = true;
            if (genSlider->value() == 1)
                runtime().blockMainThread(static_cast<int>(groupFactor_ * static_cast<float>(groupPause)));
        }
        if (TextWindow->text().empty()) {
            countSymbols = 0;
            keyYPos = 0;
        }
        if (!isUserText && !fromSource && countSymbols % 25 == 0) {
            if (!TextWindow->text().empty()) TextWindow->setText(TextWindow->text() + "\n");
            if (countSymbols >= 150) {
                keyYPosInc = keyYPos;
                keyYPos -= 50;
            }
        }
        if (keyYPos < keyYPosInc) {
            keyYPosInc -= 5;
            setHolderY(keyYPosInc);
        }
    }
    if (wordGap) {
        // A space of the user's text: the word gap is the group pause, as between random groups.
        wordGap = false;
        generated = false;
        if (genSlider->value() == 1) {
            runtime().blockMainThread(static_cast<int>(groupFactor_ * static_cast<float>(groupPause)));
            if (extraWordGapMs_ > 0 && !isUserText && source_) runtime().blockMainThread(extraWordGapMs_);
        }
    }
    symbol.clear();
    if (generated) transmitt = true;
    // The source's last character has been received.
    if (sourceDone_ && source_ && !isUserText && !sendingUnit_ && genSlider->value() == 1) genSlider->setValue(0);
}

void KeyMover::reportKeyed(char mark) {
    // The generator's elements pass the same way: only the learner's are reported.
    if (generated || genSlider->value() != 0 || !myAudioSource || !myAudioSource->isPlaying()) return;
    keyed_.emit({mark, myAudioSource->startsAt(), myAudioSource->endsAt(), KeyedElement::Timed::Length});
}

void KeyMover::characterReceived(const std::string& shown, bool fromText, bool fromSource) {
    if (!sentUnit_) return;
    const SendUnit unit = *sentUnit_;
    sentUnit_.reset();
    events_.emit({KeyEvent::Kind::CharacterSent, unit.text, shown, placeInWord_++});
    if (fromSource && unit.endsWord && !fromText) {
        const std::string& window = TextWindow->text();
        const bool wrap =
            engine::utf8::count(std::string_view(window).substr(std::min(lineStart_, window.size()))) >= kSourceLine;
        TextWindow->setText(window + (wrap ? "\n" : " "));
        if (wrap) lineStart_ = TextWindow->text().size();
        wordEnded(wrap ? "\n" : " ");
        wordGap = true;
    }
}

void KeyMover::wordEnded(const std::string& separator) {
    placeInWord_ = 0;
    events_.emit({KeyEvent::Kind::WordEnded, {}, separator, 0});
}

void KeyMover::userTextStep() {
    if (inputField->text().empty()) return;
    if (genSlider->value() != 1 && autoSlider->value() != 1) return;
    if (!tempUserText->text().empty()) {
        std::string rest = tempUserText->text();
        rest.erase(0, engine::utf8::next(rest, 0));
        tempUserText->setText(std::move(rest));
    }
    genUserText();
    // The second run loads the next character's code when the first only skipped spaces and
    // brackets.
    if (inputField->text().front() != 'E') genUserText();
}

void KeyMover::scanKeyList() {
    engine::Input& input = runtime().input();
    press = false;
    for (engine::Key key : shootButton) {
        const bool held = input.held(key);
        if (!held && (!transmitt || !generated || full || sendingHeld_)) continue;
        press = true;
        const bool hadText = !TextWindow->text().empty();
        if (WaitText && WaitText->enabled()) {
            // The user acknowledges the break.
            keyYPos = 0;
            setHolderY(0);
            countSymbols = 0;
            WaitText->setEnabled(false);
            if (now() - static_cast<double>(genStart) > kPracticeSeconds) TextWindow->setText("");
        }
        if (full) {
            if (WaitText) WaitText->setEnabled(true);
            TextWindow->setText("");
        }
        if (hadText && TextWindow->text().empty()) {
            lineStart_ = 0;
            placeInWord_ = 0;
            events_.emit({KeyEvent::Kind::WindowEmptied, {}, {}, 0});
        }
        if (full) {
            if (VarsINI::idLesson >= 1 && bandSlider->value() > 1) bandSliderStart->setValue(1);
        }
        // With the generator on, a held key only keeps the paddle from springing back.
        if (held) {
            if (!generated) Rotation();
        } else {
            Rotation();
        }
    }
}

bool KeyMover::Decode(const std::string& value) {
    const auto text = alphabet_->decode(value);
    if (text) symbolText->setText(std::string(*text));
    // No character pause during the break: nothing is sent, and blocking every frame for it would
    // freeze the screen and miss the tap that ends the break.
    if (static_cast<std::int32_t>(genSlider->value()) == 1 && !full)
        runtime().blockMainThread(static_cast<int>(wordFactor_ * static_cast<float>(wordPause)));
    return text.has_value();
}

void KeyMover::OnLoadScene() {
    VarsINI::isEnterText = false;
    runtime().platform().setNeverSleep(false);
    runtime().loadScene(scenes::kMenu);
}

// ---- Generator -------------------------------------------------------------------------------

void KeyMover::GenUpdate() {
    indexSymbol = 0;
    if (genSlider->value() == 1) {
        if (!inputField->text().empty()) InputTextUpdate();
        generated = true;
        Transmitt();
        sendingOn_ = true;
        showNowPlaying();
    } else {
        runtime().platform().nowPlaying({});
        generated = false;
        if (sendingOn_) {
            sendingOn_ = false;
            events_.emit({KeyEvent::Kind::SendingEnded, {}, {}, 0});
        }
    }
    VarsINI::isSwap = swapSlider->value() == 1;
}

// "Lesson 12 · 20 wpm" (free mode: "Quorix · 20 wpm") on the lock screen's media controls while
// the generator sends (a copy test puts its own title over it).
void KeyMover::showNowPlaying() {
    const SpeedLevel* row = SpeedLevels::find(static_cast<std::int32_t>(tempSlider->value()));
    if (!row) return;
    const TextSet set = currentTextSet(runtime().platform());
    const std::string wpm = std::to_string(SpeedLevels::wordsPerMinute(*row, pitchSlider->value()));
    // Free mode (no lesson) is the app's name.
    const int lesson = VarsINI::idLesson - 1;
    const std::string what = lesson >= 1 ? practiceLesson(lesson, set) : std::string("Quorix");
    runtime().platform().nowPlaying(
        practiceFill(practiceFill(practiceText(PracticeTexts::NowPlayingKey, set), "lesson", what), "wpm", wpm));
}

void KeyMover::Transmitt() {
    if (!source_) {
        // The random groups begin with the range's last symbol.
        groups_.restart();
        groups_.startWith(static_cast<int>(bandSlider->value()));
        loadFromSource();
    } else if (!isUserText) {
        source_->restart();
        sourceDone_ = false;
        loadFromSource();
    }
    if (isUserText) genUserText();
    indexSymbol = 0;
    generated = true;
    transmitt = true;
}

void KeyMover::InputTextUpdate() {
    isUserText = true;
    inputField->setText(alphabet_->foldText(inputField->text()));
    if (isPlay) return;
    if (autoSlider->value() == 1) genSlider->setValue(1);
    tempUserText->setText(inputField->text());
    genUserText();
}

void KeyMover::genUserText() {
    transmittMorze.clear();
    if (isPlay || genSlider->value() != 1) return;
    transmitt = false;
    if (tempUserText->text().empty()) {
        transmitt = false;
        isUserText = false;
        genSlider->setValue(0);
        generated = false;
        return;
    }
    const TextStep step = readTextStep(tempUserText->text(), *alphabet_);
    if (step.kind == TextStep::Kind::WordGap) {
        TextWindow->setText(TextWindow->text() + " ");
        wordGap = true;
        wordEnded(" ");
    }
    if (step.kind == TextStep::Kind::Character) {
        transmittMorze = std::string(step.code);
        sendingUnit_ = SendUnit{step.unit, false};
    } else {
        tempUserText->setText(tempUserText->text().substr(step.drop));
    }
    indexSymbol = 0;
    generated = true;
    transmitt = true;
}

void KeyMover::nextSymbolTransmitt() {
    const auto n = static_cast<std::int64_t>(engine::utf8::count(inputField->text()));
    if (n >= 1 && n != static_cast<std::int64_t>(EnterTextIndex) + 1 && !endUserText) {
        if (!isPlay) {
            endUserText = false;
            genUserText();
        }
        return;
    }
    if (n == 1 || endUserText) {
        genSlider->setValue(0);
        isPlay = false;
        endUserText = true;
    }
    genUserText();
    endUserText = true;
}

}  // namespace quorix
