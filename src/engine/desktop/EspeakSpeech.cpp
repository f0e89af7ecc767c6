// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's voice through the espeak-ng program (see EspeakSpeech.h).
#include "engine/desktop/EspeakSpeech.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <utility>

namespace engine {
namespace {

// A run that takes longer than this is stuck: it is ended and nothing is said.
constexpr int kRunTimeoutMs = 5000;
// What espeak-ng may write for a short text; more is not a word.
constexpr std::size_t kMaxOutputBytes = 16u << 20;
// Clips kept; past this one goes for each new one (a drill says a few dozen different texts).
constexpr std::size_t kMaxSaid = 512;
// The voice sits below the tones' full scale.
constexpr float kVolume = 0.8f;

struct VoiceName {
    std::string_view language, voice;
};
// Mandarin for both Chinese scripts: it is what Taiwan speaks too.
constexpr VoiceName kVoices[] = {
    {"en", "en"}, {"ru", "ru"}, {"uk", "uk"}, {"de", "de"}, {"it", "it"},     {"es", "es"},     {"fr", "fr"},
    {"pl", "pl"}, {"be", "be"}, {"bg", "bg"}, {"ja", "ja"}, {"zh-CN", "cmn"}, {"zh-TW", "cmn"},
};

std::uint32_t le32(const std::vector<unsigned char>& b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}
std::uint16_t le16(const std::vector<unsigned char>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

bool executable(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// Writes all of data to fd; a reader that went away ends it (the caller holds SIGPIPE off).
void writeAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace

EspeakSpeech::EspeakSpeech(Mixer& mixer, std::string program)
    : mixer_(mixer), program_(std::move(program)), endsAt_(-std::numeric_limits<double>::infinity()) {}

EspeakSpeech::~EspeakSpeech() {
    if (voice_ >= 0) mixer_.releaseVoice(voice_);
}

std::string_view EspeakSpeech::voiceFor(std::string_view language) {
    for (const VoiceName& v : kVoices)
        if (v.language == language) return v.voice;
    return {};
}

const std::string& EspeakSpeech::programPath() {
    if (path_) return *path_;
    path_.emplace();
    if (program_.find('/') != std::string::npos) {
        if (executable(program_)) *path_ = program_;
        return *path_;
    }
    const char* env = std::getenv("PATH");
    std::istringstream dirs(env ? env : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (dir.empty()) continue;  // the current folder is never searched
        const std::string candidate = dir + "/" + program_;
        if (executable(candidate)) {
            *path_ = candidate;
            break;
        }
    }
    return *path_;
}

std::optional<std::vector<unsigned char>> EspeakSpeech::run(const std::vector<std::string>& args,
                                                            const std::string& input) {
    const std::string& path = programPath();
    if (path.empty()) return std::nullopt;
    std::vector<char*> argv;
    argv.reserve(args.size() + 2);
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) != 0) return std::nullopt;
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        return std::nullopt;
    }
    const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The child: only calls that are safe after a fork in a threaded process.
        ::dup2(in[0], STDIN_FILENO);
        ::dup2(out[1], STDOUT_FILENO);
        if (devNull >= 0) ::dup2(devNull, STDERR_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    if (devNull >= 0) ::close(devNull);
    if (pid < 0) {
        ::close(in[1]);
        ::close(out[0]);
        return std::nullopt;
    }
    // A child that ends before reading its input must not end this process by SIGPIPE.
    sigset_t pipeSet, old;
    sigemptyset(&pipeSet);
    sigaddset(&pipeSet, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSet, &old);
    writeAll(in[1], input);
    ::close(in[1]);
    // A SIGPIPE the write raised stays pending: take it before unblocking.
    timespec zero{};
    while (sigtimedwait(&pipeSet, nullptr, &zero) == SIGPIPE) {
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);

    std::vector<unsigned char> bytes;
    bool ok = true;
    unsigned char buffer[8192];
    pollfd p{out[0], POLLIN, 0};
    for (;;) {
        const int r = ::poll(&p, 1, kRunTimeoutMs);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) {
            ok = false;
            break;
        }
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
        if (bytes.size() > kMaxOutputBytes) {
            ok = false;
            break;
        }
    }
    ::close(out[0]);
    if (!ok) ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!ok || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return bytes;
}

ClipRef EspeakSpeech::parseWav(const std::vector<unsigned char>& b) {
    if (b.size() < 12 || b[0] != 'R' || b[1] != 'I' || b[2] != 'F' || b[3] != 'F' || b[8] != 'W' || b[9] != 'A' ||
        b[10] != 'V' || b[11] != 'E')
        return nullptr;
    int channels = 0, rate = 0, bits = 0;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::uint32_t size = le32(b, at + 4);
        const std::size_t body = at + 8;
        const bool data = b[at] == 'd' && b[at + 1] == 'a' && b[at + 2] == 't' && b[at + 3] == 'a';
        if (b[at] == 'f' && b[at + 1] == 'm' && b[at + 2] == 't' && b[at + 3] == ' ' && size >= 16 &&
            body + 16 <= b.size()) {
            if (le16(b, body) != 1) return nullptr;  // PCM only
            channels = le16(b, body + 2);
            rate = static_cast<int>(le32(b, body + 4));
            bits = le16(b, body + 14);
        } else if (data) {
            if (channels <= 0 || rate <= 0 || bits != 16) return nullptr;
            const std::size_t end = std::min<std::size_t>(b.size(), body + size);
            const std::size_t frame = static_cast<std::size_t>(channels) * 2;
            auto clip = std::make_shared<AudioClip>();
            clip->name = "speech";
            clip->sampleRate = rate;
            clip->samples.reserve((end - body) / frame);
            for (std::size_t i = body; i + frame <= end; i += frame)
                clip->samples.push_back(static_cast<float>(static_cast<std::int16_t>(le16(b, i))) / 32768.0f);
            return clip;
        }
        if (size > b.size()) return nullptr;
        at = body + size + (size & 1);
    }
    return nullptr;
}

