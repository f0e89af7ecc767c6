// SPDX-License-Identifier: GPL-3.0-or-later
// What the real program costs while the user does nothing: CPU share of one core, whole process,
// main thread and SDL's audio thread, and wake-ups per second of the main thread (its voluntary
// context switches) on the key screen (free, tour off), the menu, the file manager on 1, 1,000
// and 10,000 files, and the key screen while the generator sends lesson 10. Each screen runs as
// its own `quorix` process with a fresh data folder, measured over two windows: from 2 s after the
// start (the audio device still open) and from the warm-up on (default 12 s: past the 10 s after
// which the device closes at rest). CPU is read per thread from /proc/PID/task/TID/schedstat
// (nanoseconds on the CPU), since the tick counts of /proc/PID/stat are too coarse near 0.5%.
// A floor line does the same for bench_audiofloor, which only opens the same audio device.
// Usage: bench_rest QUORIX_BINARY [--seconds S] [--warmup S] [--only WORD] [--server PID]  (--only:
// the lines whose label contains WORD, e.g. "sending" or "file manager"; --server: also the CPU of
// that process, the sound server, over each window)
// The video driver is the environment's (SDL_VIDEODRIVER, or X11 with DISPLAY; offscreen when
// neither is set); the offscreen driver has no event queue to wait on, so there the wake-ups are
// the host's own slices. Audio: SDL_AUDIODRIVER, the disk driver when unset. On a real sound
// server (scripts/setup.sh --bench installs PulseAudio), one of your own with a null sink:
//   pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no -L module-null-sink
//     -L "module-native-protocol-unix auth-anonymous=1 socket=/tmp/pulse-bench/native" &
//   (one command line)
//   PULSE_SERVER=unix:/tmp/pulse-bench/native SDL_AUDIODRIVER=pulseaudio bench_rest QUORIX_BINARY
//     --server $!
// (as root the server warns that it is meant for a user, and runs). No window manager runs under Xvfb: another
// program's window opening on the same display sends focus and expose events, which count as input and keep the device
// open.
#include <dirent.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "MachineLoad.h"
#include "OwnHome.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

struct ThreadTimes {
    std::string name;
    double cpu = 0;  // seconds on the CPU
    long long wakeups = 0;
};

// Every thread of the process now, by id; empty when the process has gone.
std::map<int, ThreadTimes> readThreads(pid_t pid) {
    std::map<int, ThreadTimes> out;
    const std::string task = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(task.c_str());
    if (!dir) return out;
    while (dirent* e = readdir(dir)) {
        if (e->d_name[0] < '0' || e->d_name[0] > '9') continue;
        const std::string base = task + "/" + e->d_name;
        ThreadTimes t;
        std::ifstream(base + "/comm") >> t.name;
        long long ns = -1;
        std::ifstream(base + "/schedstat") >> ns;
        if (ns < 0) continue;
        t.cpu = double(ns) * 1e-9;
        std::string line;
        std::ifstream status(base + "/status");
        while (std::getline(status, line))
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0) t.wakeups = std::stoll(line.substr(24));
        out[std::atoi(e->d_name)] = t;
    }
    closedir(dir);
    return out;
}

// CPU seconds over a window, whole process and by kind of thread, from readings every 100 ms: a
// thread that ends inside the window (the audio thread when the device closes) counts up to its
// last reading.
struct Window {
    double wall = 0;
    double all = 0, main = 0, audio = 0;
    long long mainWakeups = 0, audioWakeups = 0;
    int audioThreads = 0;  // audio threads alive at the window's end
    double server = -1;    // the sound server's share of a core over the window (-1: not measured)
    bool ok = false;
};

