// Input field editing, incremental layout and drawing.
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawContext.h"
#include "engine/render/Utf8.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

constexpr std::size_t kMaxUndo = 200;
constexpr float kDefaultFontSize = 14;

bool isSpaceByte(char c) { return c == ' ' || c == '\t'; }

}  // namespace

// ---- settings ------------------------------------------------------------------------------

void InputField::setTextComponent(Text* t) {
    if (textComponent_ && textComponent_->field_ == this) textComponent_->field_ = nullptr;
    textComponent_ = t;
    if (t) t->field_ = this;
    layoutValid_ = false;
}

void InputField::setPlaceholder(Text* t) {
    placeholder_ = t;
    refreshPlaceholder();
}

void InputField::setCharacterLimit(int limit) {
    limit_ = std::max(0, limit);
    if (limit_ > 0 && codePoints_ > static_cast<std::size_t>(limit_))
        assign(std::string_view(text_).substr(0, utf8::prefixBytes(text_, limit_)), true);
}

Color InputField::caretColor() const {
    if (customCaret_) return caretColor_;
    return textComponent_ ? textComponent_->drawColor() : drawColor();
}

std::string InputField::selectedText() const {
    const std::size_t a = std::min(caret_, anchor_), b = std::max(caret_, anchor_);
    return text_.substr(a, b - a);
}

std::size_t InputField::snapToCodePoint(std::size_t i) const {
    i = std::min(i, text_.size());
    while (i > 0 && i < text_.size() && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
    return i;
}

void InputField::setSelection(std::size_t anchor, std::size_t caret) {
    anchor_ = snapToCodePoint(anchor);
    caret_ = snapToCodePoint(caret);
    mergeTyping_ = false;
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
    anchor_ = caret_;
    mergeTyping_ = false;
    refreshPlaceholder();
    if (runtime().textInputActive) runtime().textInputActive(false, screenRect());
    onEndEdit.emit(text_);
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
    if (placeholder_) placeholder_->setEnabled(text_.empty() && composition_.empty());
}

// The caret shows at once after any change, and blinking starts again from there.
void InputField::touched() {
    caretShown_ = true;
    blinkStart_ = runtime().time().realtime();
    keepCaretVisible();
}

// ---- text changes --------------------------------------------------------------------------

std::string InputField::filterInput(std::string_view raw) const {
    const std::string valid = utf8::sanitize(raw);
    std::string out;
    out.reserve(valid.size());
    for (char ch : valid) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\r') continue;
        if (c == '\n') {
            out += multiLine_ ? '\n' : ' ';
            continue;
        }
        if ((c < 0x20 && c != '\t') || c == 0x7F) continue;
        out += ch;
    }
    return out;
}

void InputField::assign(std::string_view t, bool notify) {
    std::string next = utf8::sanitize(t);
    if (limit_ > 0) next.resize(utf8::prefixBytes(next, limit_));
    if (next == text_) return;
    text_ = std::move(next);
    codePoints_ = utf8::count(text_);
    undo_.clear();
    mergeTyping_ = false;
    goalX_ = NAN;
    relayoutAll();
    // The caret stays where it was (a handler that rewrites the text keeps the user's place).
    caret_ = snapToCodePoint(caret_);
    anchor_ = snapToCodePoint(anchor_);
    keepCaretVisible();
    refreshPlaceholder();
    if (notify) onValueChanged.emit(text_);
}

void InputField::changed() {
    refreshPlaceholder();
    touched();
    onValueChanged.emit(text_);
}

void InputField::replace(std::size_t from, std::size_t to, std::string_view insert, bool recordUndo) {
    ensureLayout();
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

    const std::size_t first = firstLineToRewrap(from);
    text_.replace(from, to - from, insert);
    const std::size_t editEnd = from + insert.size();
    trackUnlearned(from, to, editEnd);
    rewrap(first, to, editEnd, static_cast<std::ptrdiff_t>(insert.size()) - static_cast<std::ptrdiff_t>(to - from));
}

