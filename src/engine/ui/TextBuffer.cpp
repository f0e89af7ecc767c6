// SPDX-License-Identifier: GPL-3.0-or-later
// Text, caret, selection and undo over code points.
#include "engine/ui/TextBuffer.h"

#include <algorithm>

#include "engine/core/Utf8.h"

namespace engine {
namespace {

constexpr std::size_t kMaxUndo = 200;

bool isSpaceByte(char c) { return c == ' ' || c == '\t'; }

}  // namespace

bool TextBuffer::assign(std::string_view t) {
    std::string next = utf8::sanitize(t);
    if (limit_ > 0) next.resize(utf8::prefixBytes(next, limit_));
    if (next == text_) return false;
    text_ = std::move(next);
    codePoints_ = utf8::count(text_);
    undo_.clear();
    mergeTyping_ = false;
    // The caret stays where it was (a handler that rewrites the text keeps the user's place).
    caret_ = snapToCodePoint(caret_);
    anchor_ = snapToCodePoint(anchor_);
    return true;
}

std::optional<std::string> TextBuffer::setLimit(int limit) {
    limit_ = std::max(0, limit);
    if (limit_ > 0 && codePoints_ > static_cast<std::size_t>(limit_))
        return std::string(std::string_view(text_).substr(0, utf8::prefixBytes(text_, limit_)));
    return std::nullopt;
}

std::string TextBuffer::fitLimit(std::string s, std::size_t from, std::size_t to) const {
    if (limit_ > 0) {
        const std::size_t kept = codePoints_ - utf8::count(std::string_view(text_).substr(from, to - from));
        const std::size_t room = kept < static_cast<std::size_t>(limit_) ? limit_ - kept : 0;
        s.resize(utf8::prefixBytes(s, room));
    }
    return s;
}

std::string TextBuffer::filter(std::string_view raw, bool multiLine) {
    const std::string valid = utf8::sanitize(raw);
    std::string out;
    out.reserve(valid.size());
    for (char ch : valid) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\r') continue;
        if (c == '\n') {
            out += multiLine ? '\n' : ' ';
            continue;
        }
        if ((c < 0x20 && c != '\t') || c == 0x7F) continue;
        out += ch;
    }
    return out;
}

std::string TextBuffer::selectedText() const {
    return text_.substr(selectionStart(), selectionEnd() - selectionStart());
}

void TextBuffer::select(std::size_t anchor, std::size_t caret) {
    anchor_ = snapToCodePoint(anchor);
    caret_ = snapToCodePoint(caret);
}

std::size_t TextBuffer::snapToCodePoint(std::size_t i) const {
    i = std::min(i, text_.size());
    while (i > 0 && i < text_.size() && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
    return i;
}

std::size_t TextBuffer::wordLeft(std::size_t i) const {
    while (i > 0 && isSpaceByte(text_[i - 1])) --i;
    while (i > 0 && !isSpaceByte(text_[i - 1]) && text_[i - 1] != '\n') i = utf8::prev(text_, i);
    return i;
}

std::size_t TextBuffer::wordRight(std::size_t i) const {
    while (i < text_.size() && !isSpaceByte(text_[i]) && text_[i] != '\n') i = utf8::next(text_, i);
    while (i < text_.size() && isSpaceByte(text_[i])) ++i;
    return i;
}

void TextBuffer::replace(std::size_t from, std::size_t to, std::string_view insert, bool recordUndo) {
    const std::string_view removed = std::string_view(text_).substr(from, to - from);
    if (recordUndo) {
        Edit e{from, std::string(removed), std::string(insert), caret_, anchor_};
        if (mergeTyping_ && !undo_.empty() && removed.empty() && undo_.back().removed.empty() &&
            undo_.back().at + undo_.back().inserted.size() == from) {
            undo_.back().inserted += insert;
        } else {
            if (undo_.size() >= kMaxUndo) undo_.erase(undo_.begin());
            undo_.push_back(std::move(e));
        }
    }
    codePoints_ = codePoints_ - utf8::count(removed) + utf8::count(insert);
    text_.replace(from, to - from, insert);
}

std::optional<TextBuffer::Edit> TextBuffer::takeUndo() {
    if (undo_.empty()) return std::nullopt;
    Edit e = std::move(undo_.back());
    undo_.pop_back();
    return e;
}

}  // namespace engine
