// SPDX-License-Identifier: GPL-3.0-or-later
// Key press to the tone leaving the mixer, in a real window under Xvfb: an XTest key press (the
// right arrow, the key screen's dot) against the first sounding sample in SDL's disk driver file,
// whose writes are flushed at once (bench_flushwrites, preloaded) and whose growth is polled.
// The same path is measured for a minimal SDL2 program of our own that starts a tone in the first
// audio callback after the key event; the trainer's figure is given beyond its start delay
// (`symbolPause` of the level the key screen opens at) and against the minimal program's.
// With --after-rest S the trainer is measured again with each press S seconds after the last
// character (past the idle period, so the audio device has closed and opens for the press), and
// --hold MS holds the key that long after the first sound, keying a row of dots whose gaps are
// measured in the file (the first gap of a character is where a misplaced device clock shows).
// --straight makes the arrow keys a straight key (no start delay). --adapter keyer|straight
// presses Left Ctrl instead, the paddle adapter's dit, with the iambic keyer on or as a straight
// key: a hand key, which has no start delay either. --display :N runs the Xvfb on that display.
// Usage: bench_keylatency QUORIX_BINARY [--presses N] [--logic-hz N] [--after-rest S] [--hold MS] [--straight]
//        [--adapter keyer|straight] [--display :N]
//        bench_keylatency --reference   (the minimal program itself; the bench starts it)
// Needs Xvfb (package xvfb); libX11 and libXtst are loaded at run time (libx11-6, libxtst6).
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "MachineLoad.h"
#include "ReferenceAudio.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point t) { return std::chrono::duration<double>(t.time_since_epoch()).count(); }

// ---- The minimal program -----------------------------------------------------------------------

std::atomic<bool> g_keyDown{false};
int g_toneLeft = 0;
double g_phase = 0;

void SDLCALL referenceCallback(void*, Uint8* stream, int len) {
    float* out = reinterpret_cast<float*>(stream);
    const int frames = len / static_cast<int>(sizeof(float));
    if (g_toneLeft == 0 && g_keyDown.exchange(false)) g_toneLeft = 48000 / 20;
    for (int i = 0; i < frames; ++i) {
        float v = 0;
        if (g_toneLeft > 0) {
            v = 0.5f * static_cast<float>(std::sin(g_phase));
            g_phase += 2 * M_PI * 700 / 48000;
            --g_toneLeft;
        }
        out[i] = v;
    }
}

int runReference() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("reference", 0, 0, 320, 240, SDL_WINDOW_SHOWN);
    const SDL_AudioSpec want = trainerAudioSpec(referenceCallback);
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!window || dev == 0) return 1;
    SDL_PauseAudioDevice(dev, 0);
    SDL_Event e;
    while (SDL_WaitEvent(&e)) {
        if (e.type == SDL_QUIT) break;
        if (e.type == SDL_KEYDOWN && !e.key.repeat) g_keyDown = true;
    }
    SDL_CloseAudioDevice(dev);
    SDL_Quit();
    return 0;
}

// ---- X: pressing keys --------------------------------------------------------------------------

struct X {
    using OpenDisplay = void* (*)(const char*);
    using KeysymToKeycode = unsigned char (*)(void*, unsigned long);
    using Flush = int (*)(void*);
    using FakeKey = int (*)(void*, unsigned int, int, unsigned long);
    OpenDisplay openDisplay = nullptr;
    KeysymToKeycode keycode = nullptr;
    Flush flush = nullptr;
    FakeKey fakeKey = nullptr;
    void* display = nullptr;

    bool open(const std::string& name) {
        void* x11 = dlopen("libX11.so.6", RTLD_NOW);
        void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
        if (!x11 || !xtst) return false;
        openDisplay = reinterpret_cast<OpenDisplay>(dlsym(x11, "XOpenDisplay"));
        keycode = reinterpret_cast<KeysymToKeycode>(dlsym(x11, "XKeysymToKeycode"));
        flush = reinterpret_cast<Flush>(dlsym(x11, "XFlush"));
        fakeKey = reinterpret_cast<FakeKey>(dlsym(xtst, "XTestFakeKeyEvent"));
        if (!openDisplay || !keycode || !flush || !fakeKey) return false;
        display = openDisplay(name.c_str());
        return display != nullptr;
    }
    void key(unsigned long keysym, bool down) {
        fakeKey(display, keycode(display, keysym), down ? 1 : 0, 0);
        flush(display);
    }
};