void InputField::insertTyped(std::string_view raw, bool mayMerge) {
    std::string s = filterInput(raw);
    const std::size_t a = std::min(caret_, anchor_), b = std::max(caret_, anchor_);
    if (limit_ > 0) {
        const std::size_t kept = codePoints_ - utf8::count(std::string_view(text_).substr(a, b - a));
        const std::size_t room = kept < static_cast<std::size_t>(limit_) ? limit_ - kept : 0;
        s.resize(utf8::prefixBytes(s, room));
    }
    if (s.empty() && a == b) return;
    mergeTyping_ = mayMerge && a == b && mergeTyping_;
    replace(a, b, s, true);
    caret_ = anchor_ = a + s.size();
    mergeTyping_ = mayMerge;
    goalX_ = NAN;
    changed();
}

void InputField::erase(std::size_t from, std::size_t to) {
    if (from >= to) return;
    mergeTyping_ = false;
    replace(from, to, {}, true);
    caret_ = anchor_ = from;
    goalX_ = NAN;
    changed();
}

void InputField::eraseSelection() { erase(std::min(caret_, anchor_), std::max(caret_, anchor_)); }

void InputField::undo() {
    if (undo_.empty()) return;
    const Edit e = std::move(undo_.back());
    undo_.pop_back();
    replace(e.at, e.at + e.inserted.size(), e.removed, false);
    caret_ = e.caretBefore;
    anchor_ = e.anchorBefore;
    mergeTyping_ = false;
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
            composition_ = filterInput(e.text);
            refreshPlaceholder();
            touched();
            break;
        case InputEvent::Type::Paste:
            mergeTyping_ = false;
            insertTyped(e.text, false);
            break;
        default: break;
    }
}

void InputField::moveCaret(std::size_t to, bool extend) {
    caret_ = to;
    if (!extend) anchor_ = to;
    mergeTyping_ = false;
    touched();
}

