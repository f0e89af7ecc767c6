// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's one rule for numbers, as a table: what is read, and what is refused whole.
#include <gtest/gtest.h>

#include <clocale>

#include "app/ArgParse.h"

using namespace quorix;

TEST(ArgParseTest, PlainDecimalWithAnOptionalSignOnly) {
    struct Case {
        const char* text;
        bool isInt;  // parseInt reads it
        int intValue;
        bool isReal;  // parseDouble reads it
        double realValue;
    };
    const Case cases[] = {
        {"7", true, 7, true, 7},
        {"+5", true, 5, true, 5},
        {"-2", true, -2, true, -2},
        {"007", true, 7, true, 7},
        {"2.5", false, 0, true, 2.5},
        {".5", false, 0, true, 0.5},
        {"3.", false, 0, true, 3},
        {"-0.25", false, 0, true, -0.25},
        {"", false, 0, false, 0},
        {"+", false, 0, false, 0},
        {".", false, 0, false, 0},
        {"-.", false, 0, false, 0},
        {"0x10", false, 0, false, 0},
        {" 2.5", false, 0, false, 0},
        {"2.5 ", false, 0, false, 0},
        {"3x", false, 0, false, 0},
        {"1e3", false, 0, false, 0},
        {"inf", false, 0, false, 0},
        {"nan", false, 0, false, 0},
        {"2,5", false, 0, false, 0},
        {"1.2.3", false, 0, false, 0},
        {"--1", false, 0, false, 0},
        {"2147483648", false, 0, true, 2147483648.0},  // past int, still a real
        {"99999999999999999999", false, 0, true, 1e20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        int i = -99;
        EXPECT_EQ(parseInt(c.text, i), c.isInt);
        EXPECT_EQ(i, c.isInt ? c.intValue : -99) << "a refused text leaves the value alone";
        double d = -99;
        EXPECT_EQ(parseDouble(c.text, d), c.isReal);
        if (c.isReal) EXPECT_DOUBLE_EQ(d, c.realValue);
        else EXPECT_EQ(d, -99);
    }
}

TEST(ArgParseTest, HugeRealsAreRefusedAndTheLocaleDoesNotMatter) {
    double d = 0;
    EXPECT_FALSE(parseDouble("1" + std::string(400, '0'), d)) << "not finite as a double";
    std::int64_t big = 0;
    EXPECT_TRUE(parseInt64("4294967295", big));
    EXPECT_EQ(big, 4294967295LL);
    EXPECT_FALSE(parseInt64("9223372036854775808", big));
    // A locale with a decimal comma must not change what "2.5" means.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8")) {
        EXPECT_TRUE(parseDouble("2.5", d));
        EXPECT_DOUBLE_EQ(d, 2.5);
        std::setlocale(LC_ALL, "C");
    }
}
