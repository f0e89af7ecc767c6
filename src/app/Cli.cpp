// SPDX-License-Identifier: GPL-3.0-or-later
// Running what the command line asked for: the trainer on the SDL host, or a subcommand.
#include "app/Cli.h"

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/AppIcon.h"
#include "app/AppScenes.h"
#include "app/CommandLine.h"
#include "app/ExportWav.h"
#include "app/HistoryCommand.h"
#include "app/Interrupt.h"
#include "app/ScoreCommand.h"
#include "app/Screenshot.h"
#include "engine/platform/LocaleMap.h"
#include "engine/platform/Preferences.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/audio/Mixer.h"
#include "engine/desktop/EspeakSpeech.h"
#include "engine/sdl/SdlHost.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/ui/Slider.h"
#include "keyscreen/KeyMover.h"
#include "menu/HouseAds.h"
#include "practice/RememberedSettings.h"
#include "state/AppState.h"
#include "state/SceneNames.h"
#include "state/VarsINI.h"

namespace quorix {
namespace {

int say(int code, const std::string& line) {
    if (code != kExitDone && !line.empty()) std::cerr << "quorix: " << line << "\n";
    return code;
}

// The export's voice: espeak-ng on the export's own mixer.
std::unique_ptr<engine::Speech> espeakVoice(engine::Mixer& mixer) {
    return std::make_unique<engine::EspeakSpeech>(mixer);
}

int startTrainer(const StartOptions& o) {
    // Before any window or audio device opens, and whether or not there is a display.
    if (const std::string bad = unknownSceneMessage(firstScene(o)); !bad.empty()) return say(kExitUsage, bad);
    engine::SdlOptions sdl;
    sdl.appId = "org.quorix.Quorix";
    sdl.iconPng = appIconPng();
    sdl.logicHz = o.logicHz;
    sdl.quitAfter = o.quitAfter;
    sdl.makeAdvertising = [] { return std::make_unique<HouseAds>(); };
    if (o.lang) sdl.languageOverride = engine::languageNumberForLocale(*o.lang);
    if (o.idLesson) VarsINI::idLesson = *o.idLesson;
    engine::Runtime* runtime = nullptr;
    if (o.generator == true) {
        // Switches the generator on once, in the first frame of the key screen, as a user would.
        sdl.afterFrame = [&runtime, done = false](double) mutable {
            if (done || !runtime || !runtime->scene() || runtime->scene()->name() != scenes::kKey) return;
            done = true;
            if (auto* km = runtime->scene()->findComponent<KeyMover>(); km && km->genSlider) km->genSlider->setValue(1);
        };
    }
    // Before the host: its screens hold on to it until the host is gone.
    AppState state;
    engine::SdlHost host(sdl);
    std::string error;
    if (!host.open(error)) return say(kExitNothingOrWriteFailed, error);
    if (!host.warning().empty()) std::cerr << "quorix: " << host.warning() << "\n";
    // The mixer's call log serves tests; hours of sending would only fill it.
    host.runtime().mixer().keepLog(false);
    if (o.demo) {
        // Stored as the menu's switch stores it, so the choice outlives this run.
        VarsINI::setanimate = *o.demo;
        host.runtime().preferences().setInt("setAnimate", *o.demo);
    }
    runtime = &host.runtime();
    // The spoken answers' voice, where espeak-ng is installed (the options page says so where not).
    engine::EspeakSpeech speech(host.runtime().mixer());
    host.runtime().setSpeech(&speech);
    // What the last run chose; the command line's own lesson comes after and wins.
    practice::loadRemembered(host.runtime().preferences(), state.practice);
    if (o.idLesson) VarsINI::idLesson = *o.idLesson;
    registerAppScenes(host.runtime(), state);
    const std::string first = firstScene(o);
    return host.run(first);
}

}  // namespace

int runCli(int argc, char** argv) {
    // The practice subcommands read their own arguments.
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "score")
        return runScoreCommand({args.begin() + 1, args.end()}, std::cout, std::cerr);
    if (!args.empty() && args[0] == "history") {
        const engine::SdlPlatform platform(-1);
        if (!platform.folderError().empty()) return say(kExitNothingOrWriteFailed, platform.folderError());
        return runHistoryCommand({args.begin() + 1, args.end()}, platform.dataFolder(), std::cout, std::cerr);
    }
    const ParsedCommand cmd = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    std::string err;
    switch (cmd.kind) {
        case ParsedCommand::Kind::Help:
        case ParsedCommand::Kind::Version: std::cout << cmd.text; return kExitDone;
        case ParsedCommand::Kind::Error: return say(kExitUsage, cmd.text);
        case ParsedCommand::Kind::ExportWav: {
            ExportOptions o = cmd.exportWav;
            o.historyFolder = engine::SdlPlatform(-1).dataFolder();
            o.onNote = [](const std::string& line) { std::cerr << "quorix: " << line << "\n"; };
            o.makeSpeech = espeakVoice;
            const int code = runExportWav(o, err);
            say(code, err);
            if (code == kExitInterrupted) endBySignal(InterruptGuard::caught());
            return code;
        }
        case ParsedCommand::Kind::Export: {
            ExportOptions o = cmd.exportWav;
            o.format = exportFormat(cmd.format, cmd.bitrate.value_or(0));
            o.makeSpeech = espeakVoice;
            const int code = runExportWav(o, err);
            say(code, err);
            if (code == kExitInterrupted) endBySignal(InterruptGuard::caught());
            return code;
        }
        case ParsedCommand::Kind::Screenshot: {
            const int code = runScreenshot(cmd.screenshot, err);
            return say(code, err);
        }
        case ParsedCommand::Kind::Start: break;
    }
    return startTrainer(cmd.start);
}

}  // namespace quorix
