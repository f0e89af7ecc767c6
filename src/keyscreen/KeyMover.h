// SPDX-License-Identifier: GPL-3.0-or-later
// KeyMover: the key screen's controller, a component on the paddle object. It turns key presses,
// touches and its own generator into Morse elements and tones, decodes what was keyed into the
// receive window, sets the speed and tone levels, starts the screen up and leads to the other
// screens.
//
// Wiring the scene must do (the builder connects these; KeyMover connects nothing itself):
//   genSlider and swapSlider    onValueChanged -> GenUpdate
//   tempSlider                  onValueChanged -> OnTempSliderUpdate
//   pitchSlider                 onValueChanged -> OnPitchSliderUpdate
//   inputField                  end of an edit (Return, Done, focus lost) and a text set by code
//                               while the field is not being edited (the file hand-over)
//                               -> InputTextUpdate, once per text
//   options / close / load / save buttons -> setOptions / closeOptions / loadFile / saveFile
//   the text-entry button carries ButtonT as its label (on its object or a child); its click
//   action is the one the file hand-over runs.
// symbolText and morzeText start with empty texts: the first decode passes after the start then
// find nothing to show or append.
// What it sends comes from a text source (TextSource.h): the random Koch groups by default, the
// user's text from the input field, or a source handed in (setSource). What happens is reported
// through events(); how it sends is one SendSettings value (apply). The guided tour alone works
// the fields below directly.
// Every pointer field may be left null where a test scene has no such control, except the ones
// the keying cycle always touches: genSlider, autoSlider, swapSlider, tempSlider, pitchSlider,
// bandSlider, bandSliderStart, TextWindow, symbolText, morzeText, tempUserText, inputField.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/input/Key.h"
#include "engine/scene/Component.h"
#include "keyscreen/IambicKeyer.h"
#include "keyscreen/KeyEvents.h"
#include "keyscreen/KeyedElements.h"
#include "keyscreen/KochGroups.h"
#include "keyscreen/SendSettings.h"
#include "keyscreen/TextSource.h"

namespace engine {
class AudioSource;
class Button;
class InputField;
class SceneObject;
class Slider;
class Text;
}  // namespace engine

namespace quorix {
namespace morse {
class Alphabet;
}

struct KeySettings;

class KeyMover : public engine::Component {
public:
    // keys: how the learner's own key is read (bound keys, keyer, straight sources); the screen
    // keeps the latency it measures there.
    explicit KeyMover(KeySettings& keys);

    // Finds myAudioSource (first AudioSource on this object or its children) and fills every tone
    // clip the scene left empty from the runtime's tone bank.
    void awake() override;
    // The screen's start-up (runs once, before FonarikScript's).
    void start() override;
    // One pass of the keying cycle.
    void update() override;
    // Every frame while the generator sends; at rest, the instant a keyed character is decoded.
    double nextDue() const override;

    // ---- Widget handlers -------------------------------------------------------------------
    void GenUpdate();
    // The generator's title on the platform's media controls.
    void showNowPlaying();
    void InputTextUpdate();
    void genUserText();
    void nextSymbolTransmitt();
    void OnTempSliderUpdate();
    void OnPitchSliderUpdate();
    void setOptions();
    void closeOptions();
    void loadFile();
    void saveFile();

    // Looks the keyed code up and shows the result in symbolText (unchanged on no match); with the
    // generator on, then blocks for wordK x wordPause ms, except during the break. True on a match.
    bool Decode(const std::string& value);

    // Code of one character ("" never; " " for a character without a code).
    static std::string_view CoderChar(char32_t s);
    // Code of symbol number n of the Koch list; "" outside 1..55.
    static std::string_view CoderSymbol(int nsymbol);
    // Whether the key would send any character of a handed-over text: in the International
    // alphabet it keeps printable ASCII, upper-cases it and skips the skip set and characters
    // without a code; in a national alphabet it keeps every character and folds the text.
    static bool sendsAnything(const std::string& text);
    static bool sendsAnything(const std::string& text, const morse::Alphabet& alphabet);

    // A fixed seed for the random symbols (the export's --seed, tests).
    void seedRandom(std::uint32_t seed) { groups_.seed(seed); }

