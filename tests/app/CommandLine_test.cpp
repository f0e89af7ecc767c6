// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: what each argument list starts, and what is refused with which one line.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

using namespace quorix;
using Kind = ParsedCommand::Kind;

namespace {

std::string joined(const std::vector<std::string>& args) {
    std::string s;
    for (const auto& a : args) s += (s.empty() ? "" : " ") + a;
    return s.empty() ? "(none)" : s;
}

}  // namespace

TEST(CommandLineTest, StartOptionsAreParsed) {
    const auto c = parseCommandLine({"--scene", "key", "--lesson", "10", "--generator", "on", "--demo", "off",
                                     "--quit-after", "2.5", "--logic-hz=500", "--lang", "zh-CN"});
    ASSERT_EQ(c.kind, Kind::Start) << c.text;
    EXPECT_EQ(c.start.scene, "key");
    EXPECT_EQ(c.start.idLesson, 11);  // lesson n is idLesson n + 1
    EXPECT_EQ(c.start.generator, true);
    EXPECT_EQ(c.start.demo, 0);
    EXPECT_DOUBLE_EQ(c.start.quitAfter, 2.5);
    EXPECT_EQ(c.start.logicHz, 500);
    EXPECT_EQ(c.start.lang, "zh-CN");
    EXPECT_EQ(parseCommandLine({"--free"}).start.idLesson, 0);
    EXPECT_EQ(parseCommandLine({"--lesson", "3", "--lesson", "4"}).start.idLesson, 5) << "the last one counts";
}

