#include "app/Cli.h"

#include <cstdio>
#include <iostream>

#include "app/AppScenes.h"
#include "app/ArgParse.h"
#include "app/ExportWav.h"
#include "app/HistoryCommand.h"
#include "app/ScoreCommand.h"
#include "app/Screenshot.h"
#include "engine/core/Log.h"
#include "engine/platform/LocaleMap.h"
#include "engine/platform/Preferences.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SdlHost.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/ui/Slider.h"
#include "keyscreen/KeyMover.h"
#include "menu/HouseAds.h"
#include "practice/RememberedSettings.h"
#include "state/VarsINI.h"

#ifndef QUORIX_VERSION
#define QUORIX_VERSION "0.0.0"
#endif

namespace quorix {
namespace {

ParsedCommand fail(std::string message) {
    ParsedCommand c;
    c.kind = ParsedCommand::Kind::Error;
    c.error = std::move(message);
    return c;
}

}  // namespace

std::string helpText() {
    return "Usage: quorix [options]\n"
           "A Morse-code trainer: sending on an on-screen paddle, receiving by ear or by light.\n"
           "\n"
           "Options:\n"
           "  --scene NAME        start on the screen NAME\n"
           "  --lesson N          start lesson N (1..55) on the key screen\n"
           "  --free              start the key screen in free mode\n"
           "  --generator on      start with the key's generator on\n"
           "  --demo on|off       turn the guided tours on or off (stored like the menu's switch)\n"
           "  --lang CODE         use the language CODE (e.g. ru, zh-CN, ja) for this run\n"
           "  --quit-after S      quit after S seconds\n"
           "  --logic-hz N        logic frames per second (default 1000)\n"
           "  --help              show this text\n"
           "  --version           show the version\n"
           "\n"
           "Subcommands:\n"
           "  quorix export-wav OUT.wav [--lesson N | --text TEXT | --text-file FILE]\n"
           "        [--speed LEVEL] [--tone FACTOR] [--koch on|off] [--seconds S] [--received OUT.txt]\n"
           "      Writes what the key sends with its generator on as a 16-bit mono 48 kHz WAV,\n"
           "      much faster than real time: a lesson's random characters, or a text.\n"
           "      --received writes every character the receive window got.\n"
           "      Without --lesson or a text: random characters from all 55 symbols, 60 s.\n"
           "  quorix screenshot OUT.png --scene NAME [--lang CODE] [--at SECONDS]\n"
           "      Renders a screen after SECONDS (default 0.5) of simulated time as a PNG.\n"
           "  quorix score SENT.txt COPIED.txt [--json]\n"
           "      Scores a copy as the copy test does: accuracy, distance, per-character results.\n"
           "  quorix history [--csv]\n"
           "      Prints the stored copy-test runs as JSON (or CSV).\n";
}

ParsedCommand parseCommandLine(const std::vector<std::string>& args) {
    ParsedCommand cmd;
    StartOptions& o = cmd.start;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            cmd.kind = ParsedCommand::Kind::Help;
            return cmd;
        } else if (a == "--version") {
            cmd.kind = ParsedCommand::Kind::Version;
            return cmd;
        } else if (a == "--scene") {
            if (!value(v) || v.empty()) return fail("--scene needs a screen name");
            o.scene = v;
        } else if (a == "--lesson") {
            int n = 0;
            if (!value(v) || !parseInt(v, n) || n < 1 || n > 55) return fail("--lesson needs a number from 1 to 55");
            o.idLesson = n + 1;
        } else if (a == "--free") {
            o.idLesson = 0;
        } else if (a == "--generator") {
            if (!value(v) || (v != "on" && v != "off")) return fail("--generator needs on or off");
            o.generator = v == "on";
        } else if (a == "--demo") {
            if (!value(v) || (v != "on" && v != "off")) return fail("--demo needs on or off");
            o.demo = v == "on" ? 1 : 0;
        } else if (a == "--lang") {
            if (!value(v) || v.empty()) return fail("--lang needs a language code such as ru, zh-CN or ja");
            o.lang = v;
        } else if (a == "--quit-after") {
            double s = 0;
            if (!value(v) || !parseDouble(v, s) || s <= 0) return fail("--quit-after needs a number of seconds above 0");
            o.quitAfter = s;
        } else if (a == "--logic-hz") {
            int hz = 0;
            if (!value(v) || !parseInt(v, hz) || hz < 30 || hz > 10000)
                return fail("--logic-hz needs a rate from 30 to 10000");
            o.logicHz = hz;
        } else {
            return fail("unknown option '" + a + "' (see quorix --help)");
        }
    }
    return cmd;
}

