// The menu controller: start-up, lesson choice, the page switch, Escape, and the demonstration.
#include "menu/MenuScr.h"

#include <array>
#include <optional>

#include "engine/input/Key.h"
#include "engine/platform/Advertising.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "texts/MenuTexts.h"
#include "state/VarsINI.h"

namespace {

constexpr const char* kAnimateKey = "setAnimate";

void setLabel(engine::Text* label, MenuTexts::Id id, TextSet set) {
    if (!label) return;
    if (auto t = MenuTexts::table().text(id, set)) label->setText(std::string(*t));
}

std::string tip(MenuTexts::Id id, TextSet set) { return MenuTexts::table()(id, set); }

}  // namespace

void MenuScr::start() {
    engine::Preferences& prefs = runtime().preferences();
    if (!prefs.hasKey(kAnimateKey)) prefs.setInt(kAnimateKey, VarsINI::setanimate);
    VarsINI::setanimate = prefs.getInt(kAnimateKey, VarsINI::setanimate);

    localizeTexts();
    ChangeLesson();
    Example();
}

void MenuScr::localizeTexts() {
    const TextSet set = currentTextSet(runtime().platform());
    // English first; a matching set then replaces what it provides.
    std::array<std::string*, 11> tips{&OptionsTip, &LessonTip, &PrevTip, &NextTip, &CustomTip, &ExitTip,
                                      &AdsTip,     &KochTip,   &MSTip,   &MGTip,   &VolTip};
    static constexpr std::array<MenuTexts::Id, 11> ids{
        MenuTexts::OptionsTip, MenuTexts::LessonTip, MenuTexts::PrevTip, MenuTexts::NextTip,
        MenuTexts::CustomTip,  MenuTexts::ExitTip,   MenuTexts::AdsTip,  MenuTexts::KochTip,
        MenuTexts::MSTip,      MenuTexts::MGTip,     MenuTexts::VolTip};
    for (std::size_t i = 0; i < tips.size(); ++i) *tips[i] = tip(ids[i], TextSet::English);
    if (set == TextSet::English) return;
    setLabel(btPrevText, MenuTexts::Prev, set);
    setLabel(btNextText, MenuTexts::Next, set);
    setLabel(btCustomText, MenuTexts::Custom, set);
    setLabel(btExitText, MenuTexts::Exit, set);
    for (std::size_t i = 0; i < tips.size(); ++i) *tips[i] = tip(ids[i], set);
}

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
        if (menu && !menu->activeSelf()) exitApp();
        if (options && options->activeSelf()) {
            options->setActive(false);
            if (menu) menu->setActive(true);
        }
    }
}

void MenuScr::LoadScene() {
    runtime().advertising().destroyBanner();
    runtime().loadScene("key");
}

void MenuScr::NextLesson() {
    if (VarsINI::idLesson <= 55) ++VarsINI::idLesson;
    ChangeLesson();
}

void MenuScr::PrevLesson() {
    if (VarsINI::idLesson >= 3) --VarsINI::idLesson;
    ChangeLesson();
}

void MenuScr::CustomLesson() {
    VarsINI::idLesson = 0;
    LoadScene();
}

void MenuScr::OnClickOptions() {
    if (menu) menu->setActive(false);
    if (options) options->setActive(true);
}

void MenuScr::exitApp() {
    runtime().advertising().destroyBanner();
    runtime().platform().quit();
}

void MenuScr::Example() {
    const auto setTip = [this](const std::string& text) {
        if (TipText) TipText->setText(text);
    };
    const auto clearTip = [setTip] { setTip(""); };
    const auto turn = [this](float degrees) {
        if (AnimationRoot) AnimationRoot->localEulerAngles.z += degrees;
    };
    const auto moveTo = [this](float x, float y) {
        if (AnimationRoot) AnimationRoot->localPosition = {x, y, 0};
    };
    const auto showPage = [](engine::SceneObject* page, bool shown) {
        if (page) page->setActive(shown);
    };
    startRoutine(engine::makeRoutine([=, this](int step) -> std::optional<double> {
        switch (step) {
            case 0: clearTip(); return 2;
            case 1: setTip(OptionsTip); return 9;
            case 2: clearTip(); turn(-90); moveTo(34, 400); return 1;
            case 3: setTip(LessonTip); return 7;
            case 4: moveTo(-307, 65); clearTip(); return 1;
            case 5: setTip(PrevTip); return 7;
            case 6: clearTip(); moveTo(339, 65); return 2;
            case 7: setTip(NextTip); return 7;
            case 8: clearTip(); turn(180); moveTo(13, -666); return 1;
            case 9: setTip(CustomTip); return 8;
            case 10: clearTip(); moveTo(13, -1000); return 1;
            case 11: setTip(ExitTip); return 7;
            case 12: clearTip(); turn(-180); moveTo(13, -900); return 1;
            case 13: setTip(AdsTip); return 8;
            case 14:
                showPage(menu, false);
                showPage(options, true);
                clearTip();
                turn(-90);
                moveTo(-350, 260);
                return 1;
            case 15: setTip(KochTip); return 7;
            case 16: clearTip(); moveTo(-300, 0); return 1;
            case 17: setTip(MSTip); return 7;
            case 18: clearTip(); moveTo(-300, -260); return 1;
            case 19: setTip(MGTip); return 7;
            case 20: clearTip(); turn(180); moveTo(0, -520); return 1;
            case 21: setTip(VolTip); return 8;
            default:
                showPage(TipObj, false);
                showPage(menu, true);
                showPage(options, false);
                LoadScene();
                return std::nullopt;
        }
    }));
}
