// SPDX-License-Identifier: GPL-3.0-or-later
// Services of the device the trainer runs on. One interface, a backend each: the SDL backend reads
// SDL and the environment, the headless backend returns what a test sets.
#pragma once
#include <functional>
#include <optional>
#include <string>

namespace engine {

class Platform {
public:
    virtual ~Platform() = default;
    // The system language as the platform's language number (see LocaleMap.h).
    virtual int languageNumber() const = 0;
    // Operating-system description; on Android it carries "API-" and the level.
    virtual std::string osDescription() const = 0;
    // The per-user application data folder (texts, practice data), without a trailing separator.
    virtual std::string dataFolder() const = 0;
    // The per-user folder of preferences and settings; where a platform has no such place, the
    // data folder.
    virtual std::string configFolder() const { return dataFolder(); }
    // true: the screen never sleeps; false: the system setting applies.
    virtual void setNeverSleep(bool neverSleep) = 0;
    virtual bool neverSleep() const = 0;
    // Asks the application to end after the current frame.
    virtual void quit() = 0;
    virtual bool quitRequested() const = 0;
    // true where input events carry their times in whole milliseconds (SDL's), which the latency
    // line then says; the browser's are finer.
    virtual bool keyTimesInWholeMs() const { return true; }
    // Makes everything written to the data and config folders so far durable, then calls done
    // with true, or with false where that failed. Where a write is durable when it returns (the
    // desktop's files are synced before they are renamed), done runs at once; where the files
    // live in memory first (the browser's IndexedDB copy), done runs from a later frame. A caller
    // says "saved" only from done.
    // By value: a platform that answers later keeps the callback.
    // NOLINTNEXTLINE(performance-unnecessary-value-param)
    virtual void persistData(std::function<void(bool ok)> done) { done(true); }
    // Whether the data folder is safe from the platform clearing it to free space: Unasked where
    // there is no such question (the desktop's files), else what the browser granted.
    enum class StorageGrant { Unasked, Granted, NotGranted };
    virtual StorageGrant persistentStorage() const { return StorageGrant::Unasked; }
    // Where the program's screen can be hidden while it runs on (a browser page behind a lock
    // screen), which the options page then offers to sound on or pause.
    virtual bool screenHides() const { return false; }
    // What sounds now, for the system's media controls (a phone's lock screen); empty: nothing.
    virtual void nowPlaying(const std::string& title) { (void)title; }

    // Files handed to the learner and taken from them, where the platform has a way (the browser's
    // share sheet or downloads, and its file picker). offerFile's done says whether the file went
    // out; pickFile's gets the chosen file's bytes, or nothing when none was chosen. Both answer
    // from a later frame; where there is no way, at once with nothing.
    virtual bool offersFiles() const { return false; }
    virtual void offerFile(const std::string& /*name*/, const std::string& /*type*/, const std::string& /*bytes*/,
                           std::function<void(bool ok)> done) {  // NOLINT(performance-unnecessary-value-param)
        done(false);
    }
    // accept: the picker's filter, as an input element's (".json,application/json").
    // NOLINTNEXTLINE(performance-unnecessary-value-param)
    virtual void pickFile(const std::string& /*accept*/, std::function<void(std::optional<std::string> bytes)> done) {
        done(std::nullopt);
    }

    // Pause (the app goes to the background) and resume notifications, with the paused flag.
    std::function<void(bool paused)> onPause;
};

}  // namespace engine
