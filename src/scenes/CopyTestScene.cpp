// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the copy test's covers, copy field and result panel over the key screen. Canvas units
// as in KeyScene.cpp; the covers take the rectangles of what they cover.
#include "scenes/CopyTestScene.h"

#include <string>

#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "keyscreen/KeyMover.h"
#include "practice/AlignmentView.h"
#include "practice/CopyTest.h"
#include "practice/PracticeAudio.h"
#include "practice/PracticeVars.h"
#include "practice/SaveAudioButton.h"
#include "scenes/SceneKit.h"
#include "state/VarsINI.h"
#include "texts/TransferTexts.h"
#include "texts/PracticeTexts.h"

namespace quorix {

using namespace engine;

namespace {

// The result panel covers the screen above the paddle's band.
constexpr float kPanelTop = 1300, kPanelBottom = -890;
constexpr Vec2 kPanel{0, (kPanelTop + kPanelBottom) / 2}, kPanelSize{1170, kPanelTop - kPanelBottom};
constexpr float kTop = kPanelSize.y / 2;  // panel-local y of its top edge
constexpr float kInner = 1090;

Image& deco(SceneObject& parent, const std::string& name, Vec2 pos, Vec2 size, Color color, float radius) {
    Image& img = kit::makeImage(parent, name, pos, size, color, Image::Shape::RoundedRect, radius);
    img.setRaycastTarget(false);
    return img;
}

// A panel over another object's rectangle; it takes the presses meant for what it covers.
Panel& coverOver(SceneObject& canvas, const char* coveredName, const std::string& name) {
    const SceneObject* covered = canvas.findChild(coveredName);
    const Vec2 pos = covered ? Vec2{covered->localPosition.x, covered->localPosition.y} : Vec2{0, 0};
    const Vec2 size = covered ? covered->size : Vec2{0, 0};
    Panel& p = kit::makePanel(canvas, name, pos, size, theme::surface, 36);
    deco(p.object(), "Rim", {0, 0}, size, theme::info, 36).setThickness(4);
    return p;
}

void buildCovers(SceneObject& canvas, practice::CopyTest& test, const Platform& platform) {
    const auto say = [&platform](PracticeTexts::Id id) { return practiceText(id, platform); };
    Panel& window = coverOver(canvas, "TextWinObj", "CopyCover");
    const Vec2 ws = window.object().size;
    SceneObject& w = window.object();
    Text& status = kit::makeText(w, "CopyStatus", {0, ws.y / 2 - 50}, {ws.x - 80, 70}, say(PracticeTexts::Listening),
                                 36, theme::info, TextAnchor::MiddleLeft);
    kit::fitted(status, 24);
    test.status = &status;
    InputField& field =
        kit::makeInputField(w, "CopyField", {0, 5}, {ws.x - 80, ws.y - 250}, say(PracticeTexts::CopyHint), 52, true);
    test.copyField = &field;
    Button& done = kit::makeButton(w, "CopyDone", {ws.x / 2 - 200, -ws.y / 2 + 70}, {320, 100},
                                   say(PracticeTexts::Done), 44, theme::accent, theme::black);
    kit::fitted(kit::buttonLabel(done), 28);
    kit::makeText(w, "CopyCaption", {-ws.x / 2 + 250, -ws.y / 2 + 70}, {420, 60}, say(PracticeTexts::YourCopy), 30,
                  theme::textDim, TextAnchor::MiddleLeft);
    test.covers.push_back(&w);

    Panel& readout = coverOver(canvas, "Readout", "ReadoutCover");
    const Vec2 rs = readout.object().size;
    test.readoutStatus = &kit::fitted(kit::makeText(readout.object(), "Listening", {0, 0}, {rs.x - 60, 200},
                                                    say(PracticeTexts::Listening), 64, theme::info),
                                      30);
    test.covers.push_back(&readout.object());

    // Enter ends the test, as the phone keyboard's Done does; leaving the field otherwise does not.
    field.onEndEdit.connect([&test](const std::string&) {
        if (test.runtime().input().pressedThisFrame(Key::Return)) test.Done();
    });
    done.onClick.connect([&test] { test.Done(); });
}

// Where the platform can hand the learner a file: the run's sent text as audio, as it was sent
// (speed, tone, pauses, alphabet, band conditions), beside the line that says it was saved.
void buildSaveAudio(SceneObject& panel, practice::CopyTest& test, Vec2 at, Vec2 size) {
    Runtime& runtime = panel.scene().runtime();
    const std::string label = transferText(TransferTexts::SaveAudio, currentTextSet(runtime.platform()));
    Button& button = kit::makeButton(panel, "ResultSaveAudio", at, size, label, 36);
    auto& save = button.object().addComponent<practice::SaveAudioButton>();
    save.button = &button;
    // On two lines where it must, never below 11 CSS px on a phone 412 px wide.
    save.label = &kit::fitted(kit::buttonLabel(button), 33);
    save.request = [&test] {
        const practice::RunRecord& run = test.record();
        practice::PracticeAudioRequest r;
        r.text = run.sent;
        r.speedLevel = run.speedLevel;
        r.tone = static_cast<float>(run.toneFactor);
        r.wordFactor = static_cast<float>(run.wordFactor);
        r.groupFactor = static_cast<float>(run.groupFactor);
        r.alphabet = run.alphabet;
        r.band = run.band;
        r.name = "quorix-lesson" + std::to_string(run.lesson) + "-copy-test";
        return r;
    };
    button.onClick.connect([&save] { save.Save(); });
}

void buildResult(SceneObject& canvas, practice::CopyTest& test, const Platform& platform) {
    const auto say = [&platform](PracticeTexts::Id id) { return practiceText(id, platform); };
    Panel& panel = kit::makePanel(canvas, "CopyResult", kPanel, kPanelSize, theme::background, 40);
    SceneObject& p = panel.object();
    deco(p, "Rim", {0, 0}, kPanelSize, theme::outline, 40).setThickness(4);
    test.resultPanel = &p;
    test.titleText =
        &kit::fitted(kit::makeText(p, "ResultTitle", {0, kTop - 90}, {kInner, 80}, "", 48, theme::text), 30);
    test.accuracyText =
        &kit::fitted(kit::makeText(p, "ResultAccuracy", {0, kTop - 215}, {kInner, 140}, "", 92, theme::accent), 48);
    test.verdictText =
        &kit::fitted(kit::makeText(p, "ResultVerdict", {0, kTop - 340}, {kInner, 90}, "", 36, theme::text), 24);

    // What the colours and bars mean: the sent row dim, the copied row light, marks in colour.
    SceneObject& legend = kit::makeObject(p, "Legend", {0, kTop - 430}, {kInner, 60});
    const struct {
        PracticeTexts::Id id;
        Color color;
    } keys[] = {{PracticeTexts::Sent, theme::textDim},
                {PracticeTexts::Copied, theme::text},
                {PracticeTexts::Wrong, theme::danger},
                {PracticeTexts::Missed, theme::danger},
                {PracticeTexts::Extra, theme::accent}};
    const float slot = kInner / 5;
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        const float x = -kInner / 2 + slot * (static_cast<float>(i) + 0.5f);
        kit::fitted(kit::makeText(legend, "Key" + std::to_string(i), {x, 0}, {slot - 12, 56}, say(keys[i].id), 30,
                                  keys[i].color),
                    18);
    }
    test.legend = &legend;

