// SPDX-License-Identifier: GPL-3.0-or-later
// The text an input field edits, without layout or drawing: the UTF-8 text, the caret and the
// selection anchor (byte offsets, always at code point starts), the character limit (code points;
// 0: none), the undo history (typing in a run merges into one step), and the rules for what typed
// or pasted text may hold.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TextBuffer {
public:
    // One undoable change: bytes [at, at + removed.size()) became `inserted`.
    struct Edit {
        std::size_t at;
        std::string removed, inserted;
        std::size_t caretBefore, anchorBefore;
    };

    const std::string& text() const { return text_; }
    std::size_t codePoints() const { return codePoints_; }

    // Replaces the whole text (made valid UTF-8 and cut to the limit); the history goes, the caret
    // and anchor stay where they were, snapped to the new text. False when nothing changed.
    bool assign(std::string_view t);
    int limit() const { return limit_; }
    // Sets the limit; returns the text cut to it when the current text is longer.
    std::optional<std::string> setLimit(int limit);
    // How much of s fits in place of bytes [from, to) under the limit.
    std::string fitLimit(std::string s, std::size_t from, std::size_t to) const;
    // Typed or pasted text as the text may hold it: valid UTF-8 without control characters, line
    // breaks kept where the field has lines and made spaces where it has one.
    static std::string filter(std::string_view raw, bool multiLine);

    std::size_t caret() const { return caret_; }
    std::size_t anchor() const { return anchor_; }
    bool hasSelection() const { return caret_ != anchor_; }
    std::size_t selectionStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
    std::size_t selectionEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
    std::string selectedText() const;
    // Both snapped to code point starts.
    void select(std::size_t anchor, std::size_t caret);
    // As given (offsets the buffer itself handed out).
    void place(std::size_t anchor, std::size_t caret) {
        anchor_ = anchor;
        caret_ = caret;
    }
    std::size_t snapToCodePoint(std::size_t byte) const;
    // Where Ctrl+Left and Ctrl+Right go from byte i: over spaces, then over a word.
    std::size_t wordLeft(std::size_t i) const;
    std::size_t wordRight(std::size_t i) const;

    // Replaces bytes [from, to), recording the change for undo when asked; typed text merges into
    // the previous step while typing merges (see setTypingMerges).
    void replace(std::size_t from, std::size_t to, std::string_view insert, bool recordUndo);
    // Whether the next typed insertion joins the last undo step; any other action ends a run.
    bool typingMerges() const { return mergeTyping_; }
    void setTypingMerges(bool merges) { mergeTyping_ = merges; }
    // The last step, taken off the history.
    std::optional<Edit> takeUndo();

private:
    std::string text_;
    std::size_t codePoints_ = 0;
    std::size_t caret_ = 0, anchor_ = 0;
    int limit_ = 0;
    bool mergeTyping_ = false;
    std::vector<Edit> undo_;
};

}  // namespace engine
