// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's export (runExportWav) compiled with emscripten and run under node: the same lesson
// and seed must give the same WAV as the native build, byte for byte (libc++ 13 against
// libstdc++, wasm floating point against x86-64). With band conditions it can also write the
// schedule its mixer was given (every command, the device sample it came at, and the clips) as
// JSON, for the browser test that replays it in the page's audio worklet.
// Usage: web_export OUT.wav LESSON SEED SECONDS [SNR QSB_RATE QSB_DEPTH QRM_DB QRM_OFFSET SCHEDULE.json]
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "app/ExportWav.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/headless/HeadlessHost.h"

namespace {

// The schedule as JSON lines: {"clip":id,"rate":r,"samples":[...]} once per clip before its first
// use, then {"at":sample,"k":kind,"v":voice,"s":sample,"r":request,"x":value,"c":clip}.
class ScheduleWriter {
public:
    explicit ScheduleWriter(const char* path) : out_(std::fopen(path, "w")) {}
    ~ScheduleWriter() {
        if (out_) std::fclose(out_);
    }
    bool ok() const { return out_ != nullptr; }
    void watch(engine::HeadlessHost& host) {
        host_ = &host;
        host.mixer().setCommandSink([this](const engine::Mixer::Command& c) { write(c); });
    }

private:
    void write(const engine::Mixer::Command& c) {
        int clip = -1;
        if (c.clip) {
            auto it = ids_.find(c.clip.get());
            if (it == ids_.end()) {
                it = ids_.emplace(c.clip.get(), static_cast<int>(ids_.size())).first;
                std::fprintf(out_, "{\"clip\":%d,\"rate\":%d,\"samples\":[", it->second, c.clip->sampleRate);
                for (std::size_t i = 0; i < c.clip->samples.size(); ++i)
                    std::fprintf(out_, "%s%.9g", i ? "," : "", static_cast<double>(c.clip->samples[i]));
                std::fprintf(out_, "]}\n");
            }
            clip = it->second;
        }
        // The headless host renders up to a frame's instant before it runs the frame: the device
        // sample of the present is where the mixer's rendering stands.
        const long long at = host_->mixer().deviceClock().sampleAt(host_->now());
        std::fprintf(out_, "{\"at\":%lld,\"k\":%d,\"v\":%d,\"s\":%lld,\"r\":%lld,\"x\":%.9g,\"c\":%d}\n", at,
                     static_cast<int>(c.kind), static_cast<int>(c.voice), static_cast<long long>(c.sample),
                     static_cast<long long>(c.requestSample), static_cast<double>(c.value), clip);
    }

    std::FILE* out_;
    engine::HeadlessHost* host_ = nullptr;
    std::map<const engine::AudioClip*, int> ids_;
};

}  // namespace

using namespace quorix;

int main(int argc, char** argv) {
    if (argc != 5 && argc != 11) {
        std::fprintf(
            stderr,
            "usage: web_export OUT.wav LESSON SEED SECONDS [SNR QSB_RATE QSB_DEPTH QRM_DB QRM_OFFSET SCHEDULE.json]\n");
        return 2;
    }
    quorix::ExportOptions o;
    o.out = argv[1];
    o.lesson = std::atoi(argv[2]);
    o.seed = static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 10));
    o.seconds = std::atof(argv[4]);
    std::unique_ptr<ScheduleWriter> schedule;
    if (argc == 11) {
        o.band.noise = o.band.qsb = o.band.qrm = true;
        o.band.snrDb = static_cast<float>(std::atof(argv[5]));
        o.band.qsbRateHz = static_cast<float>(std::atof(argv[6]));
        o.band.qsbDepthDb = static_cast<float>(std::atof(argv[7]));
        o.band.qrmDb = static_cast<float>(std::atof(argv[8]));
        o.band.qrmOffsetHz = static_cast<float>(std::atof(argv[9]));
        schedule = std::make_unique<ScheduleWriter>(argv[10]);
        if (!schedule->ok()) return 1;
        o.withHost = [&schedule](engine::HeadlessHost& h) { schedule->watch(h); };
    }
    std::string err;
    const int code = quorix::runExportWav(o, err);
    if (!err.empty()) std::fprintf(stderr, "%s\n", err.c_str());
    return code;
}