ClipRef EspeakSpeech::synthesize(const std::string& text, const std::string& voice) {
    // -b 1: the text is UTF-8; --punct: signs are said by name ("question mark"), not skipped.
    const auto bytes = run({"-v", voice, "-b", "1", "--punct", "--stdout", "--stdin"}, text);
    if (!bytes) return nullptr;
    ClipRef clip = parseWav(*bytes);
    if (!clip || clip->samples.empty()) return nullptr;
    return clip;
}

Speech::State EspeakSpeech::state(const std::string& language) {
    if (programPath().empty()) return State::NoProgram;
    const std::string_view voice = voiceFor(language);
    if (voice.empty()) return State::NoVoice;
    if (!voices_) {
        voices_.emplace();
        const auto listing = run({"--voices"}, {});
        if (!listing) return State::NoProgram;
        // Each line after the heading: Pty Language Age/Gender VoiceName File Other-languages.
        std::istringstream lines(std::string(listing->begin(), listing->end()));
        std::string line;
        std::getline(lines, line);
        while (std::getline(lines, line)) {
            std::istringstream fields(line);
            std::string priority, lang;
            if (fields >> priority >> lang) voices_->insert(lang);
        }
    }
    // "en" is spoken by the voices listed as en-gb, en-us, ...: a listed region counts.
    const std::string wanted(voice);
    const auto at = voices_->lower_bound(wanted);
    const bool listed = at != voices_->end() && (*at == wanted || at->rfind(wanted + "-", 0) == 0);
    return listed ? State::Ready : State::NoVoice;
}

bool EspeakSpeech::speak(const std::string& text, const std::string& language, double at) {
    if (state(language) != State::Ready || text.empty()) return false;
    const std::string voice(voiceFor(language));
    const std::string key = voice + '\n' + text;
    ClipRef clip;
    if (const auto found = said_.find(key); found != said_.end()) {
        clip = found->second;
    } else {
        clip = synthesize(text, voice);
        if (!clip) return false;
        if (said_.size() >= kMaxSaid) said_.erase(said_.begin());
        said_.emplace(key, clip);
    }
    if (voice_ < 0) {
        voice_ = mixer_.acquireVoice();
        if (voice_ < 0) return false;
        mixer_.setVolume(voice_, kVolume);
    }
    mixer_.setClip(voice_, clip, at);
    mixer_.play(voice_, at, at);
    endsAt_ = at + clip->lengthSeconds();
    return true;
}

bool EspeakSpeech::speaking(double t) const { return voice_ >= 0 && mixer_.isPlaying(voice_, t); }

void EspeakSpeech::cancel(double at) {
    if (voice_ >= 0) mixer_.stop(voice_, at);
    endsAt_ = std::min(endsAt_, at);
}

}  // namespace engine
