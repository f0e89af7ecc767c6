// SPDX-License-Identifier: GPL-3.0-or-later
// A text entry field. Setting the text by code runs the change handlers when the text changed;
// user edits do too. The end-of-edit handlers run on submit (Return, or the phone keyboard's Done)
// and when the field loses focus; Shift+Return starts a new line in a multi-line field. Editing
// follows desktop and phone habits: a blinking caret, selection (shift with the arrows, Home and
// End; pointer drag; Ctrl+A), Backspace and Delete (Ctrl: a word),
// arrows (Ctrl: by words), Home/End (Ctrl: the whole text), Page Up/Down, Ctrl+C/X to the clipboard
// hook, paste, committed text input, the IME's composition shown underlined at the caret, Ctrl+Z
// to undo; on focus the runtime's textInputActive hook starts the on-screen keyboard or IME.
// Characters are code points; the character limit (0: none) counts them.
//
// The text is drawn by the field in its text component's rectangle with that component's size,
// colour, alignment and line spacing; the placeholder is shown only while the text is empty. The
// field is three parts: the text with its caret, selection and undo (TextBuffer), its lines, which
// an edit re-wraps only around itself (WrappedLines), and this widget (focus, IME, keys, pointer,
// scrolling, drawing). Only the visible lines are drawn, so a long text costs per keystroke about
// what the edit costs (and a shift of the later lines' offsets).
#pragma once
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/input/InputEvent.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextBuffer.h"
#include "engine/ui/WrappedLines.h"

namespace engine {

class SceneObject;
class Text;

class InputField : public Selectable {
public:
    Signal<const std::string&> onValueChanged;
    Signal<const std::string&> onEndEdit;

    const std::string& text() const { return buffer_.text(); }
    void setText(std::string_view t) { assign(t, true); }
    void setTextWithoutNotify(std::string_view t) { assign(t, false); }

    Text* textComponent() const { return textComponent_; }
    void setTextComponent(Text* t);
    Text* placeholder() const { return placeholder_; }
    void setPlaceholder(Text* t);
    bool multiLine() const { return multiLine_; }
    void setMultiLine(bool m) { multiLine_ = m; }
    int characterLimit() const { return buffer_.limit(); }
    void setCharacterLimit(int limit);

    // Caret colour: the text's colour unless set.
    Color caretColor() const;
    void setCaretColor(Color c) {
        caretColor_ = c;
        customCaret_ = true;
    }
    Color selectionColor() const { return selectionColor_; }
    void setSelectionColor(Color c) { selectionColor_ = c; }
    // Local units; 0: a thin caret scaled to the font.
    float caretWidth() const { return caretWidth_; }
    void setCaretWidth(float w) { caretWidth_ = w; }
    // Blinks per second; 0: always shown.
    float caretBlinkRate() const { return blinkRate_; }
    void setCaretBlinkRate(float r) { blinkRate_ = r; }

    bool isFocused() const { return focused_; }
    // Focus by code, as a press on the field does; and ending the edit by code.
    void activate();
    void deactivate();

    // Caret and selection anchor as byte offsets into text(), always at code point starts.
    std::size_t caretByte() const { return buffer_.caret(); }
    std::size_t anchorByte() const { return buffer_.anchor(); }
    void setSelection(std::size_t anchor, std::size_t caret);
    bool hasSelection() const { return buffer_.hasSelection(); }
    std::string selectedText() const { return buffer_.selectedText(); }
    // The IME's text being composed (not part of text() until committed).
    const std::string& composition() const { return composition_; }
    bool caretVisible() const { return focused_ && caretShown_; }

    // The current layout in the text area's local units, and the first line shown.
    const std::vector<TextLine>& lines();
    std::size_t firstVisibleLine() const { return first_; }
    void scrollLines(int delta);
    // How many lines the last relayout wrapped, whole or after an edit: what it cost (for tests
    // and benchmarks).
    std::size_t rewrappedLines() const { return wrapped_.rewrapped(); }

    // A keyboard or text event for the focused field (the UiSystem routes them).
    void handleEvent(const InputEvent& e);

    void update() override;
    // The fade's frames, and the caret's next blink while focused.
    double nextDue() const override;
    // Its caret blinks and its edits show through update().
    bool restsUntilWoken() const override { return false; }
    void draw(DrawContext& ctx) override;
    // Its caret, selection, composition and scrolling are many states: drawn anew at every render.
    std::uint64_t drawVersion() const override { return kDrawsAnew; }
    InputField* textField() override { return this; }
    // A multi-line field scrolls three lines a wheel step.
    bool wheel(float steps) override {
        if (!multiLine_) return false;
        scrollLines(-static_cast<int>(steps * 3));
        return true;
    }

protected:
    Graphic* defaultTargetGraphic() const override { return firstPlainGraphic(); }
    void pointerPressed(Vec2 world) override;
    void pointerDragged(Vec2 world) override;
    bool followsDrag() const override { return true; }

private:
    friend class UiSystem;
    friend class Text;

    // Focus changes, made by the UiSystem.
    void beginFocus();
    void endFocus();
    // The text component's draw lands here: the field draws its own text.
    void drawText(DrawContext& ctx);

    void assign(std::string_view t, bool notify);
    // Replaces bytes [from, to) and re-wraps the touched lines.
    void replace(std::size_t from, std::size_t to, std::string_view insert, bool recordUndo);
    void insertTyped(std::string_view raw, bool mayMerge);
    void eraseSelection();
    void erase(std::size_t from, std::size_t to);
    void undo();
    void handleKey(Key key, unsigned mods);
    void moveCaret(std::size_t to, bool extend);
    void changed();
    void touched();

    // Layout.
    SceneObject& area() const;
    float fontSize() const;
    float lineStep();
    float wrapWidth() const;
    bool layoutCurrent() const { return wrapped_.current(wrapWidth(), fontSize()); }
    void ensureLayout();
    void relayoutAll();
    // The first line shown stays within the lines.
    void clampFirst();
    const std::vector<TextLine>& laidOut() const { return wrapped_.lines(); }
    std::size_t lineAt(std::size_t byte) const { return wrapped_.lineAt(byte); }
    std::size_t lineLimit(std::size_t line) const { return wrapped_.lineLimit(buffer_.text(), line); }
    std::size_t visibleLineCount();
    float topOffset();
    float lineTop(std::size_t line);
    float lineX(std::size_t line);
    float xAt(std::size_t line, std::size_t byte);
    std::size_t byteAtX(std::size_t line, float x);
    std::size_t byteAtWorld(Vec2 world);
    void keepCaretVisible();
    Rect screenRect() const;
    void refreshPlaceholder();

    TextBuffer buffer_;
    WrappedLines wrapped_;
    std::string composition_;
    Text* textComponent_ = nullptr;
    Text* placeholder_ = nullptr;
    bool multiLine_ = false;
    Color caretColor_;
    bool customCaret_ = false;
    Color selectionColor_{90, 150, 240, 140};
    float caretWidth_ = 0;
    float blinkRate_ = 0.85f;

    bool focused_ = false;
    bool focusRequested_ = false;
    bool caretShown_ = true;
    double blinkStart_ = 0;
    float goalX_ = NAN;  // kept across Up/Down
    std::size_t first_ = 0;
    float scrollX_ = 0;
};

}  // namespace engine
