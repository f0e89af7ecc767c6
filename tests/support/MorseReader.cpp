// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/MorseReader.h"

#include <algorithm>
#include <map>

namespace quorix::testing {
namespace {

const std::map<std::string, char>& table() {
    static const std::map<std::string, char> t = {
        {".-", 'A'},     {"-...", 'B'},   {"-.-.", 'C'},    {"-..", 'D'},    {".", 'E'},       {"..-.", 'F'},
        {"--.", 'G'},    {"....", 'H'},   {"..", 'I'},      {".---", 'J'},   {"-.-", 'K'},     {".-..", 'L'},
        {"--", 'M'},     {"-.", 'N'},     {"---", 'O'},     {".--.", 'P'},   {"--.-", 'Q'},    {".-.", 'R'},
        {"...", 'S'},    {"-", 'T'},      {"..-", 'U'},     {"...-", 'V'},   {".--", 'W'},     {"-..-", 'X'},
        {"-.--", 'Y'},   {"--..", 'Z'},   {"-----", '0'},   {".----", '1'},  {"..---", '2'},   {"...--", '3'},
        {"....-", '4'},  {".....", '5'},  {"-....", '6'},   {"--...", '7'},  {"---..", '8'},   {"----.", '9'},
        {".-.-.-", '.'}, {"--..--", ','}, {"..--..", '?'},  {"-..-.", '/'},  {"-...-", '='},   {".-.-.", '+'},
        {"-....-", '-'}, {"---...", ':'}, {".----.", '\''}, {"-.--.", '('},  {"-.--.-", ')'},  {".-..-.", '"'},
        {".--.-.", '@'}, {"-.-.--", '!'}, {"-.-.-.", ';'},  {"..--.-", '_'}, {"...-..-", '$'}, {".-...", '&'},
    };
    return t;
}

// The boundary between the two kinds in a set of lengths: the middle of the widest jump between
// neighbours in sorted order, above `floor` when given.
double split(std::vector<double> v, double fallback) {
    std::sort(v.begin(), v.end());
    double best = 0, at = fallback;
    for (std::size_t i = 1; i < v.size(); ++i) {
        // A jump counts by ratio: dots and dashes, and the gaps, differ by factors.
        const double jump = v[i] / std::max(v[i - 1], 1e-6);
        if (jump > best) {
            best = jump;
            at = (v[i] + v[i - 1]) / 2;
        }
    }
    return best > 1.5 ? at : fallback;
}

}  // namespace

std::string readMorse(const std::vector<DetectedTone>& tones, bool wordSpaces) {
    if (tones.empty()) return {};
    std::vector<double> lengths, gaps;
    for (std::size_t i = 0; i < tones.size(); ++i) {
        lengths.push_back(tones[i].length());
        if (i > 0) gaps.push_back(tones[i].start - tones[i - 1].end);
    }
    const double shortest = *std::min_element(lengths.begin(), lengths.end());
    const double dashAbove = split(lengths, shortest * 2);
    // Element gaps are about a dot long; what is clearly longer parts characters.
    std::vector<double> longer;
    for (double g : gaps)
        if (g > dashAbove) longer.push_back(g);
    const double charAbove = std::min(dashAbove, shortest * 2);
    const double wordAbove = longer.size() > 1 ? split(longer, 1e9) : 1e9;
    std::string out, pattern;
    const auto finish = [&]() {
        if (pattern.empty()) return;
        const auto it = table().find(pattern);
        out += it == table().end() ? '#' : it->second;
        pattern.clear();
    };
    for (std::size_t i = 0; i < tones.size(); ++i) {
        if (i > 0) {
            const double g = tones[i].start - tones[i - 1].end;
            if (g > charAbove) finish();
            if (wordSpaces && g > wordAbove && !out.empty()) out += ' ';
        }
        pattern += lengths[i] > dashAbove ? '-' : '.';
    }
    finish();
    return out;
}

}  // namespace quorix::testing
