// SPDX-License-Identifier: GPL-3.0-or-later
// The key screen's own captions: every set complete, the scene built with the device language's
// captions on the objects that show them, and in every language each caption drawn whole inside
// its box, on one line where it is a label, and not shrunk out of proportion. With
// QUORIX_SCREENSHOT_DIR set, it also saves the screen's states in every language for a person to
// look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/headless/HeadlessHost.h"
#include "support/Pictures.h"
#include "engine/render/TextLayout.h"
#include "engine/core/Utf8.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/offscreen/OffscreenRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "keyscreen/KeyMover.h"
#include "texts/KeyTexts.h"
#include "scenes/KeyScene.h"
#include "texts/CommonTexts.h"
#include "texts/KeySceneTexts.h"
#include "state/VarsINI.h"
#include "state/AppState.h"

using namespace quorix;

namespace {

using engine::SceneObject;

const TextTable<KeySceneTexts::Id>& table() { return KeySceneTexts::table(); }

std::string_view cell(KeySceneTexts::Id id, TextSet set) { return table().text(id, set).value_or("<none>"); }
std::string_view cell(CommonTexts::Id id, TextSet set) { return CommonTexts::table().text(id, set).value_or("<none>"); }

// Every row has its own text in every set (no fallback at all), and no Cyrillic caption holds a
// Latin letter.
TEST(KeySceneTextsTable, EveryRowHasATextInEverySet) {
    ASSERT_FALSE(table().rows().empty());
    for (const auto& row : table().rows()) {
        SCOPED_TRACE(row.id);
        for (const Language& language : kLanguages) {
            const TextSet set = language.set;
            SCOPED_TRACE(language.name);
            const Cell& c = cellOf(row.cells, set);
            ASSERT_EQ(c.kind(), Cell::Kind::Text);
            const std::string_view text = c.text();
            EXPECT_FALSE(text.empty());
            // A Latin letter in a Cyrillic word looks right and is not: it breaks search and
            // speech. Cyrillic sets have none.
            if (set == TextSet::Russian || set == TextSet::Ukrainian || set == TextSet::Belarusian ||
                set == TextSet::Bulgarian) {
                for (char ch : text) EXPECT_FALSE((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z')) << text;
            }
        }
    }
}

// ---- The scene as built ----------------------------------------------------------------------

struct Screen {
    quorix::AppState state;  // outlives the host
    engine::HeadlessHost host;
    KeyMover* km = nullptr;

    static engine::HeadlessOptions options(int language) {
        engine::HeadlessOptions o;
        o.language = language;
        o.keepAudio = false;
        return testsupport::withPictures(std::move(o));
    }
    explicit Screen(int language) : host(options(language)) {
        host.registerScene("key", [this](engine::Scene& s) { quorix::buildKeyScene(s, state); });
        host.registerScene("filemanager", [](engine::Scene&) {});
        host.registerScene("MenuScene", [](engine::Scene&) {});
    }
    // Builds the screen with the lesson given (0: free practice) and no tour.
    void load(int lesson) {
        VarsINI::resetToDefaults();
        VarsINI::setanimate = 0;
        VarsINI::idLesson = lesson;
        ASSERT_TRUE(host.loadScene("key"));
        km = host.scene()->findComponent<KeyMover>();
        ASSERT_NE(km, nullptr);
        host.step();
    }
    // An object by its path of names from the first object named like the path's head.
    SceneObject* find(const std::string& path) {
        std::stringstream parts(path);
        std::string name;
        std::getline(parts, name, '/');
        SceneObject* o = host.scene()->find(name);
        while (o && std::getline(parts, name, '/')) o = o->findChild(name);
        return o;
    }
    engine::Text* text(const std::string& path) {
        SceneObject* o = find(path);
        return o ? o->getComponent<engine::Text>() : nullptr;
    }
    std::string shown(const std::string& path) {
        engine::Text* t = text(path);
        return t ? t->text() : "<no text at " + path + ">";
    }
    void shoot(const std::string& name) {
        const char* dir = std::getenv("QUORIX_SCREENSHOT_DIR");
        if (!dir || !*dir) return;
        std::string error;
        EXPECT_TRUE(host.screenshot(std::string(dir) + "/" + name + ".png", error)) << error;
    }
};

struct VarsGuard : ::testing::Test {
    void TearDown() override { VarsINI::resetToDefaults(); }
};
using KeySceneCaptions = VarsGuard;

TEST_F(KeySceneCaptions, TheSceneShowsTheDeviceLanguagesCaptions) {
    const struct Case {
        const char* what;
        int language;
        const char *received, *save, *to, *dash, *mode, *lesson, *close;
    } cases[] = {
        {"English", 10, "RECEIVED", "SAVE", "TO", "DASH", "FREE PRACTICE", "LESSON 11", "Close"},
        {"Russian", 30, "ПРИНЯТО", "ЗАПИСЬ", "ДО", "ТИРЕ", "СВОБОДНАЯ ПРАКТИКА", "УРОК 11", "Закрыть"},
        {"Japanese, not the Chinese", 22, "受信", "保存", "まで", "長点", "自由練習", "レッスン 11", "閉じる"},
        {"Simplified Chinese", 40, "已接收", "保存", "到", "划", "自由练习", "课程 11", "关闭"},
        {"a language outside the sets", 42, "RECEIVED", "SAVE", "TO", "DASH", "FREE PRACTICE", "LESSON 11", "Close"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Screen screen(c.language);
        screen.load(0);
        EXPECT_EQ(screen.shown("ReceivedCaption"), c.received);
        EXPECT_EQ(screen.shown("SaveButton/Label"), c.save);
        EXPECT_EQ(screen.shown("ToLabel"), c.to);
        EXPECT_EQ(screen.shown("DashHalf/Normal/Label"), c.dash);
        EXPECT_EQ(screen.shown("DotHalf/Swapped/Label"), c.dash);
        EXPECT_EQ(screen.shown("Mode"), c.mode);
        EXPECT_EQ(screen.shown("CloseOptions/Label"), c.close);
        // The tips and the placeholder ask for GEN ON in every language.
        EXPECT_EQ(screen.shown("GenLabel"), "GEN ON");
        screen.load(12);
        EXPECT_EQ(screen.shown("Mode"), c.lesson);
    }
}

TEST_F(KeySceneCaptions, EachLoadTakesTheLanguageTheDeviceHasThen) {
    Screen screen(10);
    screen.load(0);
    EXPECT_EQ(screen.shown("fonarik/Label"), "LIGHT");
    screen.host.platform().language = 4;  // Bulgarian
    screen.load(0);
    EXPECT_EQ(screen.shown("fonarik/Label"), "СВЕТЛИНА");
    EXPECT_EQ(screen.shown("WaitText"), cell(KeySceneTexts::BreakNotice, TextSet::Bulgarian));
}

// ---- Every caption fits, in every language ---------------------------------------------------

// A row of the screen's own table, or a common word the screen takes from the shared table.
using Row = std::variant<KeySceneTexts::Id, CommonTexts::Id>;
std::string_view cell(const Row& row, TextSet set) {
    return std::visit([set](auto id) { return cell(id, set); }, row);
}

struct Caption {
    const char* path;
    Row row;
    bool oneLine = true;
};
// As built, in free practice.
const Caption kAsBuilt[] = {
    {"ReceivedCaption", KeySceneTexts::Received}, {"LoadButton/Label", KeySceneTexts::Load},
    {"SaveButton/Label", KeySceneTexts::Save},    {"SpeedLabel", KeySceneTexts::Speed},
    {"ToneLabel", KeySceneTexts::Tone},           {"RangeCaption", KeySceneTexts::Range},
    {"FromLabel", KeySceneTexts::From},           {"ToLabel", KeySceneTexts::To},
    {"AutoLabel", KeySceneTexts::Auto},           {"SwapLabel", KeySceneTexts::SwapShort},
    {"fonarik/Label", KeySceneTexts::Light},      {"TextButton/Label", KeySceneTexts::Text},
    {"ReadoutCaption", KeySceneTexts::Decoded},   {"DashHalf/Normal/Label", KeySceneTexts::Dash},
    {"DotHalf/Normal/Label", KeySceneTexts::Dot}, {"Mode", KeySceneTexts::FreePractice},
};
// In a lesson, with text entry open, a text to send, a tip, the halves swapped, the break notice
// and the options panel shown.
const Caption kOpened[] = {
    {"InputCaption", KeySceneTexts::YourText},
    {"ToSendCaption", KeySceneTexts::ToSend},
    {"TipCaption", KeySceneTexts::HowItWorks},
    {"DashHalf/Swapped/Label", KeySceneTexts::Dot},
    {"DotHalf/Swapped/Label", KeySceneTexts::Dash},
    {"WaitText", KeySceneTexts::BreakNotice, false},
    {"OptionsTitle", CommonTexts::Options},
    {"CloseOptions/Label", KeySceneTexts::Close},
    {"Mode", KeySceneTexts::Lesson},
};
constexpr int kLesson = 55;  // the widest number the badge shows
// No caption is made smaller than this share of its design size to fit.
constexpr float kSmallestShare = 0.75f;

std::string withoutBlanks(std::string_view s) {
    std::string out;
    for (const char c : s)
        if (c != ' ' && c != '\n') out += c;
    return out;
}

// The screen rectangle of an object, in pixels, and its pixels per local unit.
struct ScreenBox {
    float minX, minY, maxX, maxY, scale;
};
ScreenBox screenBox(engine::HeadlessHost& host, const SceneObject& o) {
    const engine::Rect r = o.localRect();
    const engine::Affine2 m = o.localToWorld();
    const engine::Vec2 a = host.worldToScreen(m.apply({r.x, r.y}));
    const engine::Vec2 b = host.worldToScreen(m.apply({r.x + r.w, r.y + r.h}));
    const engine::Vec2 up = host.worldToScreen(m.apply({r.x, r.y + 1}));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y), std::abs(up.y - a.y)};
}

// What the draw list shows inside the box (lines start inside it), blanks taken out.
std::string drawnInside(const engine::DrawList& list, const ScreenBox& box) {
    constexpr float kPx = 1;
    std::string out;
    for (const engine::DrawCommand& c : list.commands) {
        const auto* t = std::get_if<engine::DrawText>(&c);
        if (t && t->origin.x >= box.minX - kPx && t->origin.x <= box.maxX + kPx && t->origin.y >= box.minY - kPx &&
            t->origin.y <= box.maxY + kPx)
            out += withoutBlanks(t->utf8);
    }
    return out;
}

void expectFits(Screen& screen, engine::TextMetrics& metrics, const engine::DrawList& list, const Caption& c,
                const std::string& expected) {
    SCOPED_TRACE(c.path);
    engine::Text* t = screen.text(c.path);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text(), expected);
    ASSERT_TRUE(t->object().activeInHierarchy() && t->enabled()) << "not shown; the test's set-up is wrong";
    const ScreenBox box = screenBox(screen.host, t->object());
    const engine::Text::Layout& layout = t->layout(metrics, box.scale);
    if (c.oneLine) {
        EXPECT_EQ(layout.lines.size(), 1u) << expected;
    }
    for (const engine::TextLine& line : layout.lines)
        EXPECT_LE(line.width, box.maxX - box.minX + 0.5f) << "wider than its box: " << expected;
    EXPECT_GE(static_cast<float>(layout.fontSize), kSmallestShare * static_cast<float>(t->fontSize())) << expected;
    EXPECT_NE(drawnInside(list, box).find(withoutBlanks(expected)), std::string::npos)
        << "not drawn whole: " << expected;
}

TEST_F(KeySceneCaptions, EveryCaptionFitsItsBoxInEveryLanguage) {
    engine::OffscreenRenderer renderer;
    if (!renderer.ok()) GTEST_SKIP() << "no fonts: " << renderer.error();
    const struct {
        TextSet set;
        int language;
        const char* code;
    } languages[] = {
        {TextSet::Russian, 30, "ru"},           {TextSet::Ukrainian, 38, "uk"}, {TextSet::German, 15, "de"},
        {TextSet::Italian, 21, "it"},           {TextSet::Spanish, 34, "es"},   {TextSet::French, 14, "fr"},
        {TextSet::ChineseSimplified, 40, "zh"}, {TextSet::Japanese, 22, "ja"},  {TextSet::Polish, 27, "pl"},
        {TextSet::Belarusian, 3, "be"},         {TextSet::Bulgarian, 4, "bg"},  {TextSet::English, 10, "en"},
    };
    // Between them the two states show every row of the table.
    std::vector<Row> rowsShown;
    for (const Caption& c : kAsBuilt) rowsShown.push_back(c.row);
    for (const Caption& c : kOpened) rowsShown.push_back(c.row);
    for (const auto& row : table().rows()) {
        // The swap switch shows a short label; its word is what a screen reader says (below).
        if (row.id == KeySceneTexts::Swap) continue;
        EXPECT_NE(std::find(rowsShown.begin(), rowsShown.end(), Row(row.id)), rowsShown.end())
            << row.id << " is shown nowhere";
    }

    for (const auto& lang : languages) {
        SCOPED_TRACE(lang.code);
        Screen screen(lang.language);
        engine::TextMetrics& metrics = renderer.metrics();

        screen.load(0);
        screen.shoot(std::string("key_texts_") + lang.code + "_start");
        const auto* swap = screen.host.scene()->find("swapSlider")->getComponent<engine::Selectable>();
        ASSERT_NE(swap, nullptr);
        EXPECT_EQ(swap->accessibleName(), cell(KeySceneTexts::Swap, lang.set));
        engine::DrawList list = screen.host.drawList();
        for (const Caption& c : kAsBuilt) expectFits(screen, metrics, list, c, std::string(cell(c.row, lang.set)));

        screen.load(kLesson);
        KeyMover& km = *screen.km;
        screen.find("TextButton")->getComponent<engine::Button>()->click();
        km.swapSlider->setValue(1);
        km.tempUserText->setText("CQ CQ");
        screen.host.step();
        screen.shoot(std::string("key_texts_") + lang.code + "_input");
        VarsINI::setanimate = 1;  // so that the keying cycle leaves the tip panel open
        km.TipObj->setActive(true);
        km.TipText->setText("A tip.");
        km.WaitText->setEnabled(true);
        screen.host.step();
        screen.shoot(std::string("key_texts_") + lang.code + "_break");
        screen.find("OptionsButton")->getComponent<engine::Button>()->click();
        // Opening the options switches the generator on, whose keying would take the notice away.
        km.genSlider->setValue(0);
        screen.host.step();
        screen.shoot(std::string("key_texts_") + lang.code + "_options");
        list = screen.host.drawList();
        for (const Caption& c : kOpened) {
            std::string expected(cell(c.row, lang.set));
            if (c.row == Row(KeySceneTexts::Lesson)) expected += " " + std::to_string(kLesson - 1);
            expectFits(screen, metrics, list, c, expected);
        }
    }
}

// ---- Lines break between words --------------------------------------------------------------

// The tour's tips and the input field's placeholder, with the real fonts: a line breaks only where
// a word ends (or between CJK characters), a tip shrinks rather than break a long compound, no line
// runs past its box, nothing is cut off at the bottom, and GEN ON stays on one line.
TEST_F(KeySceneCaptions, TipsAndThePlaceholderBreakOnlyBetweenWords) {
    engine::OffscreenRenderer renderer;
    if (!renderer.ok()) GTEST_SKIP() << "no fonts: " << renderer.error();
    engine::TextMetrics& metrics = renderer.metrics();
    const struct {
        TextSet set;
        int language;
    } languages[] = {
        {TextSet::Russian, 30},           {TextSet::Ukrainian, 38}, {TextSet::German, 15},
        {TextSet::Italian, 21},           {TextSet::Spanish, 34},   {TextSet::French, 14},
        {TextSet::ChineseSimplified, 40}, {TextSet::Japanese, 22},  {TextSet::Polish, 27},
        {TextSet::Belarusian, 3},         {TextSet::Bulgarian, 4},  {TextSet::English, 10},
    };
    const auto expectWholeWords = [&](Screen& screen, engine::Text& t) {
        const std::string& text = t.text();
        SCOPED_TRACE(text);
        const ScreenBox box = screenBox(screen.host, t.object());
        const engine::Text::Layout& layout = t.layout(metrics, box.scale);
        ASSERT_FALSE(layout.lines.empty());
        EXPECT_TRUE(engine::isLastLine(layout.lines.back(), text.size())) << "cut off at the bottom";
        const float lineHeight = metrics.lineHeight(static_cast<float>(layout.fontSize) * box.scale);
        EXPECT_LE(static_cast<float>(layout.lines.size() - 1) * lineHeight * t.lineSpacing() + lineHeight,
                  box.maxY - box.minY + 0.5f)
            << "taller than its box";
        for (const engine::TextLine& line : layout.lines) {
            EXPECT_LE(line.width, box.maxX - box.minX + 0.5f) << "wider than its box";
            if (line.hardBreak || engine::isLastLine(line, text.size())) continue;
            EXPECT_TRUE(engine::isBreakOpportunity(text, line.next))
                << "broken inside a word: " << text.substr(line.begin, line.next - line.begin) << " / "
                << text.substr(line.next);
        }
        const std::size_t gen = text.find("GEN");
        if (gen != std::string::npos) {
            for (const engine::TextLine& line : layout.lines)
                EXPECT_FALSE(line.next > gen && line.next < gen + 7 && line.next < text.size()) << "GEN ON split";
        }
    };
    for (const auto& lang : languages) {
        SCOPED_TRACE(textSetName(lang.set));
        Screen screen(lang.language);
        screen.load(0);
        engine::Text* placeholder = screen.km->inputField->placeholder();
        ASSERT_NE(placeholder, nullptr);
        EXPECT_NE(placeholder->text().find("GEN\u00A0ON"), std::string::npos) << placeholder->text();
        expectWholeWords(screen, *placeholder);
        for (KeyTexts::Id id : KeyTexts::tipIds) {
            SCOPED_TRACE(id);
            screen.km->TipText->setText(std::string(KeyTexts::table().text(id, lang.set).value_or("")));
            expectWholeWords(screen, *screen.km->TipText);
        }
        // For a person to look at: the placeholder and the tone tip.
        screen.find("TextButton")->getComponent<engine::Button>()->click();
        VarsINI::setanimate = 1;  // so that the keying cycle leaves the tip panel open
        screen.km->TipObj->setActive(true);
        screen.km->TipText->setText(std::string(KeyTexts::table().text(KeyTexts::PitchTip, lang.set).value_or("")));
        screen.host.step();
        screen.shoot("key_tip_" + std::string(textSetName(lang.set)));
    }
}

}  // namespace
