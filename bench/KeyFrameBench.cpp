// SPDX-License-Identifier: GPL-3.0-or-later
// Frame time of the key screen: the logic frames of one display frame (about 17 at 1 kHz) plus
// building and rasterising the picture with SDL's software renderer, as the offscreen and the
// llvmpipe paths do, whole and as partial redraws. At rest, while the generator sends, and with a
// 1 MiB text in the input field (handed over as a loaded file, then typed into). Prints median and
// p99 in ms.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchStats.h"
#include "app/AppScenes.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/offscreen/OffscreenRenderer.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "keyscreen/KeyMover.h"
#include "state/VarsINI.h"
#include "state/AppState.h"

using namespace quorix;

namespace {

using Wall = std::chrono::steady_clock;

double ms(Wall::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Case {
    const char* name;
    bool generator;
    bool bigText;
};

void run(const Case& c, engine::OffscreenRenderer& raster) {
    VarsINI::resetToDefaults();
    VarsINI::setanimate = 0;
    VarsINI::idLesson = 0;
    if (c.bigText) {
        std::string text;
        const std::string line = "CQ CQ DE QUORIX THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG 0123456789 ";
        while (text.size() < (1u << 20)) text += line;
        VarsINI::file = text;
        VarsINI::isFileLoaded = true;
    }
    quorix::AppState state;  // outlives the host
    engine::HeadlessHost host;
    quorix::registerAppScenes(host.runtime(), state);
    const auto t0 = Wall::now();
    host.loadScene("key");
    const double startup = ms(Wall::now() - t0);
    KeyMover* km = host.scene()->findComponent<KeyMover>();
    if (c.generator) km->genSlider->setValue(1);
    host.advance(1.0);
    std::vector<double> frame, partialFrame, logic, build;
    long long redrawn = 0, changed = 0;
    // The first picture is drawn whole in any case.
    engine::DrawList previous = buildDrawList(*host.scene(), host.runtime().viewport(), raster.metrics());
    raster.redraw(previous);
    for (int i = 0; i < 300; ++i) {
        if (c.bigText && i % 10 == 0) {
            // A keystroke in the middle of the text every few frames.
            km->inputField->activate();
            km->inputField->setSelection(km->inputField->text().size() / 2, km->inputField->text().size() / 2);
            host.typeText("E");
        }
        const auto a = Wall::now();
        host.advance(1.0 / 60);
        const auto b = Wall::now();
        engine::DrawList list = buildDrawList(*host.scene(), host.runtime().viewport(), raster.metrics());
        const auto built = Wall::now();
        // The live loop rasterises only when the picture changed: once whole (as before partial
        // redraws), once only where it changed, onto the picture the last redraw left.
        double whole = 0, part = 0;
        if (!(list == previous)) {
            redrawn += raster.redraw(list);
            const auto w = Wall::now();
            raster.render(list);
            part = ms(w - built);
            whole = ms(Wall::now() - w);
            ++changed;
        }
        previous = std::move(list);
        logic.push_back(ms(b - a));
        build.push_back(ms(built - b));
        frame.push_back(ms(built - a) + whole);
        partialFrame.push_back(ms(built - a) + part);
    }
    const double area = 540.0 * 1170.0;
    std::printf(
        "%-34s frame, whole picture: median %6.2f p99 %6.2f | partial redraws: median %6.2f p99 %6.2f ms"
        " (%.1f%% of the pixels per changed picture) | logic %5.2f/%5.2f | building %5.2f/%5.2f",
        c.name, percentile(frame, 0.5), percentile(frame, 0.99), percentile(partialFrame, 0.5),
        percentile(partialFrame, 0.99), changed ? 100.0 * double(redrawn) / double(changed) / area : 0.0,
        percentile(logic, 0.5), percentile(logic, 0.99), percentile(build, 0.5), percentile(build, 0.99));
    if (c.bigText) std::printf(" | start-up with the text %.0f ms", startup);
    std::printf("\n");
}

}  // namespace

int main() {
    engine::OffscreenRenderer raster;
    if (!raster.ok()) std::printf("fonts: %s\n", raster.error().c_str());
    std::printf("key screen, 540 x 1170 viewport, software renderer, 1 kHz logic, one display frame = 1/60 s:\n");
    for (const Case& c : {Case{"at rest", false, false}, Case{"generator sending", true, false},
                          Case{"1 MiB text in the field, typing", false, true}})
        run(c, raster);
    return 0;
}
