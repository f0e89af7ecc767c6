// SPDX-License-Identifier: GPL-3.0-or-later
// The export: checks everything it can before it starts (the text, the files, the tone, the free
// space), then drives the key screen headless and streams its audio into the WAV.
#include "app/ExportWav.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <locale>
#include <random>
#include <sstream>

#include "app/AppScenes.h"
#include "app/CommandLine.h"
#include "app/WavWriter.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Utf8.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/platform/AtomicFile.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "files/TextFileStore.h"
#include "keyscreen/KeyMover.h"
#include "keyscreen/OwnText.h"
#include "morse/Alphabet.h"
#include "practice/FocusDrill.h"
#include "practice/History.h"
#include "practice/PracticeSource.h"
#include "state/SceneNames.h"
#include "state/VarsINI.h"

namespace quorix {
namespace {

// A user who sees the break notice waits this long, then holds the key this long.
constexpr double kBreakWait = 3.0;
constexpr double kBreakHold = 0.05;
// Text mode ends this long after the last tone, so the file ends in silence.
constexpr double kTail = 0.5;
constexpr double kDefaultRandomSeconds = 60;
// The longest character at the slowest level lasts well under this; past it the export ends
// even if the character has not.
constexpr double kFinishCharacter = 60;
// A WAV's sizes are 32-bit: the data may hold at most this many bytes.
constexpr double kWavDataBytes = 4294967295.0 - 36;
constexpr double kWavSeconds = kWavDataBytes / 2 / kExportSampleRate;

std::string why() { return std::strerror(errno); }

// The text of --text-file, read as the file manager reads texts: a regular file only, within its
// size limit, decoded from its byte order mark.
bool readTextFile(const std::string& path, std::string& text, std::string& err) {
    const std::filesystem::path p(path);
    const std::string name = p.filename().string();
    const std::string folder = p.has_parent_path() ? p.parent_path().string() : std::string(".");
    const TextRead r = TextFileStore(folder).read(name.empty() ? "." : name);
    switch (r.problem) {
        case ReadProblem::None: text = r.text; return true;
        case ReadProblem::NotRegular: err = "cannot read " + path + ": not a regular file"; break;
        case ReadProblem::TooLarge:
            err = "cannot read " + path + ": it is larger than " +
                  std::to_string(TextFileStore::kMaxTextBytes / (std::uintmax_t{1024} * 1024)) + " MiB";
            break;
        case ReadProblem::Binary: err = "cannot read " + path + ": it is not a text"; break;
        case ReadProblem::Failed: err = "cannot read " + path + ": " + r.error.message(); break;
    }
    return false;
}

std::string folderOf(const std::string& path) {
    const std::filesystem::path p(path);
    return p.has_parent_path() ? p.parent_path().string() : std::string(".");
}

// Compared as files: the same device and inode, or the same canonical path for names that do
// not exist yet.
bool sameFile(const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    if (::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    std::error_code ea, eb;
    const auto ca = std::filesystem::weakly_canonical(std::filesystem::absolute(a, ea), ea);
    const auto cb = std::filesystem::weakly_canonical(std::filesystem::absolute(b, eb), eb);
    return !ea && !eb && ca == cb;
}

// Whether path can be written: an existing file that is not a folder and may be written, in a
// folder where a new file can be made.
bool writable(const std::string& path, std::string& err) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            err = "cannot write " + path + ": it is a folder";
            return false;
        }
        if (::access(path.c_str(), W_OK) != 0) {
            err = "cannot write " + path + ": " + why();
            return false;
        }
    }
    const std::string folder = folderOf(path);
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        err = "cannot write " + path + ": " + why() + " (" + folder + ")";
        return false;
    }
    return true;
}

// Enough room for bytes in path's folder; unknown free space does not refuse.
bool roomFor(const std::string& path, double bytes, std::string& err) {
    struct statvfs fs {};
    const std::string folder = folderOf(path);
    if (::statvfs(folder.c_str(), &fs) != 0) return true;
    const double free = static_cast<double>(fs.f_bavail) * static_cast<double>(fs.f_frsize);
    if (free >= bytes) return true;
    const auto mb = [](double b) { return std::to_string(static_cast<long long>(std::ceil(b / 1e6))); };
    err = "not enough free space for " + path + ": it needs about " + mb(bytes) + " MB, " + folder + " has " +
          mb(free) + " MB free";
    return false;
}