Window measureWindow(pid_t pid, double seconds) {
    Window w;
    const std::map<int, ThreadTimes> first = readThreads(pid);
    if (first.empty()) return w;
    std::map<int, ThreadTimes> last = first;
    const auto t0 = Clock::now();
    std::map<int, ThreadTimes> now;
    while (std::chrono::duration<double>(Clock::now() - t0).count() < seconds) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        now = readThreads(pid);
        if (now.empty()) return w;
        for (const auto& [id, t] : now) last[id] = t;
    }
    w.wall = std::chrono::duration<double>(Clock::now() - t0).count();
    for (const auto& [id, t] : last) {
        const auto before = first.find(id);
        const double cpu = t.cpu - (before != first.end() ? before->second.cpu : 0.0);
        const long long wakes = t.wakeups - (before != first.end() ? before->second.wakeups : 0);
        w.all += cpu;
        if (id == pid) {
            w.main = cpu;
            w.mainWakeups = wakes;
        } else if (t.name.rfind("SDLAudio", 0) == 0) {
            w.audio += cpu;
            w.audioWakeups += wakes;
            w.audioThreads += now.count(id) ? 1 : 0;
        }
    }
    w.ok = true;
    return w;
}

void printWindow(const char* label, const char* when, const Window& w) {
    if (!w.ok) {
        std::printf("%-42s %-14s the program ended early\n", label, when);
        return;
    }
    char audio[64];
    if (w.audioThreads > 0 || w.audio > 0)
        std::snprintf(audio, sizeof audio, "audio %5.2f%% %6.1f wake-ups/s", 100 * w.audio / w.wall,
                      double(w.audioWakeups) / w.wall);
    else std::snprintf(audio, sizeof audio, "no audio thread");
    char server[48] = "";
    if (w.server >= 0) std::snprintf(server, sizeof server, ", sound server %5.2f%%", 100 * w.server);
    std::printf("%-42s %-14s CPU %5.2f%% of a core: main %5.2f%% %6.1f wake-ups/s, %s%s  (%s)\n", label, when,
                100 * w.all / w.wall, 100 * w.main / w.wall, double(w.mainWakeups) / w.wall, audio, server,
                loadAverage().c_str());
}

void writeTexts(const fs::path& folder, int count) {
    fs::create_directories(folder);
    for (int i = 0; i < count; ++i) {
        std::ofstream out(folder / ("practice-" + std::to_string(i) + ".txt"));
        out << "CQ CQ DE QRX " << i << " PSE K\n";
    }
}

struct Run {
    double seconds = 8;
    double warmup = 12;
    std::string only;  // measures only the labels holding it
    pid_t server = 0;  // a sound server measured over the same windows (0: none)
};

// All the CPU seconds of a process so far (-1: it is gone).
double processCpu(pid_t pid) {
    const std::map<int, ThreadTimes> threads = readThreads(pid);
    if (threads.empty()) return -1;
    double sum = 0;
    for (const auto& [id, t] : threads) sum += t.cpu;
    return sum;
}

// The program's window with the server's share over it.
Window measureWithServer(pid_t pid, const Run& run) {
    const double before = run.server > 0 ? processCpu(run.server) : -1;
    const auto t0 = Clock::now();
    Window w = measureWindow(pid, run.seconds);
    if (before >= 0) {
        const double after = processCpu(run.server);
        const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
        if (after >= 0) w.server = (after - before) / wall;
    }
    return w;
}

