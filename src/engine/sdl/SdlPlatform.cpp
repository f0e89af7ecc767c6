// SPDX-License-Identifier: GPL-3.0-or-later
// SDL and environment implementation of the platform services.
#include "engine/sdl/SdlPlatform.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <cstdlib>

#include "engine/platform/LocaleMap.h"

namespace engine {

namespace {

// The constructor settles language, system text and folders once from SDL and the environment;
// later calls only switch the screen saver or report pauses.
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

}  // namespace

SdlPlatform::SdlPlatform(int languageOverride)
    : language_(languageOverride >= 0
                    ? languageOverride
                    : languageNumberForLocale(localeFromEnvironment([](const char* n) { return std::getenv(n); }))),
      os_(describeOs()),
      folders_(userFoldersFrom([](const char* n) { return std::getenv(n); })) {
    // Without usable folders, nothing is moved.
    if (folders_.error.empty()) moveConfigFiles(folders_.data, folders_.config);
}

void SdlPlatform::setNeverSleep(bool neverSleep) {
    neverSleep_ = neverSleep;
    // The wish is stored before this check, so neverSleep() reports it even while video is not
    // running.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (neverSleep) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

void SdlPlatform::notifyPaused(bool paused) {
    if (paused == paused_) return;
    // Stored before the callback, so paused() already gives the new value inside onPause.
    paused_ = paused;
    if (onPause) onPause(paused);
}

}  // namespace engine
