// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the recognition drill over the key screen. Canvas units as in KeyScene.cpp: the panels
// take the screen from under the header to above the paddle's band.
#include "scenes/IcrScene.h"

#include <string>

#include "engine/runtime/Runtime.h"
#include "keyscreen/KeyMover.h"
#include "keyscreen/SpokenAnswers.h"
#include "practice/IcrDrill.h"
#include "scenes/KeyScene.h"
#include "scenes/SceneKit.h"
#include "texts/IcrTexts.h"
#include "texts/PracticeTexts.h"

namespace quorix {

using namespace engine;

namespace {

constexpr float kPanelTop = 1160, kPanelBottom = -890;
constexpr Vec2 kPanel{0, (kPanelTop + kPanelBottom) / 2}, kPanelSize{1170, kPanelTop - kPanelBottom};
constexpr float kTop = kPanelSize.y / 2, kInner = 1090;
constexpr float kGridTop = kTop - 650, kGridBottom = -kTop + 180;

Panel& panel(SceneObject& canvas, const std::string& name, Color color) {
    Panel& p = kit::makePanel(canvas, name, kPanel, kPanelSize, color, 40);
    Image& rim = kit::makeImage(p.object(), "Rim", {0, 0}, kPanelSize, theme::info, Image::Shape::RoundedRect, 40);
    rim.setRaycastTarget(false);
    rim.setThickness(4);
    return p;
}

void buildDrill(SceneObject& canvas, practice::IcrDrill& drill, const Platform& platform) {
    const auto say = [&platform](IcrTexts::Id id) { return icrText(id, platform); };
    SceneObject& p = panel(canvas, "IcrPanel", theme::surface).object();
    kit::fitted(kit::makeText(p, "IcrTitle", {0, kTop - 60}, {kInner, 80}, say(IcrTexts::Title), 44, theme::accent,
                              TextAnchor::MiddleLeft),
                24);
    drill.status = &kit::fitted(
        kit::makeText(p, "IcrStatus", {0, kTop - 140}, {kInner, 60}, "", 34, theme::info, TextAnchor::MiddleLeft), 20);
    drill.lastResult =
        &kit::fitted(kit::makeText(p, "IcrLast", {0, kTop - 250}, {kInner, 120}, "", 72, theme::text), 30);
    drill.scoreText =
        &kit::fitted(kit::makeText(p, "IcrScore", {0, kTop - 355}, {kInner, 60}, "", 36, theme::textDim), 20);

    const float speedY = kTop - 455;
    Button& slower = kit::makeButton(p, "IcrSlower", {-470, speedY}, {140, 100}, "\u2212", 60);
    Button& faster = kit::makeButton(p, "IcrFaster", {470, speedY}, {140, 100}, "+", 60);
    slower.setAccessibleName(say(IcrTexts::Slower));
    faster.setAccessibleName(say(IcrTexts::Faster));
    drill.speedText = &kit::fitted(kit::makeText(p, "IcrSpeed", {0, speedY}, {760, 90}, "", 40, theme::text), 22);
    const float rowY = kTop - 570;
    Button& scope = kit::makeButton(p, "IcrScope", {-275, rowY}, {540, 100}, "", 34);
    Button& limit = kit::makeButton(p, "IcrLimit", {275, rowY}, {540, 100}, "", 34);
    drill.scopeLabel = &kit::fitted(kit::buttonLabel(scope), 18);
    drill.limitLabel = &kit::fitted(kit::buttonLabel(limit), 18);

    SceneObject& grid =
        kit::makeObject(p, "IcrGrid", {0, (kGridTop + kGridBottom) / 2}, {kInner, kGridTop - kGridBottom});
    drill.gridSize = grid.size;
    for (int i = 0; i < practice::IcrDrill::kGridCells; ++i) {
        Button& cell = kit::makeButton(grid, "Cell" + std::to_string(i), {0, 0}, {100, 100}, "", 64,
                                       theme::surfaceRaised, theme::text);
        drill.cells.push_back(&cell);
        drill.cellLabels.push_back(&kit::fitted(kit::buttonLabel(cell), 14));
        cell.onClick.connect([&drill, i] { drill.Tap(static_cast<std::size_t>(i)); });
    }

    const float bottomY = -kTop + 90;
    InputField& field = kit::makeInputField(p, "IcrAnswer", {-250, bottomY}, {560, 110}, say(IcrTexts::Answer), 44);
    drill.answerField = &field;
    if (Text* hint = field.placeholder()) kit::fitted(*hint, 18);
    Button& finish = kit::makeButton(p, "IcrFinish", {350, bottomY}, {360, 110}, say(IcrTexts::Finish), 40,
                                     theme::accent, theme::black);
    kit::fitted(kit::buttonLabel(finish), 22);
    drill.covers.push_back(&p);

    field.onValueChanged.connect([&drill](const std::string&) { drill.OnAnswerTyped(); });
    slower.onClick.connect([&drill] { drill.Slower(); });
    faster.onClick.connect([&drill] { drill.Faster(); });
    scope.onClick.connect([&drill] { drill.ToggleScope(); });
    limit.onClick.connect([&drill] { drill.NextLimit(); });
    finish.onClick.connect([&drill] { drill.Finish(); });
}

void buildResult(SceneObject& canvas, practice::IcrDrill& drill, const Platform& platform) {
    SceneObject& p = panel(canvas, "IcrResult", theme::background).object();
    kit::fitted(kit::makeText(p, "ResultTitle", {0, kTop - 90}, {kInner, 80}, icrText(IcrTexts::ResultTitle, platform),
                              48, theme::text),
                28);
    drill.resultScore =
        &kit::fitted(kit::makeText(p, "ResultScore", {0, kTop - 220}, {kInner, 120}, "", 60, theme::accent), 30);
    drill.resultTable =
        &kit::fitted(kit::makeText(p, "ResultTable", {0, (kTop - 300 + -kTop + 330) / 2}, {kInner, 2 * kTop - 630}, "",
                                   40, theme::text, TextAnchor::UpperCenter),
                     16);
    drill.storedText =
        &kit::fitted(kit::makeText(p, "ResultStored", {0, -kTop + 250}, {kInner, 70}, "", 30, theme::textDim), 18);
    const float y = -kTop + 110;
    Button& again = kit::makeButton(p, "Again", {-280, y}, {500, 120}, practiceText(PracticeTexts::Again, platform), 38,
                                    theme::accent, theme::black);
    Button& back = kit::makeButton(p, "Back", {280, y}, {500, 120}, practiceText(PracticeTexts::Back, platform), 38);
    for (Button* b : {&again, &back}) kit::fitted(kit::buttonLabel(*b), 22);
    again.onClick.connect([&drill] { drill.Again(); });
    back.onClick.connect([&drill] { drill.Back(); });
    drill.resultPanel = &p;
    p.setActive(false);
}

}  // namespace

void buildIcrScene(Scene& scene, AppState& state) {
    buildKeyScene(scene, state);
    SceneObject* canvas = scene.find("Canvas");
    KeyMover* km = scene.findComponent<KeyMover>();
    if (!canvas || !km) return;
    const Platform& platform = scene.runtime().platform();
    SceneObject& root = kit::makeObject(*canvas, "IcrDrill", {0, 0}, {0, 0});
    auto& drill = root.addComponent<practice::IcrDrill>();
    drill.keyMover = km;
    // The spoken answers say a character only once it was missed: said as it is sent, it would
    // give the answer away.
    if (auto* answers = scene.findComponent<SpokenAnswers>()) {
        answers->followKey = false;
        drill.addListener([answers](const practice::IcrEvent& e) {
            if (e.kind == practice::IcrEvent::Kind::Missed) answers->say(e.character);
        });
    }
    buildDrill(*canvas, drill, platform);
    buildResult(*canvas, drill, platform);
    for (const char* name : {"LoadButton", "SaveButton", "OptionsButton", "TextButton"})
        if (SceneObject* o = canvas->findChild(name)) drill.leaveWays.push_back(o);
}

}  // namespace quorix
