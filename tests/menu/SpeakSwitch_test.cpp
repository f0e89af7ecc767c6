// SPDX-License-Identifier: GPL-3.0-or-later
// The spoken answers' switch on the "Alphabet and drills" page: kept in the preferences, and where
// no voice can speak the screen's language, off with the reason in that language, and not to be
// turned on.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Speech.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "menu/MenuFixture.h"
#include "state/SpeakAnswers.h"
#include "texts/SpeechTexts.h"

using namespace quorix;

namespace menutest {
namespace {

class StateSpeech : public engine::Speech {
public:
    explicit StateSpeech(State s) : state_(s) {}
    State state(const std::string& language) override {
        asked = language;
        return state_;
    }
    bool speak(const std::string&, const std::string&, double) override { return false; }
    bool speaking(double) const override { return false; }
    double endsAt() const override { return -1; }
    void cancel(double) override {}
    std::string asked;

private:
    State state_;
};

struct SpeakSwitch : MenuFixture {
    void openPage() {
        startMenu();
        press(*host, "OptionsButton");
        host->step();
        press(*host, "PracticeButton");
        host->step();
    }
    engine::Toggle& toggle() { return widget<engine::Toggle>(*host, "SpeakRowToggle"); }
};

TEST_F(SpeakSwitch, WhereNothingSpeaksItIsOffAndSaysWhyInTheScreensLanguage) {
    struct Case {
        const char* name;
        int language;  // the platform's number
        TextSet set;
        const char* code;
        bool hasSpeech;
        engine::Speech::State state;
        SpeechTexts::Id note;
    } cases[] = {
        {"no program, en", 10, TextSet::English, "en", true, engine::Speech::State::NoProgram, SpeechTexts::NoProgram},
        {"no program, ru", 30, TextSet::Russian, "ru", true, engine::Speech::State::NoProgram, SpeechTexts::NoProgram},
        {"no voice, ja", 22, TextSet::Japanese, "ja", true, engine::Speech::State::NoVoice, SpeechTexts::NoVoice},
        {"no browser speech, de", 15, TextSet::German, "de", true, engine::Speech::State::NoSpeech,
         SpeechTexts::NoBrowserSpeech},
        {"no speech at all, bg", 4, TextSet::Bulgarian, "", false, engine::Speech::State::NoSpeech,
         SpeechTexts::NoBrowserSpeech},
        {"works, zh", 40, TextSet::ChineseSimplified, "zh-CN", true, engine::Speech::State::Ready, SpeechTexts::Works},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StateSpeech speech(c.state);
        makeHost(c.language);
        if (c.hasSpeech) host->runtime().setSpeech(&speech);
        // The learner had it on: where it cannot work the switch shows off, the wish is kept.
        speakAnswers::set(host->preferences(), true);
        openPage();
        shoot(*host, std::string("practice_") + c.name);
        EXPECT_EQ(text("SpeakNote").text(), speechText(c.note, c.set));
        EXPECT_EQ(speech.asked, c.code);
        const bool works = c.note == SpeechTexts::Works;
        EXPECT_EQ(toggle().isOn(), works);
        EXPECT_EQ(toggle().interactable(), works);
        press(*host, "SpeakRow");
        host->step();
        EXPECT_EQ(toggle().isOn(), false) << "pressed once: off where it works, still off where not";
        EXPECT_EQ(speakAnswers::on(host->preferences()), !works);
        host.reset();
    }
}

TEST_F(SpeakSwitch, TheChoiceIsKeptInThePreferences) {
    StateSpeech speech(engine::Speech::State::Ready);
    makeHost();
    host->runtime().setSpeech(&speech);
    openPage();
    EXPECT_FALSE(toggle().isOn());
    press(*host, "SpeakRow");
    host->step();
    EXPECT_TRUE(toggle().isOn());
    EXPECT_TRUE(speakAnswers::on(host->preferences()));
    // The page built anew reads it back.
    ASSERT_TRUE(host->loadScene("MenuScene"));
    host->step();
    press(*host, "OptionsButton");
    host->step();
    press(*host, "PracticeButton");
    host->step();
    EXPECT_TRUE(toggle().isOn());
}

}  // namespace
}  // namespace menutest