    // ---- The key's face --------------------------------------------------------------------
    // Sends from source instead of the random groups (nullptr: the random groups again). The
    // user's text, when there is one, still goes first. Takes effect at the next character.
    void setSource(std::unique_ptr<TextSource> source);
    // The source sending now: the one handed in, else the random groups.
    const TextSource& source() const;
    KeyEvents& events() { return events_; }
    // Each element the learner keys, with its tone's start and end (KeyedElements.h).
    KeyedElements& keyed() { return keyed_; }
    // How it sends: sets the speed, tone and range sliders as the user would (their handlers
    // run), and takes the factors, the alphabet and the extra word gap.
    void apply(const SendSettings& settings);
    SendSettings sendSettings() const;
    const morse::Alphabet& alphabet() const { return *alphabet_; }
    // Takes a text into the input field as the file hand-over does (keeping what the alphabet
    // keeps); the export uses it for a national alphabet's text.
    void handOver(const std::string& file);
    // While held, the generator starts no new character (the one sounding ends as keyed): a
    // spoken answer holds it until it has been said. The learner's own keying is not held.
    void holdSending(bool held) { sendingHeld_ = held; }
    bool sendingHeld() const { return sendingHeld_; }
    // The guided tour works the screen (what it sends is a demonstration, not a run).
    bool tourRunning() const { return tourRunning_; }

    // ---- Scene-wired controls -------------------------------------------------------------
    engine::Slider* genSlider = nullptr;           // generator switch, 0/1
    engine::Slider* autoSlider = nullptr;          // auto-start switch, 0/1
    engine::Slider* swapSlider = nullptr;          // swap switch, 0/1
    engine::Slider* tempSlider = nullptr;          // speed level, whole numbers 1..7
    engine::Slider* pitchSlider = nullptr;         // tone factor
    engine::Slider* bandSliderStart = nullptr;     // first symbol of the random range
    engine::Slider* bandSlider = nullptr;          // last symbol of the random range
    engine::Text* TextWindow = nullptr;            // receive window
    engine::Text* symbolText = nullptr;            // last decoded character
    engine::Text* morzeText = nullptr;             // code being keyed
    engine::Text* tempUserText = nullptr;          // rest of the user's text still to send
    engine::Text* SpeedText = nullptr;             // words per minute
    engine::Text* WaitText = nullptr;              // break notice
    engine::Text* ButtonT = nullptr;               // label of the text-entry button
    engine::Text* TipText = nullptr;               // text of the tour's tip panel
    engine::InputField* inputField = nullptr;      // the user's text
    engine::SceneObject* flasher = nullptr;        // the lamp of light mode
    engine::SceneObject* keyTransfor = nullptr;    // the key's holder, moved down as the window fills
    engine::SceneObject* TipObj = nullptr;         // the tour's tip panel
    engine::SceneObject* AnimationRoot = nullptr;  // the tour's pointer
    engine::SceneObject* optionsObj = nullptr;     // the options panel
    engine::Button* fonarik = nullptr;             // the light button
    engine::AudioSource* myAudioSource = nullptr;  // the tone player
    // Inputs that act as the key, scanned in order (Key::MousePrimary for the pointer).
    std::vector<engine::Key> shootButton;

    // Tone clips, each as long in ms as its name says.
    engine::ClipRef t1596, t800, t400, t532, t266, t200, t147, t133d, t100, t84d, t66d, t49, t33d;

    // ---- State ------------------------------------------------------------------------------
    // Actuation request of one Rotation call: >= 91 dot side, <= 89 dash side, 90 none.
    float angle = 0;
    std::string transmittSymbol;
    std::string symbol;  // elements keyed since the last decode pass
    double pauseStart = 0;
    std::int32_t symbolPause = 0, wordPause = 0, groupPause = 0;  // ms
    engine::ClipRef shortSound, longSound;
    std::string transmittMorze;  // code the generator is sending
    std::int32_t indexSymbol = 0;
    std::int32_t indexBandStart = 0, indexBand = 0;
    bool generated = false;
    bool transmitt = false;
    bool isUserText = false;
    bool isPlay = false;
    bool full = false;
    bool isAnim = false;
    bool paused = false;
    bool press = false;
    bool flashon = false;
    bool endUserText = false;
    bool wordGap = false;  // the user's text just passed a space: the group pause is due
    std::int32_t EnterTextIndex = 0;
    std::int32_t countSymbols = 0;
    // false: the practice limit never asks for a break (a copy test's run).
    bool practiceLimit = true;
    // true: a break the practice limit asks for waits until the character being sent has ended,
    // instead of cutting it and sending it again after the break (an export: a file keeps what
    // was cut).
    bool breakAfterCharacter = false;
    // Each decoded character is said to a screen reader (off while a copy test hides them).
    bool sayDecoded = true;
    float genStart = 0;      // s, fixed-step clock when the window was last empty
    double minTime = 0.15f;  // s, silence that completes a character
    double startTime = 0;    // s, fixed-step clock when the tone player last played
    float keyYPos = 0, keyYPosInc = 0;
    std::int32_t temp = 0;  // setanimate when the options panel was opened
    std::int32_t ver = 0;   // Android API level, 0 when unknown
    std::string osInfo;
    std::string substr = "API-";
    std::int32_t indexOfSubstring = -1;

private:
    // The guided tour works the controls and shows the tips through the controller's own steps.
    friend class SpeedIE;

