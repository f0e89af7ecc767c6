// SPDX-License-Identifier: GPL-3.0-or-later
// Copy-test figures: scoring 10,000 characters with 10% errors (time, and the peak of the heap
// that scoring adds), opening the progress page with 10,000 and 100,000 stored runs of one lesson
// (build, the history read and the last runs rescored, the first draw list; the heap and resident
// memory it adds at its peak), and storing
// one run in the history (median of many, each a committed WAL transaction).
// Usage: bench_practice [--runs N]
#include <stdlib.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "BenchStats.h"
#include "app/AppScenes.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/offscreen/OffscreenRenderer.h"
#include "engine/scene/Scene.h"
#include "morse/MorseTables.h"
#include "practice/History.h"
#if __has_include("practice/HistoryStore.h")
#include "practice/HistoryStore.h"
#endif
#include "practice/ProgressPage.h"
#include "practice/Scoring.h"
#include "state/VarsINI.h"
#include "state/AppState.h"

using namespace quorix;

namespace fs = std::filesystem;
using WallClock = std::chrono::steady_clock;

// Heap bytes in use and their peak, counted by the global allocation functions.
namespace {
std::atomic<std::size_t> gLive{0}, gPeak{0};
constexpr std::size_t kHeader = alignof(std::max_align_t);
}  // namespace

void* operator new(std::size_t n) {
    auto* p = static_cast<unsigned char*>(std::malloc(n + kHeader));
    if (!p) throw std::bad_alloc();
    std::memcpy(p, &n, sizeof n);
    const std::size_t live = gLive += n;
    std::size_t peak = gPeak.load();
    while (live > peak && !gPeak.compare_exchange_weak(peak, live)) {
    }
    return p + kHeader;
}
void operator delete(void* p) noexcept {
    if (!p) return;
    auto* base = static_cast<unsigned char*>(p) - kHeader;
    std::size_t n;
    std::memcpy(&n, base, sizeof n);
    gLive -= n;
    std::free(base);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

// The process's resident set's peak in KiB (VmHWM), and resetting it to the current size.
long statusKb(const char* field) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    long kb = 0;
    const std::size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, field, n) == 0) kb = std::atol(line + n);
    std::fclose(f);
    return kb;
}
long peakRss() { return statusKb("VmHWM:"); }
long resetPeakRss() {
    if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
    return statusKb("VmRSS:");
}

// Groups of five of the 55 symbols, and a copy with the given share of edits (a third each
// wrong, missed and extra).
std::string sentText(std::size_t chars, std::mt19937& rng) {
    std::string s;
    while (s.size() < chars) {
        if (s.size() % 6 == 5) s += ' ';
        else s += std::string(morse::coderSymbolText(1 + static_cast<int>(rng() % 40)));
    }
    return s;
}

std::string copyWithErrors(const std::string& sent, double share, std::mt19937& rng) {
    std::string out;
    std::uniform_real_distribution<double> u(0, 1);
    for (char c : sent) {
        if (u(rng) >= share) {
            out += c;
            continue;
        }
        switch (rng() % 3) {
            case 0: out += c == 'K' ? 'M' : 'K'; break;
            case 1: break;
            default:
                out += c;
                out += 'E';
                break;
        }
    }
    return out;
}

