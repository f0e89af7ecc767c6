// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the callsign trainer over the key screen. Canvas units as in KeyScene.cpp; the panels
// take the rectangles of the receive window and the readout they cover.
#include "scenes/CallTrainerScene.h"

#include <string>

#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "keyscreen/KeyMover.h"
#include "practice/CallTrainer.h"
#include "scenes/KeyScene.h"
#include "scenes/SceneKit.h"
#include "texts/SourceTexts.h"

namespace quorix {

using namespace engine;

namespace {

Text& fitted(Text& t, int minSize) {
    t.setBestFit(true);
    t.setResizeTextMinSize(minSize);
    t.setResizeTextMaxSize(t.fontSize());
    return t;
}

Panel& coverOver(SceneObject& canvas, const char* coveredName, const std::string& name) {
    const SceneObject* covered = canvas.findChild(coveredName);
    const Vec2 pos = covered ? Vec2{covered->localPosition.x, covered->localPosition.y} : Vec2{0, 0};
    const Vec2 size = covered ? covered->size : Vec2{0, 0};
    Panel& p = kit::makePanel(canvas, name, pos, size, theme::surface, 36);
    Image& rim = kit::makeImage(p.object(), "Rim", {0, 0}, size, theme::info, Image::Shape::RoundedRect, 36);
    rim.setRaycastTarget(false);
    rim.setThickness(4);
    return p;
}

}  // namespace

void buildCallTrainerScene(Scene& scene, AppState& state) {
    buildKeyScene(scene, state);
    SceneObject* canvas = scene.find("Canvas");
    KeyMover* km = scene.findComponent<KeyMover>();
    if (!canvas || !km) return;
    const Platform& platform = scene.runtime().platform();
    const auto say = [&platform](SourceTexts::Id id) { return sourceText(id, platform); };

    SceneObject& root = kit::makeObject(*canvas, "CallTrainer", {0, 0}, {0, 0});
    auto& trainer = root.addComponent<practice::CallTrainer>();
    trainer.keyMover = km;

    Panel& window = coverOver(*canvas, "TextWinObj", "TrainerPanel");
    SceneObject& w = window.object();
    const Vec2 ws = w.size;
    fitted(kit::makeText(w, "TrainerTitle", {0, ws.y / 2 - 55}, {ws.x - 80, 70}, say(SourceTexts::Trainer), 40,
                         theme::accent, TextAnchor::MiddleLeft),
           24);
    trainer.status = &fitted(kit::makeText(w, "TrainerStatus", {0, ws.y / 2 - 125}, {ws.x - 80, 60}, "", 32,
                                           theme::info, TextAnchor::MiddleLeft),
                             20);
    InputField& field =
        kit::makeInputField(w, "CallField", {-130, 20}, {ws.x - 340, 130}, say(SourceTexts::TypeCall), 60);
    trainer.copyField = &field;
    Button& check = kit::makeButton(w, "CheckButton", {ws.x / 2 - 140, 20}, {220, 130}, say(SourceTexts::Check), 40,
                                    theme::accent, theme::black);
    fitted(kit::buttonLabel(check), 22);
    Button& repeat =
        kit::makeButton(w, "RepeatButton", {-ws.x / 4, -ws.y / 2 + 80}, {360, 110}, say(SourceTexts::Repeat), 36);
    Button& finish =
        kit::makeButton(w, "FinishButton", {ws.x / 4, -ws.y / 2 + 80}, {360, 110}, say(SourceTexts::Finish), 36);
    for (Button* b : {&repeat, &finish}) fitted(kit::buttonLabel(*b), 20);
    trainer.covers.push_back(&w);

    // Over the readout: how the last call went, and the score.
    Panel& readout = coverOver(*canvas, "Readout", "TrainerReadoutCover");
    SceneObject& r = readout.object();
    const Vec2 rs = r.size;
    trainer.lastResult =
        &fitted(kit::makeText(r, "LastResult", {0, rs.y / 4}, {rs.x - 60, rs.y / 2 - 40}, "", 44, theme::text), 22);
    trainer.scoreText = &fitted(
        kit::makeText(r, "TrainerScore", {0, -rs.y / 4}, {rs.x - 60, rs.y / 2 - 40}, "", 40, theme::textDim), 20);
    trainer.covers.push_back(&r);
    for (const char* name : {"LoadButton", "SaveButton", "OptionsButton", "TextButton"})
        if (SceneObject* o = canvas->findChild(name)) trainer.leaveWays.push_back(o);

    // Enter checks the call, as the phone keyboard's Done does.
    field.onEndEdit.connect([&trainer](const std::string&) {
        if (trainer.runtime().input().pressedThisFrame(Key::Return)) trainer.Check();
    });
    check.onClick.connect([&trainer] { trainer.Check(); });
    repeat.onClick.connect([&trainer] { trainer.Repeat(); });
    finish.onClick.connect([&trainer] { trainer.Finish(); });
}

}  // namespace quorix
