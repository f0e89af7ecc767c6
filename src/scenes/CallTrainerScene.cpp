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

    Panel& window = kit::coverOver(*canvas, "TextWinObj", "TrainerPanel", theme::info);
    SceneObject& w = window.object();
    const Vec2 ws = w.size;
    kit::fitted(kit::makeText(w, "TrainerTitle", {0, ws.y / 2 - 55}, {ws.x - 80, 70}, say(SourceTexts::Trainer), 40,
                              theme::accent, TextAnchor::MiddleLeft),
                24);
    trainer.status = &kit::fitted(kit::makeText(w, "TrainerStatus", {0, ws.y / 2 - 125}, {ws.x - 80, 60}, "", 32,
                                                theme::info, TextAnchor::MiddleLeft),
                                  20);
    InputField& field =
        kit::makeInputField(w, "CallField", {-130, 20}, {ws.x - 340, 130}, say(SourceTexts::TypeCall), 60);
    trainer.copyField = &field;
    Button& check = kit::makeButton(w, "CheckButton", {ws.x / 2 - 140, 20}, {220, 130}, say(SourceTexts::Check), 40,
                                    theme::accent, theme::black);
    kit::fitted(kit::buttonLabel(check), 22);
    Button& repeat =
        kit::makeButton(w, "RepeatButton", {-ws.x / 4, -ws.y / 2 + 80}, {360, 110}, say(SourceTexts::Repeat), 36);
    Button& finish =
        kit::makeButton(w, "FinishButton", {ws.x / 4, -ws.y / 2 + 80}, {360, 110}, say(SourceTexts::Finish), 36);
    for (Button* b : {&repeat, &finish}) kit::fitted(kit::buttonLabel(*b), 20);
    trainer.covers.push_back(&w);

    // Over the readout: how the last call went, and the score.
    Panel& readout = kit::coverOver(*canvas, "Readout", "TrainerReadoutCover", theme::info);
    SceneObject& r = readout.object();
    const Vec2 rs = r.size;
    trainer.lastResult = &kit::fitted(
        kit::makeText(r, "LastResult", {0, rs.y / 4}, {rs.x - 60, rs.y / 2 - 40}, "", 44, theme::text), 22);
    trainer.scoreText = &kit::fitted(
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
