// SPDX-License-Identifier: GPL-3.0-or-later
// File manager figures: the time to open the screen (build, list, entry previews, first logic
// frame and the first frame's draw list) on a folder of 1,000 files of 10 KiB and on one of 20
// files of 3 MiB, median of several runs with the files in the page cache; and, for scale, the time
// to open one file whole and to read every file of the folder whole.
// Then the cost of one logic frame while frames run (as while something on the screen is
// active), on 1, 1,000 and 10,000 small files: it should not grow with the number of files.
// Then opening the screen on none, 10,000 and 100,000 small files in a process of its own each:
// the time to the first draw, the peak resident memory, the rows shown, what listing the folder
// and reading every file's start cost on their own, and the floor of those: their system calls
// alone.
// Usage: bench_filemanager [--runs N] [--large-only] [--open-folder DATA]
// --open-folder opens the screen once on DATA/quorix as it is, in this process (to profile it).
#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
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
#include "files/FolderListing.h"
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
    double openMs = -1, buildMs = -1, frameMs = -1, peakMb = -1, baseMb = -1;
    std::size_t listed = 0, rowsShown = 0, rowsMade = 0;
};

// The screen opened once (the fonts loaded first, as in the running app),
// with its first frame and draw list; the peak memory against the host's before the open.
LargeOpen openLargeHere(const std::string& data) {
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
    r.buildMs = msSince(t0);
    host.step();
    r.frameMs = msSince(t0) - r.buildMs;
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
    return r;
}

// The floor of what the screen must do whatever it draws: the system calls alone that list the
// folder and read each file's start (readdir; openat, fstat, read into one buffer, close), in a
// loop that does nothing else.
double systemCallFloor(const std::string& folder) {
    const auto t = WallClock::now();
    DIR* dir = opendir(folder.c_str());
    if (!dir) return -1;
    std::vector<std::string> names;
    while (const dirent* e = readdir(dir))
        if (e->d_name[0] != '.') names.emplace_back(e->d_name);
    static char buffer[TextFileStore::kPreviewBytes + 1];
    for (const std::string& name : names) {
        const int fd = openat(dirfd(dir), name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) continue;
        struct stat st {};
        if (fstat(fd, &st) == 0 && read(fd, buffer, sizeof buffer) < 0) std::printf("  (a read failed)\n");
        close(fd);
    }
    closedir(dir);
    return msSince(t);
}

LargeOpen openInChild(const std::string& data) {
    LargeOpen r;
    int fds[2];
    if (pipe(fds) != 0) return r;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const LargeOpen opened = openLargeHere(data);
        _exit(write(fds[1], &opened, sizeof opened) == static_cast<ssize_t>(sizeof opened) ? 0 : 1);
    }
    close(fds[1]);
    if (read(fds[0], &r, sizeof r) != static_cast<ssize_t>(sizeof r)) r = LargeOpen{};
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    return r;
}

void openLarge(const char* label, std::size_t count, int runs) {
    const std::string data = makeFolder(count, 64);
    if (data.empty()) return;
    const std::string folder = (fs::path(data) / "quorix").string();
    TextFileStore store(folder);
    std::vector<TextFileInfo> files;
    (void)store.list(files);  // warms the page cache and the directory
    // Each run: the screen opened in a process of its own; then, on their own, listing the folder
    // and reading every file's start as the screen does, and the system calls' floor.
    std::vector<double> open, build, frame, peak, list, reads, floor;
    LargeOpen r;
    for (int run = 0; run < runs; ++run) {
        r = openInChild(data);
        open.push_back(r.openMs);
        build.push_back(r.buildMs);
        frame.push_back(r.frameMs);
        peak.push_back(r.peakMb);
        FolderListing listing;
        const auto t0 = WallClock::now();
        (void)store.list(files, listing);
        list.push_back(msSince(t0));
        const auto t1 = WallClock::now();
        for (TextFileInfo& f : files) (void)listing.start(f);
        reads.push_back(msSince(t1));
        floor.push_back(systemCallFloor(folder));
    }
    // A folder with no file gets the test file.
    const std::size_t expected = count == 0 ? 1 : count;
    std::printf(
        "  %-14s open %7.1f ms (worst %.1f; build with list and reads %.1f, first frame %.1f, first draw %.1f), peak "
        "RSS %6.1f MB (%.1f MB before the open); %zu listed%s, %zu rows in view, %zu drawn rows\n"
        "  %-14s of it on their own: list %.1f ms, read every file's start %.1f ms; the system calls alone %.1f ms\n",
        label, median(open), *std::max_element(open.begin(), open.end()), median(build), median(frame),
        median(open) - median(build) - median(frame), median(peak), r.baseMb, r.listed,
        r.listed == expected ? "" : " (WRONG)", r.rowsShown, r.rowsMade, "", median(list), median(reads),
        median(floor));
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
        else if (std::strcmp(argv[i], "--open-folder") == 0 && i + 1 < argc) {
            const LargeOpen r = openLargeHere(argv[++i]);
            std::printf("open %.1f ms, peak RSS %.1f MB (%.1f MB before the open); %zu listed, %zu rows in view\n",
                        r.openMs, r.peakMb, r.baseMb, r.listed, r.rowsShown);
            return 0;
        }
    }
    if (largeOnly) {
        std::printf(
            "Large folders, each opened in a process of its own (target: 100,000 files under 500 ms and "
            "200 MB, 10,000 under 80 ms):\n");
        openLarge("no file", 0, runs);
        openLarge("10,000 files", 10000, runs);
        openLarge("100,000 files", 100000, runs);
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
    openLarge("no file", 0, runs);
    openLarge("10,000 files", 10000, runs);
    openLarge("100,000 files", 100000, runs);
    return 0;
}
