// SPDX-License-Identifier: GPL-3.0-or-later
// The software rasteriser: triangles, clips, text in every script the screens use, PNG files.
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>

#include "SdlTestSupport.h"
#include "engine/core/Utf8.h"
#include "engine/offscreen/OffscreenRenderer.h"
#include "engine/sdl/PngWriter.h"

using namespace engine;
using sdltest::Picture;

namespace {

constexpr Color kBlack{0, 0, 0, 255};
constexpr Color kRed{255, 0, 0, 255};
constexpr Color kBlue{0, 0, 255, 255};
constexpr Color kWhite{255, 255, 255, 255};

DrawTriangles quad(Rect r, Color c) {
    const Vertex a{{r.x, r.y}, c}, b{{r.x + r.w, r.y}, c}, d{{r.x, r.y + r.h}, c}, e{{r.x + r.w, r.y + r.h}, c};
    return {{a, b, d, b, e, d}};
}

DrawList blank(int w, int h) {
    DrawList list;
    list.width = w;
    list.height = h;
    list.clear = kBlack;
    return list;
}

DrawList textList(const std::string& text, float px = 32, Color color = kWhite, int w = 480, int h = 64) {
    DrawList list = blank(w, h);
    list.commands.push_back(DrawText{text, {4, 44}, px, color});
    return list;
}

class OffscreenRendererTest : public ::testing::Test {
protected:
    Picture draw(const DrawList& list) { return {list.width, list.height, renderer.render(list)}; }
    OffscreenRenderer renderer;
};

TEST_F(OffscreenRendererTest, FillsTrianglesWithTheirColourAndBlendsTranslucentOnes) {
    DrawList list = blank(64, 64);
    list.commands.push_back(DrawTriangles{{{{8, 8}, kRed}, {{56, 8}, kRed}, {{8, 56}, kRed}}});
    list.commands.push_back(quad({40, 40, 20, 20}, {0, 0, 255, 128}));
    const Picture p = draw(list);
    ASSERT_EQ(p.rgba.size(), 64u * 64 * 4);
    EXPECT_EQ(p.at(16, 16), kRed);
    EXPECT_EQ(p.at(2, 2), kBlack);
    EXPECT_EQ(p.at(50, 30), kBlack);  // beyond the hypotenuse
    const Color half = p.at(50, 50);  // half blue over black
    EXPECT_EQ(half.r, 0);
    EXPECT_NEAR(half.b, 128, 2);
}

TEST_F(OffscreenRendererTest, SameListGivesSamePixelsAcrossRendersAndRenderers) {
    DrawList list = textList("Quorix Морзе 中文");
    list.commands.insert(list.commands.begin(),
                         DrawTriangles{{{{0, 0}, kRed}, {{400, 10}, kBlue}, {{20, 60}, kWhite}}});
    const Picture first = draw(list);
    const Picture cached = draw(list);  // the text now comes from the line cache
    OffscreenRenderer other;
    const Picture fresh{list.width, list.height, other.render(list)};
    EXPECT_EQ(first.rgba, cached.rgba);
    EXPECT_EQ(first.rgba, fresh.rgba);
}

TEST_F(OffscreenRendererTest, ClipsIntersectAndPopRestoresTheOuterClip) {
    // A full-width blue band drawn inside the clips; the columns it covers show what got through.
    struct Case {
        const char* name;
        std::vector<Rect> clips;
        int pops;  // popped before drawing
        int fromX, toX;
    };
    const Case cases[] = {
        {"no clip", {}, 0, 0, 64},
        {"one clip", {{0, 0, 32, 64}}, 0, 0, 32},
        {"nested clips intersect", {{0, 0, 32, 64}, {16, 0, 32, 64}}, 0, 16, 32},
        {"disjoint clips draw nothing", {{0, 0, 10, 64}, {20, 0, 10, 64}}, 0, 0, 0},
        {"pop restores the outer clip", {{8, 0, 40, 64}, {20, 0, 4, 64}}, 1, 8, 48},
        {"fractional edges truncate", {{10.7f, 0, 20.6f, 64}}, 0, 10, 31},
        {"a clip past the edge stops at the picture", {{48, 0, 100, 64}}, 0, 48, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list = blank(64, 64);
        for (const Rect& r : c.clips) list.commands.emplace_back(PushClip{r});
        list.commands.insert(list.commands.end(), static_cast<std::size_t>(c.pops), DrawCommand{PopClip{}});
        list.commands.emplace_back(quad({0, 20, 64, 10}, kBlue));
        const Picture p = draw(list);
        for (int x = 0; x < 64; ++x) {
            const bool inside = x >= c.fromX && x < c.toX;
            ASSERT_EQ(p.at(x, 25) == kBlue, inside) << "column " << x;
        }
    }
}

TEST_F(OffscreenRendererTest, DrawsEveryScriptWithARealGlyphNotTheMissingBox) {
    ASSERT_TRUE(renderer.ok()) << renderer.error();
    // U+10FFFD is in no font: what it draws is the missing-glyph box.
    const Picture missing = draw(textList("\U0010FFFD"));
    ASSERT_GT(missing.count(sdltest::lit), 0);
    struct Case {
        const char* script;
        std::string text;
    };
    const Case cases[] = {
        {"Latin", "Quorix"},   {"Cyrillic", "Морзе"},     {"Ukrainian and Belarusian", "іїєґў"},
        {"Polish", "ąćęłśźż"}, {"Chinese", "摩尔斯电码"}, {"Japanese", "モールスのかな"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_GT(renderer.metrics().width(c.text, 32), 0);
        for (std::size_t i = 0; i < c.text.size();) {
            const std::size_t begin = i;
            i = utf8::next(c.text, i);
            const std::string one = c.text.substr(begin, i - begin);
            SCOPED_TRACE(one);
            const Picture p = draw(textList(one));
            EXPECT_GT(p.count(sdltest::lit), 20);
            EXPECT_NE(p.rgba, missing.rgba);
        }
    }
}

TEST_F(OffscreenRendererTest, RunsFromBothFontsShareOneBaseline) {
    ASSERT_TRUE(renderer.ok()) << renderer.error();
    const float latinWidth = renderer.metrics().width("Hg", 32);
    const Picture mixed = draw(textList("Hg中"));
    const Picture latin = draw(textList("Hg"));
    DrawList cjkAlone = textList("中");
    std::get<DrawText>(cjkAlone.commands[0]).origin.x += latinWidth;
    const Picture cjk = draw(cjkAlone);
    // The mixed line is the two runs drawn side by side at the same baseline.
    const int split = 4 + static_cast<int>(latinWidth);
    ASSERT_GT(latin.count(sdltest::lit, 0, split), 0);
    ASSERT_GT(cjk.count(sdltest::lit, split, mixed.width), 0);
    for (int y = 0; y < mixed.height; ++y) {
        for (int x = 0; x < mixed.width; ++x) {
            const Picture& expected = x < split ? latin : cjk;
            ASSERT_EQ(sdltest::lit(mixed.at(x, y)), sdltest::lit(expected.at(x, y))) << x << "," << y;
        }
    }
}

TEST_F(OffscreenRendererTest, TextTakesItsColourAndAlpha) {
    ASSERT_TRUE(renderer.ok()) << renderer.error();
    const Picture red = draw(textList("Морзе", 32, kRed));
    EXPECT_GT(red.count([](Color c) { return c.r > 200; }), 20);
    EXPECT_EQ(red.count([](Color c) { return c.g != 0 || c.b != 0; }), 0);
    const Picture white = draw(textList("Морзе", 32, kWhite));  // same line, retinted from the cache
    EXPECT_GT(white.count([](Color c) { return c.g > 200; }), 20);
    const Picture invisible = draw(textList("Морзе", 32, {255, 255, 255, 0}));
    EXPECT_EQ(invisible.count(sdltest::lit), 0);
    const Picture tiny = draw(textList("Морзе", 0.5f));
    EXPECT_EQ(tiny.count(sdltest::lit), 0);
}

TEST_F(OffscreenRendererTest, CachesStayCorrectPastTheirBounds) {
    ASSERT_TRUE(renderer.ok()) << renderer.error();
    const DrawList first = textList("Морзе 中文", 30);
    const Picture before = draw(first);
    // More distinct lines than the line cache holds, in more sizes than the font cache holds.
    DrawList many = blank(480, 64);
    for (int i = 0; i < 700; ++i)
        many.commands.push_back(DrawText{"line " + std::to_string(i) + " 中", {4, 44}, 8.0f + i % 40, kWhite});
    draw(many);
    EXPECT_EQ(draw(first).rgba, before.rgba);
    EXPECT_EQ(renderer.metrics().width("Морзе 中文", 30), OffscreenRenderer().metrics().width("Морзе 中文", 30));
}

TEST_F(OffscreenRendererTest, MetricsGrowWithSizeAndCoverBothFonts) {
    ASSERT_TRUE(renderer.ok()) << renderer.error();
    TextMetrics& m = renderer.metrics();
    EXPECT_GT(m.width("Morse", 40), m.width("Morse", 20));
    EXPECT_GT(m.width("Morse 中文", 20), m.width("Morse ", 20));
    EXPECT_EQ(m.width("", 20), 0);
    EXPECT_GT(m.ascent(20), 10);
    EXPECT_GT(m.descent(20), 0);
    EXPECT_GE(m.lineHeight(20), m.ascent(20) + m.descent(20) - 1);
}

TEST_F(OffscreenRendererTest, SavesAPngThatReadsBackAsTheSamePixels) {
    sdltest::ScratchFolder folder("png");
    DrawList list = textList("Quorix 中文", 24, kRed, 120, 40);
    list.commands.push_back(quad({0, 0, 10, 10}, {0, 255, 0, 255}));
    const std::string path = folder.path() + "/shot.png";
    std::string error;
    ASSERT_TRUE(renderer.savePng(list, path, error)) << error;

    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << image.message;
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) << image.message;
    EXPECT_EQ(image.width, 120u);
    EXPECT_EQ(image.height, 40u);
    EXPECT_EQ(pixels, renderer.render(list));
}

TEST(WritePng, RefusesBadInputWithAMessage) {
    std::string error;
    EXPECT_FALSE(writePng("/nonexistent-folder/x.png", 2, 2, std::vector<std::uint8_t>(16, 255), error));
    EXPECT_NE(error.find("/nonexistent-folder/x.png"), std::string::npos) << error;
    EXPECT_FALSE(writePng("/tmp/never.png", 2, 2, std::vector<std::uint8_t>(3), error));
    EXPECT_FALSE(error.empty());
}

TEST(OffscreenRendererWithoutFonts, SaysWhichPackageIsMissingAndStillDrawsShapes) {
    sdltest::ScratchFolder empty("nofonts");
    const char* old = std::getenv("QUORIX_FONT_DIR");
    const std::string saved = old ? old : "";
    setenv("QUORIX_FONT_DIR", empty.path().c_str(), 1);
    OffscreenRenderer renderer;
    const bool ok = renderer.ok();  // the fonts are looked for on first use
    if (old) setenv("QUORIX_FONT_DIR", saved.c_str(), 1);
    else unsetenv("QUORIX_FONT_DIR");

    EXPECT_FALSE(ok);
    EXPECT_NE(renderer.error().find("fonts-dejavu-core"), std::string::npos) << renderer.error();
    FixedTextMetrics fixed;
    EXPECT_EQ(renderer.metrics().width("abc", 10), fixed.width("abc", 10));
    DrawList list = textList("Quorix", 32, kWhite, 64, 64);
    list.commands.push_back(quad({0, 0, 8, 8}, kRed));
    const Picture p{64, 64, renderer.render(list)};
    EXPECT_EQ(p.at(4, 4), kRed);
    EXPECT_EQ(p.count(sdltest::lit), 64);
}

}  // namespace
