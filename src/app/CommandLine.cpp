// SPDX-License-Identifier: GPL-3.0-or-later
// The command line, parsed by CLI11: the trainer's options and the export-wav and screenshot
// subcommands in one description, from which the help text is generated. Every value is read as
// text and checked by our own rules (ArgParse.h), so the messages are ours and one line each.
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <functional>
#include <limits>
#include <sstream>
#include <utility>

#include "app/AppScenes.h"
#include "app/ArgParse.h"
#include "app/ExportFormat.h"
#include "engine/platform/LocaleMap.h"
#include "morse/Alphabet.h"
#include "state/SceneNames.h"

#ifndef QUORIX_VERSION
#define QUORIX_VERSION "0.0.0"
#endif

namespace quorix {
namespace {

constexpr const char* kLanguageCodes = "ru, uk, de, it, es, fr, zh-CN, ja, pl, be, bg, en";
constexpr int kLessons = 55;

constexpr const char* kExitCodes =
    "Exit codes (the program and every subcommand):\n"
    "  0  done\n"
    "  1  the input was read but there is nothing to do, or a write failed\n"
    "  2  a usage error (unknown option, bad number, missing argument), or a named input file\n"
    "     that cannot be read\n"
    "  130, 143  an export stopped by SIGINT or SIGTERM (the file it was writing removed)\n";

// A refused value: CLI11 passes it on as a usage error with our line as its message.
[[noreturn]] void refuse(const std::string& line) { throw CLI::ValidationError(line); }

using Take = std::function<bool(const std::string&)>;

// An option with one value, given as --name VALUE or --name=VALUE. A missing value is refused
// with the same line as a bad one; given twice, the last one counts.
CLI::Option* valueOption(CLI::App& app, const std::string& name, const std::string& valueName, const std::string& help,
                         const std::string& needs, Take take) {
    return app
        .add_option_function<std::string>(
            name,
            [needs, take = std::move(take)](const std::string& v) {
                if (!take(v)) refuse(needs);
            },
            help)
        ->type_name(valueName)
        ->expected(0, 1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

Take intIn(int lo, int hi, std::function<void(int)> set) {
    return [lo, hi, set = std::move(set)](const std::string& v) {
        int n = 0;
        if (!parseInt(v, n) || n < lo || n > hi) return false;
        set(n);
        return true;
    };
}

// Real numbers in (lo, hi], or [lo, hi] with loInclusive.
Take realIn(double lo, bool loInclusive, double hi, std::function<void(double)> set) {
    return [lo, loInclusive, hi, set = std::move(set)](const std::string& v) {
        double x = 0;
        if (!parseDouble(v, x) || x > hi || x < lo || (!loInclusive && x == lo)) return false;
        set(x);
        return true;
    };
}

Take onOff(std::function<void(bool)> set) {
    return [set = std::move(set)](const std::string& v) {
        if (v != "on" && v != "off") return false;
        set(v == "on");
        return true;
    };
}

Take nonEmpty(std::function<void(const std::string&)> set) {
    return [set = std::move(set)](const std::string& v) {
        if (v.empty()) return false;
        set(v);
        return true;
    };
}

// A language code the trainer has texts for; anything else is refused with the list.
Take language(std::optional<std::string>& out) {
    return [&out](const std::string& v) {
        if (engine::languageNumberForLocale(v) == engine::kLanguageUnknown)
            refuse(v.empty() ? std::string("--lang needs a language code: ") + kLanguageCodes
                             : "unknown language code '" + v + "'; the codes are " + kLanguageCodes);
        out = v;
        return true;
    };
}

std::string format(double v) {
    std::ostringstream s;
    s.imbue(std::locale::classic());
    s << v;
    return s.str();
}

void describeStart(CLI::App& app, StartOptions& o) {
    valueOption(app, "--scene", "NAME", "start on the screen NAME", "--scene needs a screen name",
                nonEmpty([&o](const std::string& v) { o.scene = v; }));
    CLI::Option* lesson =
        valueOption(app, "--lesson", "N", "open the key screen in lesson N (1..55); not with --free",
                    "--lesson needs a number from 1 to 55", intIn(1, kLessons, [&o](int n) { o.idLesson = n + 1; }));
    app.add_flag_callback(
           "--free", [&o] { o.idLesson = 0; }, "open the key screen in free mode; not with --lesson")
        ->excludes(lesson);
    valueOption(app, "--generator", "on|off", "start with the key's generator on or off", "--generator needs on or off",
                onOff([&o](bool on) { o.generator = on; }));
    valueOption(app, "--demo", "on|off", "turn the guided tours on or off (kept like the menu's switch)",
                "--demo needs on or off", onOff([&o](bool on) { o.demo = on ? 1 : 0; }));
    valueOption(app, "--lang", "CODE", "use the language CODE for this run (codes below)", "", language(o.lang));
    valueOption(app, "--quit-after", "S", "quit after S seconds", "--quit-after needs a number of seconds above 0",
                realIn(0, false, std::numeric_limits<double>::max(), [&o](double s) { o.quitAfter = s; }));
    valueOption(app, "--logic-hz", "N", "logic frames per second (30..10000, default 1000)",
                "--logic-hz needs a rate from 30 to 10000", intIn(30, 10000, [&o](int hz) { o.logicHz = hz; }));
}

// "A" or "A:B" as two real numbers; B keeps its default when it is not given.
bool pairIn(const std::string& v, bool needSecond, float lo1, float hi1, float lo2, float hi2, float& a, float& b) {
    const std::size_t colon = v.find(':');
    if (needSecond && colon == std::string::npos) return false;
    double x = 0, y = b;
    if (!parseDouble(v.substr(0, colon), x) || x < lo1 || x > hi1) return false;
    if (colon != std::string::npos && (!parseDouble(v.substr(colon + 1), y) || y < lo2 || y > hi2)) return false;
    a = static_cast<float>(x);
    b = static_cast<float>(y);
    return true;
}

void describeBandOptions(CLI::App& sub, BandChoice& b) {
    const auto f = [](float v) { return format(static_cast<double>(v)); };
    valueOption(sub, "--snr", "DB",
                "band noise at this signal-to-noise ratio, measured within 250 Hz of the tone (" +
                    f(engine::kMinSnrDb) + ".." + f(engine::kMaxSnrDb) + ")",
                "--snr needs a ratio in dB from " + f(engine::kMinSnrDb) + " to " + f(engine::kMaxSnrDb),
                [&b](const std::string& v) {
                    double x = 0;
                    if (!parseDouble(v, x) || x < engine::kMinSnrDb || x > engine::kMaxSnrDb) return false;
                    b.noise = true;
                    b.snrDb = static_cast<float>(x);
                    return true;
                });
    valueOption(sub, "--qsb", "RATE_HZ:DEPTH_DB",
                "fading of the signal at RATE_HZ (" + f(engine::kMinQsbRateHz) + ".." + f(engine::kMaxQsbRateHz) +
                    "), DEPTH_DB between its 5th and 95th percentiles (" + f(engine::kMinQsbDepthDb) + ".." +
                    f(engine::kMaxQsbDepthDb) + ")",
                "--qsb needs RATE_HZ:DEPTH_DB, a rate from " + f(engine::kMinQsbRateHz) + " to " +
                    f(engine::kMaxQsbRateHz) + " Hz and a depth from " + f(engine::kMinQsbDepthDb) + " to " +
                    f(engine::kMaxQsbDepthDb) + " dB",
                [&b](const std::string& v) {
                    if (!pairIn(v, true, engine::kMinQsbRateHz, engine::kMaxQsbRateHz, engine::kMinQsbDepthDb,
                                engine::kMaxQsbDepthDb, b.qsbRateHz, b.qsbDepthDb))
                        return false;
                    b.qsb = true;
                    return true;
                });
    valueOption(sub, "--qrm", "DB[:OFFSET_HZ]",
                "a second station DB weaker (" + f(engine::kMinQrmDb) + ".." + f(engine::kMaxQrmDb) +
                    "), OFFSET_HZ from the tone (default 150)",
                "--qrm needs DB[:OFFSET_HZ], DB from " + f(engine::kMinQrmDb) + " to " + f(engine::kMaxQrmDb) +
                    " and an offset from " + f(engine::kMinQrmOffsetHz) + " to " + f(engine::kMaxQrmOffsetHz) + " Hz",
                [&b](const std::string& v) {
                    if (!pairIn(v, false, engine::kMinQrmDb, engine::kMaxQrmDb, engine::kMinQrmOffsetHz,
                                engine::kMaxQrmOffsetHz, b.qrmDb, b.qrmOffsetHz))
                        return false;
                    b.qrm = true;
                    return true;
                });
}

// export-wav writes WAV; export (anyFormat) any format by the name, with --bitrate. Every other
// option is the same for both.
void describeExport(CLI::App& sub, ExportOptions& o, std::optional<int>* bitrate = nullptr) {
    const bool anyFormat = bitrate != nullptr;
    if (anyFormat)
        sub.add_option("OUT", o.out,
                       std::string("the file to write, its format by the name: ") + knownAudioExtensions())
            ->type_name("");
    else sub.add_option("OUT.wav", o.out, "the WAV file to write")->type_name("");
    valueOption(sub, "--lesson", "N", "random characters of lesson N (1..55)", "--lesson needs a number from 1 to 55",
                intIn(1, kLessons, [&o](int n) { o.lesson = n; }));
    valueOption(sub, "--text", "TEXT", "send TEXT (one that starts with - as --text=TEXT)", "--text needs a text",
                [&o](const std::string& v) {
                    o.text = v;
                    return true;
                });
    valueOption(sub, "--text-file", "FILE", "send the text in FILE", "--text-file needs a file name",
                nonEmpty([&o](const std::string& v) { o.textFile = v; }));
    valueOption(sub, "--speed", "LEVEL", "speed level 1..7", "--speed needs a level from 1 to 7",
                intIn(1, 7, [&o](int n) { o.speed = n; }));
    valueOption(sub, "--tone", "FACTOR", "tone factor, within the speed level's range", "--tone needs a factor above 0",
                realIn(0, false, 100, [&o](double f) { o.tone = static_cast<float>(f); }));
    valueOption(sub, "--koch", "on|off", "the Koch method on or off", "--koch needs on or off",
                onOff([&o](bool on) { o.koch = on; }));
    const double longest =
        anyFormat ? kMaxUnsizedExportSeconds : static_cast<double>(static_cast<long long>(maxExportSeconds()));
    const std::string most = format(longest);
    valueOption(sub, "--seconds", "S",
                "end after the character sounding at S seconds (random characters: default 60; at most " + most +
                    (anyFormat ? ", a WAV " + format(static_cast<double>(static_cast<long long>(maxExportSeconds())))
                               : std::string()) +
                    ")",
                "--seconds needs a length above 0 and at most " + most +
                    (anyFormat ? std::string(" (a week)") : std::string(" (what a WAV file holds)")),
                realIn(0, false, longest, [&o](double s) { o.seconds = s; }));
    const std::string splitMost = format(std::floor(maxExportSeconds() / 60));
    valueOption(sub, "--split", "MINUTES",
                "a file every MINUTES (numbered OUT-01, OUT-02, ...), each ending after a whole character (at most " +
                    splitMost + ")",
                "--split needs a number of minutes above 0 and at most " + splitMost + " (what a WAV file holds)",
                realIn(0, false, std::floor(maxExportSeconds() / 60), [&o](double m) { o.splitMinutes = m; }));
    if (anyFormat)
        valueOption(sub, "--bitrate", "KBPS", "the bit rate of Opus (6..256, default 24) or MP3 (8..160, default 32)",
                    "--bitrate needs a whole number of kbps", intIn(1, 100000, [bitrate](int n) { *bitrate = n; }));
    valueOption(sub, "--received", "FILE", "write what the receive window got (an empty line where it was emptied)",
                "--received needs a file name", nonEmpty([&o](const std::string& v) { o.received = v; }));
    valueOption(sub, "--seed", "N", "seed of the random characters: the same N gives the same file",
                "--seed needs a whole number from 0 to 4294967295", [&o](const std::string& v) {
                    std::int64_t n = 0;
                    if (!parseInt64(v, n) || n < 0 || n > std::numeric_limits<std::uint32_t>::max()) return false;
                    o.seed = static_cast<std::uint32_t>(n);
                    return true;
                });
    describeBandOptions(sub, o.band);
    const std::pair<const char*, const char*> sources[] = {
        {"words", "send words (of the lesson's characters with --lesson)"},
        {"calls", "send callsigns (of the lesson's characters with --lesson)"},
        {"qso", "send QSO exchanges until their end"},
        {"focus", "send the lesson's characters, those missed most in its last runs more often (needs --lesson)"},
    };
    for (const auto& [name, what] : sources)
        sub.add_flag_callback(
            std::string("--") + name, [&o, name = name] { o.source = name; }, what);
    sub.add_flag_callback(
        "--speak", [&o] { o.speak = true; },
        "say each character (a word, a call) after it has sounded, in the alphabet's language (needs espeak-ng)");
    valueOption(
        sub, "--alphabet", "CODE",
        "send in the alphabet of language CODE (" + morse::alphabetIdList() + "; en International, the default)",
        "--alphabet needs one of " + morse::alphabetIdList(), [&o](const std::string& v) {
            if (!morse::findAlphabet(v)) return false;
            o.alphabet = v;
            return true;
        });
}

void describeScreenshot(CLI::App& sub, ScreenshotOptions& o) {
    sub.add_option("OUT.png", o.out, "the PNG file to write")->type_name("");
    valueOption(sub, "--scene", "NAME", "the screen to render", "--scene needs a screen name",
                nonEmpty([&o](const std::string& v) { o.scene = v; }));
    valueOption(sub, "--lang", "CODE", "the language CODE (codes below)", "", language(o.lang));
    valueOption(sub, "--at", "SECONDS", "render after SECONDS of simulated time (0..3600, default 0.5)",
                "--at needs a number of seconds from 0 to 3600", realIn(0, true, 3600, [&o](double s) { o.at = s; }));
    valueOption(sub, "--history", "FILE", "show the runs of FILE, a history export, in the screen's own history",
                "--history needs a file name", nonEmpty([&o](const std::string& v) { o.history = v; }));
}

// The copy-test subcommands, which read their own arguments (app/ScoreCommand, app/HistoryCommand).
constexpr const char* kPracticeCommands =
    "quorix score SENT.txt COPIED.txt [--json]\n"
    "  scores a copy as the copy test does: accuracy, distance, per-character results\n"
    "quorix history [--csv | --export FILE | --import FILE]\n"
    "  prints the stored copy-test runs as JSON (or CSV); --export writes the whole history to FILE,\n"
    "  --import merges FILE's runs in (runs already here are skipped)";

// Each subcommand shown as its usage line, what it does, and its options.
class HelpFormat : public CLI::Formatter {
public:
    std::string make_expanded(const CLI::App* sub) const override {
        std::string out = "\n" + make_usage(sub, "quorix " + sub->get_name());
        out += "  " + sub->get_description() + "\n";
        out += make_groups(sub, CLI::AppFormatMode::Sub);
        return out;
    }
    // The output file is checked after parsing, with a line that says how the command goes, but
    // it is not optional.
    std::string make_option_usage(const CLI::Option* opt) const override {
        return opt->get_positional() ? opt->get_name() : CLI::Formatter::make_option_usage(opt);
    }
    // Only the value's name beside the option: which options exclude each other is said in the
    // description, so nothing runs into it.
    std::string make_option_opts(const CLI::Option* opt) const override {
        if (!opt->get_option_text().empty()) return " " + opt->get_option_text();
        if (opt->get_type_size() == 0 || opt->get_type_name().empty()) return "";
        return " " + get_label(opt->get_type_name());
    }
};

// The whole command line in one description; the options write into cmd.
struct Description {
    CLI::App app{"A Morse-code trainer: sending on an on-screen paddle, receiving by ear or by light.", "quorix"};
    CLI::App* exportWav = nullptr;
    CLI::App* exportAny = nullptr;
    CLI::App* screenshot = nullptr;

    CLI::App* parsedSub() const {
        if (exportWav->parsed()) return exportWav;
        if (exportAny->parsed()) return exportAny;
        return screenshot->parsed() ? screenshot : nullptr;
    }

    explicit Description(ParsedCommand& cmd) {
        auto fmt = std::make_shared<HelpFormat>();
        fmt->column_width(24);
        fmt->label("REQUIRED", "");
        app.formatter(fmt);
        app.set_version_flag("-V,--version", std::string("quorix ") + QUORIX_VERSION, "show the version");
        app.set_help_flag("-h,--help", "show this text");
        app.allow_extras();
        describeStart(app, cmd.start);
        exportWav = app.add_subcommand(
            "export-wav",
            "writes what the key sends with its generator on as a 16-bit mono 48 kHz WAV, much faster\n"
            "  than real time: a lesson's random characters (without --lesson or a text: all 55 symbols\n"
            "  for 60 s), or a text until it has been sent");
        exportWav->allow_extras();
        exportWav->set_help_flag("-h,--help", "show this text");
        describeExport(*exportWav, cmd.exportWav);
        exportAny = app.add_subcommand(
            "export",
            "writes the same as export-wav as WAV, FLAC, Ogg Opus or MP3, chosen by OUT's extension, with\n"
            "  the lesson, speed and sent text as tags: practice audio for the road");
        exportAny->allow_extras();
        exportAny->set_help_flag("-h,--help", "show this text");
        describeExport(*exportAny, cmd.exportWav, &cmd.bitrate);
        screenshot = app.add_subcommand("screenshot",
                                        "renders a screen headless after some simulated time and writes it as a PNG");
        screenshot->allow_extras();
        screenshot->set_help_flag("-h,--help", "show this text");
        describeScreenshot(*screenshot, cmd.screenshot);
        app.footer(std::string(kPracticeCommands) + "\n\nLanguage codes: " + kLanguageCodes + "\n\n" + kExitCodes);
    }
};

// The first argument CLI11 could not place, as one line.
std::string extraArgument(const std::string& arg, const std::string& where, const std::string& positional) {
    const std::string help = where.empty() ? "quorix --help" : "quorix " + where + " --help";
    const std::string of = where.empty() ? "" : " for " + where;
    if (arg.size() > 1 && arg[0] == '-') return "unknown option '" + arg + "'" + of + " (see " + help + ")";
    if (!positional.empty()) return where + " takes one " + positional + ", not also '" + arg + "'";
    return "unexpected argument '" + arg + "' (see " + help + ")";
}

ParsedCommand fail(std::string line) {
    ParsedCommand c;
    c.kind = ParsedCommand::Kind::Error;
    c.text = std::move(line);
    return c;
}

// Checks after parsing: what CLI11 leaves over, and the rules between options.
std::optional<std::string> checkWhole(Description& d, const ParsedCommand& cmd) {
    CLI::App* sub = d.parsedSub();
    if (!d.app.remaining().empty() && !sub) return extraArgument(d.app.remaining().front(), "", "");
    if (!sub) {
        // The lesson modes are the key screen's; another screen would show lesson -1 of free mode.
        const StartOptions& o = cmd.start;
        if (o.idLesson && !o.scene.empty() && o.scene != scenes::kKey)
            return (*o.idLesson == 0 ? std::string("--free") : std::string("--lesson")) +
                   " opens the key screen; it does not go with --scene " + o.scene;
        return std::nullopt;
    }
    const std::string name = sub->get_name();
    for (const CLI::Option* opt : d.app.get_options())
        if (opt->count() > 0)
            // NOLINTNEXTLINE(performance-inefficient-string-concatenation): built once, on the way out
            return "options of " + name + " go after its name: '" + opt->get_name() + "' (see quorix " + name +
                   " --help)";
    if (!sub->remaining().empty()) return extraArgument(sub->remaining().front(), name, "output file");
    if (sub == d.exportWav || sub == d.exportAny) {
        const ExportOptions& o = cmd.exportWav;
        if (o.out.empty())
            return sub == d.exportWav ? std::string("export-wav needs an output file: quorix export-wav OUT.wav")
                                      : std::string("export needs an output file: quorix export OUT.mp3");
        if ((o.lesson ? 1 : 0) + (o.text ? 1 : 0) + (o.textFile ? 1 : 0) > 1)
            return name + " takes one of --lesson, --text and --text-file";
        if (o.source && (o.text || o.textFile)) return "--" + *o.source + " does not go with --text or --text-file";
        int sources = 0;
        for (const char* flag : {"--words", "--calls", "--qso", "--focus"})
            sources += static_cast<int>(sub->count(flag));
        if (sources > 1) return name + " takes one of --words, --calls, --qso and --focus";
        if (o.source && *o.source == "focus" && !o.lesson)
            return std::string("--focus needs --lesson N: it weights the lesson's characters");
        if (sub == d.exportAny) {
            const std::optional<AudioFormat> f = audioFormatOf(o.out);
            if (!f)
                return "export writes " + std::string(knownAudioExtensions()) + " files, chosen by the name: " + o.out;
            const FormatInfo& info = formatInfo(*f);
            if (cmd.bitrate && info.maxKbps == 0)
                return std::string("--bitrate is for Opus and MP3; ") + info.name + " is lossless";
            if (cmd.bitrate && (*cmd.bitrate < info.minKbps || *cmd.bitrate > info.maxKbps))
                return std::string("--bitrate for ") + info.name + " must be from " + std::to_string(info.minKbps) +
                       " to " + std::to_string(info.maxKbps) + " kbps";
            if (*f == AudioFormat::Wav && o.seconds && *o.seconds > maxExportSeconds())
                return "--seconds for a WAV file is at most " +
                       std::to_string(static_cast<long long>(maxExportSeconds())) + " (what it holds)";
        }
    } else {
        const ScreenshotOptions& o = cmd.screenshot;
        if (o.out.empty())
            return std::string("screenshot needs an output file: quorix screenshot OUT.png --scene NAME");
        if (o.scene.empty()) return std::string("screenshot needs --scene NAME");
    }
    return std::nullopt;
}

}  // namespace

std::string helpText() {
    ParsedCommand unused;
    Description d(unused);
    return d.app.help("", CLI::AppFormatMode::All);
}

ParsedCommand parseCommandLine(const std::vector<std::string>& args) {
    ParsedCommand cmd;
    Description d(cmd);
    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        d.app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        cmd.kind = ParsedCommand::Kind::Help;
        CLI::App* sub = d.parsedSub();
        cmd.text = sub ? sub->help("quorix", CLI::AppFormatMode::Sub) + "\n" + d.app.get_footer() : helpText();
        return cmd;
    } catch (const CLI::CallForVersion& v) {
        cmd.kind = ParsedCommand::Kind::Version;
        cmd.text = std::string(v.what()) + "\n";
        return cmd;
    } catch (const CLI::ParseError& e) {
        return fail(e.what());
    }
    if (auto bad = checkWhole(d, cmd)) return fail(*bad);
    if (d.exportWav->parsed()) cmd.kind = ParsedCommand::Kind::ExportWav;
    else if (d.exportAny->parsed()) {
        cmd.kind = ParsedCommand::Kind::Export;
        cmd.format = *audioFormatOf(cmd.exportWav.out);
    } else if (d.screenshot->parsed()) cmd.kind = ParsedCommand::Kind::Screenshot;
    return cmd;
}

std::string firstScene(const StartOptions& o) {
    if (!o.scene.empty()) return o.scene;
    return o.idLesson ? std::string(scenes::kKey) : firstSceneName();
}

}  // namespace quorix
