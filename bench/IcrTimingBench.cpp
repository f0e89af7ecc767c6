// SPDX-License-Identifier: GPL-3.0-or-later
// The recognition drill's reaction time against scripted answers whose true delay is known, in
// the headless host: each answer's event is stamped a seeded delay (80..1400 ms) after the end of
// the character's last element as the rendered audio has it, and the drill's figure is compared
// with that delay. The audio's end is taken two ways: the last sample that still sounds (1% of the
// peak: the end of the falling edge) and the falling half-amplitude edge (where a listener hears
// the tone stop). For contrast, the error a measure by the frame that sees the answer would make
// is printed too. Run at several logic rates: the stamps make the rate irrelevant.
// Usage: bench_icrtiming [--answers N] [--seed N]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BenchStats.h"
#include "app/AppScenes.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/input/InputEvent.h"
#include "engine/scene/Scene.h"
#include "keyscreen/KeyMover.h"
#include "practice/HistoryStore.h"
#include "practice/IcrDrill.h"
#include "state/AppState.h"
#include "state/VarsINI.h"
#include "support/ToneDetector.h"

using namespace quorix;

namespace {

struct Errors {
    std::vector<double> clipEnd, halfEdge, frame;
};

double maxAbs(const std::vector<double>& v) {
    double m = 0;
    for (double x : v) m = std::max(m, std::abs(x));
    return m;
}

double mean(const std::vector<double>& v) {
    double s = 0;
    for (double x : v) s += x;
    return v.empty() ? 0 : s / static_cast<double>(v.size());
}

Errors run(int logicHz, int answers, std::uint32_t seed) {
    engine::HeadlessOptions o;
    o.logicHz = logicHz;
    engine::HeadlessHost host(std::move(o));
    AppState state;
    registerAppScenes(host.runtime(), state);
    VarsINI::idLesson = 11;  // lesson 10: codes from one element to five
    VarsINI::setanimate = 0;
    Errors e;
    if (!host.loadScene("icr")) return e;
    host.step();
    auto* drill = host.scene()->findComponent<practice::IcrDrill>();
    auto* km = host.scene()->findComponent<KeyMover>();
    double endsAt = -1, seenAt = -1;
    km->events().add([&](const KeyEvent& k) {
        if (k.kind == KeyEvent::Kind::LastElement) endsAt = k.endsAt;
    });
    drill->addListener([&](const practice::IcrEvent& ev) {
        if (ev.kind == practice::IcrEvent::Kind::Answered) seenAt = host.runtime().time().time();
    });
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> delay(0.080, 1.400);
    const int rate = host.mixer().sampleRate();
    while (static_cast<int>(e.clipEnd.size()) < answers) {
        drill->begin(rng());
        host.runtime().appService<practice::HistoryStore>(host.runtime()).settle(10);
        for (int i = 0; i < practice::IcrDrill::kLength && static_cast<int>(e.clipEnd.size()) < answers; ++i) {
            if (!host.runUntil([&] { return drill->waiting(); }, 30)) return e;
            // Render past the end, then read where the audio really ends.
            host.advance(endsAt + 0.03 - host.now());
            const std::vector<float>& s = host.samples();
            float peak = 0;
            for (float v : s) peak = std::max(peak, std::abs(v));
            std::size_t last = s.size();
            while (last > 0 && std::abs(s[last - 1]) < 0.01f * peak) --last;
            const double clipEnd = static_cast<double>(last) / rate;
            const auto tones = testing::detectTones(s, rate);
            const double halfEdge = tones.empty() ? clipEnd : tones.back().end;
            const double d = delay(rng);
            const double at = clipEnd + d;
            if (at > host.now()) host.advance(at - host.now());
            engine::InputEvent ev;
            ev.type = engine::InputEvent::Type::TextInput;
            ev.text = drill->current();
            ev.time = at;
            seenAt = -1;
            host.runtime().queueInput(ev);
            host.step();
            if (drill->answers().empty() || seenAt < 0) continue;
            const double ms = drill->answers().back().reactionMs;
            e.clipEnd.push_back(ms - d * 1000);
            e.halfEdge.push_back(ms - (at - halfEdge) * 1000);
            e.frame.push_back((seenAt - clipEnd - d) * 1000);
        }
    }
    return e;
}

}  // namespace

int main(int argc, char** argv) {
    int answers = 100;
    std::uint32_t seed = 1;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--answers") == 0) answers = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--seed") == 0)
            seed = static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    }
    std::printf("recognition drill: reaction measured - scripted true delay, %d answers per rate (ms)\n", answers);
    std::printf("%8s  %22s  %22s  %22s\n", "logic Hz", "vs end of the audio", "vs half-amplitude edge",
                "a frame-time measure");
    std::printf("%8s  %10s %11s  %10s %11s  %10s %11s\n", "", "mean", "max |err|", "mean", "max |err|", "mean",
                "max |err|");
    for (const int hz : {1000, 250, 60}) {
        const Errors e = run(hz, answers, seed);
        std::printf("%8d  %10.2f %11.2f  %10.2f %11.2f  %10.2f %11.2f   (%zu answers)\n", hz, mean(e.clipEnd),
                    maxAbs(e.clipEnd), mean(e.halfEdge), maxAbs(e.halfEdge), mean(e.frame), maxAbs(e.frame),
                    e.clipEnd.size());
    }
    return 0;
}
