// SPDX-License-Identifier: GPL-3.0-or-later
// Input field: notification rules, focus and end of edit, editing keys over code points,
// selection, paste, clipboard, IME composition, placeholder, multi-line movement and drawing (the
// re-wrapping of its lines is tested on WrappedLines). Before anything is drawn the field measures
// with 0.55 em per code point: at size 20 a code point is 11 units wide and a line 24 high.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/render/SceneRenderer.h"
#include "engine/core/Utf8.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

struct InputFieldTest : UiFixture {
    InputField* field = nullptr;
    Text* label = nullptr;
    Text* placeholder = nullptr;
    std::vector<std::string> changes, endEdits, clipboard;
    std::vector<bool> textInput;

    // The hooks record into this fixture, which goes before the host does.
    void TearDown() override {
        host.runtime().textInputActive = nullptr;
        host.runtime().setClipboardText = nullptr;
    }

    // A field whose text area is `size` (left edge at x = -size.x / 2, top at size.y / 2).
    void makeField(Vec2 size = {300, 40}, bool multiLine = false) {
        SceneObject& o = object("field", {0, 0}, size);
        o.addComponent<Image>();
        field = &o.addComponent<InputField>();
        label = &object("text", {0, 0}, size, &o).addComponent<Text>();
        label->setFontSize(20);
        placeholder = &object("placeholder", {0, 0}, size, &o).addComponent<Text>();
        placeholder->setText("Type here");
        field->setTextComponent(label);
        field->setPlaceholder(placeholder);
        field->setMultiLine(multiLine);
        field->onValueChanged.connect([this](const std::string& s) { changes.push_back(s); });
        field->onEndEdit.connect([this](const std::string& s) { endEdits.push_back(s); });
        host.runtime().textInputActive = [this](bool on, Rect) { textInput.push_back(on); };
        host.runtime().setClipboardText = [this](const std::string& s) { clipboard.push_back(s); };
        host.step();
    }
    // Where the caret goes for a click: the start of line `line`, `column` code points in.
    Vec2 at(int column, int line = 0) const {
        const Vec2 size = field->object().size;
        return {-size.x / 2 + 11.0f * static_cast<float>(column) + 1,
                size.y / 2 - 12 - 24.0f * static_cast<float>(line)};
    }
    void focusWith(const std::string& text) {
        field->setTextWithoutNotify(text);
        click(at(0));
        field->setSelection(text.size(), text.size());
        changes.clear();
    }
};

TEST_F(InputFieldTest, SetTextNotifiesOnlyWhenTheTextChanged) {
    makeField();
    field->setText("abc");
    field->setText("abc");
    field->setTextWithoutNotify("xyz");
    field->setText("");
    EXPECT_EQ(changes, (std::vector<std::string>{"abc", ""}));
    EXPECT_TRUE(endEdits.empty());
    field->setCharacterLimit(2);
    field->setText("日本語");
    EXPECT_EQ(field->text(), "日本");  // the limit counts code points
}

TEST_F(InputFieldTest, FocusTypingAndSubmit) {
    makeField();
    click(at(0));
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(textInput, (std::vector<bool>{true}));
    type("hé");
    type("llo");
    EXPECT_EQ(field->text(), "héllo");
    EXPECT_EQ(changes, (std::vector<std::string>{"hé", "héllo"}));
    key(Key::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(endEdits, (std::vector<std::string>{"héllo"}));
    EXPECT_EQ(textInput, (std::vector<bool>{true, false}));
    type("ignored");  // no focus, no edit
    EXPECT_EQ(field->text(), "héllo");
}

TEST_F(InputFieldTest, ActivateByCodeFocusesEvenBeforeTheFirstFrame) {
    SceneObject& o = object("field", {0, 0}, {300, 40});
    InputField& f = o.addComponent<InputField>();
    std::vector<std::string> ends;
    f.onEndEdit.connect([&](const std::string& s) { ends.push_back(s); });
    f.activate();
    host.step();
    EXPECT_TRUE(f.isFocused());
    type("z");
    EXPECT_EQ(f.text(), "z");
    f.deactivate();
    EXPECT_FALSE(f.isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"z"}));
}

TEST_F(InputFieldTest, PressingElsewhereEndsTheEditOnce) {
    makeField();
    click(at(0));
    type("x");
    click({0, 400});
    click({0, 400});
    EXPECT_EQ(endEdits, (std::vector<std::string>{"x"}));
    EXPECT_FALSE(field->isFocused());
}

