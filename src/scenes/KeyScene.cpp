// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the key screen. Layout in canvas units (1200 x 2600, origin at the centre, y up; 100 units
// are one world unit). The tour's pointer positions fix where the controls stand: each control
// sits where the pointer's tip lands, the pointer turned as the tour has turned it by then.
//
//    1300 ┌ title            mode                  options ┐
//         │ receive window (the input window in its place) │
//         │ LOAD SAVE  ┌──────────────────┐     RANGE      │
//         │ SPEED TONE │ decoded, code,   │    FROM  TO    │
//         │  sliders   │ text to send     │    sliders     │
//         │ LIGHT      └──────────────────┘                │
//         │ TEXT              lamp               SWAP      │
//         │ AUTO GEN                                       │
//    -900 ├ the paddle band: nothing but the paddle ───────┤
//   -1300 └ DASH half | pivot, lever, knob | DOT half ─────┘
#include "scenes/KeyScene.h"

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/input/Key.h"
#include "engine/platform/Preferences.h"
#include "engine/runtime/Runtime.h"
#include "keyscreen/BandUpdate.h"
#include "keyscreen/FonarikScript.h"
#include "keyscreen/KeyMover.h"
#include "camera/OnSliderPress.h"
#include "options/TogleAnim.h"
#include "keyscreen/SpokenAnswers.h"
#include "practice/FocusOnKey.h"
#include "practice/PracticeAudio.h"
#include "practice/SaveAudioButton.h"
#include "practice/SourceChoice.h"
#include "practice/SourceScript.h"
#include "scenes/CopyTestScene.h"
#include "state/AppState.h"
#include "texts/CommonTexts.h"
#include "texts/KeySceneTexts.h"
#include "texts/TransferTexts.h"
#include "scenes/SceneKit.h"
#include "scenes/TourKit.h"
#include "state/VarsINI.h"

