#include "Gallery.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/ToneBank.h"
#include "engine/runtime/Runtime.h"
#include "scenes/SceneKit.h"

namespace quorix::sandbox {

using namespace engine;
namespace th = kit::theme;

void buildGallery(Scene& scene) {
    SceneObject& canvas = kit::makeCanvas(scene);
    AudioSource& tone = canvas.addComponent<AudioSource>();
    tone.setClip(scene.runtime().tones().get("t100"));
    tone.setVolume(0.8f);

    kit::makeText(canvas, "Title", {0, 1180}, {1100, 120}, "Widget gallery", 72);
    Text& status = kit::makeText(canvas, "Status", {0, 1060}, {1100, 80}, "Ready", 40, th::textDim);

    Panel& card = kit::makePanel(canvas, "Card", {0, 560}, {1100, 860});
    SceneObject& c = card.object();

    Button& beep = kit::makeButton(c, "Beep", {-280, 320}, {440, 140}, "Beep", 48, th::accent, th::black);
    beep.onClick.connect([&tone, &status] {
        tone.playDelayed(kBeepDelay);
        status.setText("Beep: tone in 250 ms");
    });
    Button& disabled = kit::makeButton(c, "Disabled", {280, 320}, {440, 140}, "Disabled", 48);
    disabled.setInteractable(false);

    Slider& horizontal = kit::makeSlider(c, "Horizontal", {0, 140}, {960, 80}, 0, 100, 30, true);
    horizontal.onValueChanged.connect([&status](float v) { status.setText("Slider: " + std::to_string(int(v))); });

    Toggle& sw = kit::makeToggle(c, "Switch", {-380, -40}, {180, 90}, false);
    sw.onValueChanged.connect([&status](bool on) { status.setText(on ? "Switch: on" : "Switch: off"); });
    kit::makeText(c, "SwitchLabel", {-110, -40}, {300, 90}, "Switch", 40, th::text, TextAnchor::MiddleLeft);
    Toggle& box = kit::makeToggle(c, "Checkbox", {160, -40}, {90, 90}, true);
    box.style().look = ToggleStyle::Look::Checkbox;
    kit::makeText(c, "CheckLabel", {360, -40}, {260, 90}, "Check", 40, th::text, TextAnchor::MiddleLeft);

    InputField& field = kit::makeInputField(c, "Field", {0, -200}, {960, 120}, "Type here…", 44);
    field.onValueChanged.connect([&status](const std::string& t) { status.setText("Field: " + t); });

    Text& fit = kit::makeText(c, "BestFit", {0, -340}, {960, 110},
                              "Best fit: this line shrinks to fit its box — Привет, і ї є ґ ў ą ł, 你好, こんにちは",
                              60, th::text);
    fit.setBestFit(true);
    fit.setResizeTextMinSize(12);
    fit.setResizeTextMaxSize(60);

    // Shapes.
    kit::makeImage(canvas, "Circle", {-420, -60}, {160, 160}, th::accent, Image::Shape::Circle);
    kit::makeImage(canvas, "Ring", {-200, -60}, {160, 160}, th::info, Image::Shape::Ring).setThickness(18);
    kit::makeImage(canvas, "Rect", {20, -60}, {160, 160}, th::positive, Image::Shape::Rect);
    kit::makeImage(canvas, "Outline", {240, -60}, {160, 160}, th::danger, Image::Shape::RoundedRect, 30)
        .setThickness(10);
    SceneObject& tilted = kit::makeImage(canvas, "Tilted", {450, -60}, {160, 60}, th::text).object();
    tilted.localEulerAngles.z = 20;

    // A scrolling list of entries.
    Panel& listBack = kit::makePanel(canvas, "ListPanel", {0, -640}, {1100, 860});
    ScrollList& list = kit::makeScrollList(listBack.object(), "List", {0, 0}, {1060, 820}, 12);
    for (int i = 1; i <= 30; ++i) {
        const std::string name = "Entry" + std::to_string(i);
        Button& entry = kit::makeButton(list.content(), name, {0, 0}, {1020, 110}, "Entry " + std::to_string(i), 40);
        kit::buttonLabel(entry).setAlignment(TextAnchor::MiddleLeft);
        entry.onClick.connect([&status, i] { status.setText("Entry " + std::to_string(i)); });
    }
}

void registerGallery(Runtime& runtime) { runtime.registerScene(kGalleryScene, buildGallery); }

}  // namespace quorix::sandbox
