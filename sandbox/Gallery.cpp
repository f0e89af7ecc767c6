// SPDX-License-Identifier: GPL-3.0-or-later
// The widget gallery, built with the engine's own constructors in a palette of its own.
#include "Gallery.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/ToneBank.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Builders.h"

namespace quorix::sandbox {

using namespace engine;
using namespace engine::build;

namespace {

// The gallery's colours: a neutral grey scheme, so that the widgets' own default looks show.
namespace palette {
constexpr Color background{20, 22, 26, 255};
constexpr Color card{38, 40, 46, 255};
constexpr Color button{58, 61, 70, 255};
constexpr Color text{240, 240, 240, 255};
constexpr Color dim{160, 160, 168, 255};
constexpr Color blue{80, 160, 255, 255};
constexpr Color green{76, 175, 80, 255};
constexpr Color red{229, 83, 75, 255};
constexpr Color black{0, 0, 0, 255};
}  // namespace palette

}  // namespace

void buildGallery(Scene& scene) {
    SceneObject& canvas = makeCanvas(scene, "Canvas", {1200, 2600}, 0.01f, palette::background);
    AudioSource& tone = canvas.addComponent<AudioSource>();
    tone.setClip(scene.runtime().tones().get("t100"));
    tone.setVolume(0.8f);

    makeText(canvas, "Title", {0, 1180}, {1100, 120}, "Widget gallery", 72, palette::text);
    Text& status = makeText(canvas, "Status", {0, 1060}, {1100, 80}, "Ready", 40, palette::dim);

    Panel& card = makePanel(canvas, "Card", {0, 560}, {1100, 860}, palette::card);
    SceneObject& c = card.object();

    Button& beep = makeButton(c, "Beep", {-280, 320}, {440, 140}, "Beep", 48, palette::blue, palette::black);
    beep.onClick.connect([&tone, &status] {
        tone.playDelayed(kBeepDelay);
        status.setText("Beep: tone in 250 ms");
    });
    Button& disabled = makeButton(c, "Disabled", {280, 320}, {440, 140}, "Disabled", 48, palette::button, palette::text);
    disabled.setInteractable(false);

    Slider& horizontal = makeSlider(c, "Horizontal", {0, 140}, {960, 80}, 0, 100, 30, true, SliderStyle{});
    horizontal.onValueChanged.connect([&status](float v) { status.setText("Slider: " + std::to_string(int(v))); });

    Toggle& sw = makeToggle(c, "Switch", {-380, -40}, {180, 90}, false, ToggleStyle{});
    sw.onValueChanged.connect([&status](bool on) { status.setText(on ? "Switch: on" : "Switch: off"); });
    makeText(c, "SwitchLabel", {-110, -40}, {300, 90}, "Switch", 40, palette::text, TextAnchor::MiddleLeft);
    Toggle& box = makeToggle(c, "Checkbox", {160, -40}, {90, 90}, true, ToggleStyle{});
    box.style().look = ToggleStyle::Look::Checkbox;
    makeText(c, "CheckLabel", {360, -40}, {260, 90}, "Check", 40, palette::text, TextAnchor::MiddleLeft);

    InputField& field = makeInputField(c, "Field", {0, -200}, {960, 120}, "Type here…", 44, false,
                                        {palette::button, palette::text, palette::dim, palette::blue});
    field.onValueChanged.connect([&status](const std::string& t) { status.setText("Field: " + t); });

    Text& fit = makeText(c, "BestFit", {0, -340}, {960, 110},
                              "Best fit: this line shrinks to fit its box — Привет, і ї є ґ ў ą ł, 你好, こんにちは",
                              60, palette::text);
    fit.setBestFit(true);
    fit.setResizeTextMinSize(12);
    fit.setResizeTextMaxSize(60);

    // Shapes.
    makeImage(canvas, "Circle", {-420, -60}, {160, 160}, palette::blue, Image::Shape::Circle);
    makeImage(canvas, "Ring", {-200, -60}, {160, 160}, palette::dim, Image::Shape::Ring).setThickness(18);
    makeImage(canvas, "Rect", {20, -60}, {160, 160}, palette::green, Image::Shape::Rect);
    makeImage(canvas, "Outline", {240, -60}, {160, 160}, palette::red, Image::Shape::RoundedRect, 30)
        .setThickness(10);
    SceneObject& tilted = makeImage(canvas, "Tilted", {450, -60}, {160, 60}, palette::text).object();
    tilted.localEulerAngles.z = 20;

    // A scrolling list of entries.
    Panel& listBack = makePanel(canvas, "ListPanel", {0, -640}, {1100, 860}, palette::card);
    ScrollList& list = makeScrollList(listBack.object(), "List", {0, 0}, {1060, 820}, 12);
    for (int i = 1; i <= 30; ++i) {
        const std::string name = "Entry" + std::to_string(i);
        Button& entry = makeButton(list.content(), name, {0, 0}, {1020, 110}, "Entry " + std::to_string(i), 40,
                                   palette::button, palette::text);
        buttonLabel(entry).setAlignment(TextAnchor::MiddleLeft);
        entry.onClick.connect([&status, i] { status.setText("Entry " + std::to_string(i)); });
    }
}

void registerGallery(Runtime& runtime) { runtime.registerScene(kGalleryScene, buildGallery); }

}  // namespace quorix::sandbox
