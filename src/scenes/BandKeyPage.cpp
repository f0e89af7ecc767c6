// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the "Band and key" page. Canvas units as in MenuScene.cpp (1280 x 2560, y up): the
// header at y 1232, the band rows from y 1000 down, the key options' area from y -300 down.
#include "scenes/BandKeyPage.h"

#include <cmath>
#include <functional>

#include "engine/input/Input.h"
#include "engine/platform/Advertising.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "menu/MenuScr.h"
#include "options/BandOptions.h"
#include "scenes/KeyOptions.h"
#include "scenes/SceneKit.h"
#include "state/AppState.h"
#include "texts/BandTexts.h"
#include "texts/PracticeTexts.h"

namespace quorix {

using namespace engine;

namespace {

// Escape on the page: its way back. The Escape is spent there, so holding it on does not also
// quit from the options page.
class EscapeBack : public Component {
public:
    std::function<void()> onEscape;
    void update() override {
        Input& input = runtime().input();
        if (!input.held(Key::Escape) || runtime().advertising().interstitialShowing()) return;
        input.claim(Key::Escape);
        if (onEscape) onEscape();
    }
    double nextDue() const override { return kDueNever; }
};

constexpr float kHeaderY = 1232, kRowWidth = 1140, kSliderWidth = 1040;
constexpr float kKeyAreaTop = -330, kKeyAreaBottom = -1000;

Toggle& toggleRow(SceneObject& page, const std::string& name, float y, const std::string& text) {
    Panel& row = kit::makePanel(page, name, {0, y}, {kRowWidth, 110}, theme::surface, 30);
    Button& flip = row.object().addComponent<Button>();
    flip.setColors(kit::shadedBlock());
    Toggle& toggle = kit::makeToggle(row.object(), name + "Toggle", {-510, 0}, {70, 70}, false);
    toggle.style().look = ToggleStyle::Look::Checkbox;
    toggle.style().box = theme::text;
    toggle.style().check = theme::accent;
    flip.onClick.connect([&toggle] { toggle.setIsOn(!toggle.isOn()); });
    kit::fitted(
        kit::makeText(row.object(), name + "Label", {60, 0}, {920, 90}, text, 40, theme::text, TextAnchor::MiddleLeft),
        20);
    return toggle;
}

// A slider in steps of `step`, its title at the left above it and its value at the right.
BandOptions::Row sliderRow(SceneObject& page, const std::string& name, float y, const std::string& title, float min,
                           float max, float step) {
    Panel& back = kit::makePanel(page, name + "Row", {0, y + 22}, {kRowWidth, 130}, theme::surface, 30);
    back.setRaycastTarget(false);
    kit::fitted(kit::makeText(page, name + "Title", {-kSliderWidth / 2 + 330, y + 52}, {660, 56}, title, 32,
                              theme::textDim, TextAnchor::MiddleLeft),
                18);
    Text& value = kit::makeText(page, name + "Value", {kSliderWidth / 2 - 130, y + 52}, {260, 56}, "", 36,
                                theme::accent, TextAnchor::MiddleRight);
    Slider& s = kit::makeSlider(page, name, {0, y - 10}, {kSliderWidth, 60}, min, max, min, false);
    s.style().trackThickness = 10;
    s.style().handleRadius = 24;
    s.setKeyStep(step);
    s.setFocusFrame(&back.object());
    s.onValueChanged.connect([&s, step](float v) {
        const float snapped = std::round(v / step) * step;
        if (std::fabs(snapped - v) > 1e-4f) s.setValue(snapped);
    });
    return {&s, &value};
}

}  // namespace

void addBandKeyPage(SceneObject& canvas, SceneObject& optionsPage, AppState& state) {
    const Platform& platform = canvas.scene().runtime().platform();
    const TextSet set = currentTextSet(platform);
    const auto say = [set](BandTexts::Id id) { return bandText(id, set); };

    Button& open = kit::makeButton(optionsPage, "BandKeyButton", {300, kHeaderY}, {420, 100},
                                   say(BandTexts::BandAndKey) + " \u203a", 34, theme::surface);
    kit::fitted(kit::buttonLabel(open), 18);

    SceneObject& page = kit::makeObject(canvas, "bandkey", {0, 0}, {0, 0});
    Button& back = kit::makeButton(page, "BandKeyBack", {-522, kHeaderY}, {110, 100}, "\u2039", 84);
    back.setAccessibleName(practiceText(PracticeTexts::Back, platform));
    kit::buttonLabel(back).object().size.y = 130;
    kit::fitted(
        kit::makeText(page, "BandKeyTitle", {60, kHeaderY}, {900, 110}, say(BandTexts::BandAndKey), 64, theme::text),
        30);
    kit::fitted(kit::makeText(page, "ConditionsTitle", {0, 1080}, {kRowWidth, 80}, say(BandTexts::Conditions), 40,
                              theme::accent, TextAnchor::MiddleLeft),
                20);

    auto& band = page.addComponent<BandOptions>(state.practice.band);
    band.noise = &toggleRow(page, "Noise", 960, say(BandTexts::Noise));
    band.snr = sliderRow(page, "Snr", 820, say(BandTexts::Snr), -10, 30, 1);
    band.qsb = &toggleRow(page, "Qsb", 660, say(BandTexts::Fading));
    band.qsbRate = sliderRow(page, "QsbRate", 520, say(BandTexts::FadingRate), 0.05f, 2, 0.05f);
    band.qsbDepth = sliderRow(page, "QsbDepth", 370, say(BandTexts::FadingDepth), 3, 30, 1);
    band.qrm = &toggleRow(page, "Qrm", 210, say(BandTexts::SecondStation));
    band.qrmDb = sliderRow(page, "QrmDb", 70, say(BandTexts::Weaker), 0, 30, 1);
    band.qrmOffset = sliderRow(page, "QrmOffset", -80, say(BandTexts::Offset), -500, 500, 10);
    for (Toggle* t : {band.noise, band.qsb, band.qrm}) t->onValueChanged.connect([&band](bool) { band.Changed(); });
    for (BandOptions::Row* r : {&band.snr, &band.qsbRate, &band.qsbDepth, &band.qrmDb, &band.qrmOffset})
        r->slider->onValueChanged.connect([&band](float) { band.Changed(); });

    kit::fitted(kit::makeText(page, "KeyTitle", {0, kKeyAreaTop + 60}, {kRowWidth, 80}, say(BandTexts::KeyOptions), 40,
                              theme::accent, TextAnchor::MiddleLeft),
                20);
    SceneObject& keyArea = kit::makeObject(page, "KeyOptions", {0, (kKeyAreaTop + kKeyAreaBottom) / 2},
                                           {kRowWidth, kKeyAreaTop - kKeyAreaBottom});
    buildKeyOptions(keyArea, state.keys);

    SceneObject* options = &optionsPage;
    SceneObject* bandPage = &page;
    open.onClick.connect([options, bandPage] {
        options->setActive(false);
        bandPage->setActive(true);
    });
    back.onClick.connect([options, bandPage] {
        bandPage->setActive(false);
        options->setActive(true);
    });
    // Escape goes back as the back button does; after the key options, whose key binding takes an
    // Escape first.
    page.addComponent<EscapeBack>().onEscape = [options, bandPage] {
        bandPage->setActive(false);
        options->setActive(true);
    };
    if (MenuScr* scr = canvas.scene().findComponent<MenuScr>()) scr->subPages.push_back(&page);
    page.setActive(false);
}

}  // namespace quorix
