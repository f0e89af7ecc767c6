// SPDX-License-Identifier: GPL-3.0-or-later
// The option widgets on the menu's options page: the toggles' state, label colours and the stored
// demonstration switch; the volume slider's preview tone; the pause sliders picked by their tags;
// and the steps the scene snaps the sliders to.
#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "menu/MenuFixture.h"
#include "options/ObjectTag.h"
#include "options/SliderScript.h"
#include "options/TogleAnim.h"
#include "options/TogleScript.h"
#include "options/VolumeScript.h"
#include "scenes/SceneKit.h"

using namespace quorix;

namespace menutest {
namespace {

using engine::Color;

// Tests here set the static VarsINI state or the stored preferences, open the options page, work a
// widget by its object name and then compare the widget, its label, VarsINI and the preferences.
// Values meant to be seen at start-up must be in place before the page opens, because the widgets
// read them when it is first shown.
struct OptionWidgets : MenuFixture {
    void SetUp() override {
        MenuFixture::SetUp();
        makeHost();
        // No demonstration: it would switch pages under the test.
        host->preferences().setInt("setAnimate", 0);
    }
    void openOptions() {
        startMenu();
        press(*host, "OptionsButton");
    }
    engine::Slider& slider(const char* name) { return widget<engine::Slider>(*host, name); }
    // Filters the mixer's log, which grows over a whole test, so counts are totals: one after the
    // first preview, two after the second. The entries are copied out and stay usable when the log
    // grows.
    std::vector<engine::Mixer::LogEntry> previews() {
        std::vector<engine::Mixer::LogEntry> out;
        for (const auto& e : host->mixer().log())
            if (e.kind == engine::Mixer::LogEntry::Kind::Play && e.clip == "preview") out.push_back(e);
        return out;
    }
};

TEST_F(OptionWidgets, TogglesWriteTheirStateColourTheirLabelAndOnlyTheSwitchIsStored) {
    // SetUp stored 0, so the preference and the state are both put back to 1 before the menu
    // starts; the first press then has something to switch off.
    host->preferences().setInt("setAnimate", 1);
    VarsINI::setanimate = 1;
    openOptions();
    struct Step {
        const char* press;  // a toggle's box or its row
        bool animate, koch;
        Color animColor, kochColor;
    };
    // The steps build on one another from both toggles on: the first press turns the demonstration
    // off and the second, on its row, turns it on again. Reordering them would make the expected
    // states wrong.
    const Step steps[] = {
        {"AnimRowToggle", false, true, TogleAnim::kOffColor, TogleScript::kOnColor},
        {"AnimRow", true, true, TogleAnim::kOnColor, TogleScript::kOnColor},
        {"KochRowToggle", true, false, TogleAnim::kOnColor, TogleScript::kOffColor},
        {"KochRow", true, true, TogleAnim::kOnColor, TogleScript::kOnColor},
    };
    EXPECT_EQ(text("AnimRowLabel").color(), TogleAnim::kOnColor);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.press);
        press(*host, s.press);
        EXPECT_EQ(VarsINI::setanimate, s.animate ? 1 : 0);
        // The default of -1 tells a missing key from a stored 0, so the check fails if the press
        // never wrote the switch.
        EXPECT_EQ(host->preferences().getInt("setAnimate", -1), s.animate ? 1 : 0);
        EXPECT_EQ(VarsINI::Koch, s.koch);
        EXPECT_FALSE(host->preferences().hasKey("Koch"));
        EXPECT_EQ(text("AnimRowLabel").color(), s.animColor);
        EXPECT_EQ(text("KochRowLabel").color(), s.kochColor);
        EXPECT_EQ(widget<engine::Toggle>(*host, "AnimRowToggle").isOn(), s.animate);
        EXPECT_EQ(widget<engine::Toggle>(*host, "KochRowToggle").isOn(), s.koch);
    }
}

