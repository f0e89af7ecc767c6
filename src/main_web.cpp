// SPDX-License-Identifier: GPL-3.0-or-later
// The trainer's entry point in the web build: the web host, the screens, the house ads judged by
// the host's clock, the remembered settings, the sound hint in the device's language. The page
// calls main once its data folder is loaded, then drives the host; before that it may ask for its
// own texts (qx_page_text), and later for the browser's back (qx_back); a measuring script asks
// which shown texts do not fit their rectangles (qx_unfit_texts).
#include <emscripten.h>

#include <memory>
#include <string>

#include "app/AppScenes.h"
#include "app/web/WebPracticeAudio.h"
#include "engine/platform/Advertising.h"
#include "engine/platform/LocaleMap.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/web/WebHost.h"
#include "menu/HouseAds.h"
#include "menu/MenuScr.h"
#include "practice/RememberedSettings.h"
#include "state/AppState.h"
#include "state/SceneNames.h"
#include "texts/Language.h"
#include "texts/PageTexts.h"
#include "texts/ScreenTexts.h"

EM_JS(void, qxSoundHint, (const char* text), { Module.qx.soundHint(UTF8ToString(text)); });
EM_JS(void, qxUprightHint, (const char* text), { Module.qx.uprightHint(UTF8ToString(text)); });

int main() {
    engine::WebOptions options;
    options.makeAdvertising = [](engine::Clock& clock) -> std::unique_ptr<engine::Advertising> {
        quorix::HouseAds::Options o;
        o.now = [&clock] { return clock.now(); };
        return std::make_unique<quorix::HouseAds>(o);
    };
    // Lives as long as the page: the page's calls reach it through WebHost::current().
    auto* host = new engine::WebHost(std::move(options));
    // The app's state, as long-lived as the host whose screens it is handed to.
    auto* state = new quorix::AppState();
    // What the last visit chose, as the desktop reads it at start.
    quorix::practice::loadRemembered(host->runtime().preferences(), state->practice);
    quorix::registerAppScenes(host->runtime(), *state);
    // Before the first screen: the screens offer practice audio where it is installed.
    quorix::installWebPracticeAudio(host->runtime());
    qxSoundHint(quorix::ScreenTexts::text(quorix::ScreenTexts::SoundHint, host->runtime().platform()).c_str());
    qxUprightHint(quorix::ScreenTexts::text(quorix::ScreenTexts::TurnUpright, host->runtime().platform()).c_str());
    return host->start(quorix::firstSceneName()) ? 0 : 2;
}

extern "C" {

// One of the page's texts (PageTexts' id) in the text set of the locale; callable before main.
EMSCRIPTEN_KEEPALIVE const char* qx_page_text(int id, const char* locale) {
    static std::string text;
    if (id < 0 || id >= quorix::PageTexts::Count) return "";
    const quorix::TextSet set = quorix::textSetForLanguage(engine::languageNumberForLocale(locale));
    text = quorix::pageText(static_cast<quorix::PageTexts::Id>(id), set);
    return text.c_str();
}

// The browser's back (the phone's back gesture): 0 the app is on the menu's main page (or not
// started), which back leaves; 1 done here (the options page closed, as its Escape closes it,
// without the quit that Escape also asks for there); 2 the page gives the screen an Escape, which
// does what back means there (the key screen and the file manager close, an interstitial or the
// band page closes).
EMSCRIPTEN_KEEPALIVE int qx_back() {
    engine::WebHost* h = engine::WebHost::current();
    engine::Scene* scene = h ? h->runtime().scene() : nullptr;
    if (!scene) return 0;  // not started (a second tab that waits): back leaves
    if (scene->name() != quorix::scenes::kMenu || !h->runtime().pendingScene().empty()) return 2;
    auto* scr = scene->findComponent<quorix::MenuScr>();
    if (!scr || h->runtime().advertising().interstitialShowing() || scr->subPageShown()) return 2;
    if (scr->options && scr->options->activeSelf()) {
        scr->options->setActive(false);
        if (scr->menu) scr->menu->setActive(true);
        return 1;
    }
    return 0;
}

// The shown texts whose last drawn layout does not fit the text's rectangle, one a line
// ("object name: text"), for the page's measuring scripts.
EMSCRIPTEN_KEEPALIVE const char* qx_unfit_texts() {
    static std::string out;
    out.clear();
    engine::WebHost* h = engine::WebHost::current();
    engine::Scene* scene = h ? h->runtime().scene() : nullptr;
    if (!scene) return "";
    for (engine::Component* c : scene->components()) {
        const auto* t = dynamic_cast<const engine::Text*>(c);
        if (!t || !t->enabled() || t->text().empty() || !t->object().activeInHierarchy()) continue;
        if (const engine::Text::Layout* l = t->drawnLayout(); l && !l->fits)
            out += t->object().name() + ": " + t->text() + "\n";
    }
    return out.c_str();
}

}  // extern "C"
