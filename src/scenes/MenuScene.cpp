// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the menu screen. Layout in canvas units (1200 x 2600, origin at the centre, y up). The
// demonstration's pointer positions fix where the controls stand: the pointer starts turned to
// point right (at the options button), its turns then aim it down at the lesson, previous and next
// buttons and the banner, up at the full-control and exit buttons, left at the Koch toggle and the
// pause sliders and right again at the volume slider; each control sits where the tip lands,
// kMenuPointerReach ahead of the pointer's position.
//
//   y  1232  options button (the pointer starts left of it)        header: back
//       930  name, its Morse, subtitle (under the tip card)        1045 title, 790 about and sound check
//       520  the lesson's symbols                                   520 demonstration switch
//       195  LESSON n FROM 55          <- tip from (34, 400)        260 Koch     <- tip from (-350, 260)
//      -130  PREVIOUS     NEXT         <- from (-307|339, 65)         0 "word"   <- tip from (-300, 0)
//      -470  FULL CONTROL              <- tip from (13, -666)      -260 "group"  <- tip from (-300, -260)
//      -810  EXIT                      <- tip from (13, -1000)     -520 volume   <- tip from (0, -520)
//     -1150  house banner, on both pages  <- tip from (13, -900)
#include "scenes/MenuScene.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/ToneBank.h"
#include "engine/runtime/Runtime.h"
#include "menu/AdsScript.h"
#include "menu/HouseAdsView.h"
#include "menu/LessonPreview.h"
#include "menu/MenuScr.h"
#include "options/ObjectTag.h"
#include "options/StorageLine.h"
#include "state/SceneNames.h"
#include "texts/CommonTexts.h"
#include "texts/KeySceneTexts.h"
#include "texts/PracticeTexts.h"
#include "texts/ScreenTexts.h"
#include "options/SliderScript.h"
#include "options/TogleAnim.h"
#include "options/TogleScript.h"
#include "options/HiddenSoundOption.h"
#include "options/VibrateOption.h"
#include "options/VolumeScript.h"
#include "scenes/BandKeyPage.h"
#include "scenes/PracticePage.h"
#include "scenes/MenuPractice.h"
#include "state/AppState.h"
#include "scenes/SceneKit.h"
#include "scenes/TourKit.h"
#include "state/VarsINI.h"