// The factor rounded inward to three decimals, so that every value shown as in range is.
std::string shown(float v, bool roundUp) {
    const double scaled = static_cast<double>(v) * 1000;
    std::ostringstream s;
    s.imbue(std::locale::classic());
    s << (roundUp ? std::ceil(scaled - 1e-3) : std::floor(scaled + 1e-3)) / 1000;
    return s.str();
}

// What the receive window got, from the key's events: each character as the window shows it, what
// it got between words, and an empty line wherever the key emptied it. A group's space reaches the
// window a frame after the group ends: at the file's end it counts only if the window has it.
class ReceivedLog {
public:
    explicit ReceivedLog(std::string before) : all_(std::move(before)) {}
    void take(const KeyEvent& e) {
        switch (e.kind) {
            case KeyEvent::Kind::CharacterSent:
                all_ += pending_;
                pending_.clear();
                all_ += e.shown;
                break;
            case KeyEvent::Kind::WordEnded: pending_ += e.shown; break;
            case KeyEvent::Kind::WindowEmptied:
                all_ += pending_;
                pending_.clear();
                if (!all_.empty() && all_.back() != '\n') all_ += '\n';
                all_ += '\n';
                break;
            case KeyEvent::Kind::SendingEnded: break;
        }
    }
    // The whole log, given the window as the file ends.
    std::string text(const std::string& window) const {
        const bool shown = window.size() >= pending_.size() &&
                           window.compare(window.size() - pending_.size(), pending_.size(), pending_) == 0;
        return shown ? all_ + pending_ : all_;
    }

private:
    std::string all_, pending_;
};

// The characters of a text the alphabet has no code for (the skip set aside): they are left out.
std::size_t leftOut(const std::string& text, const morse::Alphabet& alphabet) {
    const std::string folded = alphabet.foldText(text);
    std::size_t n = 0;
    for (std::size_t i = 0; i < folded.size();) {
        const char32_t c = engine::utf8::decode(folded, i);
        if (c > U' ' && !inTextSkipSet(c) && !alphabet.sends(c)) ++n;
    }
    return n;
}

// Where a length-limited export ends: after the character that is sounding at the limit, in
// the silence before the next tone.
class EndAtLimit {
public:
    explicit EndAtLimit(double limit) : limit_(limit) {}

    bool reached(double elapsed, const KeyMover& km) {
        if (elapsed < limit_) return false;
        const bool sounding = km.myAudioSource->isPlaying();
        if (!seen_) {
            // The generator keeps transmitt set from a character's first element to its last.
            seen_ = true;
            underway_ = sounding || km.transmitt;
            window_ = km.TextWindow->text();
        }
        if (elapsed >= limit_ + kFinishCharacter) return true;
        return !sounding && (!underway_ || !km.transmitt || km.TextWindow->text() != window_);
    }

private:
    double limit_;
    bool seen_ = false, underway_ = false;
    std::string window_;  // the receive window at the limit
};

}  // namespace

double maxExportSeconds() { return std::floor(kWavSeconds - kFinishCharacter); }