int runCli(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "screenshot") {
        ScreenshotOptions so;
        if (auto bad = parseScreenshotOptions({args.begin() + 1, args.end()}, so)) {
            std::cerr << "quorix: " << *bad << "\n";
            return 2;
        }
        std::string err;
        const int code = runScreenshot(so, err);
        if (code != 0) std::cerr << "quorix: " << err << "\n";
        return code;
    }
    if (!args.empty() && args[0] == "score") return runScoreCommand({args.begin() + 1, args.end()}, std::cout, std::cerr);
    if (!args.empty() && args[0] == "history")
        return runHistoryCommand({args.begin() + 1, args.end()}, engine::SdlPlatform(-1).dataFolder(), std::cout,
                                 std::cerr);
    if (!args.empty() && args[0] == "export-wav") {
        ExportOptions eo;
        if (auto bad = parseExportOptions({args.begin() + 1, args.end()}, eo)) {
            std::cerr << "quorix: " << *bad << "\n";
            return 2;
        }
        std::string err;
        const int code = runExportWav(eo, err);
        if (code != 0) std::cerr << "quorix: " << err << "\n";
        return code;
    }
    const ParsedCommand cmd = parseCommandLine(args);
    switch (cmd.kind) {
        case ParsedCommand::Kind::Help: std::cout << helpText(); return 0;
        case ParsedCommand::Kind::Version: std::cout << "quorix " << QUORIX_VERSION << "\n"; return 0;
        case ParsedCommand::Kind::Error: std::cerr << "quorix: " << cmd.error << "\n"; return 2;
        case ParsedCommand::Kind::Start: break;
    }
    const StartOptions& o = cmd.start;
    engine::SdlOptions sdl;
    sdl.logicHz = o.logicHz;
    sdl.quitAfter = o.quitAfter;
    sdl.makeAdvertising = [] { return std::make_unique<HouseAds>(); };
    if (o.lang) sdl.languageOverride = engine::languageNumberForLocale(*o.lang);
    if (o.idLesson) VarsINI::idLesson = *o.idLesson;
    engine::Runtime* runtime = nullptr;
    if (o.generator == true) {
        // Switches the generator on once, in the first frame of the key screen, as a user would.
        sdl.afterFrame = [&runtime, done = false](double) mutable {
            if (done || !runtime || !runtime->scene() || runtime->scene()->name() != "key") return;
            done = true;
            if (auto* km = runtime->scene()->findComponent<KeyMover>(); km && km->genSlider) km->genSlider->setValue(1);
        };
    }
    engine::SdlHost host(sdl);
    std::string error;
    if (!host.open(error)) {
        std::cerr << "quorix: " << error << "\n";
        return 1;
    }
    if (!host.warning().empty()) std::cerr << "quorix: " << host.warning() << "\n";
    if (o.demo) {
        // Stored as the menu's switch stores it, so the choice outlives this run.
        VarsINI::setanimate = *o.demo;
        host.runtime().preferences().setInt("setAnimate", *o.demo);
    }
    runtime = &host.runtime();
    // What the last run chose; the command line's own choices come after and win.
    {
        const int chosenLesson = VarsINI::idLesson;
        practice::loadRemembered(host.runtime().preferences());
        if (o.idLesson) VarsINI::idLesson = chosenLesson;
    }
    registerAppScenes(host.runtime());
    const std::string first = o.scene.empty() ? firstSceneName() : o.scene;
    if (!host.runtime().hasScene(first)) {
        std::cerr << "quorix: there is no screen named '" << first << "'\n";
        return 2;
    }
    return host.run(first);
}

}  // namespace quorix
