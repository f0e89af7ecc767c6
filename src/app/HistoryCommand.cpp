// SPDX-License-Identifier: GPL-3.0-or-later
// The history subcommand: the practice history's runs, oldest first.
#include "app/HistoryCommand.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <limits>
#include <locale>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <thread>

#include "app/CommandLine.h"
#include "practice/HistoryTransfer.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/RegularFile.h"

#include "engine/core/Utf8.h"
#include "practice/History.h"
#include "practice/Scoring.h"

namespace quorix {
namespace {

std::string isoTime(std::int64_t t) {
    const std::time_t tt = static_cast<std::time_t>(t);
    std::tm tm{};
    gmtime_r(&tt, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

// Factors as the preferences keep them: up to three decimals, a point as separator. A value
// whose thousandths leave the integers' range (only a file written by something else holds one)
// is written in full instead.
std::string number(double v) {
    if (!std::isfinite(v)) return std::isnan(v) ? "nan" : (v < 0 ? "-inf" : "inf");
    if (std::fabs(v) >= 1e15) {
        std::ostringstream s;
        s.imbue(std::locale::classic());
        s << std::setprecision(17) << v;
        return s.str();
    }
    const long long thousandths = std::llround(v * 1000);
    std::string s = (thousandths < 0 && thousandths > -1000 ? "-" : "") + std::to_string(thousandths / 1000);
    long long frac = thousandths % 1000;
    if (frac < 0) frac = -frac;
    if (frac == 0) return s;
    std::string f = std::to_string(frac);
    f = std::string(3 - f.size(), '0') + f;
    while (f.back() == '0') f.pop_back();
    return s + "." + f;
}

// The factors come from 32-bit sliders: JSON gets the shortest decimal that reads back as the
// same float (1.9, not 1.899999976158142); a value no float holds stays the double it is.
double shortestOfFloat(double v) {
    // Outside a float's range the cast itself would be undefined.
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) return v;
    const float f = static_cast<float>(v);
    if (static_cast<double>(f) != v) return v;
    char buf[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(f));
        if (std::strtof(buf, nullptr) == f) return std::strtod(buf, nullptr);
    }
    return v;
}

}  // namespace

std::string csvCell(const std::string& text) {
    std::string t = engine::utf8::sanitize(text);
    if (!t.empty() && (t[0] == '=' || t[0] == '+' || t[0] == '-' || t[0] == '@' || t[0] == '\t' || t[0] == '\r'))
        t.insert(0, 1, '\'');
    if (t.find_first_of(",\"\r\n'") == std::string::npos) return t;
    std::string out = "\"";
    for (char c : t) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

namespace {

// How long the command waits for another instance's lock, in attempts of two seconds.
constexpr int kLockedAttempts = 4;
constexpr int kBusyMs = 2000;
// An export is text of the runs: far below this even for decades of daily tests.
constexpr std::size_t kImportLimit = std::size_t{512} * 1024 * 1024;

// Reads with the file's lock waited for, saying so; false after the last attempt (err told why).
using Clock = std::chrono::steady_clock;

template <class Read>
bool readWaiting(practice::History& history, Read read, Clock::time_point start, std::ostream& err) {
    for (int attempt = 0;; ++attempt) {
        read();
        if (!history.readFailed()) return true;
        if (history.notice() != practice::History::Notice::Locked || attempt + 1 >= kLockedAttempts) break;
        if (attempt == 0) err << "quorix: " << history.path() << " is locked by another instance; waiting\n";
    }
    const auto waited = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - start).count();
    if (history.notice() == practice::History::Notice::Locked)
        err << "quorix: " << history.path() << " is still locked by another instance after " << waited
            << " s; nothing was read\n";
    else
        err << "quorix: cannot read " << history.path() << (history.detail().empty() ? "" : ": " + history.detail())
            << "\n";
    return false;
}

int exportTo(const std::string& target, const std::string& dataFolder, std::ostream& out, std::ostream& err) {
    std::string json;
    bool ok = true;
    if (std::filesystem::exists(dataFolder + "/" + practice::History::kFileName)) {
        const auto start = Clock::now();
        practice::History history(dataFolder, kBusyMs, false);
        ok = readWaiting(
            history, [&] { exportHistory(history, json); }, start, err);
    } else {
        json = std::string("{\"format\": \"quorix-history\", \"version\": 1, \"schema\": ") +
               std::to_string(practice::History::kSchemaVersion) + ", \"runs\": []}\n";
    }
    if (!ok) return kExitNothingOrWriteFailed;
    if (const std::error_code ec = engine::writeFileAtomically(target, json)) {
        err << "quorix: cannot write " << target << ": " << ec.message() << "\n";
        return kExitNothingOrWriteFailed;
    }
    const auto runs = nlohmann::json::parse(json)["runs"].size();
    out << "exported " << runs << " run(s) to " << target << "\n";
    return kExitDone;
}

int importFrom(const std::string& source, const std::string& dataFolder, std::ostream& out, std::ostream& err) {
    const engine::FileBytes file = engine::readRegularFile(source, kImportLimit);
    if (file.error) {
        err << "quorix: cannot read " << source << ": " << file.error.message() << "\n";
        return kExitUsage;
    }
    practice::History history(dataFolder, kBusyMs);
    ImportOutcome o;
    for (int attempt = 0; attempt < kLockedAttempts; ++attempt) {
        o = importHistory(history, file.bytes);
        if (o.kind != ImportOutcome::Kind::WriteFailed || history.notice() != practice::History::Notice::Locked) break;
        if (attempt == 0) err << "quorix: " << history.path() << " is locked by another instance; waiting\n";
    }
    switch (o.kind) {
        case ImportOutcome::Kind::Malformed:
        case ImportOutcome::Kind::Newer:
            err << "quorix: " << source << " was not imported: " << o.message << "; nothing was changed\n";
            return kExitUsage;
        case ImportOutcome::Kind::WriteFailed:
            err << "quorix: " << source << " was not imported: " << o.message << "; nothing was changed\n";
            return kExitNothingOrWriteFailed;
        case ImportOutcome::Kind::Done: break;
    }
    out << "imported " << o.counts.added << " run(s); " << o.counts.present << " already here";
    if (o.counts.conflicts)
        out << "; " << o.counts.conflicts << " with an id already here but other content, kept as they are here";
    if (o.counts.answersAdded + o.counts.answersPresent + o.counts.answersConflicts > 0) {
        out << "; " << o.counts.answersAdded << " drill answer(s) added, " << o.counts.answersPresent
            << " already here";
        if (o.counts.answersConflicts) out << ", " << o.counts.answersConflicts << " kept as they are here";
    }
    out << "\n";
    return kExitDone;
}

}  // namespace

int runHistoryCommand(const std::vector<std::string>& args, const std::string& dataFolder, std::ostream& out,
                      std::ostream& err) {
    bool csv = false;
    std::string exportFile, importFile;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            out << "usage: quorix history [--csv | --export FILE | --import FILE]\n";
            return 0;
        }
        std::string* file = a == "--export" ? &exportFile : a == "--import" ? &importFile : nullptr;
        const auto eq = a.find('=');
        if (!file && eq != std::string::npos) {
            const std::string name = a.substr(0, eq);
            file = name == "--export" ? &exportFile : name == "--import" ? &importFile : nullptr;
            if (file) {
                *file = a.substr(eq + 1);
                if (file->empty()) {
                    err << "quorix: " << name << " needs a file name\n";
                    return kExitUsage;
                }
                continue;
            }
        }
        if (file) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                err << "quorix: " << a << " needs a file name\n";
                return kExitUsage;
            }
            *file = args[++i];
        } else if (a == "--csv") {
            csv = true;
        } else {
            err << "quorix: unknown option '" << a << "' for history (see quorix --help)\n";
            return kExitUsage;
        }
    }
    if ((csv ? 1 : 0) + (exportFile.empty() ? 0 : 1) + (importFile.empty() ? 0 : 1) > 1) {
        err << "quorix: history takes one of --csv, --export and --import\n";
        return kExitUsage;
    }
    if (!exportFile.empty()) return exportTo(exportFile, dataFolder, out, err);
    if (!importFile.empty()) return importFrom(importFile, dataFolder, out, err);

    std::vector<practice::RunRecord> runs;
    std::error_code ec;
    // Reading must not leave an empty history behind where there was none.
    if (std::filesystem::exists(dataFolder + "/" + practice::History::kFileName, ec)) {
        const auto start = Clock::now();
        practice::History history(dataFolder, kBusyMs, false);
        if (!readWaiting(
                history, [&] { runs = history.allRuns(); }, start, err))
            return kExitNothingOrWriteFailed;
        if (history.notice() != practice::History::Notice::None) err << "quorix: " << history.detail() << "\n";
        // A damaged file put aside: its runs could not be read.
        if (history.notice() == practice::History::Notice::Recovered) return kExitNothingOrWriteFailed;
    }
    if (csv) {
        out << "time,lesson,range_start,range_end,speed_level,tone_factor,word_factor,group_factor,run_seconds,"
               "accuracy,sent,copied,band,source,alphabet,exact_share\n";
        for (const practice::RunRecord& r : runs)
            out << isoTime(r.time) << ',' << r.lesson << ',' << r.rangeStart << ',' << r.rangeEnd << ',' << r.speedLevel
                << ',' << number(r.toneFactor) << ',' << number(r.wordFactor) << ',' << number(r.groupFactor) << ','
                << r.runSeconds << ',' << practice::formatAccuracy(r.accuracy) << ',' << csvCell(r.sent) << ','
                << csvCell(r.copied) << ',' << csvCell(describeBand(r.band)) << ',' << csvCell(r.source) << ','
                << csvCell(r.alphabet) << ',' << (r.exactShare < 0 ? "" : practice::formatAccuracy(r.exactShare))
                << "\n";
        return 0;
    }
    nlohmann::json j = nlohmann::json::array();
    for (const practice::RunRecord& r : runs)
        j.push_back(
            {{"time", isoTime(r.time)},
             {"lesson", r.lesson},
             {"range_start", r.rangeStart},
             {"range_end", r.rangeEnd},
             {"speed_level", r.speedLevel},
             {"tone_factor", shortestOfFloat(r.toneFactor)},
             {"word_factor", shortestOfFloat(r.wordFactor)},
             {"group_factor", shortestOfFloat(r.groupFactor)},
             {"run_seconds", r.runSeconds},
             {"accuracy", std::stod(practice::formatAccuracy(r.accuracy))},
             {"sent", r.sent},
             {"copied", r.copied},
             {"band", describeBand(r.band)},
             {"source", r.source},
             {"alphabet", r.alphabet},
             {"exact_share", r.exactShare < 0 ? nlohmann::json()
                                              : nlohmann::json(std::stod(practice::formatAccuracy(r.exactShare)))}});
    out << j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    return 0;
}

}  // namespace quorix