pid_t start(const std::vector<std::string>& argvIn, const fs::path& home, const std::string& out,
            const std::string& log) {
    const pid_t pid = fork();
    if (pid == 0) {
        useOwnHome(home);
        std::vector<char*> argv;
        for (const std::string& a : argvIn) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (!freopen(log.c_str(), "w", stderr)) _exit(126);
        if (!freopen(out.c_str(), "w", stdout)) _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

// One program: a window 2 s after its start, and (when the warm-up goes past it) one after the
// warm-up.
void measure(const std::vector<std::string>& argv, const char* label, int files, const Run& run,
             const std::string& printedTo = {}) {
    if (!run.only.empty() && std::string(label).find(run.only) == std::string::npos) return;
    char pattern[] = "/tmp/quorix-rest-XXXXXX";
    if (!mkdtemp(pattern)) return;
    const fs::path home = pattern;
    // The file manager's folder: the data folder's "quorix" folder, within the trainer's own.
    if (files > 0) writeTexts(home / "data" / "quorix" / "quorix", files);
    const std::string out = (home / "stdout.txt").string();
    const std::string log = (home / "stderr.txt").string();
    const pid_t pid = start(argv, home, out, log);
    const auto started = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const Window open = measureWithServer(pid, run);
    printWindow(label, "after 2 s", open);
    const double at = std::chrono::duration<double>(Clock::now() - started).count();
    if (open.ok && run.warmup > at) {
        std::this_thread::sleep_for(std::chrono::duration<double>(run.warmup - at));
        char when[32];
        std::snprintf(when, sizeof when, "after %.0f s", run.warmup);
        printWindow(label, when, measureWithServer(pid, run));
    }
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    if (files > 0) {
        // The list must have held the files measured: the screen logs how many it listed.
        std::ifstream said(log);
        std::string line, count = "none";
        constexpr const char* kListed = "File manager: ";
        while (std::getline(said, line))
            if (const std::size_t from = line.find(kListed); from != std::string::npos) {
                const std::size_t digits = from + std::strlen(kListed);
                count = line.substr(digits, line.find(' ', digits) - digits);
            }
        std::printf("%-42s %s files listed%s\n", label, count.c_str(),
                    count == std::to_string(files) ? "" : " (NOT the files written: the figures are not the list's)");
    }
    if (!printedTo.empty()) {
        std::ifstream said(out);
        std::string line;
        while (std::getline(said, line)) std::printf("%-42s %s\n", printedTo.c_str(), line.c_str());
    }
    std::error_code ec;
    fs::remove_all(home, ec);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: bench_rest QUORIX_BINARY [--seconds S] [--warmup S] [--only WORD] [--server PID]\n");
        return 2;
    }
    setvbuf(stdout, nullptr, _IOLBF, 0);  // each figure as it comes
    const std::string binary = argv[1];
    Run run;
    for (int i = 2; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0) run.seconds = std::atof(argv[i + 1]);
        if (std::strcmp(argv[i], "--warmup") == 0) run.warmup = std::atof(argv[i + 1]);
        if (std::strcmp(argv[i], "--only") == 0) run.only = argv[i + 1];
        if (std::strcmp(argv[i], "--server") == 0) run.server = static_cast<pid_t>(std::atoi(argv[i + 1]));
    }
    const char* audio = getenv("SDL_AUDIODRIVER") ? getenv("SDL_AUDIODRIVER") : "disk";
    std::printf(
        "At rest and while sending, windows of %.0f s from 2 s and from %.0f s after the start, video %s, audio %s:\n",
        run.seconds, run.warmup,
        getenv("SDL_VIDEODRIVER") ? getenv("SDL_VIDEODRIVER") : (getenv("DISPLAY") ? "x11" : "offscreen"), audio);
    const fs::path floorProgram = fs::canonical("/proc/self/exe").parent_path() / "bench_audiofloor";
    measure({floorProgram.string()}, "floor: an open device, empty callback", 0, run, "floor:");
    auto quorix = [&](std::vector<std::string> args) {
        args.insert(args.begin(), binary);
        return args;
    };
    measure(quorix({"--scene", "key", "--free", "--demo", "off"}), "key screen, free, tour off", 0, run);
    measure(quorix({"--scene", "MenuScene", "--demo", "off"}), "menu", 0, run);
    measure(quorix({"--scene", "filemanager", "--demo", "off"}), "file manager, 1 file", 1, run);
    measure(quorix({"--scene", "filemanager", "--demo", "off"}), "file manager, 1,000 files", 1000, run);
    measure(quorix({"--scene", "filemanager", "--demo", "off"}), "file manager, 10,000 files", 10000, run);
    measure(quorix({"--scene", "key", "--lesson", "10", "--generator", "on", "--demo", "off"}),
            "key screen, lesson 10, generator sending", 0, run);
    return 0;
}
