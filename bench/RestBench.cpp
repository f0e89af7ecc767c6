// What the real program costs while the user does nothing: CPU share of one core and wake-ups per
// second of the main thread (its voluntary context switches) on the key screen (free, tour off),
// the menu, the file manager on 1, 1,000 and 10,000 files, and the key screen while the generator sends
// lesson 10. Each screen runs as its own `quorix` process with a fresh data folder; the figures
// are taken from /proc over a window after a warm-up, with the machine's load beside them.
// Usage: bench_rest QUORIX_BINARY [--seconds S]
// The video driver is the environment's (SDL_VIDEODRIVER, or X11 with DISPLAY; offscreen when
// neither is set); the offscreen driver has no event queue to wait on, so there the wake-ups are
// the host's own slices. Audio: SDL_AUDIODRIVER, the disk driver when unset.
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "MachineLoad.h"
#include "OwnHome.h"

namespace fs = std::filesystem;

namespace {

struct Sample {
    double cpuSeconds = 0;      // the whole process
    double mainCpuSeconds = 0;  // its main thread
    long long mainWakeups = 0;
};

// User and system time of a /proc stat file, in seconds; negative when it cannot be read.
double cpuOf(const std::string& statPath) {
    std::ifstream stat(statPath);
    std::string line;
    if (!std::getline(stat, line)) return -1;
    // Fields after the command's closing parenthesis; utime and stime are the 14th and 15th.
    std::istringstream rest(line.substr(line.rfind(')') + 2));
    std::string field;
    long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::stoll(field);
        if (i == 15) stime = std::stoll(field);
    }
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

bool readSample(pid_t pid, Sample& out) {
    const std::string proc = "/proc/" + std::to_string(pid);
    out.cpuSeconds = cpuOf(proc + "/stat");
    out.mainCpuSeconds = cpuOf(proc + "/task/" + std::to_string(pid) + "/stat");
    if (out.cpuSeconds < 0) return false;
    std::string line;
    std::ifstream status("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/status");
    while (std::getline(status, line))
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0) out.mainWakeups = std::stoll(line.substr(24));
    return true;
}

void writeTexts(const fs::path& folder, int count) {
    fs::create_directories(folder);
    for (int i = 0; i < count; ++i) {
        std::ofstream out(folder / ("practice-" + std::to_string(i) + ".txt"));
        out << "CQ CQ DE QRX " << i << " PSE K\n";
    }
}

void measure(const std::string& binary, const char* label, const std::vector<std::string>& args, int files,
             double seconds) {
    char pattern[] = "/tmp/quorix-rest-XXXXXX";
    if (!mkdtemp(pattern)) return;
    const fs::path home = pattern;
    if (files > 0) writeTexts(home / "data" / "quorix", files);
    const pid_t pid = fork();
    if (pid == 0) {
        useOwnHome(home);
        std::vector<char*> argv{const_cast<char*>(binary.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        freopen("/dev/null", "w", stderr);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::seconds(2));
    Sample a, b;
    const auto t0 = std::chrono::steady_clock::now();
    const bool ok = readSample(pid, a);
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const bool ok2 = readSample(pid, b);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const std::string load = loadAverage();
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!ok || !ok2) {
        std::printf("%-42s the program ended early\n", label);
    } else {
        std::printf("%-42s CPU %5.2f%% of a core (main thread %5.2f%%), main thread %6.1f wake-ups/s  (%s)\n", label,
                    100.0 * (b.cpuSeconds - a.cpuSeconds) / wall, 100.0 * (b.mainCpuSeconds - a.mainCpuSeconds) / wall,
                    double(b.mainWakeups - a.mainWakeups) / wall, load.c_str());
    }
    std::error_code ec;
    fs::remove_all(home, ec);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_rest QUORIX_BINARY [--seconds S]\n");
        return 2;
    }
    const std::string binary = argv[1];
    double seconds = 8;
    for (int i = 2; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atof(argv[i + 1]);
    std::printf("At rest and while sending, %.0f s after a 2 s warm-up, video %s:\n", seconds,
                getenv("SDL_VIDEODRIVER") ? getenv("SDL_VIDEODRIVER") : (getenv("DISPLAY") ? "x11" : "offscreen"));
    measure(binary, "key screen, free, tour off", {"--scene", "key", "--free", "--demo", "off"}, 0, seconds);
    measure(binary, "menu", {"--scene", "MenuScene", "--demo", "off"}, 0, seconds);
    measure(binary, "file manager, 1 file", {"--scene", "filemanager", "--demo", "off"}, 1, seconds);
    measure(binary, "file manager, 1,000 files", {"--scene", "filemanager", "--demo", "off"}, 1000, seconds);
    measure(binary, "file manager, 10,000 files", {"--scene", "filemanager", "--demo", "off"}, 10000, seconds);
    measure(binary, "key screen, lesson 10, generator sending",
            {"--scene", "key", "--lesson", "10", "--generator", "on", "--demo", "off"}, 0, seconds);
    return 0;
}