    void Rotation();
    // Keying with the iambic keyer or as a straight key (KeyMoverHand.cpp): the elements follow
    // the hand, without the start delay of the screen's own keying.
    bool handKeyingOn() const;
    // The half of the paddle's band under a screen point: +1 the dit half, -1 the dah half, 0 off it.
    int paddleHalfAt(engine::Vec2 screen) const;
    // The screen's own paddle (the arrow keys, a touch on it) is held, as a straight key.
    bool screenStraightHeld() const;
    bool handBusy() const { return keyer_.busy() || straightDown_; }
    void keyByHand();
    void prepareStraightKey();
    void endHandKeying();
    void handElement(char mark);
    double screenDue() const;
    void OnLoadScene();
    void FlashOn();
    void FlashOff();
    void Transmitt();
    // The practice limit cut a character: it is sent again from its first element.
    void restartCharacter(const std::string& code);
    // The tour ended or was stopped: the fixed pointer point and a lesson's range go back.
    void tourEnded();

    // Start-up step 1: the tips and the placeholder in the device's language.
    void localizeTexts();
    // Start-up step 15: starts the guided tour when setanimate is 1.
    void animateKey();
    // Start-up step 13: takes a text from the file manager into the input field.
    void takeOverFile();
    // Start-up step 14: the API level from the operating-system description.
    void readApiLevel();

    // Loads the next character of the source (the random groups or the one handed in).
    void loadFromSource();
    // The receive window got a generated character (decodePass): reports it, and ends its word
    // where the source says so.
    void characterReceived(const std::string& shown, bool fromText, bool fromSource);
    void wordEnded(const std::string& separator);
    // An element keyed on the screen's own paddle was scheduled: tells the keyed listeners.
    void reportKeyed(char mark);
    // The characters of a handed-over file the key keeps.
    std::string keptOfFile(const std::string& file) const;
    double now() const;
    bool audioPlaying() const;
    void setPaddleRotation(float z);
    void setHolderY(float y);
    void applyTextEntryWidgets();
    void updateFlasher();
    void decodePass();
    void userTextStep();
    void scanKeyList();

    // Tips of the guided tour.
    std::string SpeedTip, PitchTip, BandStartTip, BandEndTip, FlashTip, SwapTip, KeyLeftTip, KeyRightTip, GenTip,
        AutoTip, ReadTip, WriteTip, EnterTip;

    KeySettings& keys_;
    bool sendingHeld_ = false;
    IambicKeyer keyer_;
    bool lastDit_ = false, lastDah_ = false;  // paddles as last told to the keyer
    bool straightDown_ = false;
    double straightFrom_ = 0;       // frame time the straight key closed
    engine::ClipRef straightTone_;  // a long steady tone, cut where the key opens

    KochGroups groups_;
    std::unique_ptr<TextSource> source_;
    const morse::Alphabet* alphabet_;
    KeyEvents events_;
    KeyedElements keyed_;
    float wordFactor_ = 1, groupFactor_ = 1;
    int extraWordGapMs_ = 0;
    // The character whose code is being sent, and the one whose elements have all been sent and
    // that the window is about to get.
    std::optional<SendUnit> sendingUnit_, sentUnit_;
    int placeInWord_ = 0;
    std::size_t lineStart_ = 0;  // where the window's last line starts (sources' words)
    bool sourceDone_ = false;
    bool sendingOn_ = false;
    bool tourRunning_ = false;
    float tourRangeStart_ = 1, tourRangeEnd_ = 1;  // the range when the tour started
};

}  // namespace quorix
