// The command line: what starts, what is refused with a one-line error.
#include <gtest/gtest.h>

#include "app/Cli.h"
#include "app/ExportWav.h"

using namespace quorix;

TEST(CliTest, StartOptionsAreParsed) {
    const auto c = parseCommandLine({"--scene", "key", "--lesson", "10", "--generator", "on", "--demo", "off",
                                     "--quit-after", "2.5", "--logic-hz", "500", "--lang", "zh-CN"});
    ASSERT_EQ(c.kind, ParsedCommand::Kind::Start) << c.error;
    EXPECT_EQ(c.start.scene, "key");
    EXPECT_EQ(c.start.idLesson, 11);  // lesson n is idLesson n + 1
    EXPECT_EQ(c.start.generator, true);
    EXPECT_EQ(c.start.demo, 0);
    EXPECT_DOUBLE_EQ(c.start.quitAfter, 2.5);
    EXPECT_EQ(c.start.logicHz, 500);
    EXPECT_EQ(c.start.lang, "zh-CN");
    EXPECT_EQ(parseCommandLine({"--free"}).start.idLesson, 0);
    EXPECT_EQ(parseCommandLine({"--help"}).kind, ParsedCommand::Kind::Help);
    EXPECT_EQ(parseCommandLine({"--version"}).kind, ParsedCommand::Kind::Version);
}

TEST(CliTest, MalformedOptionsAreOneLineErrors) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},          {"--lesson"},           {"--lesson", "0"},      {"--lesson", "56"},
        {"--lesson", "3x"},   {"--generator", "yes"}, {"--demo"},             {"--quit-after", "-1"},
        {"--quit-after", "soon"}, {"--logic-hz", "5"}, {"--scene", ""},      {"stray"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
        const auto c = parseCommandLine(args);
        EXPECT_EQ(c.kind, ParsedCommand::Kind::Error);
        EXPECT_FALSE(c.error.empty());
        EXPECT_EQ(c.error.find('\n'), std::string::npos);
    }
}

TEST(CliTest, ExportOptions) {
    ExportOptions o;
    EXPECT_FALSE(parseExportOptions({"out.wav", "--lesson", "40", "--speed", "7", "--tone", "1.5", "--koch", "off",
                                     "--seconds", "600", "--received", "r.txt"},
                                    o));
    EXPECT_EQ(o.out, "out.wav");
    EXPECT_EQ(o.lesson, 40);
    EXPECT_EQ(o.speed, 7);
    EXPECT_FLOAT_EQ(*o.tone, 1.5f);
    EXPECT_EQ(o.koch, false);
    EXPECT_EQ(o.received, "r.txt");
    const std::vector<std::vector<std::string>> bad = {
        {},                                   {"--lesson", "4"},
        {"a.wav", "b.wav"},                   {"a.wav", "--speed", "8"},
        {"a.wav", "--lesson", "1", "--text", "x"}, {"a.wav", "--tone", "0"},
        {"a.wav", "--seconds", "0"},          {"a.wav", "--nope"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args.empty() ? "(none)" : args.back());
        ExportOptions e;
        EXPECT_TRUE(parseExportOptions(args, e).has_value());
    }
}
