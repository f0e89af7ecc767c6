// SPDX-License-Identifier: GPL-3.0-or-later
// export-wav in the national alphabets, checked from the file alone: the tones are found in the
// samples, read as dots and dashes, split into characters at the longer gaps and decoded with a
// table written here, apart from the program's own, so a wrong code in the program's tables shows.
// Also: --received holds the national letters, a lesson draws only that alphabet's characters,
// and the focus source sends from the lesson.
#if defined(__GNUC__) && !defined(__clang__)
// GCC 12 at -O3 reports a copied std::optional<std::string> as maybe uninitialized (a known false
// positive of its inliner); the Release build with warnings as errors would stop on it.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/ExportWav.h"
#include "state/VarsINI.h"
#include "support/ToneDetector.h"

using namespace quorix;

namespace {

namespace fs = std::filesystem;

std::vector<float> readWav(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<float> samples;
    for (std::size_t i = 44; i + 1 < bytes.size(); i += 2) {
        const auto v = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                                 static_cast<unsigned char>(bytes[i + 1]) << 8);
        samples.push_back(static_cast<float>(v) / 32768.0f);
    }
    return samples;
}

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The codes heard, one per character: a dash is longer than twice the shortest tone, a character
// ends where the silence is longer than twice the shortest tone.
std::vector<std::string> heardCodes(const std::vector<float>& samples) {
    const auto tones = quorix::testing::detectTones(samples, kExportSampleRate);
    std::vector<std::string> codes;
    if (tones.empty()) return codes;
    double dot = tones[0].length();
    for (const auto& t : tones) dot = std::min(dot, t.length());
    std::string code;
    for (std::size_t i = 0; i < tones.size(); ++i) {
        if (i > 0 && tones[i].start - tones[i - 1].end > 2 * dot) {
            codes.push_back(code);
            code.clear();
        }
        code += tones[i].length() > 2 * dot ? '-' : '.';
    }
    codes.push_back(code);
    return codes;
}

// The national tables as the tests know them (Russian, the Ukrainian and Bulgarian letters that
// differ from it, and the Wabun kana used below).
const std::map<std::string, std::string> kCodes = {
    {"А", ".-"},      {"Б", "-..."},    {"В", ".--"},     {"Г", "--."},    {"Д", "-.."},      {"Е", "."},
    {"Ж", "...-"},    {"З", "--.."},    {"И", ".."},      {"Й", ".---"},   {"К", "-.-"},      {"Л", ".-.."},
    {"М", "--"},      {"Н", "-."},      {"О", "---"},     {"П", ".--."},   {"Р", ".-."},      {"С", "..."},
    {"Т", "-"},       {"У", "..-"},     {"Ф", "..-."},    {"Х", "...."},   {"Ц", "-.-."},     {"Ч", "---."},
    {"Ш", "----"},    {"Щ", "--.-"},    {"Ы", "-.--"},    {"Ь", "-..-"},   {"Э", "..-.."},    {"Ю", "..--"},
    {"Я", ".-.-"},    {",", "--..--"},  {"uk:И", "-.--"}, {"uk:І", ".."},  {"uk:Ї", ".---."}, {"uk:Є", "..-.."},
    {"bg:Ъ", "-..-"}, {"bg:Ь", "-.--"}, {"カ", ".-.."},   {"゛", ".."},    {"ツ", ".--."},    {"コ", "----"},
    {"ウ", "..-"},    {"ラ", "..."},    {"ー", ".--.-"},  {"メ", "-...-"}, {"ン", ".-.-."},   {"ハ", "-..."},
    {"゜", "..--."},
};

struct ExportAlphabets : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        VarsINI::resetToDefaults();
        std::string pattern = (fs::temp_directory_path() / "quorix_export_alphabets_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        VarsINI::resetToDefaults();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Runs the export; the file's codes and what --received holds.
    std::pair<std::vector<std::string>, std::string> run(ExportOptions o) {
        o.out = (dir / "out.wav").string();
        o.received = (dir / "out.txt").string();
        std::string err;
        EXPECT_EQ(runExportWav(o, err), 0) << err;
        return {heardCodes(readWav(o.out)), readText(*o.received)};
    }
};

TEST_F(ExportAlphabets, NationalTextsSoundTheirOwnCodes) {
    struct Case {
        const char* alphabet;
        std::string text;
        std::vector<std::string> letters;  // keys of kCodes, in sending order
        std::string received;
    };
    const Case cases[] = {
        {"ru", "Привет, мир", {"П", "Р", "И", "В", "Е", "Т", ",", "М", "И", "Р"}, "ПРИВЕТ, МИР\n"},
        {"uk", "Їжак і ця", {"uk:Ї", "Ж", "А", "К", "uk:І", "Ц", "Я"}, "ЇЖАК І ЦЯ\n"},
        {"bg", "Ъгъл", {"bg:Ъ", "Г", "bg:Ъ", "Л"}, "ЪГЪЛ\n"},
        // Kana as sent: the voiced カ as カ and its mark, the small ッ as ツ, kanji left out.
        {"ja",
         "がっこう 日本 ラーメン パン",
         {"カ", "゛", "ツ", "コ", "ウ", "ラ", "ー", "メ", "ン", "ハ", "゜", "ン"},
         "カ゛ツコウ  ラーメン ハ゜ン\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alphabet);
        ExportOptions o;
        o.alphabet = c.alphabet;
        o.text = c.text;
        o.speed = 3;
        const auto [heard, received] = run(o);
        std::vector<std::string> want;
        for (const std::string& l : c.letters) want.push_back(kCodes.at(l));
        EXPECT_EQ(heard, want);
        EXPECT_EQ(received, c.received);
    }
}

TEST_F(ExportAlphabets, ALessonDrawsOnlyItsAlphabetsCharacters) {
    // Lesson 4 of the Russian order: К М У Р Е.
    ExportOptions o;
    o.alphabet = "ru";
    o.lesson = 4;
    o.seed = 77;
    o.seconds = 30;
    const auto [heard, received] = run(o);
    const std::vector<std::string> allowed = {kCodes.at("К"), kCodes.at("М"), kCodes.at("У"), kCodes.at("Р"),
                                              kCodes.at("Е")};
    ASSERT_GT(heard.size(), 20u);
    for (const std::string& code : heard)
        EXPECT_NE(std::find(allowed.begin(), allowed.end(), code), allowed.end()) << code;
    std::string letters;
    for (const char* l : {"К", "М", "У", "Р", "Е", " ", "\n"}) letters += l;
    for (std::size_t i = 0; i < received.size();) {
        std::size_t n = 1;
        while (i + n < received.size() && (static_cast<unsigned char>(received[i + n]) & 0xC0) == 0x80) ++n;
        EXPECT_NE(letters.find(received.substr(i, n)), std::string::npos) << received.substr(i, n);
        i += n;
    }
    // The same seed in the International alphabet sends the same draws as Latin letters: K M U R E.
    ExportOptions en = o;
    en.alphabet.reset();
    EXPECT_EQ(run(en).first, heard);
}

TEST_F(ExportAlphabets, RefusesAnAlphabetItDoesNotKnow) {
    for (const char* code : {"zh-CN", "xx", ""}) {
        SCOPED_TRACE(code);
        ExportOptions o;
        o.out = (dir / "x.wav").string();
        o.alphabet = code;
        std::string err;
        EXPECT_EQ(runExportWav(o, err), 2);
        EXPECT_NE(err.find("en, ru, uk, be, bg, ja, de, es, fr, pl, it"), std::string::npos) << err;
        EXPECT_FALSE(fs::exists(o.out));
    }
}

}  // namespace
