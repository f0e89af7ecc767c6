// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the sources page. Canvas units (1200 x 2600, origin at the centre, y up): the header,
// the four kinds in two rows, the note, then the word and callsign settings in cards, and the
// callsign trainer's and the recognition drill's buttons.
#include "scenes/SourcesScene.h"

#include <algorithm>
#include <string>

#include "engine/platform/Preferences.h"
#include "engine/runtime/Runtime.h"
#include "navigation/MenuReturn.h"
#include "practice/EchoDrill.h"
#include "practice/EchoTrainer.h"
#include "practice/SourceChoice.h"
#include "practice/SourcePage.h"
#include "scenes/SceneKit.h"
#include "state/SceneNames.h"
#include "texts/EchoTexts.h"
#include "texts/IcrTexts.h"
#include "texts/PracticeTexts.h"
#include "texts/SourceTexts.h"

namespace quorix {

using namespace engine;

namespace {

constexpr float kHeaderY = 1232, kLessonY = 1080, kKindsY = 900, kKindsGap = 160, kNoteY = 590;
constexpr float kWordsCardY = 300, kCallsCardY = -150, kTrainerY = -520, kIcrY = -720;
constexpr float kEchoY = -920, kStreakTextY = -1050, kStreakY = -1130;
constexpr float kWidth = 1140, kSliderWidth = 1000;

Slider& slider(SceneObject& parent, const char* name, float y, float min, float max) {
    Slider& s = kit::makeSlider(parent, name, {0, y}, {kSliderWidth, 80}, min, max, min, true);
    s.style().trackThickness = 14;
    s.style().handleRadius = 30;
    return s;
}

}  // namespace

void buildSourcesScene(Scene& scene) {
    SceneObject& canvas = kit::makeCanvas(scene, "Canvas");
    const Platform& platform = scene.runtime().platform();
    const auto say = [&platform](SourceTexts::Id id) { return sourceText(id, platform); };
    canvas.addComponent<MenuReturn>();

    Button& back = kit::makeButton(canvas, "BackButton", {-450, kHeaderY}, {260, 100},
                                   "\u2039 " + practiceText(PracticeTexts::Back, platform), 36);
    kit::fitted(kit::buttonLabel(back), 22);
    kit::fitted(kit::makeText(canvas, "Title", {90, kHeaderY}, {800, 100}, say(SourceTexts::PageTitle), 56), 30);

    SceneObject& root = kit::makeObject(canvas, "SourcePage", {0, 0}, {0, 0});
    auto& page = root.addComponent<practice::SourcePage>();
    page.chosenColor = theme::accent;
    page.plainColor = theme::text;
    page.lessonText =
        &kit::fitted(kit::makeText(canvas, "LessonText", {0, kLessonY}, {kWidth, 90}, "", 44, theme::textDim), 26);

    const SourceTexts::Id kinds[] = {SourceTexts::Groups, SourceTexts::Words, SourceTexts::Calls, SourceTexts::Qso};
    for (int i = 0; i < 4; ++i) {
        const Vec2 pos{i % 2 == 0 ? -285.f : 285.f, kKindsY - kKindsGap * static_cast<float>(static_cast<int>(i / 2))};
        Button& b = kit::makeButton(canvas, "Kind" + std::to_string(i), pos, {540, 140}, say(kinds[i]), 44);
        kit::fitted(kit::buttonLabel(b), 24);
        page.kindButtons[static_cast<std::size_t>(i)] = &b;
        b.onClick.connect([&page, i] { page.Choose(i); });
    }
    page.noteText = &kit::fitted(kit::makeText(canvas, "Note", {0, kNoteY}, {kWidth, 150}, "", 36, theme::info), 22);

    Panel& words = kit::makePanel(canvas, "WordsCard", {0, kWordsCardY}, {kWidth, 440}, theme::surface, 36);
    words.setRaycastTarget(false);
    SceneObject& wc = words.object();
    page.lengthText = &kit::fitted(
        kit::makeText(wc, "LengthText", {0, 170}, {kSliderWidth, 70}, "", 38, theme::text, TextAnchor::MiddleLeft), 22);
    page.minSlider =
        &slider(wc, "MinLength", 90, practice::SourceChoice::kMinLength, practice::SourceChoice::kMaxLength);
    page.maxSlider =
        &slider(wc, "MaxLength", 0, practice::SourceChoice::kMinLength, practice::SourceChoice::kMaxLength);
    page.gapText = &kit::fitted(
        kit::makeText(wc, "GapText", {0, -90}, {kSliderWidth, 70}, "", 38, theme::text, TextAnchor::MiddleLeft), 22);
    page.gapSlider = &slider(wc, "ExtraGap", -170, 0,
                             static_cast<float>(static_cast<int>(practice::SourceChoice::kMaxExtraGapMs /
                                                                 practice::SourceChoice::kExtraGapStepMs)));

    Panel& calls = kit::makePanel(canvas, "CallsCard", {0, kCallsCardY}, {kWidth, 300}, theme::surface, 36);
    calls.setRaycastTarget(false);
    SceneObject& cc = calls.object();
    kit::fitted(kit::makeText(cc, "AffixText", {-110, 70}, {840, 100}, say(SourceTexts::Affixes), 36, theme::text,
                              TextAnchor::MiddleLeft),
                20);
    page.affixToggle = &kit::makeToggle(cc, "AffixToggle", {450, 70}, {150, 80}, false);
    kit::fitted(kit::makeText(cc, "InLessonText", {-110, -70}, {840, 100}, say(SourceTexts::InLesson), 36, theme::text,
                              TextAnchor::MiddleLeft),
                20);
    page.inLessonToggle = &kit::makeToggle(cc, "InLessonToggle", {450, -70}, {150, 80}, false);

    Button& trainer = kit::makeButton(canvas, "TrainerButton", {0, kTrainerY}, {800, 160}, say(SourceTexts::Trainer),
                                      52, theme::accent, theme::black);
    kit::fitted(kit::buttonLabel(trainer), 28);
    // The recognition drill, in the lesson the menu shows.
    Button& icr = kit::makeButton(canvas, "IcrButton", {0, kIcrY}, {800, 160},
                                  icrText(IcrTexts::SourcesButton, platform), 48, theme::accent, theme::black);
    kit::fitted(kit::buttonLabel(icr), 26);
    Runtime& runtime = scene.runtime();
    icr.onClick.connect([&runtime] { runtime.loadScene(scenes::kIcr); });

    // The echo drill, and the run of right answers that makes it faster.
    Button& echo = kit::makeButton(canvas, "EchoButton", {0, kEchoY}, {800, 140},
                                   echoText(EchoTexts::MenuButton, platform), 44, theme::surfaceRaised, theme::accent);
    kit::fitted(kit::buttonLabel(echo), 24);
    engine::Preferences& prefs = scene.runtime().preferences();
    const int streak = std::clamp(prefs.getInt(practice::EchoTrainer::kStreakKey, practice::EchoDrill::kDefaultStreak),
                                  practice::EchoDrill::kMinStreak, practice::EchoDrill::kMaxStreak);
    Text& streakText = kit::fitted(kit::makeText(canvas, "EchoStreakText", {0, kStreakTextY}, {kSliderWidth, 70}, "",
                                                 36, theme::text, TextAnchor::MiddleLeft),
                                   20);
    Slider& streakSlider =
        slider(canvas, "EchoStreak", kStreakY, practice::EchoDrill::kMinStreak, practice::EchoDrill::kMaxStreak);
    streakSlider.setValue(static_cast<float>(streak));
    const auto showStreak = [&streakText, &platform](int n) {
        streakText.setText(echoText(EchoTexts::Streak, currentTextSet(platform), {std::to_string(n)}));
    };
    showStreak(streak);
    streakSlider.onValueChanged.connect([&prefs, showStreak](float v) {
        const int n = static_cast<int>(v);
        prefs.setInt(practice::EchoTrainer::kStreakKey, n);
        showStreak(n);
    });
    echo.onClick.connect([&scene] { scene.runtime().loadScene(scenes::kEcho); });

    page.minSlider->onValueChanged.connect([&page](float) { page.OnLengthChanged(); });
    page.maxSlider->onValueChanged.connect([&page](float) { page.OnLengthChanged(); });
    page.gapSlider->onValueChanged.connect([&page](float) { page.OnGapChanged(); });
    page.affixToggle->onValueChanged.connect([&page](bool) { page.OnCallOptionChanged(); });
    page.inLessonToggle->onValueChanged.connect([&page](bool) { page.OnCallOptionChanged(); });
    trainer.onClick.connect([&page] { page.CallTrainer(); });
    back.onClick.connect([&page] { page.Back(); });
}

}  // namespace quorix
