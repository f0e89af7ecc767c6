// SPDX-License-Identifier: GPL-3.0-or-later
// quorix score and quorix history: their output, and one line with exit code 2 for bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "app/HistoryCommand.h"
#include "app/Screenshot.h"
#include "app/ScoreCommand.h"
#include "practice/CallTrainer.h"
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

namespace {

// A run of a lesson with every column set to something of its own.
practice::RunRecord runAt(std::int64_t time, int lesson, double accuracy) {
    practice::RunRecord r;
    r.time = time;
    r.lesson = lesson;
    r.rangeEnd = lesson + 1;
    r.speedLevel = 4;
    r.toneFactor = 1.1;
    r.wordFactor = 1.9f;  // a float's value, as the preferences give it
    r.groupFactor = 0.3;
    r.runSeconds = 61;
    r.sent = "KMR ЖЁ 日本";
    r.copied = "KMR";
    r.accuracy = accuracy;
    r.band.noise = true;
    r.band.snrDb = -2.5f;
    r.band.qsb = lesson % 2 == 0;
    r.band.qsbRateHz = 0.3f;
    return r;
}

// The rows of a history as comparable text (every column but the file's own row number).
std::set<std::string> contents(const std::string& folder) {
    practice::History h(folder);
    std::vector<practice::History::Row> rows;
    EXPECT_TRUE(h.exportRows(rows));
    std::set<std::string> out;
    for (const auto& row : rows) {
        std::ostringstream s;
        s.precision(17);
        for (const auto& [name, cell] : row)
            s << name << '=' << static_cast<int>(cell.type) << ':' << cell.integer << ':' << cell.real << ':'
              << cell.text << ';';
        out.insert(s.str());
    }
    return out;
}

TEST_F(PracticeCommands, HistoriesMergedBothWaysHoldTheSameRunsAndASecondImportChangesNothing) {
    const std::string a = (dir_ / "a").string(), b = (dir_ / "b").string();
    {
        practice::History ha(a), hb(b);
        for (int i = 0; i < 30; ++i) {
            practice::RunRecord r = runAt(1000 + i, 1 + i % 4, 60 + i);
            r.uid = practice::newRunId();
            // The same uid: runs 10..19 are in both.
            if (i < 20) {
                practice::RunRecord copy = r;
                ASSERT_TRUE(ha.store(copy));
            }
            if (i >= 10) {
                ASSERT_TRUE(hb.store(r));
            }
        }
    }
    std::ostringstream out, err;
    const std::string fa = (dir_ / "a.json").string(), fb = (dir_ / "b.json").string();
    ASSERT_EQ(runHistoryCommand({"--export", fa}, a, out, err), 0) << err.str();
    ASSERT_EQ(runHistoryCommand({"--export=" + fb}, b, out, err), 0) << err.str();
    out.str("");
    ASSERT_EQ(runHistoryCommand({"--import", fb}, a, out, err), 0) << err.str();
    EXPECT_EQ(out.str(), "imported 10 run(s); 10 already here\n");
    ASSERT_EQ(runHistoryCommand({"--import", fa}, b, out, err), 0) << err.str();
    const auto merged = contents(a);
    EXPECT_EQ(merged.size(), 30u);
    EXPECT_EQ(merged, contents(b)) << "phone -> desktop and desktop -> phone give the same set, exactly";
    out.str("");
    ASSERT_EQ(runHistoryCommand({"--import", fb}, a, out, err), 0) << err.str();
    EXPECT_EQ(out.str(), "imported 0 run(s); 20 already here\n");
    EXPECT_EQ(contents(a), merged);

    // A run with an id already here but other content stays as it is here, and is counted.
    std::string text;
    {
        std::ifstream in(fb);
        std::stringstream s;
        s << in.rdbuf();
        text = s.str();
    }
    auto doc = nlohmann::json::parse(text);
    doc["runs"][0]["accuracy"] = 12.5;
    const std::string changed = write("changed.json", doc.dump());
    out.str("");
    ASSERT_EQ(runHistoryCommand({"--import", changed}, a, out, err), 0) << err.str();
    EXPECT_EQ(out.str(),
              "imported 0 run(s); 19 already here; 1 with an id already here but other content, kept as they are "
              "here\n");
    EXPECT_EQ(contents(a), merged);
}

// The callsign trainer stores its sessions with lesson 0: they travel like every other run, while
// lesson 0 of any other source is still refused.
TEST_F(PracticeCommands, CallsignTrainerSessionsTravelAndOtherLessonZeroRunsAreRefused) {
    const std::string a = (dir_ / "a").string(), b = (dir_ / "b").string();
    {
        practice::History h(a);
        practice::RunRecord trainer = runAt(2000, 1, 75);
        trainer.lesson = 0;
        trainer.source = practice::CallTrainer::kSourceName;
        ASSERT_TRUE(h.store(trainer));
        practice::RunRecord groups = runAt(2001, 3, 80);
        ASSERT_TRUE(h.store(groups));
    }
    std::ostringstream out, err;
    const std::string exported = (dir_ / "a.json").string();
    ASSERT_EQ(runHistoryCommand({"--export", exported}, a, out, err), 0) << err.str();
    ASSERT_EQ(runHistoryCommand({"--import", exported}, b, out, err), 0) << err.str();
    EXPECT_EQ(contents(b), contents(a));

    std::ifstream in(exported);
    auto doc = nlohmann::json::parse(in);
    for (auto& run : doc["runs"])
        if (run["lesson"] == 0) run["source"] = "groups";
    const std::string changed = write("lesson0.json", doc.dump());
    err.str("");
    const std::string c = (dir_ / "c").string();
    EXPECT_EQ(runHistoryCommand({"--import", changed}, c, out, err), 2);
    EXPECT_NE(err.str().find("lesson or accuracy is out of range"), std::string::npos) << err.str();
}

TEST_F(PracticeCommands, AnImportThatIsTruncatedMalformedOrFromANewerReleaseChangesNothing) {
    const std::string home = (dir_ / "home").string();
    {
        practice::History h(home);
        for (int i = 0; i < 5; ++i) {
            practice::RunRecord r = runAt(500 + i, 2, 95);
            ASSERT_TRUE(h.store(r));
        }
    }
    const std::string other = (dir_ / "other").string();
    {
        practice::History h(other);
        for (int i = 0; i < 5; ++i) {
            practice::RunRecord r = runAt(900 + i, 3, 80);
            ASSERT_TRUE(h.store(r));
        }
    }
    std::ostringstream out, err;
    const std::string good = (dir_ / "good.json").string();
    ASSERT_EQ(runHistoryCommand({"--export", good}, other, out, err), 0);
    std::string text;
    {
        std::ifstream in(good);
        std::stringstream s;
        s << in.rdbuf();
        text = s.str();
    }
    const auto edited = [&](const std::function<void(nlohmann::json&)>& change) {
        auto doc = nlohmann::json::parse(text);
        change(doc);
        return doc.dump();
    };
    const std::set<std::string> before = contents(home);
    const struct {
        const char* name;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"truncated", text.substr(0, text.size() * 2 / 3), "not a whole JSON document"},
        {"not an export", "{\"runs\": []}", "not a history export"},
        {"newer version", edited([](auto& d) { d["version"] = 2; }), "newer release"},
        {"newer schema", edited([](auto& d) { d["schema"] = 99; }), "newer release"},
        {"a field of no column", edited([](auto& d) { d["runs"][4]["mood"] = 3; }), "unknown field \"mood\""},
        {"a text as a number", edited([](auto& d) { d["runs"][4]["lesson"] = "3"; }), "\"lesson\" is not INTEGER"},
        {"no uid", edited([](auto& d) { d["runs"][4].erase("uid"); }), "no valid \"uid\""},
        {"a bad uid", edited([](auto& d) { d["runs"][4]["uid"] = "x'); DROP TABLE runs; --"; }), "no valid \"uid\""},
        {"a missing column", edited([](auto& d) { d["runs"][4].erase("accuracy"); }), "no \"accuracy\""},
        {"a lesson out of range", edited([](auto& d) { d["runs"][4]["lesson"] = 56; }), "out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        err.str("");
        EXPECT_EQ(runHistoryCommand({"--import", write("bad.json", c.bytes)}, home, out, err), 2);
        const std::string e = err.str();
        EXPECT_NE(e.find(c.says), std::string::npos) << e;
        EXPECT_NE(e.find("nothing was changed"), std::string::npos) << e;
        EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << e;
        EXPECT_EQ(contents(home), before);
    }
}

TEST_F(PracticeCommands, HistoryCsvWritesRealsOutsideTheIntegersRangeInFull) {
    const struct {
        double value;
        const char* cell;
    } cases[] = {{1.9, "1.9"},          {-0.5, "-0.5"},
                 {-0.0004, "0"},        {1e300, "1.0000000000000001e+300"},
                 {-9.3e18, "-9.3e+18"}, {2.5e15, "2500000000000000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        fs::remove_all(dir_ / "h");
        {
            practice::History h((dir_ / "h").string());
            practice::RunRecord r = runAt(0, 1, 50);
            r.toneFactor = c.value;
            ASSERT_TRUE(h.store(r));
        }
        std::ostringstream out, err;
        ASSERT_EQ(runHistoryCommand({"--csv"}, (dir_ / "h").string(), out, err), 0);
        const std::string line = out.str().substr(out.str().find('\n') + 1);
        EXPECT_EQ(line.substr(0, line.find(",1.9,0.3,")), std::string("1970-01-01T00:00:00Z,1,1,2,4,") + c.cell)
            << line;
    }
}

TEST_F(PracticeCommands, HistoryThatCannotBeReadSaysWhyAndExitsOne) {
    const std::string junk(8192, 'x');
    write("history.sqlite3", junk);
    std::ostringstream out, err;
    EXPECT_EQ(runHistoryCommand({}, dir_.string(), out, err), 1);
    EXPECT_NE(err.str().find("damaged"), std::string::npos) << err.str();
}

// The progress page's screenshot shows the runs of a history export, in its own folder; a file that
// is not an export is refused before anything is written.
TEST_F(PracticeCommands, ScreenshotShowsTheRunsOfAHistoryExport) {
    const std::string folder = (dir_ / "h").string();
    {
        practice::History h(folder);
        for (int i = 0; i < 12; ++i) {
            practice::RunRecord r = runAt(1'700'000'000 + i * 86'400, 1, 40 + 5 * i);  // the page opens on lesson 1
            ASSERT_TRUE(h.store(r));
        }
    }
    std::ostringstream out, err;
    const std::string exported = (dir_ / "h.json").string();
    ASSERT_EQ(runHistoryCommand({"--export", exported}, folder, out, err), 0) << err.str();
    const auto before = fs::last_write_time(folder + "/" + practice::History::kFileName);

    const auto shoot = [&](std::optional<std::string> history, const std::string& name, std::string& why) {
        ScreenshotOptions o;
        o.out = (dir_ / name).string();
        o.scene = "progress";
        o.history = std::move(history);
        return runScreenshot(o, why);
    };
    const auto bytes = [&](const std::string& name) {
        std::ifstream in(dir_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    std::string why;
    ASSERT_EQ(shoot(std::nullopt, "empty.png", why), 0) << why;
    ASSERT_EQ(shoot(exported, "runs.png", why), 0) << why;
    EXPECT_TRUE(bytes("empty.png") != bytes("runs.png")) << "the runs are drawn";
    EXPECT_EQ(fs::last_write_time(folder + "/" + practice::History::kFileName), before);

    for (const std::string& bad :
         {write("bad.json", "{\"format\": \"quorix-history\""), (dir_ / "none.json").string()}) {
        SCOPED_TRACE(bad);
        why.clear();
        EXPECT_EQ(shoot(bad, "bad.png", why), 2);
        EXPECT_NE(why.find(bad), std::string::npos) << why;
        EXPECT_FALSE(fs::exists(dir_ / "bad.png"));
    }
}

}  // namespace

namespace {

// The drill answers of a history as comparable text (every column but the file's own row number).
std::set<std::string> answerContents(const std::string& folder) {
    practice::History h(folder);
    std::vector<practice::History::Row> rows;
    EXPECT_TRUE(h.exportRows(rows, practice::History::Table::IcrAnswers));
    std::set<std::string> out;
    for (const auto& row : rows) {
        std::ostringstream s;
        for (const auto& [name, cell] : row)
            s << name << '=' << static_cast<int>(cell.type) << ':' << cell.integer << ':' << cell.text << ';';
        out.insert(s.str());
    }
    return out;
}

}  // namespace

TEST_F(PracticeCommands, TheDrillsAnswersTravelInTheExportWithEveryColumnAndMergeOnce) {
    const std::string a = (dir_ / "a").string(), b = (dir_ / "b").string();
    {
        practice::History h(a);
        practice::RunRecord r = runAt(1000, 3, 90);
        ASSERT_TRUE(h.store(r));
        std::vector<practice::IcrAnswer> answers;
        for (int i = 0; i < 6; ++i) {
            practice::IcrAnswer x;
            x.session = "11111111-2222-4333-8444-555555555555";
            x.time = 2000 + i;
            x.lesson = i == 5 ? 0 : 3;
            x.alphabet = i == 4 ? "ru" : "en";
            x.wpm = 25;
            x.character = i == 4 ? "Ж" : std::string(1, "KMRSU"[i]);
            x.correct = i % 3 != 2;
            x.answer = i == 2 ? "" : (x.correct ? x.character : "?");
            x.reactionMs = i == 2 ? -1 : 250 + i;
            answers.push_back(x);
        }
        ASSERT_TRUE(h.storeAnswers(answers));
    }
    std::ostringstream out, err;
    const std::string file = (dir_ / "a.json").string();
    ASSERT_EQ(runHistoryCommand({"--export", file}, a, out, err), 0) << err.str();
    std::string text;
    {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        text = s.str();
    }
    const auto doc = nlohmann::json::parse(text);
    ASSERT_EQ(doc["icr_answers"].size(), 6u);
    // Every column of the table, by name.
    practice::History probe(a);
    for (const auto& c : probe.columns(practice::History::Table::IcrAnswers)) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(doc["icr_answers"][0].contains(c.name));
    }
    EXPECT_FALSE(doc["icr_answers"][0].contains("id")) << "the file's own row number stays home";

    out.str("");
    ASSERT_EQ(runHistoryCommand({"--import", file}, b, out, err), 0) << err.str();
    EXPECT_EQ(out.str(), "imported 1 run(s); 0 already here; 6 drill answer(s) added, 0 already here\n");
    EXPECT_EQ(answerContents(b), answerContents(a)) << "the round trip keeps every answer exactly";
    EXPECT_EQ(contents(b), contents(a));
    out.str("");
    ASSERT_EQ(runHistoryCommand({"--import", file}, b, out, err), 0) << err.str();
    EXPECT_EQ(out.str(), "imported 0 run(s); 1 already here; 0 drill answer(s) added, 6 already here\n");
    EXPECT_EQ(answerContents(b), answerContents(a));

    // A bad answer refuses the whole file: nothing of it, runs included, is merged.
    const std::string c = (dir_ / "c").string();
    int made = 0;
    const auto bad = [&](const std::function<void(nlohmann::json&)>& change) {
        auto d = doc;
        change(d);
        return write("bad" + std::to_string(++made) + ".json", d.dump());
    };
    const struct {
        const char* name;
        std::string path;
        const char* says;
    } cases[] = {
        {"correct is 0 or 1", bad([](auto& d) { d["icr_answers"][1]["correct"] = 2; }), "out of range"},
        {"a reaction below -1", bad([](auto& d) { d["icr_answers"][1]["reaction_ms"] = -5; }), "out of range"},
        {"a field of no column", bad([](auto& d) { d["icr_answers"][1]["mood"] = 1; }), "unknown field \"mood\""},
        {"no uid", bad([](auto& d) { d["icr_answers"][1].erase("uid"); }), "\"uid\""},
        {"not a list", bad([](auto& d) { d["icr_answers"] = 3; }), "not a list"},
    };
    for (const auto& x : cases) {
        SCOPED_TRACE(x.name);
        err.str("");
        EXPECT_EQ(runHistoryCommand({"--import", x.path}, c, out, err), 2);
        EXPECT_NE(err.str().find(x.says), std::string::npos) << err.str();
        EXPECT_TRUE(contents(c).empty());
        EXPECT_TRUE(answerContents(c).empty());
    }
}
