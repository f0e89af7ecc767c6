// The trainer's entry point in the web build: the web host, the screens, the house ads judged by
// the host's clock. The page calls main once its data folder is loaded, then drives the host.
#include <memory>

#include "app/AppScenes.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Runtime.h"
#include "engine/web/WebHost.h"
#include "menu/HouseAds.h"

int main() {
    engine::WebOptions options;
    options.makeAdvertising = [](engine::Clock& clock) -> std::unique_ptr<engine::Advertising> {
        quorix::HouseAds::Options o;
        o.now = [&clock] { return clock.now(); };
        return std::make_unique<quorix::HouseAds>(o);
    };
    // Lives as long as the page: the page's calls reach it through WebHost::current().
    auto* host = new engine::WebHost(std::move(options));
    quorix::registerAppScenes(host->runtime());
    return host->start(quorix::firstSceneName()) ? 0 : 2;
}