constexpr unsigned long kRightArrow = 0xff53;
constexpr unsigned long kLeftControl = 0xffe3;

// ---- The audio file ----------------------------------------------------------------------------

// Reads what the disk driver has written so far; remembers where it got to, and keeps the samples
// read since the last mark. The driver starts the file afresh when the device opens again.
struct AudioFile {
    std::string path;
    int fd = -1;
    off_t offset = 0;
    std::vector<float> kept;

    void mark() { kept.clear(); }
    // True when a sample louder than silence has arrived since the last call.
    bool sounded() {
        if (fd < 0) fd = ::open(path.c_str(), O_RDONLY);
        if (fd < 0) return false;
        struct stat st {};
        if (fstat(fd, &st) == 0 && st.st_size < offset) offset = 0;
        float buf[4096];
        bool loud = false;
        while (true) {
            const ssize_t n = pread(fd, buf, sizeof buf, offset);
            if (n <= 0) break;
            const ssize_t whole = n / static_cast<ssize_t>(sizeof(float));
            offset += whole * static_cast<off_t>(sizeof(float));
            for (ssize_t i = 0; i < whole; ++i) loud = loud || std::abs(buf[i]) > 1e-3f;
            kept.insert(kept.end(), buf, buf + whole);
            if (whole == 0) break;
        }
        return loud;
    }
    ~AudioFile() {
        if (fd >= 0) ::close(fd);
    }
};