practice::RunRecord sampleRun(std::int64_t time, const std::string& sent, const std::string& copied) {
    practice::RunRecord r;
    r.time = time;
    r.lesson = 10;
    r.rangeEnd = 11;
    r.speedLevel = 5;
    r.runSeconds = 60;
    r.sent = sent;
    r.copied = copied;
    r.accuracy = 90 + static_cast<double>(time % 10);
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 15;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
    std::mt19937 rng(2024);

    // ---- Scoring ----
    const std::string sent = sentText(10000, rng);
    const std::string copied = copyWithErrors(sent, 0.10, rng);
    std::vector<double> times;
    std::size_t distance = 0, peak = 0;
    for (int i = 0; i < runs; ++i) {
        const std::size_t before = gLive.load();
        gPeak = before;
        const auto t0 = WallClock::now();
        const practice::Score s = practice::scoreCopy(sent, copied);
        times.push_back(msSince(t0));
        peak = std::max(peak, gPeak.load() - before);
        distance = s.distance;
    }
    std::printf(
        "scoring 10000 characters, 10%% errors (distance %zu): median %.2f ms, worst %.2f ms, "
        "peak heap %.2f MiB\n",
        distance, median(times), *std::max_element(times.begin(), times.end()),
        static_cast<double>(peak) / (1024.0 * 1024.0));

    // The worst case for memory: a copy that has nothing to do with what was sent.
    {
        std::mt19937 other(99);
        const std::string unrelated = sentText(10000, other);
        const std::size_t before = gLive.load();
        gPeak = before;
        const auto t0 = WallClock::now();
        const practice::Score s = practice::scoreCopy(sent, unrelated);
        const double ms = msSince(t0);
        std::printf("scoring 10000 characters against an unrelated copy (distance %zu): %.2f ms, peak heap %.2f MiB\n",
                    s.distance, ms, static_cast<double>(gPeak.load() - before) / (1024.0 * 1024.0));
    }

    // ---- The history: 10,000 and 100,000 runs of one lesson ----
    std::string pattern = (fs::temp_directory_path() / "quorix-practicebench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    const std::string folder = pattern;
    const std::string runSent = sentText(300, rng), runCopy = copyWithErrors(runSent, 0.05, rng);
    int stored = 0;
    for (const int count : {10000, 100000}) {
        {
            practice::History history(folder);
            sqlite3* db = nullptr;
            sqlite3_open((folder + "/" + practice::History::kFileName).c_str(), &db);
            sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
            sqlite3_stmt* st = nullptr;
            // Every tenth run with noise, so the lowest SNR at 90% has rows to look at.
            sqlite3_prepare_v2(db,
                               "INSERT INTO runs (time, lesson, range_start, range_end, speed_level, tone_factor,"
                               " word_factor, group_factor, run_seconds, sent, copied, accuracy, noise, snr_db)"
                               " VALUES (?, 10, 1, 11, 5, 1, 1, 1, 60, ?, ?, ?, ?, ?)",
                               -1, &st, nullptr);
            for (; stored < count; ++stored) {
                sqlite3_bind_int64(st, 1, 1700000000 + stored * 60);
                sqlite3_bind_text(st, 2, runSent.c_str(), -1, SQLITE_STATIC);
                sqlite3_bind_text(st, 3, runCopy.c_str(), -1, SQLITE_STATIC);
                sqlite3_bind_double(st, 4, 80 + (stored % 20));
                sqlite3_bind_int(st, 5, stored % 10 == 0 ? 1 : 0);
                sqlite3_bind_double(st, 6, -10 + (stored % 31));
                sqlite3_step(st);
                sqlite3_reset(st);
            }
            sqlite3_finalize(st);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        }
        times.clear();
        std::size_t shown = 0, heapPeak = 0;
        long rssPeak = 0;
        for (int i = 0; i < runs; ++i) {
            VarsINI::resetToDefaults();
            VarsINI::idLesson = 11;
            engine::HeadlessOptions o;
            o.dataFolder = folder;
            o.rasteriser = std::make_unique<engine::OffscreenRenderer>();
            quorix::AppState state;  // outlives the host
            engine::HeadlessHost host(std::move(o));
            quorix::registerAppScenes(host.runtime(), state);
            const long rssBefore = resetPeakRss();
            const std::size_t before = gLive.load();
            gPeak = before;
            const auto t0 = WallClock::now();
            host.loadScene("progress");
            host.step();
#if __has_include("practice/HistoryStore.h")
            // The page reads off the frames: the figure is until its answer is shown.
            host.runtime().appService<practice::HistoryStore>(host.runtime()).settle(60);
            host.step();
#endif
            engine::DrawList list = host.drawList();
            times.push_back(msSince(t0));
            heapPeak = std::max(heapPeak, gPeak.load() - before);
            rssPeak = std::max(rssPeak, peakRss() - rssBefore);
            if (auto* page = host.scene()->findComponent<practice::ProgressPage>()) shown = page->runCount();
        }
        std::printf(
            "opening the progress page with %zu stored runs: median %.2f ms, worst %.2f ms, peak heap added %.2f "
            "MiB, peak RSS added %.2f MiB\n",
            shown, median(times), *std::max_element(times.begin(), times.end()),
            static_cast<double>(heapPeak) / (1024.0 * 1024.0), static_cast<double>(rssPeak) / 1024.0);
    }

    // ---- Storing one run ----
    times.clear();
    {
        practice::History history(folder);
        for (int i = 0; i < 20 * runs; ++i) {
            practice::RunRecord r = sampleRun(1800000000 + i, runSent, runCopy);
            const auto t0 = WallClock::now();
            const bool ok = history.store(r);
            times.push_back(msSince(t0));
            if (!ok) {
                std::printf("storing failed: %s\n", history.detail().c_str());
                break;
            }
        }
    }
    std::printf("storing one run (300 characters, committed): median %.2f ms, worst %.2f ms\n", median(times),
                *std::max_element(times.begin(), times.end()));
    fs::remove_all(folder);
    return 0;
}
