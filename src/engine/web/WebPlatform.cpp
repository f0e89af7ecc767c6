// SPDX-License-Identifier: GPL-3.0-or-later
// Browser services through the page's glue (Module.qx, see web/app.js and web/storage.js).
#include "engine/web/WebPlatform.h"

#include <emscripten.h>

#include <cstdio>
#include <limits>
#include <utility>

#include "engine/platform/LocaleMap.h"
#include "engine/platform/RegularFile.h"

namespace engine {
namespace {

EM_JS(void, qxSetWakeLock, (int on), { Module.qx.setWakeLock(!!on); });
EM_JS(void, qxQuit, (), { Module.qx.quit(); });
EM_JS(void, qxPersist, (int request), { Module.qx.persist(request); });
EM_JS(void, qxOfferFile, (int id, const char* name, const char* type, const char* bytes, int size),
      { Module.qx.offerFile(id, UTF8ToString(name), UTF8ToString(type), HEAPU8.slice(bytes, bytes + size)); });
EM_JS(void, qxPickFile, (int id, const char* accept), { Module.qx.pickFile(id, UTF8ToString(accept)); });
EM_JS(void, qxNowPlaying, (const char* title), { Module.qx.nowPlaying(UTF8ToString(title)); });

// The page's answers reach the platform the page made (one a page).
WebPlatform* g_platform = nullptr;

}  // namespace

WebPlatform::WebPlatform(const std::string& locale, std::string userAgent)
    : language_(languageNumberForLocale(locale)), userAgent_(std::move(userAgent)) {
    g_platform = this;
}

WebPlatform::~WebPlatform() {
    if (g_platform == this) g_platform = nullptr;
}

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

void WebPlatform::persistData(std::function<void(bool ok)> done) {
    waiting_.push_back({++lastRequest_, std::move(done)});
    qxPersist(lastRequest_);
}

void WebPlatform::persisted(int request, bool ok) {
    // The page answers in order; an answer covers every request up to its own.
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        if (it->request > request) {
            ++it;
            continue;
        }
        ended_.emplace_back(std::move(it->done), ok);
        it = waiting_.erase(it);
    }
}

void WebPlatform::deliverPersists() {
    auto ended = std::move(ended_);
    ended_.clear();
    for (auto& [done, ok] : ended)
        if (done) done(ok);
    auto answers = std::move(answers_);
    answers_.clear();
    for (auto& answer : answers) answer();
}

void WebPlatform::offerFile(const std::string& name, const std::string& type, const std::string& bytes,
                            std::function<void(bool ok)> done) {
    const int id = ++lastFile_;
    offers_[id] = std::move(done);
    qxOfferFile(id, name.c_str(), type.c_str(), bytes.data(), static_cast<int>(bytes.size()));
}

void WebPlatform::pickFile(const std::string& accept, std::function<void(std::optional<std::string> bytes)> done) {
    const int id = ++lastFile_;
    picks_[id] = std::move(done);
    qxPickFile(id, accept.c_str());
}

void WebPlatform::fileOffered(int id, bool ok) {
    const auto it = offers_.find(id);
    if (it == offers_.end()) return;
    answers_.push_back([done = std::move(it->second), ok] {
        if (done) done(ok);
    });
    offers_.erase(it);
}

void WebPlatform::filePicked(int id, bool chosen) {
    const auto it = picks_.find(id);
    if (it == picks_.end()) return;
    std::optional<std::string> bytes;
    const std::string path = "/tmp/picked-" + std::to_string(id);
    if (chosen) {
        // The page wrote the picked file here whole; the reader of the bytes checks their size.
        FileBytes file = readRegularFile(path, std::numeric_limits<std::size_t>::max());
        if (!file.error) bytes = std::move(file.bytes);
    }
    std::remove(path.c_str());
    answers_.push_back([done = std::move(it->second), bytes = std::move(bytes)] {
        if (done) done(bytes);
    });
    picks_.erase(it);
}

void WebPlatform::nowPlaying(const std::string& title) { qxNowPlaying(title.c_str()); }

void WebPlatform::notifyPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (onPause) onPause(paused);
}

}  // namespace engine

// The page's answers.
extern "C" {

EMSCRIPTEN_KEEPALIVE void qx_persisted(int request, int ok) {
    if (engine::g_platform) engine::g_platform->persisted(request, ok != 0);
}

EMSCRIPTEN_KEEPALIVE void qx_file_offered(int id, int ok) {
    if (engine::g_platform) engine::g_platform->fileOffered(id, ok != 0);
}

EMSCRIPTEN_KEEPALIVE void qx_file_picked(int id, int chosen) {
    if (engine::g_platform) engine::g_platform->filePicked(id, chosen != 0);
}

EMSCRIPTEN_KEEPALIVE void qx_storage(int granted) {
    if (engine::g_platform) engine::g_platform->setPersistentStorage(granted != 0);
}

}  // extern "C"
