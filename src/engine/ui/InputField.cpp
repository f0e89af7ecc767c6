// SPDX-License-Identifier: GPL-3.0-or-later
// The input field widget: focus, keys and text events, the pointer, scrolling and drawing.
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawContext.h"
#include "engine/core/Utf8.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

constexpr float kDefaultFontSize = 14;

}  // namespace

// ---- settings ------------------------------------------------------------------------------

void InputField::setTextComponent(Text* t) {
    if (textComponent_ && textComponent_->field_ == this) textComponent_->field_ = nullptr;
    textComponent_ = t;
    if (t) t->field_ = this;
    wrapped_.invalidate();
}

void InputField::setPlaceholder(Text* t) {
    placeholder_ = t;
    refreshPlaceholder();
}

void InputField::setCharacterLimit(int limit) {
    if (const auto cut = buffer_.setLimit(limit)) assign(*cut, true);
}

Color InputField::caretColor() const {
    if (customCaret_) return caretColor_;
    return textComponent_ ? textComponent_->drawColor() : drawColor();
}

void InputField::setSelection(std::size_t anchor, std::size_t caret) {
    buffer_.select(anchor, caret);
    buffer_.setTypingMerges(false);
    goalX_ = NAN;
    touched();
}

// ---- focus ---------------------------------------------------------------------------------

void InputField::activate() {
    if (!interactable() || !isActiveAndEnabled() || focused_) return;
    if (UiSystem* ui = uiSystem()) ui->setFocus(this);
    else focusRequested_ = true;
}

void InputField::deactivate() {
    focusRequested_ = false;
    if (UiSystem* ui = uiSystem(); focused_ && ui) ui->setFocus(nullptr);
}

void InputField::beginFocus() {
    focused_ = true;
    focusRequested_ = false;
    touched();
    if (runtime().textInputActive) runtime().textInputActive(true, screenRect());
}

void InputField::endFocus() {
    focused_ = false;
    composition_.clear();
    buffer_.place(buffer_.caret(), buffer_.caret());
    buffer_.setTypingMerges(false);
    refreshPlaceholder();
    if (runtime().textInputActive) runtime().textInputActive(false, screenRect());
    onEndEdit.emit(buffer_.text());
}

