#include "app/Screenshot.h"

#include "app/AppScenes.h"
#include "app/ArgParse.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/platform/LocaleMap.h"
#include "menu/HouseAds.h"

namespace quorix {

std::optional<std::string> parseScreenshotOptions(const std::vector<std::string>& args, ScreenshotOptions& o) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--scene") {
            if (!hasValue || args[i + 1].empty()) return "--scene needs a screen name";
            o.scene = args[++i];
        } else if (a == "--lang") {
            if (!hasValue || args[i + 1].empty()) return "--lang needs a language code such as ru, zh-CN or ja";
            o.lang = args[++i];
        } else if (a == "--at") {
            if (!hasValue || !parseDouble(args[i + 1], o.at) || o.at < 0 || o.at > 3600)
                return "--at needs a number of seconds from 0 to 3600";
            ++i;
        } else if (!a.empty() && a[0] == '-') {
            return "unknown option '" + a + "' for screenshot (see quorix --help)";
        } else if (o.out.empty()) {
            o.out = a;
        } else {
            return "screenshot takes one output file, not also '" + a + "'";
        }
    }
    if (o.out.empty()) return "screenshot needs an output file: quorix screenshot OUT.png --scene NAME";
    if (o.scene.empty()) return "screenshot needs --scene NAME";
    return std::nullopt;
}

int runScreenshot(const ScreenshotOptions& o, std::string& err) {
    engine::HeadlessOptions ho;
    ho.keepAudio = false;
    if (o.lang) ho.language = engine::languageNumberForLocale(*o.lang);
    ho.advertising = std::make_unique<HouseAds>();
    engine::HeadlessHost host(std::move(ho));
    registerAppScenes(host.runtime());
    if (!host.runtime().hasScene(o.scene)) {
        err = "there is no screen named '" + o.scene + "'";
        return 2;
    }
    host.loadScene(o.scene);
    host.advance(o.at);
    return host.screenshot(o.out, err) ? 0 : 1;
}

}  // namespace quorix