namespace quorix {

using namespace engine;

namespace {

constexpr Vec2 kPointerStart{350, 1232};
constexpr float kHeaderY = 1232;
constexpr Vec2 kTipCard{0, 930}, kTipCardSize{1100, 330};
constexpr Vec2 kPreviewCard{0, 520}, kPreviewCardSize{1000, 400};

// Menu page.
constexpr Vec2 kOptionsButton{522, kHeaderY}, kOptionsButtonSize{110, 100};
constexpr Vec2 kLessonButton{0, 195}, kLessonButtonSize{800, 180};
constexpr Vec2 kPrevButton{-300, -130}, kNextButton{300, -130}, kStepButtonSize{400, 160};
constexpr Vec2 kCustomButton{0, -470}, kCustomButtonSize{900, 160};
constexpr Vec2 kExitButton{0, -810}, kExitButtonSize{560, 150};
constexpr Vec2 kBanner{0, -1150}, kBannerSize{1080, 270};

// Options page: one row per option; a toggle's box sits at the left, where the pointer's tip lands.
constexpr float kRowWidth = 1140;
constexpr float kAnimRowY = 520, kKochRowY = 260, kWordRowY = 0, kGroupRowY = -260, kVolumeRowY = -520;
constexpr float kAboutRowY = 790;
// Below the run length's row, above the banner: only where the platform vibrates.
constexpr float kVibrateRowY = -935;
// Where the screen can hide (a browser page), the screen-off switch goes under the demonstration
// switch, which moves up into the room under the about row; the tour points at neither.
constexpr float kAnimRowHighY = 610, kHiddenSoundRowY = 435;
constexpr float kBoxX = -510, kBoxSize = 84, kToggleLabelLeft = -420;
constexpr float kSliderWidth = 1040, kSliderTitleRise = 78;

// Pause factors from half to five times the key screen's pauses, in tenths; the volume in
// twentieths. Whole steps keep the value texts short (1.3, not 1.337418). At the default factor 1
// the sliders' handles stand where the pointer's tip lands.
constexpr float kFactorMin = 0.5f, kFactorMax = 5;
constexpr float kFactorStepsPerUnit = 10, kVolumeStepsPerUnit = 20;

// A decoration: drawn, never hit, so that it cannot take a press meant for a control under it.
Image& deco(SceneObject& parent, const std::string& name, Vec2 pos, Vec2 size, Color color,
            Image::Shape shape = Image::Shape::RoundedRect, float radius = 0) {
    Image& img = kit::makeImage(parent, name, pos, size, color, shape, radius);
    img.setRaycastTarget(false);
    return img;
}

Text& label(SceneObject& parent, const std::string& name, Vec2 pos, Vec2 size, const std::string& text, int font,
            Color color, TextAnchor align = TextAnchor::MiddleLeft) {
    Text& t = kit::makeText(parent, name, pos, size, text, font, color, align);
    t.setBestFit(true);
    t.setResizeTextMinSize(font / 2);
    t.setResizeTextMaxSize(font);
    return t;
}

// Snaps a slider to steps of 1 / perUnit: the change handlers connected after this one then see
// the snapped value (the nested change runs them first with it, and they read the slider's value).
void snapTo(Slider& s, float perUnit) {
    s.setKeyStep(1 / perUnit);
    s.onValueChanged.connect([&s, perUnit](float v) {
        const float snapped = std::round(v * perUnit) / perUnit;
        if (snapped != v) s.setValue(snapped);
    });
}

struct Widgets {
    SceneObject *menu = nullptr, *options = nullptr, *TipObj = nullptr, *AnimationRoot = nullptr;
    Text *btLessonText = nullptr, *btPrevText = nullptr, *btNextText = nullptr, *btCustomText = nullptr,
         *btExitText = nullptr, *TipText = nullptr;
    Button *lessonButton = nullptr, *prevButton = nullptr, *nextButton = nullptr, *customButton = nullptr,
           *exitButton = nullptr, *optionsButton = nullptr, *backButton = nullptr, *aboutButton = nullptr;
    SceneObject *animRow = nullptr, *kochRow = nullptr, *vibrateRow = nullptr, *hiddenSoundRow = nullptr;
    Toggle *animToggle = nullptr, *kochToggle = nullptr, *vibrateToggle = nullptr, *hiddenSoundToggle = nullptr;
    Slider *wordSlider = nullptr, *groupSlider = nullptr, *volumeSlider = nullptr;
    Text *wordTitle = nullptr, *wordValue = nullptr, *groupTitle = nullptr, *groupValue = nullptr,
         *volumeTitle = nullptr, *volumeValue = nullptr;
    AudioSource* preview = nullptr;
};

void buildMenuPage(SceneObject& canvas, const Platform& platform, Widgets& w) {
    SceneObject& page = kit::makeObject(canvas, "menu", {0, 0}, {0, 0});
    w.menu = &page;
    w.optionsButton = &kit::makeButton(page, "OptionsButton", kOptionsButton, kOptionsButtonSize, "\u2699", 60);
    w.optionsButton->setAccessibleName(CommonTexts::text(CommonTexts::Options, platform));

    // The name, in letters and in Morse, and what the program is; the tip card covers it while
    // the demonstration explains the controls.
    kit::makeText(page, "Name", {0, 1010}, {1000, 170}, "Quorix", 120, theme::text);
    kit::makeText(page, "NameMorse", {0, 885}, {1100, 70},
                  "\u2014\u2014\u2022\u2014  \u2022\u2022\u2014  \u2014\u2014\u2014  \u2022\u2014\u2022  "
                  "\u2022\u2022  \u2014\u2022\u2022\u2014",
                  44, theme::accent);
    label(page, "Subtitle", {0, 805}, {1000, 60}, ScreenTexts::text(ScreenTexts::Subtitle, platform), 38,
          theme::textDim, TextAnchor::MiddleCenter);

    // What the chosen lesson sends: its newest symbol, that symbol's code, all its symbols.
    Panel& preview = kit::makePanel(page, "LessonPreview", kPreviewCard, kPreviewCardSize, theme::surface, 40);
    preview.setRaycastTarget(false);
    SceneObject& p = preview.object();
    Text& symbol = kit::makeText(p, "NewSymbol", {0, 85}, {400, 210}, "", 150, theme::accent);
    Text& code = kit::makeText(p, "NewCode", {0, -50}, {900, 80}, "", 56, theme::text);
    Text& range = label(p, "LessonSymbols", {0, -140}, {kPreviewCardSize.x - 80, 90}, "", 34, theme::textDim,
                        TextAnchor::MiddleCenter);
    auto& lessonPreview = p.addComponent<LessonPreview>();
    lessonPreview.symbolText = &symbol;
    lessonPreview.codeText = &code;
    lessonPreview.rangeText = &range;

    w.lessonButton = &kit::makeButton(page, "LessonButton", kLessonButton, kLessonButtonSize, "Lesson 1 from 55", 60,
                                      theme::accent, theme::black);
    w.btLessonText = &kit::buttonLabel(*w.lessonButton);

    w.prevButton = &kit::makeButton(page, "PrevButton", kPrevButton, kStepButtonSize, "Previous", 44);
    w.btPrevText = &kit::buttonLabel(*w.prevButton);
    kit::makeText(w.prevButton->object(), "Chevron", {-160, 4}, {60, 120}, "\u2039", 72, theme::accent);
    w.nextButton = &kit::makeButton(page, "NextButton", kNextButton, kStepButtonSize, "Next", 44);
    w.btNextText = &kit::buttonLabel(*w.nextButton);
    kit::makeText(w.nextButton->object(), "Chevron", {160, 4}, {60, 120}, "\u203a", 72, theme::accent);
    for (Text* t : {w.btPrevText, w.btNextText}) {
        // Room for the chevrons at the ends.
        t->object().size.x = kStepButtonSize.x - 140;
        t->setBestFit(true);
        t->setResizeTextMinSize(24);
        t->setResizeTextMaxSize(44);
    }

    w.customButton = &kit::makeButton(page, "CustomButton", kCustomButton, kCustomButtonSize, "Full control", 48);
    w.btCustomText = &kit::buttonLabel(*w.customButton);
    deco(w.customButton->object(), "Rim", {0, 0}, kCustomButtonSize, withAlpha(theme::accent, 150),
         Image::Shape::RoundedRect, kCustomButtonSize.y * 0.3f)
        .setThickness(4);

    w.exitButton = &kit::makeButton(page, "ExitButton", kExitButton, kExitButtonSize, "Exit", 44, theme::surface);
    w.btExitText = &kit::buttonLabel(*w.exitButton);
    deco(w.exitButton->object(), "Rim", {0, 0}, kExitButtonSize, theme::outline, Image::Shape::RoundedRect,
         kExitButtonSize.y * 0.3f)
        .setThickness(4);
    for (Text* t : {w.btLessonText, w.btCustomText, w.btExitText}) {
        t->setBestFit(true);
        t->setResizeTextMinSize(24);
        t->setResizeTextMaxSize(t->fontSize());
    }
}

// A toggle row: a panel the width of the page that flips its toggle when pressed anywhere, the
// toggle's box at the left and its label after the pointer's lane. The label is the row's only
// Text, so the toggle component added to the row later finds it.
SceneObject& toggleRow(SceneObject& page, const std::string& name, float y, bool on, Color labelColor,
                       Toggle*& toggleOut) {
    Panel& row = kit::makePanel(page, name, {0, y}, {kRowWidth, 150}, theme::surface, 36);
    Button& flip = row.object().addComponent<Button>();
    flip.setColors(kit::shadedBlock());
    Toggle& toggle = kit::makeToggle(row.object(), name + "Toggle", {kBoxX, 0}, {kBoxSize, kBoxSize}, on);
    toggle.style().look = ToggleStyle::Look::Checkbox;
    toggle.style().box = theme::text;
    toggle.style().check = theme::accent;
    flip.onClick.connect([&toggle] { toggle.setIsOn(!toggle.isOn()); });
    const float right = kRowWidth / 2 - 30;
    label(row.object(), name + "Label", {(kToggleLabelLeft + right) / 2, 0}, {right - kToggleLabelLeft, 120}, "", 44,
          labelColor);
    toggleOut = &toggle;
    return row.object();
}

// A slider row: the title and the value above, the slider on the row's line (where the pointer
// points at its handle).
Slider& sliderRow(SceneObject& page, const std::string& name, float y, float min, float max, float value,
                  Text*& titleOut, Text*& valueOut) {
    const float left = -kSliderWidth / 2, right = kSliderWidth / 2;
    Panel& back = kit::makePanel(page, name + "Row", {0, y + 30}, {kRowWidth, 210}, theme::surface, 36);
    back.setRaycastTarget(false);
    // As wide as the value beside it leaves, for the long titles of some languages.
    titleOut = &label(page, name + "Title", {left + 370, y + kSliderTitleRise}, {740, 70}, "", 40, theme::text);
    valueOut = &kit::makeText(page, name + "Value", {right - 130, y + kSliderTitleRise}, {260, 70}, "", 44,
                              theme::accent, TextAnchor::MiddleRight);
    Slider& s = kit::makeSlider(page, name, {0, y}, {kSliderWidth, 90}, min, max, value, false);
    s.style().trackThickness = 14;
    s.style().handleRadius = 30;
    s.setFocusFrame(&back.object());
    return s;
}

void buildOptionsPage(SceneObject& canvas, Scene& scene, const Platform& platform, Widgets& w) {
    SceneObject& page = kit::makeObject(canvas, "options", {0, 0}, {0, 0});
    w.options = &page;
    w.backButton = &kit::makeButton(page, "BackButton", {-522, kHeaderY}, {110, 100}, "\u2039", 84);
    w.backButton->setAccessibleName(practiceText(PracticeTexts::Back, platform));
    // The chevron is a small glyph: a larger size, in a label box taller than the button.
    kit::buttonLabel(*w.backButton).object().size.y = 130;
    label(page, "OptionsTitle", {0, 1045}, {1080, 130}, CommonTexts::text(CommonTexts::Options, platform), 84,
          theme::text);
    // Under the title: whether the browser keeps the stored data (nothing on the desktop).
    page.addComponent<StorageLine>().text = &label(page, "StorageLine", {0, 928}, {1130, 64}, "", 36, theme::textDim);

    // The scene's label colours are the toggles' "on" colours: a start-up that finds the toggle
    // already in its state changes nothing.
    const bool hides = platform.screenHides();
    w.animRow = &toggleRow(page, "AnimRow", hides ? kAnimRowHighY : kAnimRowY, true, TogleAnim::kOnColor, w.animToggle);
    w.hiddenSoundRow =
        &toggleRow(page, "HiddenSoundRow", kHiddenSoundRowY, true, TogleScript::kOnColor, w.hiddenSoundToggle);
    w.hiddenSoundRow->setActive(hides);
    w.kochRow = &toggleRow(page, "KochRow", kKochRowY, true, TogleScript::kOnColor, w.kochToggle);
    w.vibrateRow = &toggleRow(page, "VibrateRow", kVibrateRowY, false, TogleScript::kOffColor, w.vibrateToggle);
    w.vibrateRow->setActive(static_cast<bool>(scene.runtime().vibrate));

    w.wordSlider = &sliderRow(page, "wordSlider", kWordRowY, kFactorMin, kFactorMax, 1, w.wordTitle, w.wordValue);
    w.wordSlider->object().addComponent<ObjectTag>("word");
    w.groupSlider = &sliderRow(page, "groupSlider", kGroupRowY, kFactorMin, kFactorMax, 1, w.groupTitle, w.groupValue);
    w.groupSlider->object().addComponent<ObjectTag>("group");
    w.volumeSlider = &sliderRow(page, "volumeSlider", kVolumeRowY, 0, 1, 0.7f, w.volumeTitle, w.volumeValue);
    for (Text* t : {w.wordValue, w.groupValue, w.volumeValue}) t->setText("1");
    w.volumeValue->setText("0.7");
    snapTo(*w.wordSlider, kFactorStepsPerUnit);
    snapTo(*w.groupSlider, kFactorStepsPerUnit);
    snapTo(*w.volumeSlider, kVolumeStepsPerUnit);

    AudioSource& preview = w.volumeSlider->object().addComponent<AudioSource>();
    preview.setClip(scene.runtime().tones().get("preview"));
    preview.setVolume(VarsINI::volume);
    w.preview = &preview;

    w.aboutButton = &kit::makeButton(page, "AboutButton", {0, kAboutRowY}, {kRowWidth, 170},
                                     ScreenTexts::text(ScreenTexts::AboutButton, platform), 44, theme::surface);
    Text& about = kit::buttonLabel(*w.aboutButton);
    about.setAlignment(TextAnchor::MiddleLeft);
    about.object().size.x = kRowWidth - 160;
    about.object().localPosition.x = -30;
    about.setBestFit(true);
    about.setResizeTextMinSize(24);
    about.setResizeTextMaxSize(44);
    kit::makeText(w.aboutButton->object(), "Chevron", {kRowWidth / 2 - 60, 4}, {60, 120}, "\u203a", 72, theme::accent);
    page.setActive(false);
}

// The house adverts: the banner at the bottom of both pages and the interstitial over everything.
void buildAds(SceneObject& canvas, HouseAdsView& view) {
    Button& banner = kit::makeButton(canvas, "Banner", kBanner, kBannerSize, "", 40, theme::surfaceRaised);
    SceneObject& b = banner.object();
    b.findChild("Label")->setActive(false);
    deco(b, "Rim", {0, 0}, kBannerSize, withAlpha(theme::info, 160), Image::Shape::RoundedRect, kBannerSize.y * 0.3f)
        .setThickness(4);
    // Large enough for its word at 9 CSS px on a phone's smallest screen.
    const Vec2 badge{-kBannerSize.x / 2 + 68, kBannerSize.y / 2 - 38}, badgeSize{100, 50};
    deco(b, "AdBadge", badge, badgeSize, theme::info, Image::Shape::RoundedRect, 12);
    kit::makeText(b, "AdBadgeText", badge, badgeSize, "AD", 30, theme::black);
    view.bannerHeadline = &kit::makeText(b, "Headline", {0, 52}, {900, 90}, "", 60, theme::text);
    view.bannerMorse = &kit::makeText(b, "Morse", {0, -22}, {900, 60}, "", 44, theme::accent);
    view.bannerCaption = &kit::makeText(b, "Caption", {0, -86}, {900, 50}, "", 34, theme::textDim);
    view.banner = &b;
    banner.onClick.connect([&view] { view.OnBannerClick(); });
    b.setActive(false);
}

void buildInterstitial(SceneObject& canvas, HouseAdsView& view) {
    // Opaque and full-size: it takes every press meant for the menu under it.
    Image& cover = kit::makeImage(canvas, "Interstitial", {0, 0}, {kit::kCanvasWidth, kit::kCanvasHeight},
                                  {8, 10, 14, 250}, Image::Shape::Rect);
    SceneObject& o = cover.object();
    const Vec2 cardSize{1040, 1160};
    Panel& card = kit::makePanel(o, "Card", {0, 40}, cardSize, theme::surface, 48);
    card.setRaycastTarget(false);
    deco(card.object(), "Rim", {0, 0}, cardSize, withAlpha(theme::info, 160), Image::Shape::RoundedRect, 48)
        .setThickness(5);
    const Vec2 badge{-cardSize.x / 2 + 100, cardSize.y / 2 - 70};
    deco(card.object(), "AdBadge", badge, {110, 52}, theme::info, Image::Shape::RoundedRect, 12);
    kit::makeText(card.object(), "AdBadgeText", badge, {110, 52}, "AD", 34, theme::black);
    // A paddle's finger piece, as a picture of what the trainer is.
    deco(card.object(), "Key", {0, 280}, {360, 150}, theme::surfaceRaised, Image::Shape::RoundedRect, 44);
    deco(card.object(), "KeyRim", {0, 280}, {360, 150}, withAlpha(theme::accent, 150), Image::Shape::RoundedRect, 44)
        .setThickness(4);
    deco(card.object(), "Knob", {0, 280}, {110, 110}, theme::accent, Image::Shape::Circle);
    Text& headline = kit::makeText(card.object(), "Headline", {0, 40}, {960, 180}, "", 120, theme::text);
    headline.setBestFit(true);
    headline.setResizeTextMinSize(60);
    headline.setResizeTextMaxSize(120);
    view.interstitialHeadline = &headline;
    Text& morse = kit::makeText(card.object(), "Morse", {0, -130}, {960, 100}, "", 60, theme::accent);
    morse.setBestFit(true);
    morse.setResizeTextMinSize(30);
    morse.setResizeTextMaxSize(60);
    view.interstitialMorse = &morse;
    view.interstitialCaption = &kit::makeText(card.object(), "Caption", {0, -300}, {960, 90}, "", 56, theme::textDim);
    Button& close = kit::makeButton(o, "CloseAd", {470, 1180}, {140, 140}, "\u2715", 60, theme::surfaceRaised);
    close.setAccessibleName(KeySceneTexts::text(KeySceneTexts::Close, canvas.scene().runtime().platform()));
    close.onClick.connect([&view] { view.OnCloseInterstitial(); });
    view.interstitial = &o;
    o.setActive(false);
}

// The demonstration's tip card and pointer. The pointer is inside the tip panel, so that both go
// when the menu hides the panel, and its parent stands at the canvas origin, so that the
// demonstration's positions are canvas positions.
void buildTipPanel(SceneObject& canvas, Widgets& w) {
    SceneObject& tip = kit::makeTipPanel(canvas);
    w.TipObj = &tip;
    // Opaque: it covers the name under it while a tip shows.
    Panel& card = kit::makeTipCard(tip, kTipCard, kTipCardSize);
    deco(card.object(), "InfoDisc", {-kTipCardSize.x / 2 + 70, 0}, {76, 76}, withAlpha(theme::info, 60),
         Image::Shape::Circle);
    kit::makeText(card.object(), "InfoIcon", {-kTipCardSize.x / 2 + 70, 0}, {76, 76}, "i", 48, theme::info);
    Text& text = kit::makeText(card.object(), "TipText", {60, 0}, {kTipCardSize.x - 200, kTipCardSize.y - 50}, "", 44,
                               theme::text, TextAnchor::MiddleLeft);
    text.setBestFit(true);
    text.setResizeTextMinSize(26);
    text.setResizeTextMaxSize(44);
    w.TipText = &text;
    kit::showCardWhileTip(tip, card, text);
    // The arrow lies wholly ahead of the pointer's position, its rear end just behind it.
    SceneObject& pointer = kit::makeTourPointer(tip, {0, 0}, kPointerStart, kMenuPointerReach, 10);
    w.AnimationRoot = &pointer;
}

}  // namespace

void buildMenuScene(Scene& scene, AppState& state) {
    SceneObject& canvas = kit::makeCanvas(scene, "Canvas");
    const Platform& platform = scene.runtime().platform();
    Widgets w{};

    buildMenuPage(canvas, platform, w);
    buildOptionsPage(canvas, scene, platform, w);
    SceneObject& ads = kit::makeObject(canvas, "Ads", {0, 0}, {0, 0});
    buildTipPanel(canvas, w);

    // MenuScr first: its start-up loads setanimate before the animation toggle reads it.
    MenuScr& scr = canvas.addComponent<MenuScr>();
    scr.btLessonText = w.btLessonText;
    scr.btPrevText = w.btPrevText;
    scr.btNextText = w.btNextText;
    scr.btCustomText = w.btCustomText;
    scr.btExitText = w.btExitText;
    scr.TipText = w.TipText;
    scr.menu = w.menu;
    scr.options = w.options;
    scr.TipObj = w.TipObj;
    scr.AnimationRoot = w.AnimationRoot;

    auto& anim = w.animRow->addComponent<TogleAnim>();
    anim.myTogle = w.animToggle;
    auto& koch = w.kochRow->addComponent<TogleScript>();
    koch.myTogle = w.kochToggle;
    auto& vibrate = w.vibrateRow->addComponent<VibrateOption>();
    vibrate.myToggle = w.vibrateToggle;
    auto& hiddenSound = w.hiddenSoundRow->addComponent<HiddenSoundOption>();
    hiddenSound.myToggle = w.hiddenSoundToggle;
    auto& word = w.options->addComponent<SliderScript>();
    word.mySlider = w.wordSlider;
    word.myText = w.wordValue;
    word.myTittle = w.wordTitle;
    auto& group = w.options->addComponent<SliderScript>();
    group.mySlider = w.groupSlider;
    group.myText = w.groupValue;
    group.myTittle = w.groupTitle;
    auto& volume = w.options->addComponent<VolumeScript>();
    volume.mySlider = w.volumeSlider;
    volume.myText = w.volumeValue;
    volume.myAudio = w.preview;
    volume.myTittle = w.volumeTitle;

    HouseAdsView& view = ads.addComponent<HouseAdsView>();
    buildAds(ads, view);
    // Last, over everything, and created last so that nothing drawn later covers it.
    buildInterstitial(canvas, view);
    canvas.addComponent<AdsScript>();
    addMenuPractice(*w.menu, *w.options, scr, state.practice);
    addBandKeyPage(canvas, *w.options, state);
    addPracticePage(canvas, *w.options);

    w.lessonButton->onClick.connect([&scr] { scr.LoadScene(); });
    w.prevButton->onClick.connect([&scr] { scr.PrevLesson(); });
    w.nextButton->onClick.connect([&scr] { scr.NextLesson(); });
    w.customButton->onClick.connect([&scr] { scr.CustomLesson(); });
    w.optionsButton->onClick.connect([&scr] { scr.OnClickOptions(); });
    w.exitButton->onClick.connect([&scr] { scr.exitApp(); });
    // The options page's own way back to the menu page (Escape on the options page quits).
    SceneObject* menuPage = w.menu;
    SceneObject* optionsPage = w.options;
    w.backButton->onClick.connect([menuPage, optionsPage] {
        optionsPage->setActive(false);
        menuPage->setActive(true);
    });
    Runtime& runtime = scene.runtime();
    w.aboutButton->onClick.connect([&runtime] { runtime.loadScene(scenes::kAbout); });

    w.animToggle->onValueChanged.connect([&anim](bool) { anim.ChangeAnim(); });
    w.kochToggle->onValueChanged.connect([&koch](bool) { koch.ChangeKoch(); });
    w.vibrateToggle->onValueChanged.connect([&vibrate](bool) { vibrate.Change(); });
    w.hiddenSoundToggle->onValueChanged.connect([&hiddenSound](bool) { hiddenSound.Change(); });
    w.wordSlider->onValueChanged.connect([&word](float) { word.ShowSliderValue(); });
    w.groupSlider->onValueChanged.connect([&group](float) { group.ShowSliderValue(); });
    w.volumeSlider->onValueChanged.connect([&volume](float) { volume.ShowSliderValue(); });
}

}  // namespace quorix
