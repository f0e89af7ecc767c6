// SPDX-License-Identifier: GPL-3.0-or-later
// quorix score and quorix history: their output, and one line with exit code 2 for bad input.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/HistoryCommand.h"
#include "app/ScoreCommand.h"
#include "practice/History.h"

namespace fs = std::filesystem;
using namespace quorix;

namespace {

class PracticeCommands : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("quorix-cli-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string write(const std::string& name, const std::string& bytes) {
        const fs::path p = dir_ / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
    int score(std::vector<std::string> args) {
        out_.str("");
        err_.str("");
        return runScoreCommand(args, out_, err_);
    }
    fs::path dir_;
    std::ostringstream out_, err_;
};

TEST_F(PracticeCommands, ScorePrintsAccuracyDistanceSpacingAndCharacters) {
    const std::string sent = write("sent.txt", "KMRSU KMRSU MKRSU\n"), copied = write("copied.txt", "kmrsu kmrsamkrsu");
    ASSERT_EQ(score({sent, copied}), 0);
    EXPECT_NE(out_.str().find("accuracy 93.3%"), std::string::npos) << out_.str();
    EXPECT_NE(out_.str().find("distance 1 (15 characters sent, whitespace not counted)"), std::string::npos);
    EXPECT_NE(out_.str().find("group spacing: 1 of 3 groups split as sent"), std::string::npos);
    EXPECT_NE(out_.str().find("U: sent 3, right 2, wrong 1 (as A), missed 0"), std::string::npos);
    EXPECT_EQ(out_.str().find("space:"), std::string::npos) << "a space is no character of the score";

    ASSERT_EQ(score({sent, copied, "--json"}), 0);
    const auto j = nlohmann::json::parse(out_.str());
    EXPECT_EQ(j["accuracy"], 93.3);
    EXPECT_EQ(j["distance"], 1);
    EXPECT_EQ(j["sent_length"], 15);
    EXPECT_EQ(j["group_spacing"]["groups"], 3);
    EXPECT_EQ(j["group_spacing"]["split_as_sent"], 1);
    EXPECT_EQ(j["alignment"].size(), 15u);
    EXPECT_EQ(j["alignment"][9]["mark"], "wrong");
    for (const auto& step : j["alignment"]) EXPECT_NE(step["sent"], " ");
}

// A sent text without a character (empty, or whitespace only) is nothing to score.
TEST_F(PracticeCommands, ScoreWithNothingToScoreExitsOne) {
    for (const char* sent : {"", " \n\t\u3000"}) {
        SCOPED_TRACE(sent);
        EXPECT_EQ(score({write("s.txt", sent), write("c.txt", "KM")}), 1);
        EXPECT_EQ(out_.str(), "");
        EXPECT_NE(err_.str().find("nothing to score"), std::string::npos) << err_.str();
        EXPECT_EQ(score({write("s.txt", sent), write("c.txt", "KM"), "--json"}), 1);
        EXPECT_EQ(out_.str(), "");
    }
}

// As typed on a Japanese keyboard: full-width letters and the ideographic space.
TEST_F(PracticeCommands, ScoreReadsAFullWidthCopyAsAscii) {
    ASSERT_EQ(score({write("s.txt", "CQ DE\n"), write("c.txt", "\uff23\uff31\u3000\uff24\uff25")}), 0);
    EXPECT_NE(out_.str().find("accuracy 100.0%"), std::string::npos) << out_.str();
}

TEST_F(PracticeCommands, ScoreReplacesInvalidUtf8InJson) {
    ASSERT_EQ(score({write("s.txt", "KMRSUKMRSU"), write("c.txt", "KMRSUKMRS\xff"), "--json"}), 0);
    const auto j = nlohmann::json::parse(out_.str());
    EXPECT_EQ(j["alignment"][9]["copied"], "\xEF\xBF\xBD");
}

TEST_F(PracticeCommands, BadInputGetsOneLineAndExitCodeTwo) {
    const std::string ok = write("ok.txt", "KM");
    const struct {
        const char* name;
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {"missing file", {ok, (dir_ / "nope.txt").string()}, "cannot be read"},
        {"a folder", {dir_.string(), ok}, "is a folder"},
        {"binary data", {ok, write("bin.txt", std::string("\0\0\0\x01\x02", 5))}, "not a text file"},
        {"too long", {write("long.txt", std::string(kMaxScoredCharacters + 1, 'K')), ok}, "too long"},
        {"one file", {ok}, "two files"},
        {"unknown option", {ok, ok, "--xml"}, "unknown option"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(score(c.args), 2);
        const std::string e = err_.str();
        EXPECT_NE(e.find(c.says), std::string::npos) << e;
        EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1);
    }
}

TEST_F(PracticeCommands, HistoryPrintsStoredRunsAsJsonAndCsv) {
    {
        practice::History h(dir_.string());
        practice::RunRecord r;
        r.time = 86400;
        r.lesson = 3;
        r.rangeEnd = 4;
        r.speedLevel = 5;
        r.toneFactor = 1.25;
        // As the sliders give them: 32-bit floats.
        r.wordFactor = 1.9f;
        r.groupFactor = 0.7f;
        r.runSeconds = 60;
        r.sent = "=KM, \"R\"";
        r.copied = "KM";
        r.accuracy = 87.5;
        r.band.noise = true;
        r.band.snrDb = 5;
        r.source = "words";
        r.alphabet = "ru";
        r.exactShare = 50;
        ASSERT_TRUE(h.store(r));
    }
    std::ostringstream out, err;
    ASSERT_EQ(runHistoryCommand({}, dir_.string(), out, err), 0);
    const auto j = nlohmann::json::parse(out.str());
    ASSERT_EQ(j.size(), 1u);
    EXPECT_EQ(j[0]["time"], "1970-01-02T00:00:00Z");
    EXPECT_EQ(j[0]["sent"], "=KM, \"R\"");
    EXPECT_EQ(j[0]["band"], "SNR 5 dB");
    EXPECT_EQ(j[0]["source"], "words");
    EXPECT_EQ(j[0]["alphabet"], "ru");
    EXPECT_EQ(j[0]["exact_share"], 50.0);
    // The shortest form that reads back as the same float.
    EXPECT_NE(out.str().find("\"word_factor\": 1.9\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("\"group_factor\": 0.7,"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("\"tone_factor\": 1.25,"), std::string::npos) << out.str();
    EXPECT_EQ(static_cast<float>(j[0]["word_factor"].get<double>()), 1.9f);
    out.str("");
    ASSERT_EQ(runHistoryCommand({"--csv"}, dir_.string(), out, err), 0);
    EXPECT_NE(
        out.str().find(
            "\n1970-01-02T00:00:00Z,3,1,4,5,1.25,1.9,0.7,60,87.5,\"'=KM, \"\"R\"\"\",KM,SNR 5 dB,words,ru,50.0\n"),
        std::string::npos)
        << out.str();
    EXPECT_EQ(runHistoryCommand({"--tsv"}, dir_.string(), out, err), 2);
}

TEST_F(PracticeCommands, HistoryWithoutAFileCreatesNone) {
    std::ostringstream out, err;
    ASSERT_EQ(runHistoryCommand({}, (dir_ / "empty").string(), out, err), 0);
    EXPECT_EQ(out.str(), "[]\n");
    EXPECT_FALSE(fs::exists(dir_ / "empty"));
}

TEST(CsvCell, QuotesAndDefusesFormulas) {
    const struct {
        const char *in, *out;
    } cases[] = {{"KM", "KM"},      {"a,b", "\"a,b\""}, {"=1+1", "\"'=1+1\""},
                 {"-K", "\"'-K\""}, {"@x", "\"'@x\""},  {"K\"M", "\"K\"\"M\""},
                 {"", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(csvCell(c.in), c.out);
    }
}

}  // namespace
