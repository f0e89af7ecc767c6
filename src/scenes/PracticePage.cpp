// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the "Alphabet and drills" page. Canvas units as in MenuScene.cpp (y up): the header at
// y 1232, the alphabets in two columns from y 960 down, the copy test's sources below them, the
// two switches last, all above the banner.
#include "scenes/PracticePage.h"

#include <string>

#include "engine/input/Input.h"
#include "engine/platform/Advertising.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "menu/MenuScr.h"
#include "morse/Alphabet.h"
#include "options/PracticeOptions.h"
#include "options/SpeakOption.h"
#include "scenes/SceneKit.h"
#include "texts/ChoiceTexts.h"
#include "texts/PracticeTexts.h"
#include "texts/SpeechTexts.h"

namespace quorix {

using namespace engine;

namespace {

constexpr float kHeaderY = 1232, kRowWidth = 1140, kColumnX = 287, kCellWidth = 556, kCellHeight = 96;
constexpr float kStep = 108;

// Escape on the page goes back to the options page, and is spent there.
class EscapeToOptions : public Component {
public:
    SceneObject* options = nullptr;
    void update() override {
        Input& input = runtime().input();
        if (!input.held(Key::Escape) || runtime().advertising().interstitialShowing()) return;
        input.claim(Key::Escape);
        object().setActive(false);
        if (options) options->setActive(true);
    }
    double nextDue() const override { return kDueNever; }
};

Toggle& switchRow(SceneObject& page, const std::string& name, float y, const std::string& text) {
    Panel& row = kit::makePanel(page, name, {0, y}, {kRowWidth, 110}, theme::surface, 30);
    Button& flip = row.object().addComponent<Button>();
    flip.setColors(kit::shadedBlock());
    Toggle& toggle = kit::makeToggle(row.object(), name + "Toggle", {-510, 0}, {70, 70}, false);
    toggle.style().look = ToggleStyle::Look::Checkbox;
    toggle.style().box = theme::text;
    toggle.style().check = theme::accent;
    flip.onClick.connect([&toggle] { toggle.setIsOn(!toggle.isOn()); });
    kit::fitted(
        kit::makeText(row.object(), name + "Label", {60, 0}, {920, 90}, text, 38, theme::text, TextAnchor::MiddleLeft),
        18);
    return toggle;
}

Text& heading(SceneObject& page, const std::string& name, float y, const std::string& text) {
    return kit::fitted(
        kit::makeText(page, name, {0, y}, {kRowWidth, 70}, text, 38, theme::accent, TextAnchor::MiddleLeft), 18);
}

// The rows of a grid of two columns holding n choices.
std::size_t rowsOf(std::size_t n) { return (n + 1) / 2; }

// A choice in a grid of two columns.
Button& cell(SceneObject& page, const std::string& name, float top, std::size_t i, const std::string& label) {
    const float x = i % 2 == 0 ? -kColumnX : kColumnX;
    const std::size_t row = i / 2;
    const float y = top - static_cast<float>(row) * kStep;
    Button& b = kit::makeButton(page, name, {x, y}, {kCellWidth, kCellHeight}, label, 36, theme::surface);
    kit::fitted(kit::buttonLabel(b), 18);
    return b;
}

}  // namespace

void addPracticePage(SceneObject& canvas, SceneObject& optionsPage) {
    const TextSet set = currentTextSet(canvas.scene().runtime().platform());
    const auto say = [set](ChoiceTexts::Id id) { return choiceText(id, set); };

    Button& open = kit::makeButton(optionsPage, "PracticeButton", {-190, kHeaderY}, {470, 100},
                                   say(ChoiceTexts::Page) + " \u203a", 34, theme::surface);
    kit::fitted(kit::buttonLabel(open), 18);

    SceneObject& page = kit::makeObject(canvas, "practice", {0, 0}, {0, 0});
    Button& back = kit::makeButton(page, "PracticeBack", {-522, kHeaderY}, {110, 100}, "\u2039", 84);
    back.setAccessibleName(practiceText(PracticeTexts::Back, set));
    kit::buttonLabel(back).object().size.y = 130;
    kit::fitted(
        kit::makeText(page, "PracticeTitle", {60, kHeaderY}, {900, 110}, say(ChoiceTexts::Page), 64, theme::text), 30);

    auto& options = page.addComponent<PracticeOptions>();
    options.chosenColor = theme::accent;
    options.otherColor = theme::text;

    float y = 1080;
    heading(page, "AlphabetTitle", y, say(ChoiceTexts::Alphabet));
    y -= 100;
    const auto& ids = morse::alphabetIds();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const std::string name = alphabetName(ids[i], set);
        Button& b = cell(page, "Alphabet_" + std::string(ids[i]), y, i, name);
        options.alphabets.push_back({&b, name});
        b.onClick.connect([&options, i] { options.ChooseAlphabet(i); });
    }
    y -= static_cast<float>(rowsOf(ids.size())) * kStep + 20;

    heading(page, "SourceTitle", y, say(ChoiceTexts::CopySends));
    y -= 100;
    const ChoiceTexts::Id sourceNames[] = {ChoiceTexts::Groups, ChoiceTexts::OwnText, ChoiceTexts::Words,
                                           ChoiceTexts::Calls,  ChoiceTexts::Qso,     ChoiceTexts::Focus};
    for (std::size_t i = 0; i < std::size(sourceNames); ++i) {
        const std::string name = say(sourceNames[i]);
        Button& b = cell(page, "Source_" + std::to_string(i), y, i, name);
        options.sources.push_back({&b, name});
        b.onClick.connect([&options, i] { options.ChooseSource(i); });
    }
    y -= static_cast<float>(rowsOf(std::size(sourceNames))) * kStep + 40;

    options.focus = &switchRow(page, "FocusRow", y, say(ChoiceTexts::FocusSwitch));
    options.advance = &switchRow(page, "AdvanceRow", y - 130, say(ChoiceTexts::AdvanceSwitch));
    for (Toggle* t : {options.focus, options.advance})
        t->onValueChanged.connect([&options](bool) { options.SwitchesChanged(); });

    // The spoken answers: for every listening run and drill, so here with the drills' choices.
    Toggle& speakToggle = switchRow(page, "SpeakRow", y - 260, speechText(SpeechTexts::Switch, set));
    auto& speak = speakToggle.object().parent()->addComponent<SpeakOption>();
    speak.myToggle = &speakToggle;
    speak.rowButton = speakToggle.object().parent()->getComponent<Button>();
    speak.noteText = &kit::fitted(
        kit::makeText(page, "SpeakNote", {0, y - 355}, {kRowWidth, 70}, "", 30, theme::textDim, TextAnchor::MiddleLeft),
        16);
    speakToggle.onValueChanged.connect([&speak](bool) { speak.Change(); });

    SceneObject* optionsObj = &optionsPage;
    SceneObject* pageObj = &page;
    open.onClick.connect([optionsObj, pageObj] {
        optionsObj->setActive(false);
        pageObj->setActive(true);
    });
    back.onClick.connect([optionsObj, pageObj] {
        pageObj->setActive(false);
        optionsObj->setActive(true);
    });
    page.addComponent<EscapeToOptions>().options = &optionsPage;
    if (MenuScr* scr = canvas.scene().findComponent<MenuScr>()) scr->subPages.push_back(&page);
    page.setActive(false);
}

}  // namespace quorix
