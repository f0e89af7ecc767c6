// SPDX-License-Identifier: GPL-3.0-or-later
// File manager figures: the time to open the screen (build, list, entry previews, first logic
// frame and the first frame's draw list) on a folder of 1,000 files of 10 KiB and on one of 20
// files of 3 MiB, median of several runs with the files in the page cache; and, for scale, the time
// to open one file whole and to read every file of the folder whole.
// Then the cost of one logic frame while frames run (as while something on the screen is
// active), on 1, 1,000 and 10,000 small files: it should not grow with the number of files.
// Then opening the screen on none, 10,000 and 100,000 small files in a process of its own each:
// the time to the first draw, the peak resident memory, the rows shown, and what listing the
// folder and reading every file's start cost on their own.
// Usage: bench_filemanager [--runs N] [--large-only]
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchStats.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/offscreen/OffscreenRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ScrollList.h"
#include "files/FileManager.h"
#include "files/TextFileStore.h"
#include "scenes/FileManagerScene.h"
#include "state/VarsINI.h"

using namespace quorix;

namespace fs = std::filesystem;
using WallClock = std::chrono::steady_clock;

namespace {

// A Morse practice text of the given size: words of capitals and digits in lines.
std::string practiceText(std::size_t bytes, unsigned seed) {
    static const char kSymbols[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string s;
    s.reserve(bytes);
    unsigned x = seed * 2654435761u + 1;
    while (s.size() < bytes) {
        x = x * 1664525u + 1013904223u;
        const std::size_t word = 3 + (x >> 28) % 5;
        for (std::size_t i = 0; i < word && s.size() < bytes; ++i) {
            x = x * 1664525u + 1013904223u;
            s += kSymbols[(x >> 24) % 36];
        }
        if (s.size() < bytes) s += (s.size() % 60 < 6) ? '\n' : ' ';
    }
    return s;
}

std::string makeFolder(std::size_t count, std::size_t bytes) {
    std::string pattern = (fs::temp_directory_path() / "quorix-fmbench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    const fs::path dir = fs::path(pattern) / "quorix";
    fs::create_directories(dir);
    for (std::size_t i = 0; i < count; ++i) {
        std::ofstream out(dir / ("practice-" + std::to_string(i) + ".txt"), std::ios::binary);
        const std::string text = practiceText(bytes, static_cast<unsigned>(i));
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    return pattern;
}

struct Figures {
    std::vector<double> build, frame, draw, total, scrolled;
};

void measure(const char* label, std::size_t count, std::size_t bytes, int runs) {
    const std::string data = makeFolder(count, bytes);
    if (data.empty()) {
        std::printf("%s: cannot make a temporary folder\n", label);
        return;
    }
    Figures f;
    std::size_t listed = 0;
    double first = 0;
    // One host, as in the running app, where the fonts are loaded once; the first run warms the
    // caches (fonts, glyphs, page cache) and is dropped.
    engine::HeadlessOptions options;
    options.dataFolder = data;
    options.rasteriser = std::make_unique<engine::OffscreenRenderer>();
    engine::HeadlessHost host(std::move(options));
    host.registerScene("filemanager", quorix::buildFileManagerScene);
    host.registerScene("key", [](engine::Scene&) {});
    for (int run = 0; run <= runs; ++run) {
        VarsINI::resetToDefaults();
        const auto t0 = WallClock::now();
        host.loadScene("filemanager");
        const double build = msSince(t0);
        const auto t1 = WallClock::now();
        host.step();
        const double frame = msSince(t1);
        const auto t2 = WallClock::now();
        (void)host.drawList();
        const double draw = msSince(t2);
        // A frame while the list scrolls: logic frame and draw list, far down the list.
        host.scene()->find("List")->getComponent<engine::ScrollList>()->scrollBy(5000);
        const auto t3 = WallClock::now();
        host.step();
        (void)host.drawList();
        const double scrolled = msSince(t3);
        listed = FileManager::instance ? FileManager::instance->files.size() : 0;
        if (run == 0) {
            first = build + frame + draw;
            continue;
        }
        f.build.push_back(build);
        f.frame.push_back(frame);
        f.draw.push_back(draw);
        f.total.push_back(build + frame + draw);
        f.scrolled.push_back(scrolled);
    }

    // For scale: one file opened whole, and every file read whole as a list of whole texts would.
    TextFileStore store((fs::path(data) / "quorix").string());
    std::vector<double> one, all;
    for (int run = 0; run < runs; ++run) {
        auto t = WallClock::now();
        const TextRead r = store.read("practice-0.txt");
        one.push_back(msSince(t));
        if (r.problem != ReadProblem::None) std::printf("  (practice-0.txt did not open)\n");
        t = WallClock::now();
        for (std::size_t i = 0; i < count; ++i) (void)store.read("practice-" + std::to_string(i) + ".txt");
        all.push_back(msSince(t));
    }

    std::printf("%s (%zu listed), median of %d runs:\n", label, listed, runs);
    std::printf("  open the screen      %8.1f ms  (build and list %.1f, first frame %.1f, first draw %.1f)\n",
                median(f.total), median(f.build), median(f.frame), median(f.draw));
    std::printf("  worst run            %8.1f ms\n", *std::max_element(f.total.begin(), f.total.end()));
    std::printf("  first open           %8.1f ms  (fonts loaded and glyphs drawn for the first time)\n", first);
    std::printf("  a frame after a jump %8.1f ms  (logic frame and draw list, far down the list)\n",
                median(f.scrolled));
    std::printf("  open one file whole  %8.2f ms\n", median(one));
    std::printf("  read all files whole %8.1f ms  (what the list does not do)\n", median(all));
    std::error_code ec;
    fs::remove_all(data, ec);
}

// Mean wall time of a logic frame, over `frames` fixed frames after the screen has opened, and of
// a logic frame with its draw list.
void frameCost(std::size_t count, int frames) {
    const std::string data = makeFolder(count, 64);
    if (data.empty()) return;
    engine::HeadlessOptions options;
    options.dataFolder = data;
    engine::HeadlessHost host(std::move(options));
    host.registerScene("filemanager", quorix::buildFileManagerScene);
    host.registerScene("key", [](engine::Scene&) {});
    VarsINI::resetToDefaults();
    host.loadScene("filemanager");
    host.step(50);
    const auto t0 = WallClock::now();
    host.step(frames);
    const double perFrame = msSince(t0) * 1000 / frames;
    const auto t1 = WallClock::now();
    for (int i = 0; i < frames; ++i) {
        host.step();
        (void)host.drawList();
    }
    const double withDraw = msSince(t1) * 1000 / frames;
    std::printf("  %6zu files: %8.1f us per logic frame, %8.1f us with its draw list\n", count, perFrame, withDraw);
    std::error_code ec;
    fs::remove_all(data, ec);
}

struct LargeOpen {
    double openMs = -1, peakMb = -1, baseMb = -1;
    std::size_t listed = 0, rowsShown = 0, rowsMade = 0;
};

// In a child process: the screen opened once (the fonts loaded first, as in the running app),
// with its first frame and draw list; the peak memory against the host's before the open.
void openLargeInChild(const std::string& data, int fd) {
    engine::HeadlessOptions options;
    options.dataFolder = data;
    options.rasteriser = std::make_unique<engine::OffscreenRenderer>();
    engine::HeadlessHost host(std::move(options));
    host.registerScene("filemanager", quorix::buildFileManagerScene);
    host.registerScene("key", [](engine::Scene&) {});
    host.registerScene("blank", [](engine::Scene&) {});
    host.loadScene("blank");
    (void)host.drawList();
    LargeOpen r;
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    r.baseMb = double(use.ru_maxrss) / 1024;
    VarsINI::resetToDefaults();
    const auto t0 = WallClock::now();
    host.loadScene("filemanager");
    host.step();
    (void)host.drawList();
    r.openMs = msSince(t0);
    getrusage(RUSAGE_SELF, &use);
    r.peakMb = double(use.ru_maxrss) / 1024;
    if (FileManager* fm = FileManager::instance) {
        r.listed = fm->files.size();
        for (engine::SceneObject* o : fm->instanceObjs) {
            const FileScript* e = o->getComponent<FileScript>();
            r.rowsMade += e && e->fileNameText ? 1 : 0;
        }
    }
    if (const engine::SceneObject* list = host.scene()->find("List"))
        r.rowsShown = list->getComponent<engine::ScrollList>()->entriesInView().size();
    if (write(fd, &r, sizeof r) != static_cast<ssize_t>(sizeof r)) _exit(1);
}

void openLarge(const char* label, std::size_t count) {
    const std::string data = makeFolder(count, 64);
    if (data.empty()) return;
    // What the screen must do whatever it draws: list the folder and read every file's start.
    TextFileStore store((fs::path(data) / "quorix").string());
    std::vector<TextFileInfo> files;
    (void)store.list(files);  // warms the page cache and the directory
    const auto t0 = WallClock::now();
    (void)store.list(files);
    const double listMs = msSince(t0);
    const auto t1 = WallClock::now();
    for (const TextFileInfo& f : files) (void)store.preview(f.name, true);
    const double readMs = msSince(t1);

    int fds[2];
    if (pipe(fds) != 0) return;
    LargeOpen r;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        openLargeInChild(data, fds[1]);
        _exit(0);
    }
    close(fds[1]);
    if (read(fds[0], &r, sizeof r) != static_cast<ssize_t>(sizeof r)) r = LargeOpen{};
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    // A folder with no file gets the test file.
    const std::size_t expected = count == 0 ? 1 : count;
    std::printf(
        "  %-14s open %7.1f ms, peak RSS %6.1f MB (%.1f MB before the open); %zu listed%s, %zu rows in view, %zu drawn "
        "rows  (list %.1f ms and read every file's start %.1f ms of it on their own)\n",
        label, r.openMs, r.peakMb, r.baseMb, r.listed, r.listed == expected ? "" : " (WRONG)", r.rowsShown, r.rowsMade,
        listMs, readMs);
    std::error_code ec;
    fs::remove_all(data, ec);
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 7;
    bool largeOnly = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--large-only") == 0) largeOnly = true;
    }
    if (largeOnly) {
        std::printf(
            "Large folders, each opened in a process of its own (target: 100,000 files under 500 ms and "
            "200 MB, 10,000 under 80 ms):\n");
        openLarge("no file", 0);
        openLarge("10,000 files", 10000);
        openLarge("100,000 files", 100000);
        return 0;
    }
    std::printf("File manager, target under 200 ms to open the screen\n");
    measure("1,000 files of 10 KiB", 1000, 10 * 1024, runs);
    measure("20 files of 3 MiB", 20, 3u * 1024 * 1024, runs);
    std::printf("A logic frame while frames run (mean of 1,000 frames):\n");
    for (const std::size_t count : {std::size_t(1), std::size_t(1000), std::size_t(10000)}) frameCost(count, 1000);
    std::printf(
        "Large folders, each opened in a process of its own (target: 100,000 files under 500 ms and 200 MB, "
        "10,000 under 80 ms):\n");
    openLarge("no file", 0);
    openLarge("10,000 files", 10000);
    openLarge("100,000 files", 100000);
    return 0;
}
