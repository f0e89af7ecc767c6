// SPDX-License-Identifier: GPL-3.0-or-later
// Export speed against ebook2cw (Debian's text-to-audio converter, `scripts/setup.sh --bench`) on
// the same 20,000-character text in the same run: each converts it a few times, turn about, and
// each run's audio length over its wall time gives a multiple of real time. Prints the medians,
// the ratio of the two (target: ours at least 10x) and the machine's load beside each figure.
// ebook2cw synthesises at 11,025 Hz and encodes MP3 (its -X mode skips the synthesis as well, so
// it cannot stand in); ours writes 16-bit 48 kHz WAV. Usage: bench_export [--runs N] [--wpm W]
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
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
#include "MachineLoad.h"
#include "app/ExportWav.h"
#include "state/VarsINI.h"

extern char** environ;

namespace fs = std::filesystem;
using Wall = std::chrono::steady_clock;

namespace {

double secondsSince(Wall::time_point t) { return std::chrono::duration<double>(Wall::now() - t).count(); }

// Words of 3 to 7 capitals and digits, one space apart, exactly `count` characters.
std::string practiceText(std::size_t count) {
    static const char kSymbols[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string s;
    unsigned x = 12345;
    const auto next = [&x] { return (x = x * 1664525u + 1013904223u) >> 24; };
    while (s.size() < count) {
        const unsigned word = 3 + next() % 5;
        for (unsigned i = 0; i < word; ++i) s += kSymbols[next() % 36];
        s += ' ';
    }
    s.resize(count);
    return s;
}

struct Run {
    double wall = 0, audio = 0;  // seconds
    double load = 0;             // 1-minute load when it ended
};

bool ours(const std::string& dir, Run& run) {
    quorix::ExportOptions o;
    o.out = dir + "/ours.wav";
    o.textFile = dir + "/text.txt";
    o.speed = 7;
    quorix::VarsINI::resetToDefaults();
    std::string err;
    const auto t0 = Wall::now();
    if (quorix::runExportWav(o, err) != 0) {
        std::printf("  our export failed: %s\n", err.c_str());
        return false;
    }
    run.wall = secondsSince(t0);
    run.load = oneMinuteLoad();
    std::error_code ec;
    const auto bytes = fs::file_size(o.out, ec);
    run.audio = ec ? 0 : static_cast<double>(bytes - 44) / (2.0 * quorix::kExportSampleRate);
    fs::remove(o.out, ec);
    return run.audio > 0;
}

// "total time: H:MM:SS" from ebook2cw's own summary.
double totalTime(const std::string& log) {
    const std::size_t at = log.rfind("total time:");
    if (at == std::string::npos) return 0;
    int h = 0, m = 0, s = 0;
    if (std::sscanf(log.c_str() + at, "total time: %d:%d:%d", &h, &m, &s) != 3) return 0;
    return h * 3600.0 + m * 60.0 + s;
}

bool theirs(const std::string& dir, int wpm, Run& run) {
    const std::string log = dir + "/ebook2cw.log", out = dir + "/theirs";
    const std::string w = std::to_string(wpm), text = dir + "/text.txt";
    // No chapter splitting, so one file holds the whole text.
    const char* argv[] = {"ebook2cw", "-w", w.c_str(), "-c", "", "-o", out.c_str(), text.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const auto t0 = Wall::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "ebook2cw", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    run.wall = secondsSince(t0);
    run.load = oneMinuteLoad();
    std::ifstream in(log);
    const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    run.audio = totalTime(said);
    std::error_code ec;
    fs::remove(out + ".mp3", ec);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || run.audio <= 0) {
        std::printf("  ebook2cw did not finish as expected:\n%s\n", said.c_str());
        return false;
    }
    return true;
}

void report(const char* who, const std::vector<Run>& runs) {
    std::vector<double> wall, multiple, load;
    for (const Run& r : runs) {
        wall.push_back(r.wall);
        multiple.push_back(r.audio / r.wall);
        load.push_back(r.load);
    }
    const auto [lo, hi] = std::minmax_element(load.begin(), load.end());
    std::printf("  %-9s %7.0f s of audio in %6.2f s wall (median of %zu): %6.0fx real time  [load %.1f-%.1f]\n", who,
                runs.front().audio, median(wall), runs.size(), median(multiple), *lo, *hi);
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 3, wpm = 30;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--wpm") == 0) wpm = std::max(5, std::atoi(argv[i + 1]));
    }
    std::string dir = (fs::temp_directory_path() / "quorix-exportbench-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        std::printf("cannot make a temporary folder\n");
        return 1;
    }
    { std::ofstream(dir + "/text.txt", std::ios::binary) << practiceText(20000); }
    std::printf("Export of a 20,000-character text: ours at speed level 7, ebook2cw at %d wpm (%s at start)\n", wpm,
                loadAverage().c_str());
    std::vector<Run> mine, other;
    bool haveOther = true;
    for (int i = 0; i < runs; ++i) {
        Run r;
        if (ours(dir, r)) mine.push_back(r);
        if (haveOther && theirs(dir, wpm, r)) other.push_back(r);
        else if (haveOther && other.empty()) {
            haveOther = false;
            std::printf("  ebook2cw did not run: install it with scripts/setup.sh --bench\n");
        }
    }
    if (!mine.empty()) report("ours", mine);
    if (!other.empty()) report("ebook2cw", other);
    if (!mine.empty() && !other.empty()) {
        std::vector<double> a, b;
        for (const Run& r : mine) a.push_back(r.audio / r.wall);
        for (const Run& r : other) b.push_back(r.audio / r.wall);
        std::printf("  ours is %.1fx ebook2cw's speed (audio per wall second; target at least 10x)  [%s]\n",
                    median(a) / median(b), loadAverage().c_str());
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    return 0;
}