    const float viewTop = kTop - 480, viewBottom = -kTop + 500;
    SceneObject& view =
        kit::makeObject(p, "Alignment", {0, (viewTop + viewBottom) / 2}, {kInner, viewTop - viewBottom});
    auto& alignment = view.addComponent<practice::AlignmentView>();
    alignment.setRaycastTarget(false);
    alignment.colors() = {theme::text, theme::danger, theme::danger, theme::accent, theme::textDim};
    test.alignmentView = &alignment;

    test.missedText =
        &kit::fitted(kit::makeText(p, "ResultMissed", {0, -kTop + 455}, {kInner, 64}, "", 36, theme::text), 22);
    test.spacingText =
        &kit::fitted(kit::makeText(p, "ResultSpacing", {0, -kTop + 385}, {kInner, 84}, "", 32, theme::textDim), 20);
    // Room for two close lines: a long sentence still reads at 9 CSS px on a phone's smallest screen.
    test.spacingText->setLineSpacing(0.85f);
    // With the practice-audio button the saved line gives it the right of its row.
    const bool audio = canvas.scene().runtime().appService<practice::PracticeAudio>().offered();
    constexpr float kAudioWidth = 400;
    const float storedWidth = audio ? kInner - kAudioWidth - 30 : kInner;
    test.storedText = &kit::fitted(kit::makeText(p, "ResultStored", {(storedWidth - kInner) / 2, -kTop + 275},
                                                 {storedWidth, 110}, "", 30, theme::textDim),
                                   20);
    if (audio) buildSaveAudio(p, test, {(kInner - kAudioWidth) / 2, -kTop + 275}, {kAudioWidth, 110});

    const float y = -kTop + 110, w = 340;
    Button& next = kit::makeButton(p, "NextLesson", {-370, y}, {w, 120}, say(PracticeTexts::NextLesson), 38,
                                   theme::accent, theme::black);
    Button& again = kit::makeButton(p, "Again", {0, y}, {w, 120}, say(PracticeTexts::Again), 38);
    Button& menu = kit::makeButton(p, "Menu", {370, y}, {w, 120}, say(PracticeTexts::Menu), 38);
    for (Button* b : {&next, &again, &menu}) kit::fitted(kit::buttonLabel(*b), 22);
    test.nextButton = &next;
    next.onClick.connect([&test] { test.NextLesson(); });
    again.onClick.connect([&test] { test.Again(); });
    menu.onClick.connect([&test] { test.Menu(); });
    p.setActive(false);
}

}  // namespace

void addCopyTestIfAsked(Scene& scene, SceneObject& canvas, KeyMover& km, PracticeVars& vars) {
    // Lesson mode only: free mode has no lesson to test.
    if (!vars.copyTest) return;
    vars.copyTest = false;
    if (VarsINI::idLesson < 1) return;
    const Platform& platform = scene.runtime().platform();
    SceneObject& root = kit::makeObject(canvas, "CopyTest", {0, 0}, {0, 0});
    auto& test = root.addComponent<practice::CopyTest>(vars);
    test.keyMover = &km;
    buildCovers(canvas, test, platform);
    buildResult(canvas, test, platform);
    for (const char* name : {"LoadButton", "SaveButton", "OptionsButton", "TextButton", "SaveAudioButton"})
        if (SceneObject* o = canvas.findChild(name)) test.leaveWays.push_back(o);
}

}  // namespace quorix
