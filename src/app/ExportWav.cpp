// SPDX-License-Identifier: GPL-3.0-or-later
// The export: checks everything it can before it starts (the text, the files, the tone, the free
// space), then drives the key screen headless and streams its audio into the WAV.
#include "app/ExportWav.h"

#include <csignal>

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include "engine/core/NumberText.h"
#include <random>
#include <vector>

#include "app/AppScenes.h"
#include "app/CommandLine.h"
#include "app/Interrupt.h"
#include "app/WavWriter.h"
#include "engine/core/Utf8.h"
#include "keyscreen/SpeedLevels.h"
#include "engine/audio/AudioSource.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/platform/Speech.h"
#include "engine/platform/AtomicFile.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "files/TextFileStore.h"
#include "keyscreen/KeyMover.h"
#include "keyscreen/OwnText.h"
#include "keyscreen/SpokenAnswers.h"
#include "morse/Alphabet.h"
#include "practice/FocusDrill.h"
#include "practice/History.h"
#include "practice/PracticeSource.h"
#include "state/AppState.h"
#include "state/SceneNames.h"
#include "state/VarsINI.h"

namespace quorix {
namespace {

// A user who sees the break notice waits this long, then holds the key this long.
constexpr double kBreakWait = 3.0;
constexpr double kBreakHold = 0.05;
// Text mode ends this long after the last tone, so the file ends in silence.
constexpr double kTail = 0.5;
// A file of a split export keeps at most this much of the silence after its last character.
constexpr double kSplitTail = 0.5;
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
    return engine::numberText((roundUp ? std::ceil(scaled - 1e-3) : std::floor(scaled + 1e-3)) / 1000);
}

// What the receive window got, from the key's events: each character as the window shows it, what
// it got between words, and an empty line wherever the key emptied it. A group's space reaches the
// window a frame after the group ends: it is held until the next character, and at the export's
// end it counts only if the window has it.
class ReceivedLog {
public:
    // before: what the window got while the screen started, before anyone listened (a text's
    // leading spaces).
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
            case KeyEvent::Kind::SendingEnded:
            case KeyEvent::Kind::LastElement: break;
        }
    }
    // The export ends with the window as it is.
    void finish(const std::string& window) {
        const bool shown = window.size() >= pending_.size() &&
                           window.compare(window.size() - pending_.size(), pending_.size(), pending_) == 0;
        if (shown) all_ += pending_;
        pending_.clear();
    }
    const std::string& text() const { return all_; }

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

const morse::Alphabet& alphabetOf(const ExportOptions& o) {
    const morse::Alphabet* a = morse::findAlphabet(o.alphabet.value_or("en"));
    return a ? *a : morse::international();
}

std::optional<practice::SourceKind> sourceOf(const ExportOptions& o) {
    return o.source ? practice::sourceNamed(*o.source) : std::nullopt;
}

// A source that ends (a QSO) ends the file like a text; words, calls and drills go on.
bool endsBySource(const ExportOptions& o) {
    const auto kind = sourceOf(o);
    return o.text || o.textFile || (kind && *kind == practice::SourceKind::Qso);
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

std::string splitPartName(const std::string& path, int part) {
    const std::filesystem::path p(path);
    const std::string number = (part < 10 ? "0" : "") + std::to_string(part);
    std::filesystem::path named = p;
    named.replace_filename(p.stem().string() + "-" + number + p.extension().string());
    return named.string();
}

namespace {

// One file of an export: what the receive window got while it sounded, and how long it is.
struct Part {
    std::string received;
    double seconds = 0;
};

struct PassResult {
    std::vector<Part> parts;
    double seconds = 0;
    bool cutAtLimit = false;
};

// What a pass writes. A dry pass writes nothing and only learns the parts' texts and lengths.
struct PassPlan {
    bool dry = false;
    double limit = 0;
    const std::vector<Part>* learned = nullptr;  // the dry pass's parts, for the tags
};

// The longest file of the export's format.
double capacityOf(const ExportOptions& o) { return o.format.maxSeconds > 0 ? o.format.maxSeconds : maxExportSeconds(); }

// The characters of a text the key sends: the printable ones but spaces.
std::size_t sentCharacters(const std::string& text) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); i = engine::utf8::next(text, i))
        if (text[i] != ' ' && text[i] != '\n' && text[i] != '\r' && text[i] != '\t') ++n;
    return n;
}