TEST_F(OptionWidgets, StartUpSetsTheTogglesFromTheAppStateAndColoursOnlyAChange) {
    struct Case {
        int animate;
        bool koch;
        Color animColor, kochColor;
    };
    // The scene gives both labels their "on" colour: a start-up without a change keeps it.
    const Case cases[] = {
        {1, true, TogleAnim::kOnColor, TogleScript::kOnColor},
        {0, false, TogleAnim::kOffColor, TogleScript::kOffColor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("setAnimate " + std::to_string(c.animate));
        // The reset has to come before Koch is set, or it would overwrite the case's value.
        // VarsINI::setanimate is not set here: what differs for that toggle is the stored
        // preference, so start-up must carry it over.
        VarsINI::resetToDefaults();
        VarsINI::Koch = c.koch;
        // A widget starts once, so a second case needs a new host and a new page to see start-up
        // again.
        makeHost();
        host->preferences().setInt("setAnimate", c.animate);
        startMenu();
        // The widgets start when their page is first shown.
        press(*host, "OptionsButton");
        EXPECT_EQ(widget<engine::Toggle>(*host, "AnimRowToggle").isOn(), c.animate == 1);
        EXPECT_EQ(widget<engine::Toggle>(*host, "KochRowToggle").isOn(), c.koch);
        EXPECT_EQ(text("AnimRowLabel").color(), c.animColor);
        EXPECT_EQ(text("KochRowLabel").color(), c.kochColor);
        EXPECT_EQ(text("AnimRowLabel").text(), "Show the app demo.");
        EXPECT_EQ(text("KochRowLabel").text(), "The Koch Method");
        // The host goes before the next case resets the static state, so no widget of this case is
        // alive when that state changes.
        host.reset();
    }
}

TEST_F(OptionWidgets, TheVolumePreviewStartsAfterFiftyMillisecondsAndIsNotRestartedWhileItPlays) {
    openOptions();
    EXPECT_TRUE(previews().empty()) << "no preview at start-up";
    EXPECT_EQ(text("volumeSliderValue").text(), "0.7");
    engine::Slider& volume = slider("volumeSlider");
    auto& source = *volume.object().getComponent<engine::AudioSource>();

    // setValue raises the change event, unlike setValueWithoutNotify. The preview is logged when
    // it is requested, with its start time ahead, so it can be counted before the host steps.
    volume.setValue(0.5f);
    ASSERT_EQ(previews().size(), 1u);
    EXPECT_NEAR(previews()[0].startTime - previews()[0].requestTime, VolumeScript::kPreviewDelay, 1e-9);
    EXPECT_EQ(source.volume(), 0.5f);
    EXPECT_EQ(VarsINI::volume, 0.5f);
    EXPECT_EQ(text("volumeSliderValue").text(), "0.5");

    host->step();
    // This guards the next check: had the tone not begun, a second request would be right and the
    // count of one would fail for the wrong reason.
    ASSERT_TRUE(source.isPlaying());
    volume.setValue(0.6f);
    EXPECT_EQ(previews().size(), 1u) << "dragging while it plays changes only its loudness";
    EXPECT_EQ(source.volume(), 0.6f);

    // Once the tone has ended, the next change may ask for a new one, which brings the total to
    // two.
    ASSERT_TRUE(host->runUntil([&] { return !source.isPlaying(); }, 5));
    volume.setValue(0.3f);
    EXPECT_EQ(previews().size(), 2u);

    // A change event with the value unchanged: no tone, no state, but the text is written again.
    text("volumeSliderValue").setText("stale");
    // The handler is called by hand while the slider still stands at 0.3, the value already
    // applied. The "stale" text set just before shows that the label is rewritten even then.
    host->scene()->findComponent<VolumeScript>()->ShowSliderValue();
    EXPECT_EQ(previews().size(), 2u);
    EXPECT_EQ(VarsINI::volume, 0.3f);
    EXPECT_EQ(text("volumeSliderValue").text(), "0.3");
}

TEST_F(OptionWidgets, SetVolumeAppliesAChangeWithoutAPreview) {
    openOptions();
    engine::Slider& volume = slider("volumeSlider");
    // Moving the slider silently keeps the change handler out, so the state, the source's loudness
    // and the text below can have come from setVolume() alone.
    volume.setValueWithoutNotify(0.25f);
    host->scene()->findComponent<VolumeScript>()->setVolume();
    EXPECT_TRUE(previews().empty());
    EXPECT_EQ(VarsINI::volume, 0.25f);
    EXPECT_EQ(volume.object().getComponent<engine::AudioSource>()->volume(), 0.25f);
    EXPECT_EQ(text("volumeSliderValue").text(), "0.25");
}

TEST_F(OptionWidgets, EachPauseSliderEditsOnlyTheFactorItsTagNames) {
    // The two factors differ, so swapped tags would show at once in the sliders' start values.
    VarsINI::wordK = 2;
    VarsINI::groupK = 3;
    openOptions();
    EXPECT_EQ(slider("wordSlider").value(), 2.0f) << "start-up takes the factors";
    EXPECT_EQ(slider("groupSlider").value(), 3.0f);
    EXPECT_EQ(text("wordSliderValue").text(), "2");
    EXPECT_EQ(text("groupSliderValue").text(), "3");
    EXPECT_EQ(text("wordSliderTitle").text(), "Character spacing");
    EXPECT_EQ(text("groupSliderTitle").text(), "Intergroup interval");

    slider("wordSlider").setValue(1.5f);
    EXPECT_EQ(VarsINI::wordK, 1.5f);
    EXPECT_EQ(VarsINI::groupK, 3.0f);
    EXPECT_EQ(text("wordSliderValue").text(), "1.5");
    slider("groupSlider").setValue(4.2f);
    EXPECT_EQ(VarsINI::groupK, 4.2f);
    EXPECT_EQ(VarsINI::wordK, 1.5f);
    EXPECT_EQ(text("groupSliderValue").text(), "4.2");
}

TEST_F(OptionWidgets, ASliderWithoutATagOnlyShowsItsValue) {
    // A small scene wired by hand: the script sits on the root and gets its slider and texts as
    // pointers, with no ObjectTag. Without the connection at the end, setValue would not reach the
    // script.
    host->registerScene("bare", [](engine::Scene& s) {
        engine::SceneObject& root = quorix::kit::makeCanvas(s);
        engine::Slider& sl = quorix::kit::makeSlider(root, "untagged", {0, 0}, {800, 90}, 0, 10, 4, false);
        engine::Text& value = quorix::kit::makeText(root, "value", {0, 200}, {300, 80}, "", 40);
        engine::Text& title = quorix::kit::makeText(root, "title", {0, 300}, {300, 80}, "scene title", 40);
        auto& script = root.addComponent<SliderScript>();
        script.mySlider = &sl;
        script.myText = &value;
        script.myTittle = &title;
        sl.onValueChanged.connect([&script](float) { script.ShowSliderValue(); });
    });
    ASSERT_TRUE(host->loadScene("bare"));
    host->step();
    widget<engine::Slider>(*host, "untagged").setValue(7.25f);
    EXPECT_EQ(text("value").text(), "7.25");
    EXPECT_EQ(text("title").text(), "scene title");
    // Both factors still hold 1, so the 7.25 went to neither of them.
    EXPECT_EQ(VarsINI::wordK, 1.0f);
    EXPECT_EQ(VarsINI::groupK, 1.0f);
}

TEST_F(OptionWidgets, DraggedSlidersSnapToShortValues) {
    openOptions();
    struct Case {
        const char* slider;
        float fraction;  // where along the track the finger goes down
        const char* shown;
    };
    // Factors 0.5..5 in tenths, the volume 0..1 in twentieths.
    const Case cases[] = {{"wordSlider", 0.31f, "1.9"}, {"groupSlider", 0.77f, "4"}, {"volumeSlider", 0.34f, "0.35"}};
    // Worked through: the word slider gives 0.5 + 0.31 * 4.5 = 1.895, which snaps to 1.9; the
    // group slider 0.5 + 0.77 * 4.5 = 3.965, shown as 4; the volume 0.34 * 20 = 6.8 steps, rounded
    // to 7, which is 0.35.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slider);
        engine::SceneObject& o = object(*host, c.slider);
        const engine::Rect r = o.localRect();
        const Vec2 at = host->worldToScreen(o.localToWorld().apply({r.x + r.w * c.fraction, 0}));
        // The finger goes down and up at the same point, so the press itself must set the value,
        // without any movement.
        host->pointerDown(at);
        host->step();
        host->pointerUp(at);
        host->step();
        EXPECT_EQ(text(std::string(c.slider) + "Value").text(), c.shown);
    }
}

}  // namespace
}  // namespace menutest
