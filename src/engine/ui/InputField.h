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
// colour, alignment and line spacing; the placeholder is shown only while the text is empty.
// The layout is kept line by line and an edit re-wraps only the lines it touches: from the line
// above it until the fresh line starts meet the old ones again, the lines after that being the
// old ones moved; a letter the text did not hold before is measured at the next draw and only its
// lines are re-wrapped again. Only the visible lines are drawn, so a long text costs per keystroke
// about what the edit costs (and a shift of the later lines' offsets).
#pragma once
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/input/InputEvent.h"
#include "engine/render/AdvanceCache.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Selectable.h"

namespace engine {

class SceneObject;
class Text;

class InputField : public Selectable {
public:
    Signal<const std::string&> onValueChanged;
    Signal<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void setText(std::string_view t) { assign(t, true); }
    void setTextWithoutNotify(std::string_view t) { assign(t, false); }

    Text* textComponent() const { return textComponent_; }
    void setTextComponent(Text* t);
    Text* placeholder() const { return placeholder_; }
    void setPlaceholder(Text* t);
    bool multiLine() const { return multiLine_; }
    void setMultiLine(bool m) { multiLine_ = m; }
    int characterLimit() const { return limit_; }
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
    std::size_t caretByte() const { return caret_; }
    std::size_t anchorByte() const { return anchor_; }
    void setSelection(std::size_t anchor, std::size_t caret);
    bool hasSelection() const { return caret_ != anchor_; }
    std::string selectedText() const;
    // The IME's text being composed (not part of text() until committed).
    const std::string& composition() const { return composition_; }
    bool caretVisible() const { return focused_ && caretShown_; }

    // The current layout in the text area's local units, and the first line shown.
    const std::vector<TextLine>& lines();
    std::size_t firstVisibleLine() const { return first_; }
    void scrollLines(int delta);
    // How many lines the last relayout wrapped, whole or after an edit: what it cost (for tests
    // and benchmarks).
    std::size_t rewrappedLines() const { return rewrapped_; }

    // A keyboard or text event for the focused field (the UiSystem routes them).
    void handleEvent(const InputEvent& e);

    void update() override;
    void draw(DrawContext& ctx) override;

protected:
    Graphic* defaultTargetGraphic() const override { return firstPlainGraphic(); }
    void pointerPressed(Vec2 world) override;
    void pointerDragged(Vec2 world) override;
    bool followsDrag() const override { return true; }

private:
    friend class UiSystem;
    friend class Text;

    struct Edit {
        std::size_t at;
        std::string removed, inserted;
        std::size_t caretBefore, anchorBefore;
    };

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
    std::string filterInput(std::string_view raw) const;
    std::size_t snapToCodePoint(std::size_t byte) const;

    // Layout.
    SceneObject& area() const;
    float fontSize() const;
    float lineStep();
    float wrapWidth() const;
    bool layoutCurrent() const;
    void ensureLayout();
    void relayoutAll();
    std::size_t firstLineToRewrap(std::size_t from) const;
    // Re-wraps from line `first` after bytes [from, to) of the laid-out text became
    // [from, editEnd), delta = editEnd - to.
    void rewrap(std::size_t first, std::size_t to, std::size_t editEnd, std::ptrdiff_t delta);
    void trackUnlearned(std::size_t from, std::size_t to, std::size_t editEnd);
    std::size_t lineAt(std::size_t byte) const;
    std::size_t lineLimit(std::size_t line) const;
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

    std::string text_;
    std::size_t codePoints_ = 0;
    std::size_t caret_ = 0, anchor_ = 0;
    std::string composition_;
    Text* textComponent_ = nullptr;
    Text* placeholder_ = nullptr;
    bool multiLine_ = false;
    int limit_ = 0;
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
    bool mergeTyping_ = false;
    std::vector<Edit> undo_;

    AdvanceCache advances_;
    std::vector<TextLine> lines_;
    bool layoutValid_ = false;
    float layoutWidth_ = 0, layoutFont_ = 0;
    std::size_t rewrapped_ = 0;
    // Bytes laid out since the advances were last learned: the only place where a code point may
    // have been measured with the fallback advance. Empty when from == to.
    std::size_t unlearnedFrom_ = 0, unlearnedTo_ = 0;
    const TextMetrics* learnedSource_ = nullptr;  // compared, never used
    float learnedPx_ = 0;
    std::size_t first_ = 0;
    float scrollX_ = 0;
};

}  // namespace engine
