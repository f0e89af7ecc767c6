#include "app/ExportWav.h"

#include "app/AppScenes.h"
#include "app/ArgParse.h"
#include "app/WavWriter.h"
#include "engine/audio/AudioSource.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/platform/AtomicFile.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "files/TextFileStore.h"
#include "keyscreen/KeyMover.h"
#include "state/VarsINI.h"

namespace quorix {
namespace {

// A user who sees the break notice waits this long, then holds the key this long.
constexpr double kBreakWait = 3.0;
constexpr double kBreakHold = 0.05;
// Text mode ends this long after the last tone, so the file ends in silence.
constexpr double kTail = 0.5;
constexpr double kDefaultRandomSeconds = 60;
constexpr double kMaxSeconds = 24 * 3600;


// The text as the file manager would read it: a regular file only, within its size limit.
bool readTextFile(const std::string& path, std::string& text, std::string& err) {
    TextRead read = TextFileStore::readPath(path);
    switch (read.problem) {
        case ReadProblem::None: text = std::move(read.text); return true;
        case ReadProblem::NotRegular: err = "cannot read " + path + ": not a regular file"; return false;
        case ReadProblem::TooLarge:
            err = "cannot read " + path + ": larger than " +
                  std::to_string(TextFileStore::kMaxTextBytes / (1024 * 1024)) + " MiB";
            return false;
        case ReadProblem::Binary: err = "cannot read " + path + ": not a text"; return false;
        case ReadProblem::Failed: err = "cannot read " + path + ": " + read.error.message(); return false;
    }
    return false;
}

// Follows the receive window: it is only appended to or emptied, so what it got is every text
// past the length seen last time, and after an emptying, all of it.
class ReceivedLog {
public:
    void follow(const std::string& window) {
        if (window.size() > seen_) all_.append(window, seen_, std::string::npos);
        else if (window.size() < seen_) all_ += window;
        seen_ = window.size();
    }
    const std::string& text() const { return all_; }

private:
    std::size_t seen_ = 0;
    std::string all_;
};

}  // namespace

std::optional<std::string> parseExportOptions(const std::vector<std::string>& args, ExportOptions& o) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--lesson") {
            int n = 0;
            if (!value(v) || !parseInt(v, n) || n < 1 || n > 55) return "--lesson needs a number from 1 to 55";
            o.lesson = n;
        } else if (a == "--text") {
            if (!value(v)) return "--text needs a text";
            o.text = v;
        } else if (a == "--text-file") {
            if (!value(v) || v.empty()) return "--text-file needs a file name";
            o.textFile = v;
        } else if (a == "--speed") {
            int n = 0;
            if (!value(v) || !parseInt(v, n) || n < 1 || n > 7) return "--speed needs a level from 1 to 7";
            o.speed = n;
        } else if (a == "--tone") {
            double f = 0;
            if (!value(v) || !parseDouble(v, f) || f <= 0 || f > 3) return "--tone needs a factor above 0 and at most 3";
            o.tone = static_cast<float>(f);
        } else if (a == "--koch") {
            if (!value(v) || (v != "on" && v != "off")) return "--koch needs on or off";
            o.koch = v == "on";
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v) || !parseDouble(v, s) || s <= 0 || s > kMaxSeconds)
                return "--seconds needs a length above 0 and at most 86400";
            o.seconds = s;
        } else if (a == "--received") {
            if (!value(v) || v.empty()) return "--received needs a file name";
            o.received = v;
        } else if (!a.empty() && a[0] == '-') {
            return "unknown option '" + a + "' for export-wav (see quorix --help)";
        } else if (o.out.empty()) {
            o.out = a;
        } else {
            return "export-wav takes one output file, not also '" + a + "'";
        }
    }
    if (o.out.empty()) return "export-wav needs an output file: quorix export-wav OUT.wav";
    const int sources = (o.lesson ? 1 : 0) + (o.text ? 1 : 0) + (o.textFile ? 1 : 0);
    if (sources > 1) return "export-wav takes one of --lesson, --text and --text-file";
    return std::nullopt;
}

int runExportWav(const ExportOptions& o, std::string& err) {
    std::string userText;
    const bool textMode = o.text || o.textFile;
    if (o.text) userText = *o.text;
    if (o.textFile && !readTextFile(*o.textFile, userText, err)) return 1;

    VarsINI::setanimate = 0;  // no guided tour in a recording
    VarsINI::isEnterText = false;
    if (o.koch) VarsINI::Koch = *o.koch;
    VarsINI::idLesson = o.lesson ? *o.lesson + 1 : 0;
    if (textMode) {
        VarsINI::file = userText;
        VarsINI::isFileLoaded = !userText.empty();
    }

    engine::HeadlessOptions ho;
    ho.keepAudio = false;
    engine::HeadlessHost host(std::move(ho));
    WavWriter wav;
    if (!wav.open(o.out, host.mixer().sampleRate(), err)) return 1;
    host.setAudioSink([&wav](const float* s, int n) { wav.write(s, n); });

    registerAppScenes(host.runtime());
    if (!host.loadScene("key")) {
        err = "the key screen is missing";
        return 1;
    }
    KeyMover* km = host.scene()->findComponent<KeyMover>();
    if (!km || !km->genSlider) {
        err = "the key screen has no generator";
        return 1;
    }
    if (!o.lesson && !textMode) {
        // Free practice over the whole symbol list.
        km->bandSliderStart->setValue(1);
        km->bandSlider->setValue(55);
    }
    if (o.speed) km->tempSlider->setValue(static_cast<float>(*o.speed));
    if (o.tone) km->pitchSlider->setValue(*o.tone);
    km->genSlider->setValue(1);

    engine::Key ackKey = engine::Key::Space;
    for (engine::Key k : km->shootButton)
        if (k != engine::Key::MousePrimary) {
            ackKey = k;
            break;
        }

    const double limit = o.seconds ? *o.seconds : (textMode ? kMaxSeconds : kDefaultRandomSeconds);
    const double t0 = host.now();
    ReceivedLog received;
    double breakSince = -1, holdUntil = -1, quietSince = -1;
    while (host.now() - t0 < limit && !wav.failed()) {
        host.step();
        received.follow(km->TextWindow->text());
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
        if (textMode) {
            const bool done = km->genSlider->value() == 0 && !km->myAudioSource->isPlaying();
            if (!done) quietSince = -1;
            else if (quietSince < 0) quietSince = t;
            else if (t - quietSince >= kTail) break;
        }
    }
    if (!wav.close(err)) return 1;
    if (o.received) {
        if (const std::error_code e = engine::writeFileAtomically(*o.received, received.text())) {
            err = "cannot write " + *o.received + ": " + e.message();
            return 1;
        }
    }
    return 0;
}

}  // namespace quorix
