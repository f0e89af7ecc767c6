// SPDX-License-Identifier: GPL-3.0-or-later
// The menu controller: start-up, lesson choice, the page switch, Escape, and the demonstration.
#include "menu/MenuScr.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "engine/input/Key.h"
#include "engine/platform/Advertising.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "state/SceneNames.h"
#include "texts/MenuTexts.h"
#include "state/VarsINI.h"
#include "tour/Tour.h"

namespace quorix {

namespace {

// Drives the menu from two pieces of shared state, VarsINI::setanimate and VarsINI::idLesson,
// which holds the shown lesson number plus one, or 0 for free mode. start() settles the switch,
// fills the tips, and only then lets Example() build the demonstration from them. From there
// update() polls the switch and Escape each frame, while the button handlers change idLesson or
// swap the menu and options pages. Both ways out, LoadScene() and exitApp(), take the banner down
// first.
constexpr const char* kAnimateKey = "setAnimate";

// Leaves the label's present words alone when the table has no entry for this set.
void setLabel(engine::Text* label, MenuTexts::Id id, TextSet set) {
    if (!label) return;
    if (auto t = MenuTexts::table().text(id, set)) label->setText(std::string(*t));
}

std::string tip(MenuTexts::Id id, TextSet set) { return MenuTexts::table()(id, set); }

}  // namespace

// A stored 0 overrides the built-in default; without a stored key the default is written first and
// then read back.
void MenuScr::start() {
    engine::Preferences& prefs = runtime().preferences();
    if (!prefs.hasKey(kAnimateKey)) prefs.setInt(kAnimateKey, VarsINI::setanimate);
    VarsINI::setanimate = prefs.getInt(kAnimateKey, VarsINI::setanimate);

    localizeTexts();
    ChangeLesson();
    // Started whatever the switch says: update() stops it again when setanimate is not 1.
    Example();
}

void MenuScr::localizeTexts() {
    const TextSet set = currentTextSet(runtime().platform());
    // English first; a matching set then replaces what it provides.
    std::array<std::string*, 11> tips{&OptionsTip, &LessonTip, &PrevTip, &NextTip, &CustomTip, &ExitTip,
                                      &AdsTip,     &KochTip,   &MSTip,   &MGTip,   &VolTip};
    // Paired with `tips` by index: a new tip needs a place at the same position in both arrays,
    // and both sizes raised.
    static constexpr std::array<MenuTexts::Id, 11> ids{MenuTexts::OptionsTip, MenuTexts::LessonTip, MenuTexts::PrevTip,
                                                       MenuTexts::NextTip,    MenuTexts::CustomTip, MenuTexts::ExitTip,
                                                       MenuTexts::AdsTip,     MenuTexts::KochTip,   MenuTexts::MSTip,
                                                       MenuTexts::MGTip,      MenuTexts::VolTip};
    for (std::size_t i = 0; i < tips.size(); ++i) *tips[i] = tip(ids[i], TextSet::English);
    // In English the buttons keep the words the scene gave them.
    if (set == TextSet::English) return;
    setLabel(btPrevText, MenuTexts::Prev, set);
    setLabel(btNextText, MenuTexts::Next, set);
    setLabel(btCustomText, MenuTexts::Custom, set);
    setLabel(btExitText, MenuTexts::Exit, set);
    for (std::size_t i = 0; i < tips.size(); ++i) *tips[i] = tip(ids[i], set);
}

// idLesson 2 gives "1" and 56 gives "55". Prefix and suffix are separate entries so that each
// language can place its words around the number.
void MenuScr::ChangeLesson() {
    lesson = std::to_string(VarsINI::idLesson - 1);
    const TextSet set = currentTextSet(runtime().platform());
    if (btLessonText) btLessonText->setText(tip(MenuTexts::Prefix, set) + lesson + tip(MenuTexts::Suffix, set));
}

void MenuScr::update() {
    if (VarsINI::setanimate != 1) {
        stopAllRoutines();
        if (TipObj && TipObj->activeSelf()) TipObj->setActive(false);
    }
    // An open interstitial takes Escape (HouseAdsView, which runs after this component).
    if (runtime().input().held(engine::Key::Escape) && !runtime().advertising().interstitialShowing()) {
        // A page of its own inside the options takes Escape itself.
        if (subPageShown()) return;
        if (menu && !menu->activeSelf()) exitApp();
        if (options && options->activeSelf()) {
            options->setActive(false);
            if (menu) menu->setActive(true);
        }
    }
}

// The advertising layer belongs to the runtime, not to this scene, so a banner left up would still
// count as visible on the key screen.
void MenuScr::LoadScene() {
    runtime().advertising().destroyBanner();
    runtime().loadScene(scenes::kKey);
}

// Stops at idLesson 56: 55 still becomes 56 (lesson 55), and 56 stays.
void MenuScr::NextLesson() {
    if (VarsINI::idLesson <= 55) ++VarsINI::idLesson;
    ChangeLesson();
}

// Stops at idLesson 2: 3 becomes 2 (lesson 1), and 2 stays.
void MenuScr::PrevLesson() {
    if (VarsINI::idLesson >= 3) --VarsINI::idLesson;
    ChangeLesson();
}

// The 0 has to be in place before the key screen is loaded.
void MenuScr::CustomLesson() {
    VarsINI::idLesson = 0;
    LoadScene();
}

// Hiding the menu page is also what arms Escape in update().
void MenuScr::OnClickOptions() {
    if (menu) menu->setActive(false);
    if (options) options->setActive(true);
}

void MenuScr::exitApp() {
    runtime().advertising().destroyBanner();
    runtime().platform().quit();
}

void MenuScr::Example() {
    using tour::clear;
    using tour::show;
    // The step actions capture this by value, because they run after Example() has returned.
    const auto showPage = [](engine::SceneObject* page, bool shown) {
        if (page) page->setActive(shown);
    };
    // Steps come in pairs: the pointer moves with the tip cleared, then the tip stays for 7 to 9
    // seconds. The waits add up to kExampleSeconds (95), so a changed wait needs that constant
    // changed too.
    std::vector<tour::Step> steps{
        {.tip = clear(), .wait = 2},
        {.tip = show(OptionsTip), .wait = 9},
        {.turn = -90, .to = {{34, 400}}, .tip = clear(), .wait = 1},
        {.tip = show(LessonTip), .wait = 7},
        {.to = {{-307, 65}}, .tip = clear(), .wait = 1},
        {.tip = show(PrevTip), .wait = 7},
        {.to = {{339, 65}}, .tip = clear(), .wait = 2},
        {.tip = show(NextTip), .wait = 7},
        {.turn = 180, .to = {{13, -666}}, .tip = clear(), .wait = 1},
        {.tip = show(CustomTip), .wait = 8},
        {.to = {{13, -1000}}, .tip = clear(), .wait = 1},
        {.tip = show(ExitTip), .wait = 7},
        {.turn = -180, .to = {{13, -900}}, .tip = clear(), .wait = 1},
        {.tip = show(AdsTip), .wait = 8},
        {.turn = -90,
         .to = {{-350, 260}},
         .tip = clear(),
         .act =
             [=, this] {
                 // The remaining tips describe widgets on the options page; the steps before this
                 // one wait 62 of the 95 seconds.
                 showPage(menu, false);
                 showPage(options, true);
             },
         .wait = 1},
        {.tip = show(KochTip), .wait = 7},
        {.to = {{-300, 0}}, .tip = clear(), .wait = 1},
        {.tip = show(MSTip), .wait = 7},
        {.to = {{-300, -260}}, .tip = clear(), .wait = 1},
        {.tip = show(MGTip), .wait = 7},
        {.turn = 180, .to = {{0, -520}}, .tip = clear(), .wait = 1},
        {.tip = show(VolTip), .wait = 8},
        {.act =
             [=, this] {
                 showPage(TipObj, false);
                 showPage(menu, true);
                 showPage(options, false);
                 // Left to run out, the demonstration opens the key screen with the lesson
                 // currently chosen.
                 LoadScene();
             }},
    };
    // Runs as a routine of this component, which is how stopAllRoutines() in update() reaches it.
    startRoutine(std::make_unique<tour::Tour>(AnimationRoot, TipText, std::move(steps)));
}

bool MenuScr::subPageShown() const {
    for (const engine::SceneObject* page : subPages)
        if (page->activeSelf()) return true;
    return false;
}

}  // namespace quorix