std::string oneLine(const std::string& text) {
    std::string out;
    for (char c : text) {
        const bool space = c == ' ' || c == '\n' || c == '\r' || c == '\t';
        if (space) {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::string lengthText(double seconds) {
    const auto s = static_cast<long long>(std::ceil(seconds));
    return std::to_string(s / 3600) + " h " + std::to_string(s % 3600 / 60) + " min (" + std::to_string(s) + " s)";
}

// Whether a text certainly fits a file without trying it: every character at most as long
// as eight of the level's dashes with their pauses and a word and a group pause after it, slowed
// by the tone factor, with a tenth more for practice breaks, and a spoken answer's time after each.
bool surelyFits(const std::string& text, const KeyMover& km, double capacity, bool spoken) {
    const SpeedLevel* row = SpeedLevels::find(static_cast<std::int32_t>(km.tempSlider->value()));
    const float tone = km.pitchSlider->value();
    if (!row || tone <= 0) return false;
    const double dashMs = std::stod(std::string(row->dashClip.substr(1)));
    const double perCharacter =
        (8 * (dashMs + row->symbolPause) + row->wordPause + row->groupPause) / static_cast<double>(tone) / 1000;
    const double characters = static_cast<double>(engine::utf8::count(text));
    // A spoken answer after each character: well under this, its pause included.
    const double answer = spoken ? 3.0 : 0.0;
    return characters * (perCharacter * 1.1 + answer) + kFinishCharacter < capacity;
}

// The sent text, tidied into a tag.
AudioTags tagsFor(const ExportOptions& o, const KeyMover& km, bool textMode, int part, int parts,
                  const std::vector<Part>* learned) {
    AudioTags tags;
    const SpeedLevel* row = SpeedLevels::find(static_cast<std::int32_t>(km.tempSlider->value()));
    const std::string what = o.lesson ? "lesson " + std::to_string(*o.lesson) : textMode ? "text" : "all symbols";
    std::string title = "Quorix \u00b7 " + what;
    if (row) title += " \u00b7 " + std::to_string(SpeedLevels::wordsPerMinute(*row, km.pitchSlider->value())) + " wpm";
    if (!textMode) title += " \u00b7 groups";
    tags.album = title;
    tags.title = parts > 1 ? title + " \u00b7 part " + std::to_string(part) : title;
    tags.track = part;
    if (learned && static_cast<std::size_t>(part) <= learned->size())
        tags.text = oneLine((*learned)[static_cast<std::size_t>(part - 1)].received);
    return tags;
}

int exportPass(const ExportOptions& o, const std::string& userText, std::uint32_t seed, const PassPlan& plan,
               PassResult& result, std::string& err, bool* checkFit = nullptr) {
    const bool textMode = o.text || o.textFile;
    VarsINI::setanimate = 0;  // no guided tour in a recording
    VarsINI::isEnterText = false;
    if (o.koch) VarsINI::Koch = *o.koch;
    VarsINI::idLesson = o.lesson ? *o.lesson + 1 : 0;
    const morse::Alphabet& alphabet = alphabetOf(o);
    const std::optional<practice::SourceKind> sourceKind = sourceOf(o);
    const bool untilSent = endsBySource(o);
    if (textMode) {
        // A national alphabet's text is handed over once the key knows its alphabet.
        VarsINI::file = alphabet.international() ? userText : std::string();
        VarsINI::isFileLoaded = true;
    }

    engine::HeadlessOptions ho;
    ho.keepAudio = false;
    AppState state;  // outlives the host's screens
    engine::HeadlessHost host(std::move(ho));
    if (o.withHost && !plan.dry) o.withHost(host);
    registerAppScenes(host.runtime(), state);
    if (!host.loadScene(scenes::kKey)) {
        err = "the key screen is missing";
        return kExitNothingOrWriteFailed;
    }
    KeyMover* km = host.scene()->findComponent<KeyMover>();
    if (!km || !km->genSlider) {
        err = "the key screen has no generator";
        return kExitNothingOrWriteFailed;
    }
    km->breakAfterCharacter = true;
    if (!alphabet.international()) {
        SendSettings settings = km->sendSettings();
        settings.alphabet = std::string(alphabet.id());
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
    if (checkFit) {
        // Asked only whether the text surely fits: answered from the level and the tone.
        *checkFit = surelyFits(userText, *km, capacityOf(o), o.speak);
        return kExitDone;
    }
    // The conditions draw from streams of their own under the same seed: the characters stay
    // those of the same seed without them. Two passes of one export share the seed.
    if (o.seed || plan.learned || plan.dry) km->seedRandom(seed);
    if (sourceKind) {
        practice::SourceRequest request;
        request.kind = *sourceKind;
        request.alphabet = &alphabet;
        request.lesson = o.lesson.value_or(0);
        request.seed = seed;
        if (*sourceKind == practice::SourceKind::Focus && !o.historyFolder.empty() && o.lesson)
            request.runs = practice::History(o.historyFolder)
                               .recent(*o.lesson, std::string(alphabet.id()), practice::FocusDrill::kRuns);
        std::string why;
        std::unique_ptr<TextSource> source = practice::makeSource(request, &why);
        if (!source) {
            err = why.empty() ? "nothing to send" : why;
            return kExitNothingOrWriteFailed;
        }
        km->setSource(std::move(source));
    }

    // The voice goes into the file like the tones; every pass has it, so that they last alike.
    std::unique_ptr<engine::Speech> speech;
    SpokenAnswers* answers = nullptr;
    if (o.speak) {
        if (o.makeSpeech) speech = o.makeSpeech(host.mixer());
        host.runtime().setSpeech(speech.get());
        answers = host.scene()->findComponent<SpokenAnswers>();
        if (!answers) {
            err = "the key screen cannot say what it sends";
            return kExitNothingOrWriteFailed;
        }
        answers->language = std::string(alphabet.id());
        answers->alwaysOn = true;
        switch (answers->availability()) {
            case SpokenAnswers::Availability::Ready: break;
            case SpokenAnswers::Availability::NoSpeech:
            case SpokenAnswers::Availability::NoProgram:
                err =
                    "--speak needs the espeak-ng program, which is not installed (apt install espeak-ng): no file "
                    "written";
                return kExitNothingOrWriteFailed;
            case SpokenAnswers::Availability::NoVoice:
                err = "--speak: espeak-ng has no voice for the " + std::string(alphabet.name()) +
                      " alphabet's language (" + std::string(alphabet.id()) + "): no file written";
                return kExitNothingOrWriteFailed;
        }
    }
    const auto saying = [answers] { return answers && answers->saying(); };

    const double rate = host.mixer().sampleRate();
    const double limit = plan.limit;
    const double partSeconds = o.splitMinutes ? *o.splitMinutes * 60 : 0;
    const int parts = plan.learned ? static_cast<int>(plan.learned->size()) : 1;
    // Without --seconds a text's length is not known before it has been sent.
    if (!plan.dry && !o.format.make && (o.seconds || !untilSent) &&
        !roomFor(o.out, (std::min(limit, partSeconds > 0 ? partSeconds : limit) + kFinishCharacter) * rate * 2 + 44,
                 err))
        return kExitNothingOrWriteFailed;

    // An export killed halfway leaves its temporary, possibly hundreds of megabytes: the next one
    // into the same folder takes it away.
    if (!plan.dry) engine::removeStaleTemporaries(folderOf(o.out));
    int part = 1;
    // Before the writer: the handlers stay until its temporary has gone.
    const InterruptGuard interrupt;
    std::unique_ptr<AudioFileWriter> writer;
    const auto partPath = [partSeconds](const std::string& path, int n) {
        return partSeconds > 0 ? splitPartName(path, n) : path;
    };
    const auto openPart = [&]() {
        if (plan.dry) return true;
        writer = o.format.make ? o.format.make() : std::make_unique<WavWriter>();
        return writer->open(partPath(o.out, part), static_cast<int>(rate),
                            tagsFor(o, *km, textMode, part, parts, plan.learned), err);
    };
    if (!openPart()) return kExitNothingOrWriteFailed;
    bool recording = true;
    host.setAudioSink([&writer, &recording](const float* s, int n) {
        if (recording && writer) writer->write(s, n);
    });
    if (o.band.any()) applyBand(o.band, *km, seed);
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
    // The next file's start, like the end: after the character sounding at the part's length.
    std::optional<EndAtLimit> splitAt;
    if (partSeconds > 0) splitAt.emplace(partSeconds);
    std::vector<std::size_t> boundaries;  // where each finished part's received text ends
    std::vector<double> partEnds;
    bool boundaryPending = false;
    double splitQuietSince = -1;
    std::string windowAtSplit;
    bool cutAtLimit = false;
    const auto failed = [&writer]() { return writer && writer->failed(); };
    // Frames run only where something is due: the key screen's own instants, the tones' ends and
    // this loop's deadlines below; the frames between would change nothing.
    host.runtime().setFramesWhileSounding(false);
    while (!failed() && !InterruptGuard::caught()) {
        const double elapsed = host.now() - t0;
        // An answer being said ends first: the file keeps it whole.
        if (end.reached(elapsed, *km) && !saying()) {
            cutAtLimit = true;
            break;
        }
        if (splitAt && splitAt->reached(elapsed, *km) && splitQuietSince < 0 && !saying()) splitQuietSince = elapsed;
        // The file keeps the silence after its last character, up to the next tone's request or
        // kSplitTail; what is rendered until then is silence.
        const bool nextRequested = km->myAudioSource->isPlaying();
        if (splitQuietSince >= 0 && (nextRequested || elapsed >= splitQuietSince + kSplitTail)) {
            splitQuietSince = -1;
            if (writer && !writer->close(err)) return kExitNothingOrWriteFailed;
            partEnds.push_back(elapsed);
            ++part;
            if (!openPart()) return kExitNothingOrWriteFailed;
            splitAt.emplace(partSeconds * part);
            // The character just sounded reaches the receive window a pause later, before the
            // next one is requested; it belongs to the file that sounded it.
            boundaryPending = !nextRequested && !km->symbol.empty();
            windowAtSplit = km->TextWindow->text();
            if (!boundaryPending) boundaries.push_back(received.text().size());
        }
        double deadline = t0 + (elapsed < limit ? limit : limit + kFinishCharacter);
        if (splitAt) {
            const double at = partSeconds * part;
            deadline = std::min(deadline, t0 + (elapsed < at ? at : at + kFinishCharacter));
            if (splitQuietSince >= 0) deadline = std::min(deadline, t0 + splitQuietSince + kSplitTail);
        }
        if (holdUntil >= 0) deadline = std::min(deadline, holdUntil);
        else if (breakSince >= 0) deadline = std::min(deadline, breakSince + kBreakWait);
        if (quietSince >= 0) deadline = std::min(deadline, quietSince + kTail);
        host.stepToNextDue(deadline);
        if (boundaryPending && (km->TextWindow->text() != windowAtSplit || km->symbol.empty())) {
            boundaries.push_back(received.text().size());
            boundaryPending = false;
        }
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
        if (untilSent || sourceKind) {
            const bool done = km->genSlider->value() == 0 && !km->myAudioSource->isPlaying() && !saying();
            if (!done) quietSince = -1;
            else if (quietSince < 0) quietSince = t;
            else if (t - quietSince >= kTail) break;
        }
    }
    if (const int signal = InterruptGuard::caught()) {
        // The writer goes with this scope and its temporary with it; the target stays as it was.
        err = std::string("interrupted by ") + (signal == SIGINT ? "SIGINT" : "SIGTERM") + ": " +
              partPath(o.out, part) + " was not written" + (part > 1 ? " (the parts before it are whole)" : "");
        return kExitInterrupted;
    }
    if (cutAtLimit) {
        // The last character has sounded whole; the receive window gets it a character pause
        // later, and so does the received text, while the file takes no more sound.
        recording = false;
        const double until = host.now() + kBreakWait;
        const std::string windowAtCut = km->TextWindow->text();
        while (!km->symbol.empty() && km->TextWindow->text() == windowAtCut && host.now() < until) host.step();
    }
    received.finish(km->TextWindow->text());
    if (writer && !writer->close(err)) return kExitNothingOrWriteFailed;
    if (boundaryPending) boundaries.push_back(received.text().size());
    result.seconds = host.now() - t0;
    result.cutAtLimit = cutAtLimit;
    partEnds.push_back(result.seconds);
    boundaries.push_back(received.text().size());
    std::size_t from = 0;
    double startsAt = 0;
    for (std::size_t i = 0; i < boundaries.size(); ++i) {
        const std::size_t to = std::max(from, boundaries[i]);
        Part p;
        p.received = received.text().substr(from, to - from);
        p.seconds = (i < partEnds.size() ? partEnds[i] : result.seconds) - startsAt;
        startsAt += p.seconds;
        result.parts.push_back(std::move(p));
        from = to;
    }
    return kExitDone;
}

}  // namespace

int runExportWav(const ExportOptions& o, std::string& err) {
    std::string userText;
    const bool textMode = o.text || o.textFile;
    if (o.alphabet && !morse::findAlphabet(*o.alphabet)) {
        err = "--alphabet needs one of " + morse::alphabetIdList();
        return kExitUsage;
    }
    const morse::Alphabet& alphabet = alphabetOf(o);
    if (o.source && (!sourceOf(o) || textMode)) {
        err = "--" + *o.source + " does not go with a text";
        return kExitUsage;
    }
    if (sourceOf(o) == practice::SourceKind::Focus && !o.lesson) {
        err = "--focus needs --lesson N: it weights the lesson's characters";
        return kExitUsage;
    }
    if (o.text) userText = *o.text;
    if (o.textFile && !readTextFile(*o.textFile, userText, err)) return kExitUsage;
    if (textMode && !KeyMover::sendsAnything(userText, alphabet)) {
        err = userText.empty() ? "the text is empty: nothing to send, no file written"
                               : "the text has no character the key can send: nothing to send, no file written";
        return kExitNothingOrWriteFailed;
    }
    if (o.received && sameFile(o.out, *o.received)) {
        err = "the audio file and --received name the same file: " + o.out;
        return kExitUsage;
    }
    if (!writable(o.out, err) || (o.received && !writable(*o.received, err))) return kExitNothingOrWriteFailed;
    if (textMode && o.onNote)
        if (const std::size_t n = leftOut(userText, alphabet); n > 0)
            o.onNote(std::to_string(n) + " character" + (n == 1 ? "" : "s") + " of the text " +
                     (n == 1 ? "has" : "have") + " no code in the " + std::string(alphabet.name()) + " alphabet and " +
                     (n == 1 ? "is" : "are") + " left out");

    const std::uint32_t seed = o.seed ? *o.seed : std::random_device{}();
    const double capacity = capacityOf(o);
    // A split text may run as long as any format allows; each of its files is within its capacity.
    const double wholeText = o.splitMinutes ? kMaxUnsizedExportSeconds : capacity;
    const double limit = o.seconds ? *o.seconds : (endsBySource(o) ? wholeText : kDefaultRandomSeconds);
    PassResult dry;
    PassPlan plan;
    plan.limit = limit;
    // A text's length is known only once it has been sent: unless it surely fits, a silent pass
    // tells whether a file can hold it before anything is written.
    bool learnLength = textMode && !o.seconds && !o.splitMinutes;
    if (learnLength) {
        PassResult unused;
        bool fits = false;
        const int code = exportPass(o, userText, seed, plan, unused, err, &fits);
        if (code != kExitDone) return code;
        learnLength = !fits;
    }
    if (o.format.tagged || learnLength) {
        PassPlan silent;
        silent.dry = true;
        silent.limit = limit;
        const int code = exportPass(o, userText, seed, silent, dry, err);
        if (code != kExitDone) return code;
        if (learnLength && dry.cutAtLimit) {
            // Sent in part: the whole would last about as much longer as its characters are more.
            std::string got;
            for (const Part& p : dry.parts) got += p.received;
            const double share = static_cast<double>(std::max<std::size_t>(sentCharacters(got), 1)) /
                                 static_cast<double>(std::max<std::size_t>(sentCharacters(userText), 1));
            const double whole = dry.seconds / std::min(share, 1.0);
            const auto fitting = static_cast<long long>(std::floor(capacity / 60 / 60)) * 60;
            err =
                "the text would make about " + lengthText(whole) + " of audio, more than a " + o.format.name +
                " file holds (" + std::to_string(static_cast<long long>(capacity)) +
                " s): no file written; use --split " + std::to_string(std::max<long long>(fitting, 1)) +
                " (minutes a file)" +
                (o.format.make ? std::string()
                               : std::string(" or a compressed format (quorix export OUT.mp3, .ogg, .opus or .flac)"));
            return kExitNothingOrWriteFailed;
        }
        if (o.format.tagged) plan.learned = &dry.parts;
    }

    PassResult run;
    const int code = exportPass(o, userText, seed, plan, run, err);
    if (code != kExitDone) return code;
    if (o.received) {
        for (std::size_t i = 0; i < run.parts.size(); ++i) {
            std::string text = run.parts[i].received;
            if (!text.empty() && text.back() != '\n') text += '\n';
            const std::string path = o.splitMinutes ? splitPartName(*o.received, static_cast<int>(i) + 1) : *o.received;
            if (const std::error_code e = engine::writeFileAtomically(path, text)) {
                err = "cannot write " + path + ": " + e.message();
                return kExitNothingOrWriteFailed;
            }
        }
    }
    if (run.cutAtLimit && endsBySource(o) && !o.seconds) {
        err = "the text is longer than a " + o.format.name + " file holds: " + o.out + " has its first " +
              std::to_string(static_cast<long long>(limit)) + " s";
        return kExitNothingOrWriteFailed;
    }
    return kExitDone;
}

}  // namespace quorix
