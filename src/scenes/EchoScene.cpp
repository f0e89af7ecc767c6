// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the echo drill over the key screen. Canvas units as in KeyScene.cpp; the panels take the
// rectangles of the receive window and the readout they cover.
#include "scenes/EchoScene.h"

#include <string>

#include "engine/runtime/Runtime.h"
#include "keyscreen/KeyMover.h"
#include "keyscreen/SpokenAnswers.h"
#include "practice/EchoTrainer.h"
#include "practice/TimingStrip.h"
#include "scenes/KeyScene.h"
#include "scenes/SceneKit.h"
#include "texts/EchoTexts.h"
#include "texts/SourceTexts.h"

namespace quorix {

using namespace engine;

void buildEchoScene(Scene& scene, AppState& state) {
    buildKeyScene(scene, state);
    SceneObject* canvas = scene.find("Canvas");
    KeyMover* km = scene.findComponent<KeyMover>();
    if (!canvas || !km) return;
    // The item said as it is sent would give the answer away before the learner keys it.
    if (auto* answers = scene.findComponent<SpokenAnswers>()) answers->followKey = false;
    const Platform& platform = scene.runtime().platform();
    const auto say = [&platform](EchoTexts::Id id) { return echoText(id, platform); };

    SceneObject& root = kit::makeObject(*canvas, "EchoDrill", {0, 0}, {0, 0});
    auto& trainer = root.addComponent<practice::EchoTrainer>();
    trainer.keyMover = km;

    Panel& window = kit::coverOver(*canvas, "TextWinObj", "EchoPanel", theme::accent);
    SceneObject& w = window.object();
    const Vec2 ws = w.size;
    const float top = ws.y / 2;
    kit::fitted(kit::makeText(w, "EchoTitle", {0, top - 50}, {ws.x - 80, 64}, say(EchoTexts::Title), 40, theme::accent,
                              TextAnchor::MiddleLeft),
                22);
    trainer.status = &kit::fitted(
        kit::makeText(w, "EchoStatus", {0, top - 112}, {ws.x - 80, 56}, "", 34, theme::info, TextAnchor::MiddleLeft),
        20);
    trainer.lastResult = &kit::fitted(
        kit::makeText(w, "EchoResult", {0, top - 172}, {ws.x - 80, 60}, "", 40, theme::text, TextAnchor::MiddleLeft),
        20);
    SceneObject& stripObject = kit::makeObject(w, "TimingStrip", {0, top - 285}, {ws.x - 60, 150});
    auto& strip = stripObject.addComponent<practice::TimingStrip>();
    strip.setRaycastTarget(false);
    strip.sentColor = theme::info;
    strip.keyedColor = theme::accent;
    strip.lineColor = theme::outline;
    strip.labelColor = theme::textDim;
    trainer.strip = &strip;

    const float buttonsY = -top + 70, buttonWidth = (ws.x - 120) / 3;
    Button& done = kit::makeButton(w, "EchoDone", {-(buttonWidth + 20), buttonsY}, {buttonWidth, 100},
                                   say(EchoTexts::Done), 38, theme::accent, theme::black);
    Button& repeat = kit::makeButton(w, "EchoRepeat", {0, buttonsY}, {buttonWidth, 100},
                                     sourceText(SourceTexts::Repeat, platform), 36);
    Button& finish = kit::makeButton(w, "EchoFinish", {buttonWidth + 20, buttonsY}, {buttonWidth, 100},
                                     sourceText(SourceTexts::Finish, platform), 36);
    for (Button* b : {&done, &repeat, &finish}) kit::fitted(kit::buttonLabel(*b), 20);
    trainer.covers.push_back(&w);

    // Over the readout: the sending figures and the score.
    Panel& readout = kit::coverOver(*canvas, "Readout", "EchoReadoutCover", theme::accent);
    SceneObject& r = readout.object();
    const Vec2 rs = r.size;
    // Six lines of figures above, three of the score below.
    trainer.figures = &kit::fitted(
        kit::makeText(r, "EchoFigures", {0, rs.y * 0.2f - 5}, {rs.x - 40, rs.y * 0.6f - 30}, "", 32, theme::text), 14);
    trainer.scoreText = &kit::fitted(
        kit::makeText(r, "EchoScore", {0, -rs.y * 0.3f - 5}, {rs.x - 40, rs.y * 0.4f - 40}, "", 32, theme::textDim),
        14);
    trainer.covers.push_back(&r);
    for (const char* name : {"LoadButton", "SaveButton", "OptionsButton", "TextButton"})
        if (SceneObject* o = canvas->findChild(name)) trainer.leaveWays.push_back(o);

    done.onClick.connect([&trainer] { trainer.Done(); });
    repeat.onClick.connect([&trainer] { trainer.Repeat(); });
    finish.onClick.connect([&trainer] { trainer.Finish(); });
}

}  // namespace quorix