namespace quorix {

using namespace engine;

namespace {

// The tour's pointer: an arrow along its local +x whose tip stands kPointerReach ahead of the
// pointer's position. It starts turned to point left, so the tour's turns aim it up at the speed
// slider and the file buttons, down at the tone and range sliders and the switches, right at the
// text button and the key's left half, left at the light button and the key's right half. Its
// parent stands a little above the canvas origin, so that the tips at the key land inside the
// paddle rather than on the screen's bottom edge.
constexpr float kPointerReach = 45;
// How far the arrow reaches behind the pointer's position: short enough that the arrow stays on
// the screen where the tour aims it at the text button from the left edge.
constexpr float kPointerTail = 38;
constexpr float kPointerStartTurn = 180;
constexpr Vec2 kPointerOrigin{0, 60};
constexpr Vec2 kUp{0, 1}, kDown{0, -1}, kLeft{-1, 0}, kRight{1, 0};

// Where the tip lands, in canvas units, for a pointer position of the tour aimed in direction d.
constexpr Vec2 tipAt(Vec2 pointer, Vec2 d) {
    return {kPointerOrigin.x + pointer.x + d.x * kPointerReach, kPointerOrigin.y + pointer.y + d.y * kPointerReach};
}

// Each control stands where the tour's pointer shows it. A slider's handle runs from end to end of
// its rectangle, and the tips the tour shows at a slider's ends stay kEdge inside it.
constexpr float kEdge = 5;
constexpr float kSpeedPerLevel = 55;  // the tour shows level 3 at y 0 and level 7 at y 220
constexpr Vec2 kSpeedLevel7 = tipAt({-407, 220}, kUp);
constexpr float kSpeedX = kSpeedLevel7.x, kSpeedTop = kSpeedLevel7.y + kEdge;
constexpr float kSpeedLevel1Y = kSpeedTop - 6 * kSpeedPerLevel;
constexpr Vec2 kToneAtOne = tipAt({-265, 70}, kDown);  // the tour climbs 6 units per 0.01
constexpr float kToneX = kToneAtOne.x, kTonePerUnit = 560;
constexpr float kToneMin = 0.6f, kToneMax = 1.558244f;
constexpr Vec2 kRangeStart1 = tipAt({383, -232}, kDown), kRangeEnd1 = tipAt({487, -232}, kDown);
constexpr Vec2 kRangeEnd20 = tipAt({487, -50}, kDown);
constexpr float kRangeBottom = kRangeStart1.y - kEdge;
constexpr float kRangeLength = (kRangeEnd20.y - kRangeBottom) * 54 / 19;
constexpr Vec2 kGenOff = tipAt({-320, -789}, kDown), kGenOn = tipAt({-320, -700}, kDown);
constexpr float kSwitchTravel = kGenOn.y - kGenOff.y + 2 * kEdge;
constexpr Vec2 kAutoOff = tipAt({-412, -789}, kDown), kSwapOff = tipAt({427, -680}, kDown);
constexpr float kSwitchMiddle = (kGenOn.y - kGenOff.y) / 2;
constexpr Vec2 kGenSwitch{kGenOff.x, kGenOff.y + kSwitchMiddle};
constexpr Vec2 kAutoSwitch{kAutoOff.x, kAutoOff.y + kSwitchMiddle};
constexpr Vec2 kSwapSwitch{kSwapOff.x, kSwapOff.y + kSwitchMiddle};
// Buttons: the tip lands inside, towards the side the pointer comes from.
constexpr Vec2 kLightTip = tipAt({-336, -486}, kLeft), kTextTip = tipAt({-548, -646}, kRight);
constexpr Vec2 kLoadTip = tipAt({-543, 342}, kUp), kSaveTip = tipAt({-280, 362}, kUp);
constexpr float kMargin = 15;  // from the canvas edges
constexpr float kLeftEdge = -kit::kCanvasWidth / 2 + kMargin, kRightEdge = -kLeftEdge;
constexpr Vec2 kLightSize{240, 100}, kTextSize{190, 100}, kLoadSize{165, 110}, kSaveSize{193, 110};
constexpr Vec2 kLightButton{kLeftEdge + kLightSize.x / 2, kLightTip.y};
// The practice-audio button, on the light button's row right of the lamp, where no step of the
// tour points.
constexpr Vec2 kSaveAudioSize{360, 110};
constexpr Vec2 kSaveAudioButton{kRightEdge - kSaveAudioSize.x / 2, kLightTip.y};
// What the key screen's button saves of a lesson: ten minutes of it, for the road.
constexpr double kSaveAudioSeconds = 600;
// Its label's smallest size: 11 CSS px on a phone 412 px wide.
constexpr int kSaveAudioMinText = 33;
// The text button begins just before the tip, so that the arrow aimed at it from the left stands
// in the margin beside it, not over it and off the screen's edge.
constexpr float kTipInside = 14;
constexpr Vec2 kTextButton{kTextTip.x - kTipInside + kTextSize.x / 2, kTextTip.y};
constexpr float kFileRowY = kLoadTip.y + 43;
// Side by side from the left edge, as wide as their labels in every language need, the save
// button ending short of the middle card.
constexpr float kFileGap = 12;
constexpr Vec2 kLoadButton{kLeftEdge + kLoadSize.x / 2, kFileRowY};
constexpr Vec2 kSaveButton{kLeftEdge + kLoadSize.x + kFileGap + kSaveSize.x / 2, kFileRowY};

// The paddle's pivot stands above the band (world -13 < y < -9); its two halves lie inside it,
// where the tour's pointer shows them.
// Right of the middle, so that the seam between the halves (under the pivot) stands well clear of
// the tip the tour shows on the left half, which lies close to the middle.
constexpr Vec2 kPivot{60, -860};
constexpr float kBandTop = -900, kBandBottom = -1300;

// The receive window (and the input window in its place) above the file buttons.
constexpr float kWindowTop = 1160, kWindowBottom = kFileRowY + 70;
constexpr Vec2 kWindow{0, (kWindowTop + kWindowBottom) / 2};
constexpr Vec2 kWindowSize{kit::kCanvasWidth - 2 * kMargin, kWindowTop - kWindowBottom};
// The middle card with the decoded character, the code being keyed and the text still to send.
constexpr float kReadoutTop = kFileRowY + 55, kReadoutBottom = -215;
constexpr Vec2 kReadout{60, (kReadoutTop + kReadoutBottom) / 2}, kReadoutSize{520, kReadoutTop - kReadoutBottom};
constexpr Vec2 kLamp{70, kLightTip.y};  // level with the light button
// The tour's tip card lies over the lower part of the receive window: the decoded character, the
// code being keyed and the window's first lines stay in view while the tour works the key.
constexpr Vec2 kTipCardSize{kWindowSize.x - 40, 300};
constexpr Vec2 kTipCard{0, kWindowBottom + 20 + kTipCardSize.y / 2};
static_assert(kLoadTip.x > kLoadButton.x - kLoadSize.x / 2 && kLoadTip.x < kLoadButton.x + kLoadSize.x / 2);
static_assert(kSaveTip.x > kSaveButton.x - kSaveSize.x / 2 && kSaveTip.x < kSaveButton.x + kSaveSize.x / 2);
static_assert(kSaveButton.x + kSaveSize.x / 2 < kReadout.x - kReadoutSize.x / 2);
constexpr float kSliderLabelY = -205;

// The speed slider starts below both start-up levels (5 with the Koch method, else 2), so the
// start-up's change runs its handler.
constexpr float kSpeedSceneValue = 1;

// Light button colours as the component takes them (0..1 floats).
constexpr FloatColor kLightOff{42 / 255.0f, 48 / 255.0f, 62 / 255.0f, 1};
constexpr FloatColor kLightOn{0.93f, 0.55f, 0.09f, 1};

const char* const kPlaceholder = "Type your text here and press GEN\u00A0ON";

// The captions in the device's language, asked for while the scene is built (each load builds it
// afresh, so a changed system language shows at the next load).
class Captions {
public:
    explicit Captions(const Platform& platform) : platform_(platform) {}
    std::string operator()(KeySceneTexts::Id id) const { return KeySceneTexts::text(id, platform_); }
    std::string operator()(CommonTexts::Id id) const { return CommonTexts::text(id, platform_); }

private:
    const Platform& platform_;
};

// A translation longer than its box shrinks to fit rather than losing its end to the box's edge;
// texts that fit keep their design size.
Text& shrinkToFit(Text& text, int minSize) {
    text.setBestFit(true);
    text.setResizeTextMinSize(minSize);
    text.setResizeTextMaxSize(text.fontSize());
    return text;
}
// The same for a label of a word or two, which must not be broken between letters onto a second
// line where its box would have room for one.
Text& fitOnOneLine(Text& text, int minSize) {
    text.setHorizontalOverflow(HorizontalWrapMode::Overflow);
    return shrinkToFit(text, minSize);
}
void fitLabelOnOneLine(Button& button, int minSize) { fitOnOneLine(kit::buttonLabel(button), minSize); }

Text& caption(SceneObject& parent, const std::string& name, Vec2 pos, const std::string& text, float width = 200,
              TextAnchor align = TextAnchor::MiddleCenter) {
    // 48 high: room for a line at 37 units, the 9 CSS px a phone's smallest screen needs.
    return fitOnOneLine(kit::makeText(parent, name, pos, {width, 48}, text, 28, theme::textDim, align), 21);
}

// A decoration: drawn, never hit, so it cannot take a press meant for a control under it.
Image& deco(SceneObject& parent, const std::string& name, Vec2 pos, Vec2 size, Color color,
            Image::Shape shape = Image::Shape::RoundedRect, float radius = 0) {
    Image& img = kit::makeImage(parent, name, pos, size, color, shape, radius);
    img.setRaycastTarget(false);
    return img;
}

// A soft amber glow: many faint circles, each a little smaller, so the light builds up inwards.
void glow(SceneObject& parent, float radius, float reach) {
    constexpr int kRings = 10;
    for (int i = kRings; i >= 1; --i) {
        const float r = radius * (1.0f + reach * static_cast<float>(i) / kRings);
        deco(parent, "Glow" + std::to_string(i), {0, 0}, {2 * r, 2 * r}, withAlpha(theme::accent, 20),
             Image::Shape::Circle);
    }
}

struct Widgets {
    Slider *tempSlider, *pitchSlider, *bandSliderStart, *bandSlider, *genSlider, *autoSlider, *swapSlider;
    Text *TextWindow, *symbolText, *morzeText, *tempUserText, *SpeedText, *WaitText, *ButtonT, *TipText, *bandText;
    InputField* inputField;
    SceneObject *TextWinObj, *InField, *flasher, *keyTransfor, *paddle, *TipObj, *AnimationRoot, *optionsObj;
    Button *fonarik, *textButton, *loadButton, *saveButton, *optionsButton, *closeButton;
};

void buildHeader(SceneObject& canvas, Widgets& w, const Captions& say) {
    kit::makeText(canvas, "Title", {kLeftEdge + 270, 1232}, {500, 90}, "Quorix", 56, theme::text,
                  TextAnchor::MiddleLeft);
    const std::int32_t lesson = VarsINI::idLesson;
    const std::string mode = lesson < 1    ? say(KeySceneTexts::FreePractice)
                             : lesson >= 2 ? say(KeySceneTexts::Lesson) + " " + std::to_string(lesson - 1)
                                           : say(KeySceneTexts::Lesson);
    // Wide enough for the longest mode's name (free practice in Russian) at a phone's smallest size.
    Panel& chip = kit::makePanel(canvas, "ModeChip", {0, 1232}, {520, 70}, theme::surfaceRaised, 35);
    chip.setRaycastTarget(false);
    fitOnOneLine(kit::makeText(chip.object(), "Mode", {0, 0}, {490, 60}, mode, 30, theme::accent), 22);
    w.optionsButton = &kit::makeButton(canvas, "OptionsButton", {kRightEdge - 55, 1232}, {110, 100}, "\u2699", 60);
    w.optionsButton->setAccessibleName(CommonTexts::text(CommonTexts::Options, canvas.scene().runtime().platform()));
}

void buildReceiveWindow(SceneObject& canvas, Widgets& w, const Captions& say) {
    Panel& card = kit::makePanel(canvas, "TextWinObj", kWindow, kWindowSize, theme::surface, 36);
    w.TextWinObj = &card.object();
    caption(card.object(), "ReceivedCaption", {0, kWindowSize.y / 2 - 36}, say(KeySceneTexts::Received),
            kWindowSize.x - 80, TextAnchor::MiddleLeft);
    // White as light mode sets it back, so the first click off does not change its colour.
    Text& window = kit::makeText(card.object(), "TextWindow", {0, -24}, {kWindowSize.x - 70, kWindowSize.y - 84}, "",
                                 100, {255, 255, 255, 255}, TextAnchor::UpperLeft);
    window.setBestFit(true);
    window.setResizeTextMinSize(24);
    window.setResizeTextMaxSize(100);
    w.TextWindow = &window;
}

void buildInputWindow(SceneObject& canvas, Widgets& w, const Captions& say) {
    Panel& card = kit::makePanel(canvas, "InField", kWindow, kWindowSize, theme::surface, 36);
    w.InField = &card.object();
    caption(card.object(), "InputCaption", {0, kWindowSize.y / 2 - 36}, say(KeySceneTexts::YourText),
            kWindowSize.x - 80, TextAnchor::MiddleLeft);
    w.inputField = &kit::makeInputField(card.object(), "inputField", {0, -24}, {kWindowSize.x - 50, kWindowSize.y - 84},
                                        kPlaceholder, 44, true);
}

void buildFileButtons(SceneObject& canvas, Widgets& w, const Captions& say) {
    w.loadButton = &kit::makeButton(canvas, "LoadButton", kLoadButton, kLoadSize, say(KeySceneTexts::Load), 32);
    w.saveButton = &kit::makeButton(canvas, "SaveButton", kSaveButton, kSaveSize, say(KeySceneTexts::Save), 32);
    for (Button* b : {w.loadButton, w.saveButton}) {
        fitLabelOnOneLine(*b, 22);
        // The words take the width but for a small margin: the buttons cannot grow beside the readout.
        kit::buttonLabel(*b).object().size.x = b->object().size.x - 10;
    }
}

void buildSpeedAndTone(SceneObject& canvas, Widgets& w, const Captions& say) {
    // Level marks beside the speed track.
    for (int level = 1; level <= 7; ++level) {
        const float y = kSpeedLevel1Y + kSpeedPerLevel * static_cast<float>(level - 1);
        deco(canvas, "SpeedMark" + std::to_string(level), {kSpeedX - 42, y}, {10, 10}, theme::textDim,
             Image::Shape::Circle);
    }
    w.tempSlider = &kit::makeVerticalSlider(canvas, "tempSlider", {kSpeedX, kSpeedLevel1Y}, 6 * kSpeedPerLevel, 1, 7,
                                            kSpeedSceneValue, true);
    const float toneBottom = kToneAtOne.y + (kToneMin - 1) * kTonePerUnit;
    w.pitchSlider = &kit::makeVerticalSlider(canvas, "pitchSlider", {kToneX, toneBottom},
                                             (kToneMax - kToneMin) * kTonePerUnit, kToneMin, kToneMax, 1, false);
    w.SpeedText = &kit::makeText(canvas, "SpeedText", {kSpeedX, -100}, {150, 130}, "", 36, theme::text);
    caption(canvas, "SpeedLabel", {kSpeedX, kSliderLabelY}, say(KeySceneTexts::Speed), 156);
    w.tempSlider->setAccessibleName(say(KeySceneTexts::Speed));
    w.pitchSlider->setAccessibleName(say(KeySceneTexts::Tone));
    caption(canvas, "ToneLabel", {kToneX, kSliderLabelY}, say(KeySceneTexts::Tone), 140);
}

void buildRange(SceneObject& canvas, Widgets& w, const Captions& say) {
    const float centre = (kRangeStart1.x + kRangeEnd1.x) / 2, top = kRangeBottom + kRangeLength;
    caption(canvas, "RangeCaption", {centre, top + 145}, say(KeySceneTexts::Range), 230);
    w.bandText = &kit::makeText(canvas, "bandText", {centre, top + 80}, {240, 90}, "", 56, theme::accent);
    w.bandSliderStart = &kit::makeVerticalSlider(canvas, "bandSliderStart", {kRangeStart1.x, kRangeBottom},
                                                 kRangeLength, 1, 55, 1, true);
    w.bandSlider =
        &kit::makeVerticalSlider(canvas, "bandSlider", {kRangeEnd1.x, kRangeBottom}, kRangeLength, 1, 55, 1, true);
    caption(canvas, "FromLabel", {kRangeStart1.x, kRangeBottom - 58}, say(KeySceneTexts::From), 110);
    caption(canvas, "ToLabel", {kRangeEnd1.x, kRangeBottom - 58}, say(KeySceneTexts::To), 110);
    w.bandSliderStart->setAccessibleName(say(KeySceneTexts::Range) + " " + say(KeySceneTexts::From));
    w.bandSlider->setAccessibleName(say(KeySceneTexts::Range) + " " + say(KeySceneTexts::To));
}

void buildSwitches(SceneObject& canvas, Widgets& w, const Captions& say) {
    w.autoSlider = &kit::makeSwitch(canvas, "autoSlider", kAutoSwitch, kSwitchTravel);
    w.genSlider = &kit::makeSwitch(canvas, "genSlider", kGenSwitch, kSwitchTravel);
    w.swapSlider = &kit::makeSwitch(canvas, "swapSlider", kSwapSwitch, kSwitchTravel);
    // The labels keep clear of the focus ring drawn around a switch's pill.
    caption(canvas, "AutoLabel", {kAutoSwitch.x - 120, kAutoSwitch.y}, say(KeySceneTexts::Auto), 110,
            TextAnchor::MiddleRight);
    // The tips and the placeholder name this switch GEN ON in every language.
    caption(canvas, "GenLabel", {kGenSwitch.x + 140, kGenSwitch.y}, "GEN ON", 150, TextAnchor::MiddleLeft);
    caption(canvas, "SwapLabel", {kSwapSwitch.x + 125, kSwapSwitch.y}, say(KeySceneTexts::SwapShort), 120,
            TextAnchor::MiddleLeft);
    w.autoSlider->setAccessibleName(say(KeySceneTexts::Auto));
    w.genSlider->setAccessibleName("GEN ON");
    w.swapSlider->setAccessibleName(say(KeySceneTexts::Swap));
}

void buildLightAndText(SceneObject& canvas, Widgets& w, const Captions& say) {
    // White background: the light button's colour block is its whole colour.
    w.fonarik = &kit::makeButton(canvas, "fonarik", kLightButton, kLightSize, say(KeySceneTexts::Light), 34,
                                 {255, 255, 255, 255});
    fitLabelOnOneLine(*w.fonarik, 24);
    // Styled as a switch by TextButtonLook.
    w.textButton = &kit::makeButton(canvas, "TextButton", kTextButton, kTextSize, "", 34, {255, 255, 255, 255});
    w.ButtonT = &kit::buttonLabel(*w.textButton);
    w.ButtonT->setText(say(KeySceneTexts::Text));
    fitOnOneLine(*w.ButtonT, 24);
}

// The text-entry button reads as an on/off button, as the light button does: closed, a button like
// the others in its off state; open, lit. KeyMover dims its label while text entry is closed,
// which on this screen would read as a locked control; this look, updated after KeyMover, takes
// its place.
class TextButtonLook : public Component {
public:
    TextButtonLook(Image& background, Text& label) : background_(background), label_(label) {}
    void update() override {
        const bool open = VarsINI::isEnterText;
        background_.setColor((open ? kLightOn : kLightOff).toColor32());
        label_.setColor(open ? theme::black : theme::text);
    }
    // It only follows the text-entry flag, which input or another component changes.
    double nextDue() const override { return kDueNever; }

private:
    Image& background_;
    Text& label_;
};

void buildCentre(SceneObject& canvas, Widgets& w, const Captions& say) {
    Panel& card = kit::makePanel(canvas, "Readout", kReadout, kReadoutSize, theme::surface, 32);
    card.setRaycastTarget(false);
    caption(card.object(), "ReadoutCaption", {0, kReadoutSize.y / 2 - 40}, say(KeySceneTexts::Decoded),
            kReadoutSize.x - 60, TextAnchor::MiddleLeft);
    const float x = kReadout.x;
    const float top = kReadoutTop;
    Text& symbol = kit::makeText(canvas, "symbolText", {x, top - 215}, {480, 250}, "", 200, theme::text);
    symbol.setBestFit(true);
    symbol.setResizeTextMinSize(40);
    symbol.setResizeTextMaxSize(200);
    w.symbolText = &symbol;
    w.morzeText = &kit::makeText(canvas, "morzeText", {x, top - 415}, {480, 140}, "", 110, theme::accent);
    Text& toSend = caption(canvas, "ToSendCaption", {x, top - 560}, say(KeySceneTexts::ToSend), 460);
    Text& rest =
        kit::makeText(canvas, "tempUserText", {x, top - 650}, {460, 130}, "", 34, theme::text, TextAnchor::UpperCenter);
    w.tempUserText = &rest;
    canvas.addComponent<kit::ShowWhile>(toSend.object(), [&rest] { return !rest.text().empty(); });

    // The lamp: a dark socket, and over it the lit lamp that light mode flashes.
    Image& socket = deco(canvas, "LampSocket", kLamp, {240, 240}, theme::surface, Image::Shape::Circle);
    deco(socket.object(), "Rim", {0, 0}, {240, 240}, theme::outline, Image::Shape::Ring).setThickness(6);
    SceneObject& lamp = kit::makeObject(canvas, "flasher", kLamp, {0, 0});
    glow(lamp, 120, 0.55f);
    deco(lamp, "Bulb", {0, 0}, {240, 240}, theme::accent, Image::Shape::Circle);
    deco(lamp, "Core", {0, 0}, {150, 150}, {255, 226, 160, 255}, Image::Shape::Circle);
    w.flasher = &lamp;
}

// The paddle: a lever hanging from its pivot with a split finger piece, its left half for dashes
// and its right half for dots (the labels follow the swap switch).
// The key's holder, which the keying cycle moves down as the window fills, carries only the base
// plate: carrying the pivot would sink it into the band after about 160 characters, turning every
// touch into a dash and sliding the paddle off the screen in a long session.
void buildKey(SceneObject& canvas, Widgets& w, const Captions& say) {
    SceneObject& holder = kit::makeObject(canvas, "keyTransfor", {0, 0}, {0, 0});
    w.keyTransfor = &holder;
    const float bandHeight = kBandTop - kBandBottom;
    const Vec2 baseSize{kit::kCanvasWidth - 2 * kMargin, bandHeight - 14};
    Image& base = deco(holder, "KeyBase", {0, (kBandTop + kBandBottom) / 2 + 2}, baseSize, theme::surface,
                       Image::Shape::RoundedRect, 40);
    deco(base.object(), "Edge", {0, 0}, baseSize, {50, 57, 72, 255}, Image::Shape::RoundedRect, 40).setThickness(4);

    SceneObject& paddle = kit::makeObject(canvas, "Paddle", kPivot, {0, 0});
    w.paddle = &paddle;

    // Relative to the pivot: the finger piece spans the band's lower part.
    const float pieceTop = -150, pieceBottom = -432;
    const float pieceY = (pieceTop + pieceBottom) / 2, pieceH = pieceTop - pieceBottom;
    deco(paddle, "Lever", {0, pieceTop / 2}, {44, -pieceTop + 20}, {150, 158, 176, 255}, Image::Shape::RoundedRect, 22);
    deco(paddle, "LeverShine", {-8, pieceTop / 2}, {10, -pieceTop}, {200, 207, 222, 255}, Image::Shape::RoundedRect, 5);

    // The halves span the same width of the screen as ever, each from the seam under the pivot.
    const float seamGap = 8, outer = 476;
    const auto half = [&](const std::string& name, float sign, const char* glyph, const std::string& label,
                          const char* swappedGlyph, const std::string& swappedLabel) {
        const float from = seamGap, to = sign < 0 ? outer + kPivot.x : outer - kPivot.x;
        const float width = to - from;
        Image& piece = deco(paddle, name, {sign * (from + to) / 2, pieceY}, {width, pieceH}, theme::surfaceRaised,
                            Image::Shape::RoundedRect, 44);
        deco(piece.object(), "Rim", {0, 0}, {width, pieceH}, withAlpha(theme::accent, 150), Image::Shape::RoundedRect,
             44)
            .setThickness(4);
        SceneObject& normal = kit::makeObject(piece.object(), "Normal", {0, 0}, {0, 0});
        kit::makeText(normal, "Glyph", {0, 30}, {400, 170}, glyph, 130, theme::accent);
        fitOnOneLine(kit::makeText(normal, "Label", {0, -90}, {400, 60}, label, 36, theme::text), 26);
        SceneObject& swapped = kit::makeObject(piece.object(), "Swapped", {0, 0}, {0, 0});
        kit::makeText(swapped, "Glyph", {0, 30}, {400, 170}, swappedGlyph, 130, theme::accent);
        fitOnOneLine(kit::makeText(swapped, "Label", {0, -90}, {400, 60}, swappedLabel, 36, theme::text), 26);
        piece.object().addComponent<kit::ShowWhile>(normal, [] { return !VarsINI::isSwap; });
        piece.object().addComponent<kit::ShowWhile>(swapped, [] { return VarsINI::isSwap; });
    };
    const std::string dash = say(KeySceneTexts::Dash), dot = say(KeySceneTexts::Dot);
    half("DashHalf", -1, "\u2014", dash, "\u2022", dot);
    half("DotHalf", 1, "\u2022", dot, "\u2014", dash);

    // The knob where lever and finger piece meet, and the pivot's bearing.
    deco(paddle, "Knob", {0, pieceTop - 6}, {130, 130}, theme::accent, Image::Shape::Circle);
    deco(paddle, "KnobCap", {-12, pieceTop + 6}, {60, 60}, {255, 214, 140, 255}, Image::Shape::Circle);
    deco(paddle, "Bearing", {0, 0}, {70, 70}, theme::outline, Image::Shape::Circle);
    deco(paddle, "BearingRing", {0, 0}, {70, 70}, theme::accent, Image::Shape::Ring).setThickness(8);
    deco(paddle, "Axle", {0, 0}, {22, 22}, theme::background, Image::Shape::Circle);
}

void buildBreakNotice(SceneObject& canvas, Widgets& w, const Captions& say) {
    Panel& banner = kit::makePanel(canvas, "WaitBanner", kWindow, {1060, 300}, theme::surfaceRaised, 36);
    banner.setRaycastTarget(false);
    deco(banner.object(), "Rim", {0, 0}, {1060, 300}, theme::accent, Image::Shape::RoundedRect, 36).setThickness(6);
    // The notice is a text KeyMover enables and disables; its banner follows it.
    w.WaitText =
        &kit::makeText(canvas, "WaitText", kWindow, {980, 240}, say(KeySceneTexts::BreakNotice), 56, theme::text);
    shrinkToFit(*w.WaitText, 40);
}

// The tour's tip panel, with the pointer inside it so that both go when the panel is hidden.
void buildTour(SceneObject& canvas, Widgets& w, const Captions& say) {
    SceneObject& tip = kit::makeTipPanel(canvas);
    w.TipObj = &tip;
    Panel& card = kit::makeTipCard(tip, kTipCard, kTipCardSize);
    caption(card.object(), "TipCaption", {0, kTipCardSize.y / 2 - 36}, say(KeySceneTexts::HowItWorks),
            kTipCardSize.x - 60, TextAnchor::MiddleLeft)
        .setColor(theme::info);
    Text& text = kit::makeText(card.object(), "TipText", {0, -24}, {kTipCardSize.x - 60, kTipCardSize.y - 96}, "", 40,
                               theme::text, TextAnchor::UpperLeft);
    // A long word (German compounds) makes the tip smaller rather than being broken.
    shrinkToFit(text, 28);
    w.TipText = &text;
    kit::showCardWhileTip(tip, card, text);

    // The tour moves the pointer in its parent's coordinates: canvas units from kPointerOrigin.
    SceneObject& pointer = kit::makeTourPointer(tip, kPointerOrigin, {kSpeedX, 120}, kPointerReach, kPointerTail);
    pointer.localEulerAngles.z = kPointerStartTurn;
    w.AnimationRoot = &pointer;
    // The tour never shows the panel, so it stands shown when the tour is to run. When it is not,
    // it starts hidden: the keying cycle would otherwise close it in the first frame and switch
    // the generator off with it, cutting short the auto-start of a text handed over at start-up.
    tip.setActive(VarsINI::setanimate == 1);
}

void buildOptions(SceneObject& canvas, Widgets& w, const Captions& say) {
    SceneObject& options = kit::makeObject(canvas, "optionsObj", {0, 0}, {0, 0});
    w.optionsObj = &options;
    // Dims the screen and takes the presses meant for what lies under the panel.
    kit::makeImage(options, "Backdrop", {0, 0}, {kit::kCanvasWidth, kit::kCanvasHeight}, {0, 0, 0, 170},
                   Image::Shape::Rect);
    Panel& card = kit::makePanel(options, "OptionsCard", {0, 250}, {1000, 620}, theme::surface, 40);
    SceneObject& c = card.object();
    fitOnOneLine(kit::makeText(c, "OptionsTitle", {0, 220}, {900, 90}, say(CommonTexts::Options), 60, theme::text,
                               TextAnchor::MiddleLeft),
                 40);

    Panel& row = kit::makePanel(c, "TourRow", {0, 40}, {900, 150}, theme::surfaceRaised, 28);
    // The animation toggle shows its localised label in its on or off colour; the label is the
    // first text of the row, which the toggle's component takes.
    kit::makeText(row.object(), "TourLabel", {-110, 0}, {620, 120}, "Guided tour", 40,
                  VarsINI::setanimate == 1 ? TogleAnim::kOnColor : TogleAnim::kOffColor, TextAnchor::MiddleLeft);
    Toggle& toggle = kit::makeToggle(row.object(), "TourToggle", {330, 0}, {170, 86}, VarsINI::setanimate == 1);
    toggle.style().trackOn = theme::accent;
    auto& anim = row.object().addComponent<TogleAnim>();
    anim.myTogle = &toggle;
    toggle.onValueChanged.connect([&anim](bool) { anim.ChangeAnim(); });

    w.closeButton = &kit::makeButton(c, "CloseOptions", {0, -200}, {900, 120}, say(KeySceneTexts::Close), 44,
                                     theme::accent, theme::black);
    fitLabelOnOneLine(*w.closeButton, 30);
    options.setActive(false);
}

// Where the platform can hand the learner a file: what the key would send now, as audio. The
// user's text once, else the lesson's characters (or the chosen words, calls, QSOs) for ten
// minutes, at the screen's speed, tone, pause factors and alphabet.
void buildSaveAudio(SceneObject& canvas, KeyMover& km) {
    Runtime& runtime = canvas.scene().runtime();
    if (!runtime.appService<practice::PracticeAudio>().offered()) return;
    const std::string label = transferText(TransferTexts::SaveAudio, currentTextSet(runtime.platform()));
    Button& button = kit::makeButton(canvas, "SaveAudioButton", kSaveAudioButton, kSaveAudioSize, label, 36);
    // On two lines where it must, never below the screens' smallest text.
    Text& text = kit::buttonLabel(button);
    text.setBestFit(true);
    text.setResizeTextMinSize(kSaveAudioMinText);
    text.setResizeTextMaxSize(36);
    auto& save = button.object().addComponent<practice::SaveAudioButton>();
    save.button = &button;
    save.label = &text;
    save.request = [&km, &runtime] {
        practice::PracticeAudioRequest r;
        const SendSettings s = km.sendSettings();
        r.speedLevel = s.speedLevel;
        r.tone = s.tone;
        r.wordFactor = s.wordFactor;
        r.groupFactor = s.groupFactor;
        r.alphabet = s.alphabet;
        const std::string own = km.inputField ? km.inputField->text() : std::string();
        if (VarsINI::isEnterText && KeyMover::sendsAnything(own)) {
            r.text = own;
            r.name = "quorix-text";
            return r;
        }
        r.seconds = kSaveAudioSeconds;
        if (VarsINI::idLesson >= 2) r.lesson = VarsINI::idLesson - 1;
        r.name = r.lesson ? "quorix-lesson" + std::to_string(*r.lesson) : std::string("quorix-free");
        using Kind = practice::SourceChoice::Kind;
        const Kind kind = practice::SourceChoice::load(runtime.preferences()).kind;
        if (r.lesson && kind != Kind::Groups)
            r.source = kind == Kind::Words ? "words" : kind == Kind::Calls ? "calls" : "qso";
        return r;
    };
    button.onClick.connect([&save] { save.Save(); });
}

}  // namespace

void buildKeyScene(Scene& scene, AppState& state) {
    SceneObject& canvas = kit::makeCanvas(scene, "Canvas");
    Widgets w{};
    const Captions say(scene.runtime().platform());

    buildKey(canvas, w, say);
    buildHeader(canvas, w, say);
    buildReceiveWindow(canvas, w, say);
    buildInputWindow(canvas, w, say);
    buildFileButtons(canvas, w, say);
    buildSpeedAndTone(canvas, w, say);
    buildRange(canvas, w, say);
    buildSwitches(canvas, w, say);
    buildLightAndText(canvas, w, say);
    buildCentre(canvas, w, say);
    buildBreakNotice(canvas, w, say);
    buildTour(canvas, w, say);
    buildOptions(canvas, w, say);

    // The tone player sits on the paddle, where KeyMover looks for it when it is created.
    w.paddle->addComponent<AudioSource>();
    auto& band = canvas.addComponent<BandUpdate>();
    KeyMover& km = w.paddle->addComponent<KeyMover>(state.keys);
    // Created after KeyMover, so that its start-up runs after KeyMover's.
    auto& light = w.fonarik->object().addComponent<FonarikScript>();
    w.textButton->object().addComponent<TextButtonLook>(*w.textButton->object().getComponent<Image>(), *w.ButtonT);
    SceneObject& banner = *canvas.findChild("WaitBanner");
    canvas.addComponent<kit::ShowWhile>(banner, [text = w.WaitText] { return text->enabled(); });

    km.genSlider = w.genSlider;
    km.autoSlider = w.autoSlider;
    km.swapSlider = w.swapSlider;
    km.tempSlider = w.tempSlider;
    km.pitchSlider = w.pitchSlider;
    km.bandSliderStart = w.bandSliderStart;
    km.bandSlider = w.bandSlider;
    km.TextWindow = w.TextWindow;
    km.symbolText = w.symbolText;
    km.morzeText = w.morzeText;
    km.tempUserText = w.tempUserText;
    km.SpeedText = w.SpeedText;
    km.WaitText = w.WaitText;
    km.ButtonT = w.ButtonT;
    km.TipText = w.TipText;
    km.inputField = w.inputField;
    km.flasher = w.flasher;
    km.keyTransfor = w.keyTransfor;
    km.TipObj = w.TipObj;
    km.AnimationRoot = w.AnimationRoot;
    km.optionsObj = w.optionsObj;
    km.fonarik = w.fonarik;
    km.shootButton = {Key::Right, Key::Left, Key::Space, Key::MousePrimary};
    // A paddle adapter's contacts act as the key too (as the arrow keys, or through the keyer).
    state.keys.load(scene.runtime().preferences());
    for (Key k : state.keys.adapterKeys()) km.shootButton.push_back(k);

    // The range sliders are long and fine-grained (55 steps): the camera zooms onto the one
    // being pressed and comes back when it is released.
    for (Slider* range : {w.bandSliderStart, w.bandSlider})
        range->object().addComponent<OnSliderPress>().mySlider = &range->object();

    band.bandText = w.bandText;
    band.bandSliderStart = w.bandSliderStart;
    band.bandSlider = w.bandSlider;
    band.keyMover = &km;

    light.myTemp = w.tempSlider;
    light.fonarik = w.fonarik;
    light.offColor = kLightOff;
    light.onColor = kLightOn;
    light.InField = w.InField;
    light.flasher = w.flasher;
    light.TextWinObj = w.TextWinObj;
    light.textWindow = w.TextWindow;

    w.genSlider->onValueChanged.connect([&km](float) { km.GenUpdate(); });
    w.swapSlider->onValueChanged.connect([&km](float) { km.GenUpdate(); });
    w.tempSlider->onValueChanged.connect([&km](float) { km.OnTempSliderUpdate(); });
    w.pitchSlider->onValueChanged.connect([&km](float) { km.OnPitchSliderUpdate(); });

    // The user's text is taken when an edit ends (Return, the phone keyboard's Done, or focus
    // lost; Shift+Return is a new line), not at each keystroke: taking it
    // per keystroke would start sending after the first letter and, once a tone plays, drop the
    // rest of what is typed. An edit that changed nothing is not taken, so touching the field
    // leaves a running generator alone. A text set by code while nobody edits the field (the file
    // hand-over) is taken at once, so auto-start sends a loaded file straight away.
    // InputTextUpdate sets the field's text itself; the guard keeps that from re-entering it.
    InputField& field = *w.inputField;
    struct Taking {
        bool busy = false;
        std::string last;  // the text as it was last taken
    };
    auto taking = std::make_shared<Taking>();
    const auto take = [&km, &field, taking] {
        if (taking->busy || field.text() == taking->last) return;
        taking->busy = true;
        km.InputTextUpdate();
        taking->last = field.text();
        taking->busy = false;
    };
    field.onEndEdit.connect([take](const std::string&) { take(); });
    field.onValueChanged.connect([take, &field](const std::string&) {
        if (!field.isFocused()) take();
    });

    w.fonarik->onClick.connect([&light] { light.OnClickFonarik(); });
    w.textButton->onClick.connect([&light] { light.EnterText(); });
    w.loadButton->onClick.connect([&km] { km.loadFile(); });
    w.saveButton->onClick.connect([&km] { km.saveFile(); });
    w.optionsButton->onClick.connect([&km] { km.setOptions(); });
    w.closeButton->onClick.connect([&km] { km.closeOptions(); });

    canvas.addComponent<practice::FocusOnKey>().keyMover = &km;
    // The chosen words, calls or QSO texts, handed to the key before a copy test starts it.
    canvas.addComponent<practice::SourceScript>().keyMover = &km;
    // What was sent, said aloud when the learner asked for it (the copy test and the drills too).
    canvas.addComponent<SpokenAnswers>().keyMover = &km;
    buildSaveAudio(canvas, km);
    addCopyTestIfAsked(scene, canvas, km, state.practice);
}

}  // namespace quorix
