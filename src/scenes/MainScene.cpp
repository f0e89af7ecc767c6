// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the about screen. Layout in canvas units (1200 x 2600, origin at the centre, y up):
//
//   y  1232  header: back, title
//       760  card: name, its Morse, what the trainer does
//      -120  card: sound check, its explanation, start (or: running, stop)
//     -1000  back to the menu
//
// The sound check is TestSound gating a steady tone (SoundCheck); both sit on the card's
// "running" group, which the start button shows, so nothing sounds or blocks the screen until the
// user asks for it. EscScript sits there too: Escape during the check returns to this screen.
#include "scenes/MainScene.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/runtime/Runtime.h"
#include "about/EscScript.h"
#include "navigation/MenuReturn.h"
#include "state/SceneNames.h"
#include "texts/PracticeTexts.h"
#include "texts/ScreenTexts.h"
#include "about/SoundCheck.h"
#include "about/TestSound.h"
#include "scenes/SceneKit.h"
#include "state/VarsINI.h"

namespace quorix {

using namespace engine;

namespace {

constexpr float kHeaderY = 1232;
constexpr Vec2 kAboutCard{0, 760}, kAboutCardSize{1140, 640};
constexpr Vec2 kCheckCard{0, -120}, kCheckCardSize{1140, 880};
constexpr Vec2 kCardButtonSize{900, 150};

Text& paragraph(SceneObject& parent, const std::string& name, Vec2 pos, Vec2 size, const std::string& text, int font,
                Color color, TextAnchor align) {
    Text& t = kit::makeText(parent, name, pos, size, text, font, color, align);
    t.setBestFit(true);
    t.setResizeTextMinSize(font / 2);
    t.setResizeTextMaxSize(font);
    t.setLineSpacing(1.15f);
    return t;
}

}  // namespace

void buildMainScene(Scene& scene) {
    SceneObject& canvas = kit::makeCanvas(scene, "Canvas");
    Runtime& runtime = scene.runtime();
    const Platform& platform = runtime.platform();
    const auto text = [&platform](ScreenTexts::Id id) { return ScreenTexts::text(id, platform); };

    Button& back = kit::makeButton(canvas, "BackButton", {-522, kHeaderY}, {110, 100}, "\u2039", 84);
    back.setAccessibleName(practiceText(PracticeTexts::Back, platform));
    // The chevron is a small glyph: a larger size, in a label box taller than the button.
    kit::buttonLabel(back).object().size.y = 130;
    paragraph(canvas, "Title", {-90, kHeaderY}, {700, 90}, text(ScreenTexts::AboutTitle), 56, theme::text,
              TextAnchor::MiddleLeft);

    Panel& about = kit::makePanel(canvas, "AboutCard", kAboutCard, kAboutCardSize, theme::surface, 40);
    about.setRaycastTarget(false);
    SceneObject& a = about.object();
    kit::makeText(a, "Name", {0, 210}, {1000, 130}, "Quorix", 96, theme::text);
    kit::makeText(a, "Morse", {0, 100}, {1000, 80},
                  "\u2014\u2014\u2022\u2014  \u2022\u2022\u2014  \u2014\u2014\u2014  \u2022\u2014\u2022  "
                  "\u2022\u2022  \u2014\u2022\u2022\u2014",
                  52, theme::accent);
    paragraph(a, "Subtitle", {0, 20}, {1000, 70}, text(ScreenTexts::Subtitle), 40, theme::textDim,
              TextAnchor::MiddleCenter);
    paragraph(a, "AboutText", {0, -170}, {1020, 260}, text(ScreenTexts::AboutText), 40, theme::text,
              TextAnchor::MiddleCenter);

    Panel& check = kit::makePanel(canvas, "SoundCheckCard", kCheckCard, kCheckCardSize, theme::surface, 40);
    check.setRaycastTarget(false);
    SceneObject& c = check.object();
    paragraph(c, "CheckTitle", {0, 360}, {1040, 90}, text(ScreenTexts::CheckTitle), 52, theme::text,
              TextAnchor::MiddleLeft);
    paragraph(c, "CheckText", {0, 110}, {1040, 380}, text(ScreenTexts::CheckText), 40, theme::textDim,
              TextAnchor::UpperLeft);
    Button& startButton = kit::makeButton(c, "StartCheck", {0, -310}, kCardButtonSize, text(ScreenTexts::CheckStart),
                                          48, theme::accent, theme::black);

    SceneObject& running = kit::makeObject(c, "SoundCheckRunning", {0, 0}, {0, 0});
    paragraph(running, "RunningText", {0, -190}, {1000, 80}, text(ScreenTexts::CheckRunning), 42, theme::accent,
              TextAnchor::MiddleCenter);
    Button& stopButton = kit::makeButton(running, "StopCheck", {0, -310}, kCardButtonSize, text(ScreenTexts::CheckStop),
                                         48, theme::danger, theme::black);
    AudioSource& tone = running.addComponent<AudioSource>();
    tone.setVolume(VarsINI::volume);
    // Escape first, so that it acts before the check blocks the frame once more.
    running.addComponent<EscScript>();
    SoundCheck& steady = running.addComponent<SoundCheck>();
    steady.audioS = &tone;
    TestSound& gate = running.addComponent<TestSound>();
    gate.audioS = &tone;
    running.setActive(false);

    Button& menuButton =
        kit::makeButton(canvas, "MenuButton", {0, -1000}, kCardButtonSize, text(ScreenTexts::BackMenu), 44);
    MenuReturn& escape = canvas.addComponent<MenuReturn>();

    for (Button* b : {&back, &menuButton}) b->onClick.connect([&runtime] { runtime.loadScene(scenes::kMenu); });
    startButton.onClick.connect([&startButton, &running, &escape] {
        startButton.object().setActive(false);
        running.setActive(true);
        // Escape now belongs to the check (EscScript).
        escape.setEnabled(false);
    });
    stopButton.onClick.connect([&steady, &gate, &runtime] {
        steady.Stop();
        gate.setEnabled(false);
        runtime.loadScene(scenes::kAbout);
    });
    for (Button* b : {&startButton, &stopButton, &menuButton}) {
        Text& l = kit::buttonLabel(*b);
        l.setBestFit(true);
        l.setResizeTextMinSize(24);
        l.setResizeTextMaxSize(l.fontSize());
    }
}

}  // namespace quorix