int runExportWav(const ExportOptions& o, std::string& err) {
    std::string userText;
    const bool textMode = o.text || o.textFile;
    const morse::Alphabet* alphabet = morse::findAlphabet(o.alphabet.value_or("en"));
    if (!alphabet) {
        err = "--alphabet needs one of " + morse::alphabetIdList();
        return kExitUsage;
    }
    std::optional<practice::SourceKind> sourceKind;
    if (o.source) sourceKind = practice::sourceNamed(*o.source);
    if (o.source && (!sourceKind || textMode)) {
        err = "--" + *o.source + " does not go with a text";
        return kExitUsage;
    }
    if (o.text) userText = *o.text;
    if (o.textFile && !readTextFile(*o.textFile, userText, err)) return kExitUsage;
    if (textMode && !KeyMover::sendsAnything(userText, *alphabet)) {
        err = userText.empty() ? "the text is empty: nothing to send, no file written"
                               : "the text has no character the key can send: nothing to send, no file written";
        return kExitNothingOrWriteFailed;
    }
    if (o.received && sameFile(o.out, *o.received)) {
        err = "the WAV and --received name the same file: " + o.out;
        return kExitUsage;
    }
    if (!writable(o.out, err) || (o.received && !writable(*o.received, err))) return kExitNothingOrWriteFailed;

    VarsINI::setanimate = 0;  // no guided tour in a recording
    VarsINI::isEnterText = false;
    if (o.koch) VarsINI::Koch = *o.koch;
    VarsINI::idLesson = o.lesson ? *o.lesson + 1 : 0;
    if (textMode) {
        // A national alphabet's text is handed over once the key knows its alphabet.
        VarsINI::file = alphabet->international() ? userText : std::string();
        VarsINI::isFileLoaded = true;
        if (const std::size_t n = leftOut(userText, *alphabet); n > 0 && o.onNote)
            o.onNote(std::to_string(n) + " character" + (n == 1 ? "" : "s") + " of the text " +
                     (n == 1 ? "has" : "have") + " no code in the " + std::string(alphabet->name()) + " alphabet and " +
                     (n == 1 ? "is" : "are") + " left out");
    }

    engine::HeadlessOptions ho;
    ho.keepAudio = false;
    engine::HeadlessHost host(std::move(ho));
    if (o.withHost) o.withHost(host);
    registerAppScenes(host.runtime());
    if (!host.loadScene(scenes::kKey)) {
        err = "the key screen is missing";
        return kExitNothingOrWriteFailed;
    }
    KeyMover* km = host.scene()->findComponent<KeyMover>();
    if (!km || !km->genSlider) {
        err = "the key screen has no generator";
        return kExitNothingOrWriteFailed;
    }
    if (!alphabet->international()) {
        SendSettings settings = km->sendSettings();
        settings.alphabet = std::string(alphabet->id());
        km->apply(settings);
        if (textMode) km->handOver(userText);
    }
    if (!o.lesson && !textMode) {
        // Free practice over the whole symbol list.
        km->bandSliderStart->setValue(1);
        km->bandSlider->setValue(55);
    }
    if (o.speed) km->tempSlider->setValue(static_cast<float>(*o.speed));
    if (o.tone) {
        // The range follows the level; a value outside it would be clamped without a word.
        const float lo = km->pitchSlider->minValue(), hi = km->pitchSlider->maxValue();
        if (*o.tone < lo || *o.tone > hi) {
            err = "--tone at speed level " + std::to_string(static_cast<int>(km->tempSlider->value())) +
                  " must be from " + shown(lo, true) + " to " + shown(hi, false);
            return kExitUsage;
        }
        km->pitchSlider->setValue(*o.tone);
    }
    // The conditions draw from streams of their own under the same seed: the characters stay
    // those of the same seed without them.
    std::uint32_t seed = o.seed ? *o.seed : std::random_device{}();
    if (o.seed) km->seedRandom(*o.seed);
    if (sourceKind) {
        practice::SourceRequest request;
        request.kind = *sourceKind;
        request.alphabet = alphabet;
        request.lesson = o.lesson.value_or(0);
        request.seed = seed;
        if (*sourceKind == practice::SourceKind::Focus) {
            if (!o.lesson) {
                err = "--focus needs --lesson N: it weights the lesson's characters";
                return kExitUsage;
            }
            if (!o.historyFolder.empty())
                request.runs = practice::History(o.historyFolder)
                                   .recent(*o.lesson, std::string(alphabet->id()), practice::FocusDrill::kRuns);
        }
        std::string why;
        std::unique_ptr<TextSource> source = practice::makeSource(request, &why);
        if (!source) {
            err = why.empty() ? "nothing to send" : why;
            return kExitNothingOrWriteFailed;
        }
        km->setSource(std::move(source));
    }
    // A source that ends (a QSO, a list) ends the file like a text.
    const bool endsBySource = textMode || (sourceKind && *sourceKind == practice::SourceKind::Qso);

    const double rate = host.mixer().sampleRate();
    const double limit = o.seconds ? *o.seconds : (endsBySource ? maxExportSeconds() : kDefaultRandomSeconds);
    // Without --seconds a text's length is not known before it has been sent.
    if ((o.seconds || !endsBySource) && !roomFor(o.out, (limit + kFinishCharacter) * rate * 2 + 44, err))
        return kExitNothingOrWriteFailed;

    // An export killed halfway leaves its temporary, possibly hundreds of megabytes: the next one
    // into the same folder takes it away.
    engine::removeStaleTemporaries(folderOf(o.out));
    WavWriter wav;
    if (!wav.open(o.out, static_cast<int>(rate), err)) return kExitNothingOrWriteFailed;
    bool recording = true;
    host.setAudioSink([&wav, &recording](const float* s, int n) {
        if (recording) wav.write(s, n);
    });
    if (o.band.any()) applyBand(o.band, *km, seed);
    // A text's leading spaces reach the window while the screen starts, before anyone listens.
    ReceivedLog received(km->TextWindow->text());
    km->events().add([&received](const KeyEvent& e) { received.take(e); });
    km->genSlider->setValue(1);

    engine::Key ackKey = engine::Key::Space;
    for (engine::Key k : km->shootButton)
        if (k != engine::Key::MousePrimary) {
            ackKey = k;
            break;
        }

    const double t0 = host.now();
    double breakSince = -1, holdUntil = -1, quietSince = -1;
    EndAtLimit end(limit);
    bool cutAtLimit = false;
    // Frames run only where something is due: the key screen's own instants, the tones' ends and
    // this loop's deadlines below; the frames between would change nothing.
    host.runtime().setFramesWhileSounding(false);
    while (!wav.failed()) {
        const double elapsed = host.now() - t0;
        if (end.reached(elapsed, *km)) {
            cutAtLimit = true;
            break;
        }
        double deadline = t0 + (elapsed < limit ? limit : limit + kFinishCharacter);
        if (holdUntil >= 0) deadline = std::min(deadline, holdUntil);
        else if (breakSince >= 0) deadline = std::min(deadline, breakSince + kBreakWait);
        if (quietSince >= 0) deadline = std::min(deadline, quietSince + kTail);
        host.stepToNextDue(deadline);
        const double t = host.now();
        if (holdUntil >= 0) {
            if (t >= holdUntil) {
                host.keyUp(ackKey);
                holdUntil = -1;
            }
        } else if (km->WaitText && km->WaitText->enabled()) {
            if (breakSince < 0) breakSince = t;
            if (t - breakSince >= kBreakWait) {
                host.keyDown(ackKey);
                holdUntil = t + kBreakHold;
                breakSince = -1;
            }
        } else {
            breakSince = -1;
        }
        if (endsBySource || sourceKind) {
            const bool done = km->genSlider->value() == 0 && !km->myAudioSource->isPlaying();
            if (!done) quietSince = -1;
            else if (quietSince < 0) quietSince = t;
            else if (t - quietSince >= kTail) break;
        }
    }
    if (cutAtLimit) {
        // The last character has sounded whole; the receive window gets it a character pause
        // later, and so does the received text, while the file takes no more sound.
        recording = false;
        const double until = host.now() + kBreakWait;
        const std::string windowAtCut = km->TextWindow->text();
        while (!km->symbol.empty() && km->TextWindow->text() == windowAtCut && host.now() < until) host.step();
    }
    if (!wav.close(err)) return kExitNothingOrWriteFailed;
    if (o.received) {
        std::string text = received.text(km->TextWindow->text());
        if (!text.empty() && text.back() != '\n') text += '\n';
        if (const std::error_code e = engine::writeFileAtomically(*o.received, text)) {
            err = "cannot write " + *o.received + ": " + e.message();
            return kExitNothingOrWriteFailed;
        }
    }
    if (cutAtLimit && endsBySource && !o.seconds) {
        err = "the text is longer than a WAV file holds: " + o.out + " has its first " +
              std::to_string(static_cast<long long>(limit)) + " s";
        return kExitNothingOrWriteFailed;
    }
    return kExitDone;
}

}  // namespace quorix