void InputField::handleKey(Key key, unsigned mods) {
    const bool shift = (mods & ModShift) != 0;
    const bool ctrl = (mods & ModCtrl) != 0;
    ensureLayout();
    const std::size_t lo = std::min(caret_, anchor_), hi = std::max(caret_, anchor_);
    const auto wordLeft = [&](std::size_t i) {
        while (i > 0 && isSpaceByte(text_[i - 1])) --i;
        while (i > 0 && !isSpaceByte(text_[i - 1]) && text_[i - 1] != '\n') i = utf8::prev(text_, i);
        return i;
    };
    const auto wordRight = [&](std::size_t i) {
        while (i < text_.size() && !isSpaceByte(text_[i]) && text_[i] != '\n') i = utf8::next(text_, i);
        while (i < text_.size() && isSpaceByte(text_[i])) ++i;
        return i;
    };
    const auto verticalMove = [&](long lines) {
        const std::size_t line = lineAt(caret_);
        if (std::isnan(goalX_)) goalX_ = xAt(line, caret_);
        const float goal = goalX_;
        const long target = std::clamp(static_cast<long>(line) + lines, 0L, static_cast<long>(lines_.size()) - 1);
        std::size_t to = byteAtX(static_cast<std::size_t>(target), goal);
        if (target == static_cast<long>(line) && lines < 0) to = 0;
        if (target == static_cast<long>(line) && lines > 0) to = text_.size();
        moveCaret(to, shift);
        goalX_ = goal;
    };
    switch (key) {
        case Key::Left:
            if (hasSelection() && !shift) moveCaret(lo, false);
            else moveCaret(ctrl ? wordLeft(caret_) : utf8::prev(text_, caret_), shift);
            goalX_ = NAN;
            break;
        case Key::Right:
            if (hasSelection() && !shift) moveCaret(hi, false);
            else moveCaret(ctrl ? wordRight(caret_) : utf8::next(text_, caret_), shift);
            goalX_ = NAN;
            break;
        case Key::Up: verticalMove(-1); break;
        case Key::Down: verticalMove(1); break;
        case Key::PageUp: verticalMove(-static_cast<long>(std::max<std::size_t>(1, visibleLineCount()))); break;
        case Key::PageDown: verticalMove(static_cast<long>(std::max<std::size_t>(1, visibleLineCount()))); break;
        case Key::Home:
            moveCaret(ctrl ? 0 : lines_[lineAt(caret_)].begin, shift);
            goalX_ = NAN;
            break;
        case Key::End:
            moveCaret(ctrl ? text_.size() : lineLimit(lineAt(caret_)), shift);
            goalX_ = NAN;
            break;
        case Key::Backspace:
            if (hasSelection()) eraseSelection();
            else erase(ctrl ? wordLeft(caret_) : utf8::prev(text_, caret_), caret_);
            break;
        case Key::Delete:
            if (hasSelection()) eraseSelection();
            else erase(caret_, ctrl ? wordRight(caret_) : utf8::next(text_, caret_));
            break;
        // Return ends the edit in every field, as the phone keyboard's Done does (it arrives as
        // Return): a text is handed over when the user says it is complete, not at each line.
        case Key::Return:
            if (multiLine_ && shift) {
                mergeTyping_ = false;
                insertTyped("\n", false);
            } else {
                deactivate();
            }
            break;
        case Key::Escape: deactivate(); break;
        case Key::A:
            if (ctrl) {
                anchor_ = 0;
                moveCaret(text_.size(), true);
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
    const float h = advances_.lineHeight(fontSize());
    const float spacing = textComponent_ ? textComponent_->lineSpacing() : 1.0f;
    return spacing > 0 ? h * spacing : h;
}

float InputField::wrapWidth() const {
    const float w = area().size.x;
    return multiLine_ && w > 0 ? w : kNoWrap;
}

bool InputField::layoutCurrent() const {
    return layoutValid_ && layoutWidth_ == wrapWidth() && layoutFont_ == fontSize();
}

void InputField::ensureLayout() {
    if (!layoutCurrent()) relayoutAll();
}

void InputField::relayoutAll() {
    layoutWidth_ = wrapWidth();
    layoutFont_ = fontSize();
    lines_ = layoutText(text_, layoutWidth_, layoutFont_, advances_);
    layoutValid_ = true;
    rewrapped_ = lines_.size();
    unlearnedFrom_ = 0;
    unlearnedTo_ = text_.size();
    first_ = std::min(first_, lines_.size() - 1);
}

// Re-wrap from the line above a change at `from`: its last break depends on the changed line's
// first word. When that word began on the line above (it was too long and got broken), the break
// before it depends on it too, one line further up; a word broken more than once is wider than a
// line and fits nowhere earlier, whatever the change.
std::size_t InputField::firstLineToRewrap(std::size_t from) const {
    std::size_t first = lineAt(from);
    const bool brokenWord =
        first > 0 && !lines_[first - 1].hardBreak && !isBreakOpportunity(text_, lines_[first].begin);
    if (first > 0 && !lines_[first - 1].hardBreak) --first;
    if (brokenWord && first > 0 && !lines_[first - 1].hardBreak && isBreakOpportunity(text_, lines_[first].begin))
        --first;
    return first;
}

// A line depends only on the text from its start on, so once a fresh line would start where an old
// line that began at or after `to` began (moved by delta), the rest of the layout is the old one,
// moved: the re-wrap stops there and the remaining lines' offsets are shifted in place.
void InputField::rewrap(std::size_t first, std::size_t to, std::size_t editEnd, std::ptrdiff_t delta) {
    std::size_t k = first;
    while (k < lines_.size() && lines_[k].begin < to) ++k;
    std::vector<TextLine> fresh;
    std::size_t end = lines_.size();  // old lines [first, end) give way to the fresh ones
    for (std::size_t pos = lines_[first].begin;;) {
        if (pos >= editEnd) {
            const auto shifted = [&](std::size_t j) { return static_cast<std::ptrdiff_t>(lines_[j].begin) + delta; };
            const auto start = static_cast<std::ptrdiff_t>(pos);
            while (k < lines_.size() && shifted(k) < start) ++k;
            if (k < lines_.size() && shifted(k) == start) {
                end = k;
                break;
            }
        }
        fresh.push_back(layoutLine(text_, pos, layoutWidth_, layoutFont_, advances_));
        if (isLastLine(fresh.back(), text_.size())) break;
        pos = fresh.back().next;
    }
    rewrapped_ = fresh.size();

    const std::size_t replaced = end - first;
    const auto at = [&](std::size_t i) { return lines_.begin() + static_cast<std::ptrdiff_t>(i); };
    if (fresh.size() > replaced) lines_.insert(at(end), fresh.size() - replaced, TextLine{});
    else lines_.erase(at(first + fresh.size()), at(end));
    std::copy(fresh.begin(), fresh.end(), at(first));
    // Unsigned wrap-around makes adding a negative delta exact.
    const auto shift = static_cast<std::size_t>(delta);
    if (shift != 0)
        for (std::size_t i = first + fresh.size(); i < lines_.size(); ++i) {
            TextLine& l = lines_[i];
            l.begin += shift;
            l.end += shift;
            l.next += shift;
        }
    first_ = std::min(first_, lines_.size() - 1);
}

// Keeps the unlearned range on the same bytes when [from, to) becomes [from, editEnd), and adds the
// inserted bytes: the only code points that may have been measured with the fallback advance.
void InputField::trackUnlearned(std::size_t from, std::size_t to, std::size_t editEnd) {
    const auto moved = [&](std::size_t p, std::size_t inside) {
        if (p <= from) return p;
        return p >= to ? p - (to - from) + (editEnd - from) : inside;
    };
    std::size_t lo = editEnd > from ? from : text_.size(), hi = editEnd > from ? editEnd : 0;
    if (unlearnedFrom_ < unlearnedTo_) {
        lo = std::min(lo, moved(unlearnedFrom_, from));
        hi = std::max(hi, moved(unlearnedTo_, editEnd));
    }
    unlearnedFrom_ = lo < hi ? lo : 0;
    unlearnedTo_ = lo < hi ? hi : 0;
}

const std::vector<TextLine>& InputField::lines() {
    ensureLayout();
    return lines_;
}

std::size_t InputField::lineAt(std::size_t byte) const {
    const auto it = std::upper_bound(lines_.begin(), lines_.end(), byte,
                                     [](std::size_t b, const TextLine& l) { return b < l.begin; });
    return it == lines_.begin() ? 0 : static_cast<std::size_t>(it - lines_.begin()) - 1;
}

// The last caret position on a line: before its line break, or at the end of its words when the
// line was wrapped (the position after them starts the next line).
std::size_t InputField::lineLimit(std::size_t line) const {
    const TextLine& l = lines_[line];
    if (l.hardBreak) {
        std::size_t nl = l.next - 1;
        if (nl > l.begin && text_[nl - 1] == '\r') --nl;
        return nl;
    }
    if (isLastLine(l, text_.size())) return text_.size();
    return l.end;
}

std::size_t InputField::visibleLineCount() {
    const float h = area().size.y;
    const float lineHeight = advances_.lineHeight(fontSize());
    if (h <= 0) return lines_.size();
    if (h < lineHeight) return 1;
    return static_cast<std::size_t>((h - lineHeight) / lineStep() + 1e-4f) + 1;
}

// From the area's top to the first shown line's top: the alignment's share of the free height.
float InputField::topOffset() {
    const Rect r = area().localRect();
    const float lineHeight = advances_.lineHeight(fontSize());
    const float block = static_cast<float>(lines_.size() - 1) * lineStep() + lineHeight;
    if (r.h <= 0 || block >= r.h || !textComponent_) return 0;
    return (r.h - block) * anchorY(textComponent_->alignment());
}

float InputField::lineTop(std::size_t line) {
    const Rect r = area().localRect();
    return r.y + r.h - topOffset() -
           (static_cast<float>(line) - static_cast<float>(first_)) * lineStep();
}

float InputField::lineX(std::size_t line) {
    const Rect r = area().localRect();
    const float ax = textComponent_ ? anchorX(textComponent_->alignment()) : 0.0f;
    const float w = lines_[line].width;
    if (!multiLine_ && w > r.w) return r.x - scrollX_;
    return r.x + (r.w - w) * ax;
}

float InputField::xAt(std::size_t line, std::size_t byte) {
    const TextLine& l = lines_[line];
    byte = std::clamp(byte, l.begin, std::max(l.begin, lineLimit(line)));
    return lineX(line) + advances_.width(std::string_view(text_).substr(l.begin, byte - l.begin), fontSize());
}

std::size_t InputField::byteAtX(std::size_t line, float x) {
    const TextLine& l = lines_[line];
    const std::size_t limit = std::max(l.begin, lineLimit(line));
    float at = lineX(line);
    std::size_t i = l.begin;
    while (i < limit) {
        const std::size_t k = utf8::next(text_, i);
        const float w = advances_.width(std::string_view(text_).substr(i, k - i), fontSize());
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
    const long line = std::clamp(static_cast<long>(first_) + static_cast<long>(row), 0L,
                                 static_cast<long>(lines_.size()) - 1);
    return byteAtX(static_cast<std::size_t>(line), local.x);
}

void InputField::scrollLines(int delta) {
    ensureLayout();
    const std::size_t shown = std::max<std::size_t>(1, visibleLineCount());
    const long maxFirst = static_cast<long>(lines_.size() > shown ? lines_.size() - shown : 0);
    first_ = static_cast<std::size_t>(std::clamp(static_cast<long>(first_) + delta, 0L, maxFirst));
}

void InputField::keepCaretVisible() {
    ensureLayout();
    const std::size_t line = lineAt(caret_);
    const std::size_t shown = std::max<std::size_t>(1, visibleLineCount());
    if (line < first_) first_ = line;
    if (line >= first_ + shown) first_ = line - shown + 1;
    // No empty room below the text while there is text above the view.
    first_ = std::min(first_, lines_.size() > shown ? lines_.size() - shown : 0);
    if (!multiLine_) {
        const float width = area().size.x;
        const float lineWidth = lines_[line].width;
        if (width <= 0 || lineWidth <= width) {
            scrollX_ = 0;
        } else {
            const std::size_t begin = lines_[line].begin;
            const float x = advances_.width(std::string_view(text_).substr(begin, caret_ - begin), fontSize());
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
        const bool sameSource = &ctx.metrics() == learnedSource_ && size * scale == learnedPx_;
        learnedSource_ = &ctx.metrics();
        learnedPx_ = size * scale;
        if (!advances_.learn(ctx.metrics(), size * scale)) break;
        if (sameSource && layoutCurrent()) {
            if (unlearnedFrom_ < unlearnedTo_) rewrap(firstLineToRewrap(unlearnedFrom_), unlearnedTo_, unlearnedTo_, 0);
        } else {
            relayoutAll();
        }
        keepCaretVisible();
    }
    ensureLayout();
    // Every code point of the text has been measured and learned by now.
    unlearnedFrom_ = unlearnedTo_ = 0;

    const Rect r = area().localRect();
    const bool clip = r.w > 0 && r.h > 0;
    if (clip) ctx.pushClip(r);
    const float lineHeight = advances_.lineHeight(size);
    const float ascent = advances_.ascent(size), descent = advances_.descent(size);
    const Color textColor = textComponent_ ? textComponent_->drawColor() : drawColor();
    const std::size_t lo = std::min(caret_, anchor_), hi = std::max(caret_, anchor_);
    const std::size_t caretLine = lineAt(caret_);
    const std::size_t last = std::min(lines_.size(), first_ + visibleLineCount() + 1);
    float caretX = 0, caretTop = 0;
    for (std::size_t i = first_; i < last; ++i) {
        const TextLine& l = lines_[i];
        const float top = lineTop(i);
        const float baseline = top - (lineHeight - ascent - descent) * 0.5f - ascent;
        const float x = lineX(i);
        const std::size_t spanEnd = isLastLine(l, text_.size()) ? text_.size() : l.next;
        if (hi > lo && lo < spanEnd && hi > l.begin) {
            const float x0 = xAt(i, std::max(lo, l.begin));
            float x1 = xAt(i, std::min(hi, lineLimit(i)));
            if (l.hardBreak && hi >= l.next) x1 += size * 0.25f;  // the line break is selected too
            ctx.rect({x0, top - lineHeight, x1 - x0, lineHeight}, selectionColor_);
        }
        const std::string_view body = std::string_view(text_).substr(l.begin, l.end - l.begin);
        if (i == caretLine && !composition_.empty()) {
            const std::size_t split = std::clamp(caret_, l.begin, std::max(l.begin, l.end));
            const std::string_view before = std::string_view(text_).substr(l.begin, split - l.begin);
            const float compX = xAt(i, caret_);
            const float compW = advances_.width(composition_, size);
            ctx.text(std::string(before), {x, baseline}, size, textColor);
            ctx.text(composition_, {compX, baseline}, size, textColor);
            ctx.rect({compX, baseline - descent * 0.5f, compW, std::max(size * 0.06f, 1.0f / scale)}, textColor);
            if (split < l.end)
                ctx.text(std::string(std::string_view(text_).substr(split, l.end - split)), {compX + compW, baseline},
                         size, textColor);
            caretX = compX + compW;
        } else {
            ctx.text(std::string(body), {x, baseline}, size, textColor);
            if (i == caretLine) caretX = xAt(i, caret_);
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