TEST_F(InputFieldTest, HiddenOrNotInteractableFieldsTakeNoFocus) {
    makeField();
    field->setInteractable(false);
    click(at(0));
    EXPECT_FALSE(field->isFocused());
    field->setInteractable(true);
    field->setEnabled(false);
    click(at(0));
    EXPECT_FALSE(field->isFocused());
    field->setEnabled(true);
    click(at(0));
    EXPECT_TRUE(field->isFocused());
    field->object().setActive(false);  // losing focus by being hidden ends the edit
    host.step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(endEdits.size(), 1u);
}

TEST_F(InputFieldTest, EditingKeysWorkOnCodePoints) {
    makeField();
    struct Step {
        Key key = Key::None;
        unsigned mods = ModNone;
        std::string typed;  // when key is None
    };
    struct Case {
        const char* name;
        std::string start;
        std::vector<Step> steps;
        std::string expected;
    };
    const unsigned S = ModShift, C = ModCtrl;
    const Case cases[] = {
        {"backspace removes one Cyrillic letter", "дом", {{Key::Backspace}}, "до"},
        {"backspace removes a whole emoji", "a\U0001F600", {{Key::Backspace}}, "a"},
        {"delete at the start", "中文", {{Key::Home}, {Key::Delete}}, "文"},
        {"left over CJK then type", "日本", {{Key::Left}, {Key::Left}, {Key::None, 0, "x"}}, "x日本"},
        {"home and end", "abc", {{Key::Home}, {Key::None, 0, "1"}, {Key::End}, {Key::None, 0, "2"}}, "1abc2"},
        {"typing replaces a shift selection", "hello", {{Key::Left, S}, {Key::Left, S}, {Key::None, 0, "p!"}}, "help!"},
        {"shift+home then backspace", "abc", {{Key::Home, S}, {Key::Backspace}}, ""},
        {"select all then type", "old", {{Key::A, C}, {Key::None, 0, "new"}}, "new"},
        {"left collapses a selection to its start",
         "abcd",
         {{Key::Left, S}, {Key::Left, S}, {Key::Left}, {Key::None, 0, "x"}},
         "abxcd"},
        {"ctrl+backspace removes a word", "one two", {{Key::Backspace, C}}, "one "},
        {"ctrl+left moves by a word", "one two", {{Key::Left, C}, {Key::None, 0, "x"}}, "one xtwo"},
        {"ctrl+right moves by a word", "one two", {{Key::Home}, {Key::Right, C}, {Key::None, 0, "x"}}, "one xtwo"},
        {"delete with ctrl removes the next word", "one two", {{Key::Home}, {Key::Delete, C}}, "two"},
        {"undo takes back the typing run", "ab", {{Key::None, 0, "c"}, {Key::None, 0, "d"}, {Key::Z, C}}, "ab"},
        {"undo restores a deleted selection", "abc", {{Key::A, C}, {Key::Backspace}, {Key::Z, C}}, "abc"},
        {"invalid bytes become replacement characters", "", {{Key::None, 0, "a\xFF"}}, "a\xEF\xBF\xBD"},
        {"control characters are dropped",
         "",
         {{Key::None, 0,
           "a\x01\x7F"
           "b"}},
         "ab"},
        {"up and down go to the ends of a single line",
         "abc",
         {{Key::Up}, {Key::None, 0, "<"}, {Key::Down}, {Key::None, 0, ">"}},
         "<abc>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        focusWith(c.start);
        for (const Step& s : c.steps) {
            if (s.key == Key::None) type(s.typed);
            else key(s.key, s.mods);
        }
        EXPECT_EQ(field->text(), c.expected);
        EXPECT_TRUE(utf8::valid(field->text()));
    }
}

TEST_F(InputFieldTest, PasteReplacesTheSelectionAndKeepsOneLine) {
    makeField();
    focusWith("a-b");
    field->setSelection(1, 2);
    host.paste("+");
    host.step();
    EXPECT_EQ(field->text(), "a+b");
    host.paste("1\r\n2");
    host.step();
    EXPECT_EQ(field->text(), "a+1 2b");
    EXPECT_EQ(changes, (std::vector<std::string>{"a+b", "a+1 2b"}));
}

TEST_F(InputFieldTest, CharacterLimitCutsTypedAndPastedText) {
    makeField();
    field->setCharacterLimit(4);
    focusWith("ab");
    type("cdef");
    EXPECT_EQ(field->text(), "abcd");
    type("x");  // full: nothing happens, nothing is notified
    EXPECT_EQ(changes, (std::vector<std::string>{"abcd"}));
    field->setSelection(0, 3);  // replacing three leaves room for three
    host.paste("ЖЖЖЖ");
    host.step();
    EXPECT_EQ(field->text(), "ЖЖЖd");
}

TEST_F(InputFieldTest, CopyAndCutGoToTheClipboardHook) {
    makeField();
    focusWith("abcd");
    field->setSelection(1, 3);
    key(Key::C, ModCtrl);
    EXPECT_EQ(field->text(), "abcd");
    key(Key::X, ModCtrl);
    EXPECT_EQ(field->text(), "ad");
    EXPECT_EQ(clipboard, (std::vector<std::string>{"bc", "bc"}));
    key(Key::C, ModCtrl);  // nothing selected: nothing copied
    EXPECT_EQ(clipboard.size(), 2u);
}

TEST_F(InputFieldTest, CompositionShowsUnderlinedAtTheCaretUntilCommitted) {
    makeField();
    focusWith("ab");
    field->setSelection(1, 1);
    send(InputEvent::Type::TextEditing, "ni");
    EXPECT_EQ(field->text(), "ab");
    EXPECT_EQ(field->composition(), "ni");
    EXPECT_TRUE(changes.empty());
    key(Key::Backspace);  // the IME owns the keys while composing
    EXPECT_EQ(field->text(), "ab");

    FixedTextMetrics metrics;
    const DrawList list = buildDrawList(*scene, host.runtime().viewport(), metrics);
    std::vector<std::string> texts;
    std::size_t composed = 0;
    for (std::size_t i = 0; i < list.commands.size(); ++i)
        if (const auto* t = std::get_if<DrawText>(&list.commands[i])) {
            texts.push_back(t->utf8);
            if (t->utf8 == "ni") composed = i;
        }
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "ni", "b"}));
    // The underline follows the composed text, under it.
    ASSERT_LT(composed + 1, list.commands.size());
    const auto* underline = std::get_if<DrawTriangles>(&list.commands[composed + 1]);
    ASSERT_NE(underline, nullptr);
    const DrawText& ni = std::get<DrawText>(list.commands[composed]);
    EXPECT_GT(underline->vertices.front().pos.y, ni.origin.y);

    send(InputEvent::Type::TextInput, "你");
    EXPECT_EQ(field->text(), "a你b");
    EXPECT_TRUE(field->composition().empty());
    EXPECT_EQ(changes, (std::vector<std::string>{"a你b"}));
}

