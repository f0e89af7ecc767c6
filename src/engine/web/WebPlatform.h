// SPDX-License-Identifier: GPL-3.0-or-later
// The platform services in the browser: the language from navigator.languages, the screen wake
// lock for never-sleep, the data folder mounted from IndexedDB (web/storage.js syncs it after
// every write, and persistData waits for a sync the engine asked for), the browser's answer on
// persistent storage, quit, and pause on visibilitychange (delivered by the host).
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"

namespace engine {

class WebPlatform : public Platform {
public:
    // locale: the browser's first preferred language (navigator.languages[0]).
    WebPlatform(const std::string& locale, std::string userAgent);
    ~WebPlatform() override;
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    int languageNumber() const override { return language_; }
    std::string osDescription() const override;
    // The IndexedDB-backed folder the page mounts before the engine starts.
    std::string dataFolder() const override { return "/data"; }
    void setNeverSleep(bool neverSleep) override;
    bool neverSleep() const override { return neverSleep_; }
    void quit() override;
    bool quitRequested() const override { return quit_; }
    bool keyTimesInWholeMs() const override { return false; }
    // Asks the page for a sync of the data folder to IndexedDB that starts after every write so
    // far; done runs from the first frame after the page says it ended.
    void persistData(std::function<void(bool ok)> done) override;
    StorageGrant persistentStorage() const override { return storage_; }
    bool screenHides() const override { return true; }
    // The page's Media Session metadata (the title, the app's name as the artist).
    void nowPlaying(const std::string& title) override;

    // The share sheet or a download, and the browser's file picker (web/files.js).
    bool offersFiles() const override { return true; }
    void offerFile(const std::string& name, const std::string& type, const std::string& bytes,
                   std::function<void(bool ok)> done) override;
    void pickFile(const std::string& accept, std::function<void(std::optional<std::string> bytes)> done) override;
    // From the page: the offer went out (or not); the picked file waits in /tmp (or none was).
    void fileOffered(int id, bool ok);
    void filePicked(int id, bool chosen);

    void notifyPaused(bool paused);
    // From the page: the sync asked for as request has ended (ok: it reached IndexedDB).
    void persisted(int request, bool ok);
    // From the page: whether the browser granted persistent storage.
    void setPersistentStorage(bool granted) { storage_ = granted ? StorageGrant::Granted : StorageGrant::NotGranted; }
    // True when ended syncs or the page's answers on files wait for their callers; the host then
    // runs a frame.
    bool persistsEnded() const { return !ended_.empty() || !answers_.empty(); }
    // Calls the callers of the ended syncs and of the answers (the host, at the start of a frame).
    void deliverPersists();

private:
    struct Waiting {
        int request;
        std::function<void(bool)> done;
    };
    int language_;
    std::string userAgent_;
    bool neverSleep_ = false;
    bool quit_ = false;
    bool paused_ = false;
    StorageGrant storage_ = StorageGrant::Unasked;
    int lastRequest_ = 0;
    std::vector<Waiting> waiting_;
    std::vector<std::pair<std::function<void(bool)>, bool>> ended_;
    int lastFile_ = 0;
    std::map<int, std::function<void(bool)>> offers_;
    std::map<int, std::function<void(std::optional<std::string>)>> picks_;
    std::vector<std::function<void()>> answers_;
};

}  // namespace engine