Rect InputField::screenRect() const {
    const Scene& scene = object().scene();
    const Affine2 m = scene.camera().worldToScreenTransform(runtime().viewport()) * area().localToWorld();
    const Rect r = area().localRect();
    const Vec2 c[4] = {m.apply({r.x, r.y}), m.apply({r.x + r.w, r.y}), m.apply({r.x, r.y + r.h}),
                       m.apply({r.x + r.w, r.y + r.h})};
    float x0 = c[0].x, x1 = x0, y0 = c[0].y, y1 = y0;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// ---- per frame -----------------------------------------------------------------------------

double InputField::nextDue() const {
    const double fade = Selectable::nextDue();
    if (!focused_ || blinkRate_ <= 0) return fade;
    const double half = 0.5 / blinkRate_;
    const double blinks = std::floor((runtime().time().realtime() - blinkStart_) / half) + 1;
    return std::min(fade, blinkStart_ + blinks * half);
}

void InputField::update() {
    Selectable::update();
    if (focused_) {
        const double elapsed = runtime().time().realtime() - blinkStart_;
        if (blinkRate_ <= 0) {
            caretShown_ = true;
        } else {
            const double period = 1.0 / blinkRate_;
            caretShown_ = std::fmod(elapsed, period) < period * 0.5;
        }
    }
    refreshPlaceholder();
}

void InputField::refreshPlaceholder() {
    if (placeholder_) placeholder_->setEnabled(buffer_.text().empty() && composition_.empty());
}

// The caret shows at once after any change, and blinking starts again from there.
void InputField::touched() {
    caretShown_ = true;
    blinkStart_ = runtime().time().realtime();
    keepCaretVisible();
}

// ---- text changes --------------------------------------------------------------------------

void InputField::assign(std::string_view t, bool notify) {
    if (!buffer_.assign(t)) return;
    goalX_ = NAN;
    relayoutAll();
    keepCaretVisible();
    refreshPlaceholder();
    if (notify) onValueChanged.emit(buffer_.text());
}

void InputField::changed() {
    refreshPlaceholder();
    touched();
    onValueChanged.emit(buffer_.text());
}

void InputField::replace(std::size_t from, std::size_t to, std::string_view insert, bool recordUndo) {
    ensureLayout();
    const std::size_t first = wrapped_.firstLineToRewrap(buffer_.text(), from);
    buffer_.replace(from, to, insert, recordUndo);
    wrapped_.edited(buffer_.text(), first, from, to, from + insert.size());
    clampFirst();
}

void InputField::insertTyped(std::string_view raw, bool mayMerge) {
    const std::size_t a = buffer_.selectionStart(), b = buffer_.selectionEnd();
    const std::string s = buffer_.fitLimit(TextBuffer::filter(raw, multiLine_), a, b);
    if (s.empty() && a == b) return;
    buffer_.setTypingMerges(mayMerge && a == b && buffer_.typingMerges());
    replace(a, b, s, true);
    buffer_.place(a + s.size(), a + s.size());
    buffer_.setTypingMerges(mayMerge);
    goalX_ = NAN;
    changed();
}

void InputField::erase(std::size_t from, std::size_t to) {
    if (from >= to) return;
    buffer_.setTypingMerges(false);
    replace(from, to, {}, true);
    buffer_.place(from, from);
    goalX_ = NAN;
    changed();
}

void InputField::eraseSelection() { erase(buffer_.selectionStart(), buffer_.selectionEnd()); }

void InputField::undo() {
    const auto e = buffer_.takeUndo();
    if (!e) return;
    replace(e->at, e->at + e->inserted.size(), e->removed, false);
    buffer_.place(e->anchorBefore, e->caretBefore);
    buffer_.setTypingMerges(false);
    goalX_ = NAN;
    changed();
}

// ---- keys ----------------------------------------------------------------------------------

void InputField::handleEvent(const InputEvent& e) {
    switch (e.type) {
        case InputEvent::Type::KeyDown:
            // While the IME composes, it owns the keys.
            if (composition_.empty()) handleKey(e.key, e.mods);
            break;
        case InputEvent::Type::TextInput:
            composition_.clear();
            insertTyped(e.text, true);
            refreshPlaceholder();
            break;
        case InputEvent::Type::TextEditing:
            composition_ = TextBuffer::filter(e.text, multiLine_);
            refreshPlaceholder();
            touched();
            break;
        case InputEvent::Type::Paste:
            buffer_.setTypingMerges(false);
            insertTyped(e.text, false);
            break;
        default: break;
    }
}

void InputField::moveCaret(std::size_t to, bool extend) {
    buffer_.place(extend ? buffer_.anchor() : to, to);
    buffer_.setTypingMerges(false);
    touched();
}

void InputField::handleKey(Key key, unsigned mods) {
    const bool shift = (mods & ModShift) != 0;
    const bool ctrl = (mods & ModCtrl) != 0;
    ensureLayout();
    const std::size_t lo = buffer_.selectionStart(), hi = buffer_.selectionEnd();
    const std::string& text = buffer_.text();
    const std::size_t caret = buffer_.caret();
    const auto verticalMove = [&](long lines) {
        const std::size_t line = lineAt(caret);
        if (std::isnan(goalX_)) goalX_ = xAt(line, caret);
        const float goal = goalX_;
        const long target = std::clamp(static_cast<long>(line) + lines, 0L, static_cast<long>(laidOut().size()) - 1);
        std::size_t to = byteAtX(static_cast<std::size_t>(target), goal);
        if (target == static_cast<long>(line) && lines < 0) to = 0;
        if (target == static_cast<long>(line) && lines > 0) to = text.size();
        moveCaret(to, shift);
        goalX_ = goal;
    };
    switch (key) {
        case Key::Left:
            if (hasSelection() && !shift) moveCaret(lo, false);
            else moveCaret(ctrl ? buffer_.wordLeft(caret) : utf8::prev(text, caret), shift);
            goalX_ = NAN;
            break;
        case Key::Right:
            if (hasSelection() && !shift) moveCaret(hi, false);
            else moveCaret(ctrl ? buffer_.wordRight(caret) : utf8::next(text, caret), shift);
            goalX_ = NAN;
            break;
        case Key::Up: verticalMove(-1); break;
        case Key::Down: verticalMove(1); break;
        case Key::PageUp: verticalMove(-static_cast<long>(std::max<std::size_t>(1, visibleLineCount()))); break;
        case Key::PageDown: verticalMove(static_cast<long>(std::max<std::size_t>(1, visibleLineCount()))); break;
        case Key::Home:
            moveCaret(ctrl ? 0 : laidOut()[lineAt(caret)].begin, shift);
            goalX_ = NAN;
            break;
        case Key::End:
            moveCaret(ctrl ? text.size() : lineLimit(lineAt(caret)), shift);
            goalX_ = NAN;
            break;
        case Key::Backspace:
            if (hasSelection()) eraseSelection();
            else erase(ctrl ? buffer_.wordLeft(caret) : utf8::prev(text, caret), caret);
            break;
        case Key::Delete:
            if (hasSelection()) eraseSelection();
            else erase(caret, ctrl ? buffer_.wordRight(caret) : utf8::next(text, caret));
            break;
        // Return ends the edit in every field, as the phone keyboard's Done does (it arrives as
        // Return): a text is handed over when the user says it is complete, not at each line.
        case Key::Return:
            if (multiLine_ && shift) {
                buffer_.setTypingMerges(false);
                insertTyped("\n", false);
            } else {
                deactivate();
            }
            break;
        case Key::Escape: deactivate(); break;
        case Key::A:
            if (ctrl) {
                buffer_.place(0, caret);
                moveCaret(text.size(), true);
            }
            break;
        case Key::C:
        case Key::X:
            if (ctrl && hasSelection()) {
                if (runtime().setClipboardText) runtime().setClipboardText(selectedText());
                if (key == Key::X) eraseSelection();
            }
            break;
        case Key::Z:
            if (ctrl) undo();
            break;
        default: break;
    }
}

// ---- pointer -------------------------------------------------------------------------------

void InputField::pointerPressed(Vec2 world) {
    goalX_ = NAN;
    moveCaret(byteAtWorld(world), false);
}

void InputField::pointerDragged(Vec2 world) {
    goalX_ = NAN;
    moveCaret(byteAtWorld(world), true);
}

// ---- layout --------------------------------------------------------------------------------

SceneObject& InputField::area() const { return textComponent_ ? textComponent_->object() : object(); }

float InputField::fontSize() const {
    const float s = textComponent_ ? static_cast<float>(textComponent_->fontSize()) : kDefaultFontSize;
    return s > 0 ? s : 1.0f;
}

float InputField::lineStep() {
    const float h = wrapped_.advances().lineHeight(fontSize());
    const float spacing = textComponent_ ? textComponent_->lineSpacing() : 1.0f;
    return spacing > 0 ? h * spacing : h;
}

float InputField::wrapWidth() const {
    const float w = area().size.x;
    return multiLine_ && w > 0 ? w : kNoWrap;
}

void InputField::ensureLayout() {
    if (!layoutCurrent()) relayoutAll();
}

void InputField::relayoutAll() {
    wrapped_.relayout(buffer_.text(), wrapWidth(), fontSize());
    clampFirst();
}

void InputField::clampFirst() { first_ = std::min(first_, laidOut().size() - 1); }

const std::vector<TextLine>& InputField::lines() {
    ensureLayout();
    return laidOut();
}

std::size_t InputField::visibleLineCount() {
    const float h = area().size.y;
    const float lineHeight = wrapped_.advances().lineHeight(fontSize());
    if (h <= 0) return laidOut().size();
    if (h < lineHeight) return 1;
    return static_cast<std::size_t>((h - lineHeight) / lineStep() + 1e-4f) + 1;
}

// From the area's top to the first shown line's top: the alignment's share of the free height.
float InputField::topOffset() {
    const Rect r = area().localRect();
    const float lineHeight = wrapped_.advances().lineHeight(fontSize());
    const float block = static_cast<float>(laidOut().size() - 1) * lineStep() + lineHeight;
    if (r.h <= 0 || block >= r.h || !textComponent_) return 0;
    return (r.h - block) * anchorY(textComponent_->alignment());
}

float InputField::lineTop(std::size_t line) {
    const Rect r = area().localRect();
    return r.y + r.h - topOffset() - (static_cast<float>(line) - static_cast<float>(first_)) * lineStep();
}

float InputField::lineX(std::size_t line) {
    const Rect r = area().localRect();
    const float ax = textComponent_ ? anchorX(textComponent_->alignment()) : 0.0f;
    const float w = laidOut()[line].width;
    if (!multiLine_ && w > r.w) return r.x - scrollX_;
    return r.x + (r.w - w) * ax;
}

float InputField::xAt(std::size_t line, std::size_t byte) {
    const TextLine& l = laidOut()[line];
    byte = std::clamp(byte, l.begin, std::max(l.begin, lineLimit(line)));
    const std::string_view before = std::string_view(buffer_.text()).substr(l.begin, byte - l.begin);
    return lineX(line) + wrapped_.advances().width(before, fontSize());
}

std::size_t InputField::byteAtX(std::size_t line, float x) {
    const TextLine& l = laidOut()[line];
    const std::size_t limit = std::max(l.begin, lineLimit(line));
    float at = lineX(line);
    std::size_t i = l.begin;
    while (i < limit) {
        const std::size_t k = utf8::next(buffer_.text(), i);
        const float w = wrapped_.advances().width(std::string_view(buffer_.text()).substr(i, k - i), fontSize());
        if (x < at + w * 0.5f) return i;
        at += w;
        i = k;
    }
    return limit;
}

std::size_t InputField::byteAtWorld(Vec2 world) {
    ensureLayout();
    const Vec2 local = area().localToWorld().inverse().apply(world);
    const float fromTop = lineTop(first_) - local.y;
    const float row = std::floor(fromTop / lineStep());
    const long line =
        std::clamp(static_cast<long>(first_) + static_cast<long>(row), 0L, static_cast<long>(laidOut().size()) - 1);
    return byteAtX(static_cast<std::size_t>(line), local.x);
}

void InputField::scrollLines(int delta) {
    ensureLayout();
    const std::size_t shown = std::max<std::size_t>(1, visibleLineCount());
    const long maxFirst = static_cast<long>(laidOut().size() > shown ? laidOut().size() - shown : 0);
    first_ = static_cast<std::size_t>(std::clamp(static_cast<long>(first_) + delta, 0L, maxFirst));
}

void InputField::keepCaretVisible() {
    ensureLayout();
    const std::size_t line = lineAt(buffer_.caret());
    const std::size_t shown = std::max<std::size_t>(1, visibleLineCount());
    if (line < first_) first_ = line;
    if (line >= first_ + shown) first_ = line - shown + 1;
    // No empty room below the text while there is text above the view.
    first_ = std::min(first_, laidOut().size() > shown ? laidOut().size() - shown : 0);
    if (!multiLine_) {
        const float width = area().size.x;
        const float lineWidth = laidOut()[line].width;
        if (width <= 0 || lineWidth <= width) {
            scrollX_ = 0;
        } else {
            const std::size_t begin = laidOut()[line].begin;
            const std::string_view before = std::string_view(buffer_.text()).substr(begin, buffer_.caret() - begin);
            const float x = wrapped_.advances().width(before, fontSize());
            const float margin = fontSize() * 0.1f;
            if (x - scrollX_ > width - margin) scrollX_ = x - width + margin;
            if (x < scrollX_) scrollX_ = x;
            scrollX_ = std::clamp(scrollX_, 0.0f, std::max(0.0f, lineWidth - width + margin));
        }
    }
}

// ---- drawing -------------------------------------------------------------------------------

void InputField::draw(DrawContext& ctx) {
    if (!textComponent_) drawText(ctx);
}

void InputField::drawText(DrawContext& ctx) {
    const float scale = ctx.pixelScale();
    if (!(scale > 0)) return;
    const float size = fontSize();
    // Learn the backend's advances; each pass measures what the previous layout met first. With
    // the same metrics only code points laid out since the last draw can be new, so only their
    // lines are re-wrapped: typing a letter the text did not hold yet stays cheap.
    for (int pass = 0; pass < 4; ++pass) {
        if (!wrapped_.learn(buffer_.text(), ctx.metrics(), size * scale, wrapWidth(), size)) break;
        clampFirst();
        keepCaretVisible();
    }
    ensureLayout();
    // Every code point of the text has been measured and learned by now.
    wrapped_.learned();

    const Rect r = area().localRect();
    const bool clip = r.w > 0 && r.h > 0;
    if (clip) ctx.pushClip(r);
    const float lineHeight = wrapped_.advances().lineHeight(size);
    const float ascent = wrapped_.advances().ascent(size), descent = wrapped_.advances().descent(size);
    const Color textColor = textComponent_ ? textComponent_->drawColor() : drawColor();
    const std::size_t lo = buffer_.selectionStart(), hi = buffer_.selectionEnd();
    const std::size_t caretLine = lineAt(buffer_.caret());
    const std::size_t last = std::min(laidOut().size(), first_ + visibleLineCount() + 1);
    float caretX = 0, caretTop = 0;
    for (std::size_t i = first_; i < last; ++i) {
        const TextLine& l = laidOut()[i];
        const float top = lineTop(i);
        const float baseline = top - (lineHeight - ascent - descent) * 0.5f - ascent;
        const float x = lineX(i);
        const std::size_t spanEnd = isLastLine(l, buffer_.text().size()) ? buffer_.text().size() : l.next;
        if (hi > lo && lo < spanEnd && hi > l.begin) {
            const float x0 = xAt(i, std::max(lo, l.begin));
            float x1 = xAt(i, std::min(hi, lineLimit(i)));
            if (l.hardBreak && hi >= l.next) x1 += size * 0.25f;  // the line break is selected too
            ctx.rect({x0, top - lineHeight, x1 - x0, lineHeight}, selectionColor_);
        }
        const std::string_view body = std::string_view(buffer_.text()).substr(l.begin, l.end - l.begin);
        if (i == caretLine && !composition_.empty()) {
            const std::size_t split = std::clamp(buffer_.caret(), l.begin, std::max(l.begin, l.end));
            const std::string_view before = std::string_view(buffer_.text()).substr(l.begin, split - l.begin);
            const float compX = xAt(i, buffer_.caret());
            const float compW = wrapped_.advances().width(composition_, size);
            ctx.text(std::string(before), {x, baseline}, size, textColor);
            ctx.text(composition_, {compX, baseline}, size, textColor);
            ctx.rect({compX, baseline - descent * 0.5f, compW, std::max(size * 0.06f, 1.0f / scale)}, textColor);
            if (split < l.end)
                ctx.text(std::string(std::string_view(buffer_.text()).substr(split, l.end - split)),
                         {compX + compW, baseline}, size, textColor);
            caretX = compX + compW;
        } else {
            ctx.text(std::string(body), {x, baseline}, size, textColor);
            if (i == caretLine) caretX = xAt(i, buffer_.caret());
        }
        if (i == caretLine) caretTop = top;
    }
    if (focused_ && caretShown_ && caretLine >= first_ && caretLine < last) {
        const float w = caretWidth_ > 0 ? caretWidth_ : std::max(size * 0.06f, 1.5f / scale);
        ctx.rect({caretX - w * 0.5f, caretTop - lineHeight, w, lineHeight}, caretColor());
    }
    if (clip) ctx.popClip();
}

}  // namespace engine