TEST_F(InputFieldTest, PlaceholderShowsOnlyWhileEmpty) {
    makeField();
    EXPECT_TRUE(placeholder->enabled());
    click(at(0));
    send(InputEvent::Type::TextEditing, "k");
    EXPECT_FALSE(placeholder->enabled());
    send(InputEvent::Type::TextEditing, "");
    EXPECT_TRUE(placeholder->enabled());
    type("a");
    EXPECT_FALSE(placeholder->enabled());
    key(Key::Backspace);
    EXPECT_TRUE(placeholder->enabled());
    field->setText("set by code");
    EXPECT_FALSE(placeholder->enabled());
}

TEST_F(InputFieldTest, CaretBlinksAndShowsAgainAfterEachEdit) {
    makeField();
    field->setCaretBlinkRate(1);  // half a second shown, half hidden
    click(at(0));
    EXPECT_TRUE(field->caretVisible());
    host.advance(0.75);
    EXPECT_FALSE(field->caretVisible());
    type("a");
    EXPECT_TRUE(field->caretVisible());
    host.advance(1.2);
    EXPECT_TRUE(field->caretVisible());
}

TEST_F(InputFieldTest, PointerPlacesTheCaretAndDragSelects) {
    makeField();
    field->setTextWithoutNotify("hello world");
    click(at(3));
    EXPECT_EQ(field->caretByte(), 3u);
    press(at(6));
    move(at(9));
    release(at(9));
    EXPECT_EQ(field->selectedText(), "wor");
    click(at(25));  // right of the text
    EXPECT_EQ(field->caretByte(), 11u);
}

