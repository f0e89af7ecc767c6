// SDL and environment implementation of the platform services.
#include "engine/sdl/SdlPlatform.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/platform/LocaleMap.h"

namespace engine {

namespace {

std::string describeOs() {
    std::string os = SDL_GetPlatform();
    utsname u{};
    if (uname(&u) == 0) {
        os += ' ';
        os += u.release;
        os += ' ';
        os += u.machine;
    }
    return os;
}

std::string findDataFolder() {
    // No organisation folder: on Linux SDL would otherwise nest it as .../Quorix/quorix, while the
    // desktop habit (and the fallback below) is one lower-case folder per application.
    if (char* pref = SDL_GetPrefPath("", "quorix")) {
        std::string path = pref;
        SDL_free(pref);
        while (path.size() > 1 && path.back() == '/') path.pop_back();
        return path;
    }
    // SDL could not make its folder (no HOME, unwritable): try the usual place ourselves.
    const char* home = std::getenv("HOME");
    std::string path = std::string(home && *home ? home : ".") + "/.local/share/quorix";
    std::error_code ignored;
    std::filesystem::create_directories(path, ignored);
    return path;
}

}  // namespace

SdlPlatform::SdlPlatform(int languageOverride)
    : language_(languageOverride >= 0
                    ? languageOverride
                    : languageNumberForLocale(localeFromEnvironment([](const char* n) { return std::getenv(n); }))),
      os_(describeOs()),
      dataFolder_(findDataFolder()) {}

void SdlPlatform::setNeverSleep(bool neverSleep) {
    neverSleep_ = neverSleep;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (neverSleep) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

void SdlPlatform::notifyPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (onPause) onPause(paused);
}

}  // namespace engine
