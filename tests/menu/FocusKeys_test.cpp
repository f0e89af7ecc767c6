// SPDX-License-Identifier: GPL-3.0-or-later
// The screens' sliders and switches from the keyboard: the arrows move each slider by its own step
// and the page keys by ten of them, as far up as down; Enter and Space flip the key screen's
// switches; and the focus ring around each control hides none of the screen's texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "MenuFixture.h"
#include "engine/offscreen/OffscreenRenderer.h"
#include "engine/render/DrawList.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Slider.h"
#include "scenes/KeyScene.h"

using namespace quorix;

namespace menutest {
namespace {

using engine::Key;

struct FocusKeys : MenuFixture {
    void key(Key k) {
        host->keyDown(k, engine::ModNone);
        host->keyUp(k);
        host->step();
    }
    std::string focusName() const {
        const SceneObject* o = host->scene() ? host->scene()->focusRingObject() : nullptr;
        return o ? o->name() : "";
    }
    // Tabs to the named control; false when a whole round does not reach it.
    bool focus(const std::string& name) {
        for (int i = 0; i < 60 && focusName() != name; ++i) key(Key::Tab);
        return focusName() == name;
    }
    void openOptions() {
        VarsINI::setanimate = 0;
        makeHost();
        host->preferences().setInt("setAnimate", 0);
        startMenu();
        press(*host, "OptionsButton");
        host->advance(0.5);
    }
    void openBandPage() {
        openOptions();
        press(*host, "BandKeyButton");
        host->advance(0.5);
    }
    void openKeyScreen() {
        VarsINI::setanimate = 0;
        VarsINI::idLesson = 0;  // full control: every switch can be used
        makeHost();
        host->preferences().setInt("setAnimate", 0);
        host->registerScene("key", [this](engine::Scene& s) { quorix::buildKeyScene(s, state); });
        ASSERT_TRUE(host->loadScene("key"));
        host->advance(0.5);
    }
    float value(const std::string& slider) { return widget<engine::Slider>(*host, slider).value(); }
};

TEST_F(FocusKeys, ArrowsMoveEachSliderByItsStepAndThePageKeysAsFarUpAsDown) {
    struct Case {
        const char* page;
        const char* slider;
        float step;
    };
    const Case cases[] = {
        {"options", "wordSlider", 0.1f},
        {"options", "groupSlider", 0.1f},
        {"options", "volumeSlider", 0.05f},
        {"options", "runLengthSlider", 1},
        {"band", "Snr", 1},
        {"band", "QsbRate", 0.05f},
        {"band", "QrmOffset", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + c.slider);
        TearDown();
        SetUp();
        if (std::string(c.page) == "options") openOptions();
        else openBandPage();
        ASSERT_TRUE(focus(c.slider));
        engine::Slider& s = widget<engine::Slider>(*host, c.slider);
        // From the middle of the range, on a step, so that neither end stops a key.
        const float middle = std::round((s.minValue() + s.maxValue()) / 2 / c.step) * c.step;
        s.setValue(middle);
        host->step();
        const float from = s.value();
        key(Key::Right);
        EXPECT_NEAR(s.value(), from + c.step, c.step / 100) << "Right";
        key(Key::Left);
        EXPECT_NEAR(s.value(), from, c.step / 100) << "Left";
        key(Key::Up);
        key(Key::Down);
        EXPECT_NEAR(s.value(), from, c.step / 100) << "Up and Down";
        const float top = std::min(s.maxValue(), from + 10 * c.step);
        key(Key::PageUp);
        EXPECT_NEAR(s.value(), top, c.step / 100) << "Page Up";
        key(Key::PageDown);
        EXPECT_NEAR(s.value(), std::max(s.minValue(), top - 10 * c.step), c.step / 100)
            << "Page Down as far as Page Up";
    }
}

TEST_F(FocusKeys, EnterAndSpaceFlipTheKeyScreensSwitches) {
    for (const char* name : {"genSlider", "autoSlider", "swapSlider"}) {
        SCOPED_TRACE(name);
        TearDown();
        SetUp();
        openKeyScreen();
        ASSERT_TRUE(focus(name));
        const float was = value(name);
        key(Key::Return);
        EXPECT_NE(value(name), was) << "Enter flips it";
        key(Key::Space);
        EXPECT_EQ(value(name), was) << "Space flips it back";
    }
}

// Where a line of text lies on the screen: its advance along the baseline, from a little above
// its capitals to its descenders.
engine::Rect inkBox(const engine::DrawText& t, engine::TextMetrics& metrics) {
    const float w = metrics.width(t.utf8, t.pxSize);
    return {t.origin.x, t.origin.y - 0.75f * t.pxSize, w, 0.95f * t.pxSize};
}

bool insideTriangle(engine::Vec2 p, const engine::Vertex* v) {
    const auto side = [](engine::Vec2 a, engine::Vec2 b, engine::Vec2 q) {
        return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
    };
    const float d1 = side(v[0].pos, v[1].pos, p), d2 = side(v[1].pos, v[2].pos, p), d3 = side(v[2].pos, v[0].pos, p);
    const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

// The texts that the ring's stroke crosses.
std::vector<std::string> textsUnderTheRing(const engine::DrawList& list, engine::TextMetrics& metrics) {
    const engine::Color blue{84, 166, 255, 255}, shade{16, 19, 26, 200};
    std::size_t lastText = 0;
    for (std::size_t i = 0; i < list.commands.size(); ++i)
        if (std::holds_alternative<engine::DrawText>(list.commands[i])) lastText = i;
    // The ring is drawn last, over everything: its triangles follow the last text.
    std::vector<const engine::Vertex*> ring;
    for (std::size_t i = lastText + 1; i < list.commands.size(); ++i)
        if (const auto* t = std::get_if<engine::DrawTriangles>(&list.commands[i]))
            for (std::size_t k = 0; k + 2 < t->vertices.size(); k += 3)
                if (t->vertices[k].color == blue || t->vertices[k].color == shade) ring.push_back(&t->vertices[k]);
    std::vector<std::string> crossed;
    for (const engine::DrawCommand& c : list.commands) {
        const auto* t = std::get_if<engine::DrawText>(&c);
        if (!t || t->utf8.find_first_not_of(' ') == std::string::npos) continue;
        const engine::Rect box = inkBox(*t, metrics);
        bool hit = false;
        for (const engine::Vertex* v : ring) {
            const float x0 = std::min({v[0].pos.x, v[1].pos.x, v[2].pos.x}),
                        x1 = std::max({v[0].pos.x, v[1].pos.x, v[2].pos.x});
            const float y0 = std::min({v[0].pos.y, v[1].pos.y, v[2].pos.y}),
                        y1 = std::max({v[0].pos.y, v[1].pos.y, v[2].pos.y});
            if (x1 < box.x || x0 > box.x + box.w || y1 < box.y || y0 > box.y + box.h) continue;
            for (float y = box.y; y <= box.y + box.h && !hit; y += 1)
                for (float x = box.x; x <= box.x + box.w && !hit; x += 1) hit = insideTriangle({x, y}, v);
            if (hit) break;
        }
        if (hit) crossed.push_back(t->utf8);
    }
    return crossed;
}

TEST_F(FocusKeys, TheRingAroundEachControlHidesNoText) {
    engine::OffscreenRenderer fonts;  // the fonts the hosts measure their texts with
    // Every stop of the options page and the key screen; the band page's sliders.
    const struct {
        const char* page;
        std::vector<std::string> only;
    } pages[] = {{"options", {}}, {"key", {}}, {"band", {"Snr", "QsbRate", "QsbDepth", "QrmDb", "QrmOffset"}}};
    for (const auto& p : pages) {
        SCOPED_TRACE(p.page);
        TearDown();
        SetUp();
        if (std::string(p.page) == "options") openOptions();
        else if (std::string(p.page) == "band") openBandPage();
        else openKeyScreen();
        const std::size_t count = engine::FocusRing::stops(*host->scene(), host->runtime().viewport()).size();
        ASSERT_GT(count, 3u);
        std::size_t checked = 0;
        for (std::size_t i = 0; i < count; ++i) {
            key(Key::Tab);
            if (!p.only.empty() && std::find(p.only.begin(), p.only.end(), focusName()) == p.only.end()) continue;
            SCOPED_TRACE(focusName());
            ++checked;
            const std::vector<std::string> crossed = textsUnderTheRing(host->drawList(), fonts.metrics());
            EXPECT_TRUE(crossed.empty()) << "the ring crosses \"" << (crossed.empty() ? "" : crossed.front()) << "\"";
            shoot(*host, std::string("ring-") + p.page + "-" + focusName());
        }
        EXPECT_EQ(checked, p.only.empty() ? count : p.only.size());
    }
}

}  // namespace
}  // namespace menutest
