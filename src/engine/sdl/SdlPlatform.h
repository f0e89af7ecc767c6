// SPDX-License-Identifier: GPL-3.0-or-later
// Platform services on a Linux desktop through SDL and the environment: the language from the
// locale variables in the usual order, the OS from SDL and uname, the data and config folders after
// the XDG rules (files older versions kept in the data folder are moved over once), the screen
// saver, quitting, and pause/resume from window and app events.
#pragma once
#include <string>

#include "engine/platform/ConfigFiles.h"
#include "engine/platform/Platform.h"

namespace engine {

class SdlPlatform : public Platform {
public:
    // languageOverride >= 0 replaces the language read from the environment.
    explicit SdlPlatform(int languageOverride = -1);

    int languageNumber() const override { return language_; }
    std::string osDescription() const override { return os_; }
    std::string dataFolder() const override { return folders_.data; }
    std::string configFolder() const override { return folders_.config; }
    // Non-empty when the environment gives no usable place for the files: the program says it
    // and stops rather than writing into the folder it was started in.
    const std::string& folderError() const { return folders_.error; }
    void setNeverSleep(bool neverSleep) override;
    bool neverSleep() const override { return neverSleep_; }
    void quit() override { quitRequested_ = true; }
    bool quitRequested() const override { return quitRequested_; }

    // The backend saw the application leave (true) or return to (false) the foreground; onPause
    // is called only when that changes.
    void notifyPaused(bool paused);
    bool paused() const { return paused_; }

private:
    int language_;
    std::string os_;
    UserFolders folders_;
    bool neverSleep_ = false;
    bool quitRequested_ = false;
    bool paused_ = false;
};

}  // namespace engine