TEST_F(InputFieldTest, MultiLineMovesByVisualLines) {
    makeField({110, 96}, true);  // ten code points a line, four lines shown
    click(at(0));
    type("first line\nsecond line wraps");
    // Lines: "first line" | "second " | "line wraps".
    ASSERT_EQ(field->lines().size(), 3u);
    EXPECT_EQ(changes.size(), 1u);
    key(Key::Up);
    type("^");  // column 10 of "line wraps" lands at the end of "second"
    EXPECT_EQ(field->text(), "first line\nsecond^ line wraps");
    key(Key::Down);
    key(Key::End);
    type("$");
    EXPECT_EQ(field->text(), "first line\nsecond^ line wraps$");
    key(Key::Home, ModCtrl);
    key(Key::Return, ModShift);
    EXPECT_EQ(field->text(), "\nfirst line\nsecond^ line wraps$");
    EXPECT_TRUE(endEdits.empty());  // Shift+Return in a multi-line field is a new line, not a submit
}

// The edit ends when the user says the text is complete: Return (a phone keyboard's Done arrives as
// Return) or leaving the field. Shift+Return is a new line where the field has lines, and ends the
// edit like Return where it has none.
TEST_F(InputFieldTest, ReturnEndsTheEditAndShiftReturnStartsALine) {
    const struct {
        const char* name;
        bool multiLine;
        unsigned mods;
        const char* text;
        bool ended;
    } cases[] = {
        {"Return, multi-line", true, ModNone, "ab", true},
        {"Shift+Return, multi-line", true, ModShift, "a\nb", false},
        {"Return, one line", false, ModNone, "ab", true},
        {"Shift+Return, one line", false, ModShift, "ab", true},
    };
    makeField({300, 96}, true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        field->deactivate();
        field->setMultiLine(c.multiLine);
        field->setTextWithoutNotify("");
        endEdits.clear();
        click(at(0));
        type("ab");
        key(Key::Left);
        key(Key::Return, c.mods);
        EXPECT_EQ(field->text(), c.text);
        EXPECT_EQ(field->isFocused(), !c.ended);
        EXPECT_EQ(endEdits, c.ended ? std::vector<std::string>{"ab"} : std::vector<std::string>{});
    }
}

TEST_F(InputFieldTest, DrawsOnlyTheVisibleLinesAndFollowsTheCaret) {
    makeField({110, 96}, true);
    std::string text;
    for (int i = 0; i < 1000; ++i) text += "line " + std::to_string(i) + "\n";
    field->setText(text);
    FixedTextMetrics metrics;
    const auto drawnTexts = [&] {
        std::vector<std::string> out;
        for (const DrawCommand& c : buildDrawList(*scene, host.runtime().viewport(), metrics).commands)
            if (const auto* t = std::get_if<DrawText>(&c)) out.push_back(t->utf8);
        return out;
    };
    EXPECT_EQ(drawnTexts(), (std::vector<std::string>{"line 0", "line 1", "line 2", "line 3", "line 4"}));
    click(at(0));
    key(Key::End, ModCtrl);
    const auto bottom = drawnTexts();
    EXPECT_LE(bottom.size(), 5u);
    EXPECT_EQ(bottom.back(), "line 999");
}

}  // namespace

// Keys that edit a focused field are the field's: a component asking whether an arrow key is
// held (the key screen keys Morse with them) sees it released while the field has the keyboard,
// and an Escape that ends the edit is not also seen (the key screen would leave on it).
TEST_F(InputFieldTest, AFocusedFieldKeepsItsKeysFromTheComponents) {
    makeField();
    const Input& in = host.runtime().input();
    focusWith("abc");
    host.keyDown(Key::Left);
    host.step();
    EXPECT_EQ(field->caretByte(), 2u);  // the field got the key
    EXPECT_FALSE(in.held(Key::Left));
    host.keyDown(Key::Escape);
    host.step();
    EXPECT_FALSE(field->isFocused());    // Escape ended the edit...
    EXPECT_FALSE(in.held(Key::Escape));  // ...and only that
    EXPECT_FALSE(in.held(Key::Left));    // pressed during the edit: the field's until released
    host.keyUp(Key::Left);
    host.keyUp(Key::Escape);
    host.step();
    host.keyDown(Key::Left);
    host.keyDown(Key::Escape);
    host.step();
    EXPECT_TRUE(in.held(Key::Left));  // no field has the keyboard now
    EXPECT_TRUE(in.held(Key::Escape));
    EXPECT_EQ(field->caretByte(), 2u);
}
