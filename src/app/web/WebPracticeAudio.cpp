// SPDX-License-Identifier: GPL-3.0-or-later
// The page's practice audio through the export.
#include "app/web/WebPracticeAudio.h"

#include <emscripten.h>

#include <cstdio>
#include <limits>
#include <memory>
#include <string>

#include "app/ExportWav.h"
#include "engine/core/Log.h"
#include "engine/platform/RegularFile.h"
#include "engine/runtime/Runtime.h"
#include "practice/PracticeAudio.h"
#include "state/VarsINI.h"

namespace quorix {
namespace {

EM_JS(void, qxAudioBegin, (int rate, const char* title), { Module.qx.audioFile.begin(rate, UTF8ToString(title)); });
EM_JS(void, qxAudioSamples, (const float* samples, int count),
      { Module.qx.audioFile.samples(HEAPF32.subarray(samples >> 2, (samples >> 2) + count)); });
EM_JS(void, qxAudioOffer, (const char* name, const char* text),
      { Module.qx.audioFile.offer(UTF8ToString(name), UTF8ToString(text)); });
EM_JS(void, qxAudioDrop, (), { Module.qx.audioFile.drop(); });

practice::PracticeAudio* g_audio = nullptr;

// The mixer's samples as they come, to the page, which holds the file.
class PageWriter : public AudioFileWriter {
public:
    bool open(const std::string&, int inputRate, const AudioTags& tags, std::string&) override {
        qxAudioBegin(inputRate, tags.title.c_str());
        return true;
    }
    void write(const float* samples, int count) override { qxAudioSamples(samples, count); }
    bool failed() const override { return false; }
    bool close(std::string&) override { return true; }
};

// The export runs the key screen as a screen of its own (with an app state of its own), through the
// values the screens hand one another; the learner's screens find them as they left them.
class KeptState {
public:
    KeptState() = default;
    KeptState(const KeptState&) = delete;
    KeptState& operator=(const KeptState&) = delete;
    ~KeptState() {
        VarsINI::showInterstitial = showInterstitial_;
        VarsINI::idLesson = idLesson_;
        VarsINI::isSwap = isSwap_;
        VarsINI::isOn = isOn_;
        VarsINI::isEnterText = isEnterText_;
        VarsINI::wordK = wordK_;
        VarsINI::groupK = groupK_;
        VarsINI::volume = volume_;
        VarsINI::Koch = koch_;
        VarsINI::setanimate = setanimate_;
        VarsINI::isFileLoaded = isFileLoaded_;
        VarsINI::setSave = setSave_;
        VarsINI::file = file_;
    }

private:
    bool showInterstitial_ = VarsINI::showInterstitial;
    std::int32_t idLesson_ = VarsINI::idLesson;
    bool isSwap_ = VarsINI::isSwap, isOn_ = VarsINI::isOn, isEnterText_ = VarsINI::isEnterText;
    float wordK_ = VarsINI::wordK, groupK_ = VarsINI::groupK, volume_ = VarsINI::volume;
    bool koch_ = VarsINI::Koch;
    std::int32_t setanimate_ = VarsINI::setanimate;
    bool isFileLoaded_ = VarsINI::isFileLoaded, setSave_ = VarsINI::setSave;
    std::string file_ = VarsINI::file;
};

constexpr const char* kReceived = "/tmp/quorix-practice-audio.txt";

bool render(const practice::PracticeAudioRequest& r) {
    ExportOptions o;
    o.out = "/tmp/" + r.name;
    o.lesson = r.lesson;
    o.text = r.text;
    o.source = r.source;
    o.speed = r.speedLevel;
    o.tone = r.tone;
    o.alphabet = r.alphabet;
    o.band = r.band;
    if (!r.text) o.seconds = r.seconds;
    o.received = kReceived;
    o.format.make = [] { return std::make_unique<PageWriter>(); };
    o.format.name = "the page's";
    o.format.maxSeconds = kMaxUnsizedExportSeconds;
    std::string err;
    int code = 0;
    {
        const KeptState kept;
        VarsINI::wordK = r.wordFactor;
        VarsINI::groupK = r.groupFactor;
        code = runExportWav(o, err);
    }
    engine::FileBytes text = engine::readRegularFile(kReceived, std::numeric_limits<std::size_t>::max());
    std::remove(kReceived);
    if (code != 0) {
        engine::logLine("no practice audio: " + err);
        qxAudioDrop();
        return false;
    }
    qxAudioOffer(r.name.c_str(), text.bytes.c_str());
    return true;
}

}  // namespace

void installWebPracticeAudio(engine::Runtime& runtime) {
    g_audio = &runtime.appService<practice::PracticeAudio>();
    g_audio->setRenderer(render);
}

}  // namespace quorix

extern "C" {

// From the page: the file went to the share sheet or the downloads (1), or could not (0).
EMSCRIPTEN_KEEPALIVE void qx_practice_audio_done(int ok) {
    if (quorix::g_audio) quorix::g_audio->finished(ok != 0);
}

}  // extern "C"