double median(std::vector<double> v) {
    if (v.empty()) return NAN;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Result {
    std::vector<double> ms;
    // Silences between the elements of each character, ms: the first of each, and all of them.
    std::vector<double> firstGaps, gaps;
    bool ok = false;
};

// The silences between the tones of one character in the samples since the press: runs of at
// least 1 ms below the threshold between two tones (a sine's zero crossings are shorter).
std::vector<double> gapsIn(const std::vector<float>& x) {
    std::vector<double> out;
    constexpr std::size_t kQuietRun = 48;
    std::size_t i = 0;
    while (i < x.size() && std::abs(x[i]) <= 1e-3f) ++i;  // up to the first tone
    std::size_t quietFrom = 0, quiet = 0;
    for (; i < x.size(); ++i) {
        if (std::abs(x[i]) <= 1e-3f) {
            if (quiet++ == 0) quietFrom = i;
            continue;
        }
        if (quiet >= kQuietRun) out.push_back(1000.0 * double(i - quietFrom) / 48000);
        quiet = 0;
    }
    return out;
}

// Starts the program with `args` on `display`, waits for its window, presses the dot key `presses`
// times, each `pause` seconds after the last character ended, and holds it `holdMs` after the
// first sound; returns each press's time to the first sounding sample and the gaps between the
// dots it keyed.
// How the pressed key keys: the screen's paddle (the arrow keys, with the level's start delay),
// the arrow keys as a straight key, or the adapter's Left Ctrl through the keyer or as a straight key.
enum class Keying { Paddle, Straight, AdapterKeyer, AdapterStraight };

Result measure(const std::vector<std::string>& args, const std::string& display, const std::string& shim, int presses,
               double pause, int holdMs, Keying keying = Keying::Paddle) {
    Result r;
    char pattern[] = "/tmp/quorix-keylat-XXXXXX";
    if (!mkdtemp(pattern)) return r;
    const fs::path home = pattern;
    const char* prefs = keying == Keying::Straight          ? "keyAdapterStraight=1\nkeyScreenStraight=1\n"
                        : keying == Keying::AdapterKeyer    ? "keyKeyer=1\nkeyAdapterStraight=0\n"
                        : keying == Keying::AdapterStraight ? "keyAdapterStraight=1\n"
                                                            : nullptr;
    if (prefs) {
        // A straight key starts its tone at the press, with no start delay; so does the keyer.
        fs::create_directories(home / "config" / "quorix");
        std::ofstream(home / "config" / "quorix" / "preferences.ini") << "# quorix preferences v1\n" << prefs;
    }
    const unsigned long keysym =
        keying == Keying::AdapterKeyer || keying == Keying::AdapterStraight ? kLeftControl : kRightArrow;
    AudioFile audio{(home / "out.raw").string()};
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
        setenv("DISPLAY", display.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", audio.path.c_str(), 1);
        setenv("LD_PRELOAD", shim.c_str(), 1);
        // A sanitizer build of the program would refuse a library preloaded before its runtime.
        setenv("ASAN_OPTIONS", "verify_asan_link_order=0:detect_leaks=0", 1);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (!freopen("/dev/null", "w", stderr)) _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // Focus its window and leave the pointer over it, so the keys go there.
    const std::string focus = "DISPLAY=" + display + " xdotool search --sync --onlyvisible --pid " +
                              std::to_string(pid) + " '' windowfocus mousemove --window %1 20 20 >/dev/null 2>&1";
    X x;
    if (std::system(focus.c_str()) == 0 && x.open(display)) {
        std::this_thread::sleep_for(std::chrono::seconds(2));
        audio.sounded();
        for (int i = 0; i < presses; ++i) {
            if (pause > 1.5) std::this_thread::sleep_for(std::chrono::duration<double>(pause - 1.5));
            audio.sounded();
            audio.mark();
            const auto pressed = Clock::now();
            x.key(keysym, true);
            bool heard = false;
            while (Clock::now() - pressed < std::chrono::seconds(1)) {
                if (audio.sounded()) {
                    heard = true;
                    break;
                }
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
            const auto heardAt = Clock::now();
            if (holdMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
            x.key(keysym, false);
            if (heard) r.ms.push_back(1000 * (seconds(heardAt) - seconds(pressed)));
            // The tone ends and the character is decoded before the next press.
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            audio.sounded();
            const std::vector<double> gaps = gapsIn(audio.kept);
            if (!gaps.empty()) r.firstGaps.push_back(gaps.front());
            r.gaps.insert(r.gaps.end(), gaps.begin(), gaps.end());
        }
        r.ok = !r.ms.empty();
    }
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    std::error_code ec;
    fs::remove_all(home, ec);
    return r;
}

void print(const char* label, const Result& r, double beyond) {
    if (!r.ok) {
        std::printf("%-34s no tone heard\n", label);
        return;
    }
    const auto [lo, hi] = std::minmax_element(r.ms.begin(), r.ms.end());
    std::printf("%-34s median %6.1f ms (min %6.1f, max %6.1f, %zu presses)  (%s)\n", label, median(r.ms) - beyond,
                *lo - beyond, *hi - beyond, r.ms.size(), loadAverage().c_str());
}

// The gaps between dots against their median: all of them, and the first of each character.
void printGaps(const char* label, const Result& r) {
    if (r.gaps.empty()) return;
    const double mid = median(r.gaps);
    double worst = 0, worstFirst = 0;
    for (double g : r.gaps) worst = std::max(worst, std::abs(g - mid));
    for (double g : r.firstGaps) worstFirst = std::max(worstFirst, std::abs(g - mid));
    std::printf(
        "%-34s gaps between dots: median %.2f ms, worst %.2f ms off it; the first of each character "
        "worst %.2f ms off (%zu gaps)\n",
        label, mid, worst, worstFirst, r.gaps.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--reference") == 0) return runReference();
    if (argc < 2) {
        std::fprintf(
            stderr,
            "usage: bench_keylatency QUORIX_BINARY [--presses N] [--logic-hz N] [--after-rest S] [--hold MS] [--straight]\n");
        return 2;
    }
    const std::string binary = argv[1];
    int presses = 20;
    std::string logicHz;
    double afterRest = 0;
    int holdMs = 0;
    bool straight = false;
    Keying keying = Keying::Paddle;
    std::string display = ":" + std::to_string(90 + getpid() % 400);
    for (int i = 2; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--adapter") == 0)
            keying = std::strcmp(argv[i + 1], "keyer") == 0 ? Keying::AdapterKeyer : Keying::AdapterStraight;
        if (std::strcmp(argv[i], "--display") == 0) display = argv[i + 1];
        if (std::strcmp(argv[i], "--presses") == 0) presses = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--logic-hz") == 0) logicHz = argv[i + 1];
        if (std::strcmp(argv[i], "--after-rest") == 0) afterRest = std::atof(argv[i + 1]);
        if (std::strcmp(argv[i], "--hold") == 0) holdMs = std::max(0, std::atoi(argv[i + 1]));
    }
    for (int i = 2; i < argc; ++i) straight = straight || std::strcmp(argv[i], "--straight") == 0;
    if (straight && keying == Keying::Paddle) keying = Keying::Straight;
    // A hand key has no start delay: its figure is its own.
    straight = keying != Keying::Paddle;
    const char* handLabel = keying == Keying::AdapterKeyer      ? "quorix, adapter, keyer"
                            : keying == Keying::AdapterStraight ? "quorix, adapter, straight key"
                                                                : "quorix, straight key";
    const fs::path self = fs::canonical("/proc/self/exe");
    const std::string shim = (self.parent_path() / "libbench_flushwrites.so").string();

    // A display of our own, so nothing else takes the focus.
    const pid_t xvfb = fork();
    if (xvfb == 0) {
        if (!freopen("/dev/null", "w", stderr)) _exit(126);
        execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "1280x1400x24", "-nolisten", "tcp", nullptr);
        _exit(127);
    }
    const std::string socket = "/tmp/.X11-unix/X" + display.substr(1);
    for (int i = 0; i < 100 && !fs::exists(socket); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!fs::exists(socket)) {
        std::fprintf(stderr, "bench_keylatency: Xvfb did not start (package xvfb)\n");
        return 1;
    }

    // The key screen opens at level 5 on a fresh data folder (the Koch method on).
    constexpr double kSymbolPauseMs = 56;
    std::printf("Key press to the first sounding sample, XTest under Xvfb, disk audio (480-sample buffers):\n");
    const Result ref = measure({self.string(), "--reference"}, display, shim, presses, 0, 0);
    print("minimal SDL2 program", ref, 0);
    std::vector<std::string> args{binary, "--scene", "key", "--free", "--demo", "off"};
    if (!logicHz.empty()) args.insert(args.end(), {"--logic-hz", logicHz});
    const Result q = measure(args, display, shim, presses, 0, holdMs, keying);
    print(straight ? handLabel : "quorix, beyond symbolPause (56 ms)", q, straight ? 0 : kSymbolPauseMs);
    printGaps("quorix", q);
    if (afterRest > 0) {
        // Each press after the idle period, so the device has closed and opens for it.
        std::printf("Each press %.0f s after the last character (the device closed at rest):\n", afterRest);
        const Result rested = measure(args, display, shim, presses, afterRest, holdMs, keying);
        print(straight ? "quorix after rest, straight key" : "quorix after rest, beyond 56 ms", rested,
              straight ? 0 : kSymbolPauseMs);
        printGaps("quorix after rest", rested);
        if (q.ok && rested.ok)
            std::printf("%-34s %6.1f ms more than a press while the device is open\n", "quorix after rest",
                        median(rested.ms) - median(q.ms));
    }
    if (ref.ok && q.ok)
        std::printf("%-34s %6.1f ms more than the minimal program (target: %s)\n", "quorix",
                    median(q.ms) - (straight ? 0 : kSymbolPauseMs) - median(ref.ms),
                    straight ? "a hand key at most 3" : "at most 15");
    kill(xvfb, SIGTERM);
    waitpid(xvfb, nullptr, 0);
    return 0;
}