TEST(CommandLineTest, HelpAndVersion) {
    struct Case {
        std::vector<std::string> args;
        Kind kind;
        const char* shows;
    };
    const Case cases[] = {
        {{"--help"}, Kind::Help, "export-wav"},           {{"-h"}, Kind::Help, "Exit codes"},
        {{"--version"}, Kind::Version, "quorix "},        {{"-V"}, Kind::Version, "quorix "},
        {{"export-wav", "--help"}, Kind::Help, "--seed"}, {{"screenshot", "-h"}, Kind::Help, "--at"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(joined(c.args));
        const auto p = parseCommandLine(c.args);
        EXPECT_EQ(p.kind, c.kind);
        EXPECT_NE(p.text.find(c.shows), std::string::npos) << p.text;
    }
    // One help for everything: the program's options, both subcommands', and the exit codes.
    const std::string help = helpText();
    for (const char* part : {"--lesson", "--free", "--lang", "-V,--version", "export-wav", "--received", "--seed",
                             "--seconds", "screenshot", "--at", "0  done", "2  a usage error"})
        EXPECT_NE(help.find(part), std::string::npos) << part;
}

TEST(CommandLineTest, LessonModesOpenTheKeyScreen) {
    struct Case {
        std::vector<std::string> args;
        const char* scene;
    };
    const Case cases[] = {
        {{}, "MenuScene"},
        {{"--lesson", "7"}, "key"},
        {{"--free"}, "key"},
        {{"--lesson", "2", "--scene", "key"}, "key"},
        {{"--scene", "filemanager"}, "filemanager"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(joined(c.args));
        const auto p = parseCommandLine(c.args);
        ASSERT_EQ(p.kind, Kind::Start) << p.text;
        EXPECT_EQ(firstScene(p.start), c.scene);
    }
}

TEST(CommandLineTest, SubcommandsAreParsed) {
    auto e = parseCommandLine({"export-wav", "out.wav", "--lesson", "40", "--speed", "7", "--tone", "1.5", "--koch",
                               "off", "--seconds", "600", "--received", "r.txt", "--seed", "4294967295"});
    ASSERT_EQ(e.kind, Kind::ExportWav) << e.text;
    const ExportOptions& o = e.exportWav;
    EXPECT_EQ(o.out, "out.wav");
    EXPECT_EQ(o.lesson, 40);
    EXPECT_EQ(o.speed, 7);
    EXPECT_FLOAT_EQ(*o.tone, 1.5f);
    EXPECT_EQ(o.koch, false);
    EXPECT_DOUBLE_EQ(*o.seconds, 600);
    EXPECT_EQ(o.received, "r.txt");
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(parseCommandLine({"export-wav", "x.wav", "--text", ""}).exportWav.text, "");
    EXPECT_FALSE(o.band.any());

    struct BandCase {
        std::vector<std::string> args;
        BandChoice band;
    };
    BandChoice noise, fading, qrm, qrmOffset;
    noise.noise = true;
    noise.snrDb = -6;
    fading.qsb = true;
    fading.qsbRateHz = 0.5f;
    fading.qsbDepthDb = 12;
    qrm.qrm = true;
    qrm.qrmDb = 10;
    qrmOffset = qrm;
    qrmOffset.qrmOffsetHz = -220;
    const BandCase bands[] = {
        {{"--snr", "-6"}, noise},
        {{"--qsb", "0.5:12"}, fading},
        {{"--qrm", "10"}, qrm},
        {{"--qrm=10:-220"}, qrmOffset},
    };
    for (const BandCase& c : bands) {
        std::vector<std::string> args = {"export-wav", "b.wav"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(joined(args));
        const auto b = parseCommandLine(args);
        ASSERT_EQ(b.kind, Kind::ExportWav) << b.text;
        EXPECT_TRUE(b.exportWav.band == c.band) << describeBand(b.exportWav.band);
    }

    // export takes every option of export-wav, the format by the name, and a bit rate.
    struct FormatCase {
        const char* out;
        AudioFormat format;
    };
    const FormatCase formats[] = {{"a.WAV", AudioFormat::Wav},
                                  {"b.flac", AudioFormat::Flac},
                                  {"c.ogg", AudioFormat::Opus},
                                  {"d.opus", AudioFormat::Opus},
                                  {"e.Mp3", AudioFormat::Mp3}};
    for (const FormatCase& c : formats) {
        SCOPED_TRACE(c.out);
        const auto x =
            parseCommandLine({"export", c.out, "--lesson", "12", "--split", "30", "--qrm", "10", "--seed", "5"});
        ASSERT_EQ(x.kind, Kind::Export) << x.text;
        EXPECT_EQ(x.format, c.format);
        EXPECT_EQ(x.exportWav.lesson, 12);
        EXPECT_DOUBLE_EQ(*x.exportWav.splitMinutes, 30);
        EXPECT_TRUE(x.exportWav.band.qrm);
        EXPECT_EQ(x.exportWav.seed, 5u);
    }
    EXPECT_EQ(parseCommandLine({"export", "x.mp3", "--bitrate", "64"}).bitrate, 64);
    EXPECT_EQ(parseCommandLine({"export", "x.ogg", "--seconds", "90000"}).kind, Kind::Export);

    auto s = parseCommandLine({"screenshot", "k.png", "--scene", "key", "--lang", "ja", "--at", "0"});
    ASSERT_EQ(s.kind, Kind::Screenshot) << s.text;
    EXPECT_EQ(s.screenshot.out, "k.png");
    EXPECT_EQ(s.screenshot.scene, "key");
    EXPECT_EQ(s.screenshot.lang, "ja");
    EXPECT_DOUBLE_EQ(s.screenshot.at, 0);
}

TEST(CommandLineTest, UsageErrorsAreOneLineEach) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--lesson"}, "1 to 55"},
        {{"--lesson", "--free"}, "1 to 55"},
        {{"--lesson", "0"}, "1 to 55"},
        {{"--lesson", "56"}, "1 to 55"},
        {{"--lesson", "3x"}, "1 to 55"},
        {{"--lesson", "0x10"}, "1 to 55"},
        {{"--generator", "yes"}, "on or off"},
        {{"--demo"}, "on or off"},
        {{"--quit-after", "-1"}, "above 0"},
        {{"--quit-after", " 2.5"}, "above 0"},
        {{"--quit-after", "soon"}, "above 0"},
        {{"--logic-hz", "5"}, "30 to 10000"},
        {{"--scene", ""}, "screen name"},
        {{"--lang", "xx"}, "the codes are ru, uk, de, it, es, fr, zh-CN, ja, pl, be, bg, en"},
        {{"--lang", "tlh"}, "unknown language code 'tlh'"},
        {{"--lang"}, "--lang needs a language code"},
        {{"--free=maybe"}, "--free"},
        {{"--free", "--scene", "MenuScene"}, "--free opens the key screen"},
        {{"--lesson", "4", "--free"}, "excludes"},
        {{"--free", "--lesson", "4"}, "excludes"},
        {{"--lesson", "4", "--scene", "filemanager"}, "--lesson opens the key screen"},
        {{"export-wav"}, "needs an output file"},
        {{"export-wav", "--lesson", "4"}, "needs an output file"},
        {{"export-wav", "a.wav", "b.wav"}, "one output file, not also 'b.wav'"},
        {{"export-wav", "a.wav", "--speed", "8"}, "1 to 7"},
        {{"export-wav", "a.wav", "--lesson", "1", "--text", "x"}, "one of --lesson, --text and --text-file"},
        {{"export-wav", "a.wav", "--tone", "0"}, "above 0"},
        {{"export-wav", "a.wav", "--tone", "0x1"}, "above 0"},
        {{"export-wav", "a.wav", "--seconds", "0"}, "what a WAV file holds"},
        {{"export-wav", "a.wav", "--seconds", "45000"}, "what a WAV file holds"},
        {{"export-wav", "a.wav", "--seed", "-1"}, "0 to 4294967295"},
        {{"export-wav", "a.wav", "--seed", "4294967296"}, "0 to 4294967295"},
        {{"export-wav", "a.wav", "--seed", "1.5"}, "0 to 4294967295"},
        {{"export-wav", "a.wav", "--nope"}, "unknown option '--nope' for export-wav"},
        {{"export-wav", "a.wav", "--snr", "-21"}, "--snr needs a ratio in dB from -20 to 40"},
        {{"export-wav", "a.wav", "--snr", "loud"}, "--snr needs"},
        {{"export-wav", "a.wav", "--qsb", "0.5"}, "--qsb needs RATE_HZ:DEPTH_DB"},
        {{"export-wav", "a.wav", "--qsb", "9:10"}, "--qsb needs"},
        {{"export-wav", "a.wav", "--qsb", "0.5:0"}, "--qsb needs"},
        {{"export-wav", "a.wav", "--qrm", "-3"}, "--qrm needs DB[:OFFSET_HZ]"},
        {{"export-wav", "a.wav", "--qrm", "6:5000"}, "--qrm needs"},
        {{"export-wav", "a.wav", "--qrm", "6:"}, "--qrm needs"},
        {{"export-wav", "a.wav", "--received"}, "--received needs a file name"},
        {{"--lesson", "3", "export-wav", "a.wav"}, "options of export-wav go after its name"},
        {{"export"}, "export needs an output file"},
        {{"export", "a.aac"}, "export writes .wav, .flac, .ogg, .opus or .mp3 files"},
        {{"export", "noextension"}, "chosen by the name"},
        {{"export", "a.flac", "--bitrate", "64"}, "FLAC is lossless"},
        {{"export", "a.wav", "--bitrate", "64"}, "WAV is lossless"},
        {{"export", "a.mp3", "--bitrate", "7"}, "--bitrate for MP3 must be from 8 to 160 kbps"},
        {{"export", "a.ogg", "--bitrate", "300"}, "--bitrate for Ogg Opus must be from 6 to 256 kbps"},
        {{"export", "a.mp3", "--bitrate", "fast"}, "--bitrate needs a whole number"},
        {{"export", "a.wav", "--seconds", "45000"}, "a WAV file is at most 44679"},
        {{"export", "a.mp3", "--seconds", "700000"}, "(a week)"},
        {{"export", "a.mp3", "--split", "0"}, "--split needs a number of minutes above 0"},
        {{"export", "a.mp3", "--lesson", "1", "--text", "x"}, "export takes one of --lesson"},
        {{"export-wav", "a.wav", "--bitrate", "32"}, "unknown option '--bitrate' for export-wav"},
        {{"screenshot", "x.png"}, "needs --scene"},
        {{"screenshot", "--scene", "key"}, "needs an output file"},
        {{"screenshot", "x.png", "--scene", "key", "--at", "3601"}, "0 to 3600"},
        {{"screenshot", "x.png", "--scene", "key", "--lang", "xx"}, "the codes are"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(joined(c.args));
        const auto p = parseCommandLine(c.args);
        EXPECT_EQ(p.kind, Kind::Error);
        EXPECT_NE(p.text.find(c.says), std::string::npos) << p.text;
        EXPECT_EQ(p.text.find('\n'), std::string::npos) << p.text;
    }
}
