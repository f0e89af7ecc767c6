// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the menu's practice parts. Canvas units as in MenuScene.cpp: the two buttons share the
// row between the previous/next buttons and the full-control button; the run-length slider takes
// a row below the volume slider.
#include "scenes/MenuPractice.h"

#include <cmath>

#include "engine/platform/Advertising.h"
#include "engine/runtime/Runtime.h"
#include "menu/MenuScr.h"
#include "practice/PracticeVars.h"
#include "practice/RememberedSettings.h"
#include "practice/RunLengthScript.h"
#include "scenes/SceneKit.h"
#include "state/SceneNames.h"
#include "texts/PracticeTexts.h"
#include "texts/SourceTexts.h"

namespace quorix {

using namespace engine;

namespace {

constexpr float kRowY = -300, kSourcesY = -642;
constexpr Vec2 kButtonSize{540, 140};
constexpr float kRunLengthY = -780, kRowWidth = 1140, kSliderWidth = 1040;

}  // namespace

void addMenuPractice(SceneObject& menuPage, SceneObject& optionsPage, MenuScr& scr, PracticeVars& vars) {
    Runtime& runtime = scr.runtime();
    const Platform& platform = runtime.platform();
    Button& copy =
        kit::makeButton(menuPage, "CopyTestButton", {-285, kRowY}, kButtonSize,
                        practiceText(PracticeTexts::CopyTest, platform), 44, theme::surfaceRaised, theme::accent);
    Button& progress = kit::makeButton(menuPage, "ProgressButton", {285, kRowY}, kButtonSize,
                                       practiceText(PracticeTexts::Progress, platform), 44);
    for (Button* b : {&copy, &progress}) kit::fitted(kit::buttonLabel(*b), 24);
    // Between the full-control and exit buttons: what the key sends (words, calls, QSO texts).
    Button& sources = kit::makeButton(menuPage, "SourcesButton", {0, kSourcesY}, {900, 120},
                                      sourceText(SourceTexts::MenuButton, platform), 40);
    kit::fitted(kit::buttonLabel(sources), 22);
    sources.onClick.connect([&runtime] {
        runtime.advertising().destroyBanner();
        runtime.loadScene(scenes::kSources);
    });
    copy.onClick.connect([&scr, &vars] {
        vars.copyTest = true;
        scr.LoadScene();
    });
    progress.onClick.connect([&runtime] {
        runtime.advertising().destroyBanner();
        runtime.loadScene(scenes::kProgress);
    });

    // The run-length row, built like the option sliders above it.
    Panel& back =
        kit::makePanel(optionsPage, "runLengthRow", {0, kRunLengthY + 30}, {kRowWidth, 210}, theme::surface, 36);
    back.setRaycastTarget(false);
    Text& title = kit::fitted(kit::makeText(optionsPage, "runLengthTitle", {-kSliderWidth / 2 + 370, kRunLengthY + 78},
                                            {740, 70}, "", 40, theme::text, TextAnchor::MiddleLeft),
                              20);
    Text& value = kit::makeText(optionsPage, "runLengthValue", {kSliderWidth / 2 - 130, kRunLengthY + 78}, {260, 70},
                                "", 44, theme::accent, TextAnchor::MiddleRight);
    Slider& slider = kit::makeSlider(optionsPage, "runLengthSlider", {0, kRunLengthY}, {kSliderWidth, 90},
                                     static_cast<float>(PracticeVars::kMinMinutes),
                                     static_cast<float>(PracticeVars::kMaxMinutes), 1, true);
    slider.style().trackThickness = 14;
    slider.style().handleRadius = 30;
    slider.setFocusFrame(&back.object());
    auto& script = optionsPage.addComponent<practice::RunLengthScript>(vars);
    script.mySlider = &slider;
    script.myText = &value;
    script.myTittle = &title;
    slider.onValueChanged.connect([&script](float) { script.ShowSliderValue(); });

    menuPage.parent()->addComponent<practice::SettingsKeeper>(vars);
}

}  // namespace quorix
