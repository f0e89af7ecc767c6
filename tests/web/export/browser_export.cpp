// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's export in the browser, for the page test that renders it: the lesson's generator
// runs with its seed exactly as export-wav runs it, and its mixer's scheduling calls reach the page
// through the web build's own WebAudio (Module.qx.audioCommand and audioClip), for the page to play
// through the AudioWorklet's Mixer in an OfflineAudioContext. Called as main(LESSON, SEED, SECONDS).
// A Mixer voice holds one sound ahead, so the page hands each call to the worklet where the export
// made it: when its mixer had rendered qx_export_rendered() samples.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/ExportWav.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/web/WebAudio.h"

namespace {
engine::Mixer* g_mixer = nullptr;
}

extern "C" EMSCRIPTEN_KEEPALIVE double qx_export_rendered() { return g_mixer ? double(g_mixer->renderedSamples()) : 0; }

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: browser_export LESSON SEED SECONDS\n");
        return 2;
    }
    quorix::ExportOptions o;
    o.out = "/tmp/export.wav";
    o.lesson = std::atoi(argv[1]);
    o.seed = static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10));
    o.seconds = std::atof(argv[3]);
    // Outlives the export's mixer on purpose: its last calls (the voices given back) still reach
    // the page, and the module ends with main.
    o.withHost = [](engine::HeadlessHost& host) {
        g_mixer = &host.mixer();
        new engine::WebAudio(host.mixer());
    };
    std::string err;
    const int code = quorix::runExportWav(o, err);
    g_mixer = nullptr;
    if (!err.empty()) std::fprintf(stderr, "%s\n", err.c_str());
    return code;
}
