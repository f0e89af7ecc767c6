// SPDX-License-Identifier: GPL-3.0-or-later
// The history subcommand: the practice history's runs, oldest first.
#include "app/HistoryCommand.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <system_error>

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

// Factors as the preferences keep them: up to seven significant digits, a point as separator.
std::string number(double v) {
    const long long thousandths = static_cast<long long>(v * 1000 + (v < 0 ? -0.5 : 0.5));
    std::string s = std::to_string(thousandths / 1000);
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
    const float f = static_cast<float>(v);
    if (!std::isfinite(v) || static_cast<double>(f) != v) return v;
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

int runHistoryCommand(const std::vector<std::string>& args, const std::string& dataFolder, std::ostream& out,
                      std::ostream& err) {
    bool csv = false;
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") {
            out << "usage: quorix history [--csv]\n";
            return 0;
        }
        if (a == "--csv") csv = true;
        else {
            err << "quorix: unknown option '" << a << "' for history (see quorix --help)\n";
            return 2;
        }
    }
    std::vector<practice::RunRecord> runs;
    std::error_code ec;
    // Reading must not leave an empty history behind where there was none.
    if (std::filesystem::exists(dataFolder + "/" + practice::History::kFileName, ec)) {
        practice::History history(dataFolder);
        if (history.notice() != practice::History::Notice::None) err << "quorix: " << history.detail() << "\n";
        runs = history.allRuns();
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
