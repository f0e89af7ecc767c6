// SPDX-License-Identifier: GPL-3.0-or-later
// Squeezes on the key screen with the iambic keyer: 500 scripted squeezes of many lengths at
// level 7 with the tone slider at its maximum, through the real screen, the mixer and the rendered
// samples. Prints the elements the keyer should send, the tones scheduled and the tones heard,
// and the time from each key event to the first sample scheduled.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/AppScenes.h"
#include "engine/audio/Mixer.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Slider.h"
#include "keyscreen/KeyMover.h"
#include "keyscreen/KeySettings.h"
#include "state/SceneNames.h"
#include "state/VarsINI.h"
#include "state/AppState.h"

using namespace quorix;

namespace {

// Tones in the rendered samples: a start after at least 2 ms of silence.
int countTones(const std::vector<float>& s, std::size_t from) {
    int tones = 0, quiet = 1000;
    for (std::size_t i = from; i < s.size(); ++i) {
        if (std::fabs(s[i]) > 0.01f) {
            if (quiet >= 96) ++tones;
            quiet = 0;
        } else {
            ++quiet;
        }
    }
    return tones;
}

}  // namespace

int main() {
    for (bool modeB : {false, true}) {
        VarsINI::resetToDefaults();
        VarsINI::setanimate = 0;
        quorix::AppState state;  // outlives the host
        engine::HeadlessHost host;
        quorix::registerAppScenes(host.runtime(), state);
        state.keys.keyer = true;
        state.keys.modeB = modeB;
        state.keys.save(host.preferences());
        if (!host.loadScene(scenes::kKey)) {
            std::printf("no key scene\n");
            return 1;
        }
        auto* km = host.scene()->findComponent<KeyMover>();
        km->ver = 24;  // a newer device: the highest tone maximum
        km->tempSlider->setValue(7);
        km->OnTempSliderUpdate();
        km->pitchSlider->setValue(km->pitchSlider->maxValue());
        host.advance(1.0);
        host.mixer().clearLog();
        const std::size_t audioFrom = host.samples().size();
        const float pitch = km->pitchSlider->value();
        const double dot = km->shortSound->lengthSeconds() / pitch, dash = km->longSound->lengthSeconds() / pitch;

        long expected = 0;
        double worstLatency = 0, sumLatency = 0;
        for (int i = 0; i < 500; ++i) {
            const double hold = 0.003 + 0.0137 * (i % 23) + 0.00071 * (i % 7);
            const std::size_t before = host.mixer().log().size();
            host.keyDown(engine::Key::CtrlLeft);
            host.keyDown(engine::Key::CtrlRight);
            host.step();
            const double pressFrame = host.now();
            host.advance(hold);
            host.keyUp(engine::Key::CtrlLeft);
            host.keyUp(engine::Key::CtrlRight);
            host.step();
            const double releaseFrame = host.now();
            host.advance(0.4);
            const auto log = host.mixer().log();
            if (log.size() <= before) continue;
            sumLatency += state.keys.lastLatency;
            worstLatency = std::max(worstLatency, state.keys.lastLatency);
            // The keyer's windows run from the frame that saw the press; the release counts from
            // the frame that saw it.
            double windowEnd = pressFrame;
            char mark = '.';
            for (;;) {
                ++expected;
                windowEnd += (mark == '.' ? dot : dash) + dot;
                mark = mark == '.' ? '-' : '.';
                if (windowEnd >= releaseFrame) break;
            }
            if (modeB) ++expected;
        }
        long scheduled = 0;
        for (const auto& e : host.mixer().log())
            if (e.kind == engine::Mixer::LogEntry::Kind::Play) ++scheduled;
        const int heard = countTones(host.samples(), audioFrom);
        std::printf(
            "mode %s, level 7, tone %.6f (dot %.2f ms, dash %.2f ms): 500 squeezes, elements due %ld, "
            "scheduled %ld, heard %d, phantom or lost %ld; key event to first sample scheduled "
            "%.3f ms mean, %.3f ms worst\n",
            modeB ? "B" : "A", pitch, dot * 1000, dash * 1000, expected, scheduled, heard,
            std::labs(scheduled - expected) + std::labs(heard - expected), sumLatency / 500 * 1000,
            worstLatency * 1000);
    }
    return 0;
}
