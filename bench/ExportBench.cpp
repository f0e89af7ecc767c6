// SPDX-License-Identifier: GPL-3.0-or-later
// Export speed against ebook2cw (Debian's text-to-audio converter, `scripts/setup.sh --bench`) on
// the same 20,000-character text in the same run: each converts it a few times, turn about, and
// each run's audio length over its wall time gives a multiple of real time. Prints the medians,
// the ratio of the two (target: ours at least 10x) and the machine's load beside each figure.
// ebook2cw synthesises at 11,025 Hz and encodes MP3 (its -X mode skips the synthesis as well, so
// it cannot stand in); ours writes 16-bit 48 kHz WAV. Then practice audio: an hour of lesson 12 in
// each of our formats (size and speed), against ebook2cw's MP3 of the same text, at its own
// defaults and at our MP3's rate and bit rate. Usage: bench_export [--runs N] [--wpm W]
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
#include "app/ExportFormat.h"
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

// "total time: H:MM:SS" (or M:SS) from ebook2cw's own summary.
double totalTime(const std::string& log) {
    const std::size_t at = log.rfind("total time:");
    if (at == std::string::npos) return 0;
    int h = 0, m = 0, s = 0;
    // Under an hour it says M:SS.
    const int got = std::sscanf(log.c_str() + at, "total time: %d:%d:%d", &h, &m, &s);
    if (got == 2) return h * 60.0 + m;
    if (got != 3) return 0;
    return h * 3600.0 + m * 60.0 + s;
}

bool theirs(const std::string& dir, int wpm, Run& run, const std::string& textFile = "text.txt",
            std::vector<std::string> extra = {}, double* bytes = nullptr) {
    const std::string log = dir + "/ebook2cw.log", out = dir + "/theirs";
    const std::string w = std::to_string(wpm), text = dir + "/" + textFile;
    // No chapter splitting, so one file holds the whole text.
    std::vector<const char*> argv = {"ebook2cw", "-w", w.c_str(), "-c", "", "-o", out.c_str()};
    for (const std::string& e : extra) argv.push_back(e.c_str());
    argv.push_back(text.c_str());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const auto t0 = Wall::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "ebook2cw", &actions, nullptr, const_cast<char**>(argv.data()), environ);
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
    // ebook2cw numbers its files from 0000 however it splits.
    for (const std::string& name : {out + ".mp3", out + "0000.mp3"}) {
        if (bytes && fs::exists(name, ec)) *bytes = static_cast<double>(fs::file_size(name, ec));
        fs::remove(name, ec);
    }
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

// An hour of lesson 12 (seed 12, level 4) in one of our formats; the sent text goes to
// lesson.txt for ebook2cw.
bool practiceAudio(const std::string& dir, const char* name, Run& run, double& bytes) {
    quorix::ExportOptions o;
    o.out = dir + "/" + name;
    o.lesson = 12;
    o.speed = 4;
    o.seconds = 3600;
    o.seed = 12;
    o.received = dir + "/lesson.txt";
    if (const auto f = quorix::audioFormatOf(o.out); f && *f != quorix::AudioFormat::Wav)
        o.format = quorix::exportFormat(*f, 0);
    quorix::VarsINI::resetToDefaults();
    std::string err;
    const auto t0 = Wall::now();
    if (quorix::runExportWav(o, err) != 0) {
        std::printf("  our %s export failed: %s\n", name, err.c_str());
        return false;
    }
    run.wall = secondsSince(t0);
    run.load = oneMinuteLoad();
    run.audio = 3600;
    std::error_code ec;
    bytes = static_cast<double>(fs::file_size(o.out, ec));
    fs::remove(o.out, ec);
    return true;
}

void practiceAudioFigures(const std::string& dir, int runs) {
    std::printf("\nAn hour of lesson 12 at level 4 (%s at start)\n", loadAverage().c_str());
    double mp3Speed = 0, opusSpeed = 0;
    for (const char* name : {"hour.wav", "hour.flac", "hour.ogg", "hour.mp3"}) {
        std::vector<Run> got;
        double bytes = 0;
        for (int i = 0; i < runs; ++i) {
            Run r;
            if (practiceAudio(dir, name, r, bytes)) got.push_back(r);
        }
        if (got.empty()) continue;
        std::vector<double> multiple;
        for (const Run& r : got) multiple.push_back(r.audio / r.wall);
        const double m = median(multiple);
        if (std::strcmp(name, "hour.mp3") == 0) mp3Speed = m;
        if (std::strcmp(name, "hour.ogg") == 0) opusSpeed = m;
        std::printf("  ours %-10s %7.1f MB, %6.2f s wall: %6.0fx real time  [load %.1f]\n", name + 5, bytes / 1e6,
                    3600 / m, m, got.back().load);
    }
    // The text just sent, as one line for ebook2cw; its 13 wpm is about our level 4's speed.
    std::ifstream in(dir + "/lesson.txt");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (char& c : text)
        if (c == '\n') c = ' ';
    std::ofstream(dir + "/lesson1.txt") << text;
    struct Theirs {
        const char* what;
        std::vector<std::string> args;
    };
    const Theirs kinds[] = {{"MP3, its defaults (11,025 Hz, 16 kbps)", {}},
                            {"MP3 at 24 kHz, 32 kbps", {"-s", "24000", "-b", "32"}}};
    for (const Theirs& k : kinds) {
        std::vector<double> multiple;
        double bytes = 0, load = 0;
        for (int i = 0; i < runs; ++i) {
            Run r;
            if (!theirs(dir, 13, r, "lesson1.txt", k.args, &bytes)) break;
            multiple.push_back(r.audio / r.wall);
            load = r.load;
        }
        if (multiple.empty()) {
            std::printf("  ebook2cw did not run: install it with scripts/setup.sh --bench\n");
            return;
        }
        const double m = median(multiple);
        std::printf("  ebook2cw %s: %.1f MB, %6.0fx real time  [load %.1f]\n", k.what, bytes / 1e6, m, load);
        std::printf("    ours against it: MP3 %.2fx, Opus %.2fx its speed (target at least 2x)\n", mp3Speed / m,
                    opusSpeed / m);
    }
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
    practiceAudioFigures(dir, runs);
    std::error_code ec;
    fs::remove_all(dir, ec);
    return 0;
}
