// SPDX-License-Identifier: GPL-3.0-or-later
// Browser services through the page's glue (Module.qx, see web/app.js).
#include "engine/web/WebPlatform.h"

#include <emscripten.h>

#include "engine/platform/LocaleMap.h"

namespace engine {
namespace {

EM_JS(void, qxSetWakeLock, (int on), { Module.qx.setWakeLock(!!on); });
EM_JS(void, qxQuit, (), { Module.qx.quit(); });

}  // namespace

WebPlatform::WebPlatform(const std::string& locale, std::string userAgent)
    : language_(languageNumberForLocale(locale)), userAgent_(std::move(userAgent)) {}

std::string WebPlatform::osDescription() const { return "Web browser: " + userAgent_; }

void WebPlatform::setNeverSleep(bool neverSleep) {
    if (neverSleep == neverSleep_) return;
    neverSleep_ = neverSleep;
    qxSetWakeLock(neverSleep);
}

void WebPlatform::quit() {
    if (quit_) return;
    quit_ = true;
    qxQuit();
}

void WebPlatform::notifyPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (onPause) onPause(paused);
}

}  // namespace engine
