// SPDX-License-Identifier: GPL-3.0-or-later
// A block of text in its object's rectangle: font size in local units (so that it scales with the
// object and the camera), colour, one of nine alignments, wrapping or overflowing horizontally,
// truncating or overflowing vertically, line spacing, and best fit (the largest whole size in
// [resizeTextMinSize, resizeTextMaxSize] whose layout fits the rectangle without breaking a word
// between letters; at the smallest size a word wider than the line is broken). A rectangle of zero
// width does not wrap and one of zero height does not truncate. Lines are drawn upright at the
// rotated position, sized by the vertical scale of the transform.
#pragma once
#include <string>
#include <vector>

#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {

class InputField;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// 0, 0.5 or 1: where an anchor puts a line across (x) and the block down from the top (y).
float anchorX(TextAnchor a);
float anchorY(TextAnchor a);

class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void setText(std::string t) {
        if (t == text_) return;
        text_ = std::move(t);
        drawChanged();
    }
    int fontSize() const { return fontSize_; }
    void setFontSize(int s) { change(fontSize_, s); }
    bool bestFit() const { return bestFit_; }
    void setBestFit(bool b) { change(bestFit_, b); }
    int resizeTextMinSize() const { return minSize_; }
    void setResizeTextMinSize(int s) { change(minSize_, s); }
    int resizeTextMaxSize() const { return maxSize_; }
    void setResizeTextMaxSize(int s) { change(maxSize_, s); }
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor a) { change(alignment_, a); }
    HorizontalWrapMode horizontalOverflow() const { return horizontal_; }
    void setHorizontalOverflow(HorizontalWrapMode m) { change(horizontal_, m); }
    VerticalWrapMode verticalOverflow() const { return vertical_; }
    void setVerticalOverflow(VerticalWrapMode m) { change(vertical_, m); }
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float s) { change(lineSpacing_, s); }

    // The layout at pxScale screen pixels per local unit; cached until the text, the rectangle,
    // a setting or the scale changes, so that a still scene costs a comparison per frame.
    struct Layout {
        int fontSize = 0;             // the size used (best fit's choice)
        std::vector<TextLine> lines;  // widths in pixels at fontSize * pxScale
        bool fits = true;             // false: the text spills out of (or is cut by) its rectangle
    };
    // minPixels: a text smaller than this on the screen grows towards it as far as its rectangle
    // has room (whole words, as best fit), its place and alignment kept.
    const Layout& layout(TextMetrics& metrics, float pxScale, float minPixels = 0);
    // The layout last drawn, or null before the first draw.
    const Layout* drawnLayout() const { return cached_ ? &layout_ : nullptr; }

    void draw(DrawContext& ctx) override;
    // An input field's text is drawn by the field, which draws anew at every render.
    std::uint64_t drawVersion() const override { return field_ ? kDrawsAnew : countedDrawVersion(); }

private:
    friend class InputField;
    template <class T>
    void change(T& field, T value) {
        if (field == value) return;
        field = value;
        drawChanged();
    }
    // Whether the text at this size fits the rectangle; with wholeWords, also without a word
    // broken between letters.
    bool fits(int size, TextMetrics& metrics, float pxScale, std::vector<TextLine>& lines, bool wholeWords) const;

    std::string text_;
    int fontSize_ = 14;
    bool bestFit_ = false;
    int minSize_ = 10;
    int maxSize_ = 40;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontal_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode vertical_ = VerticalWrapMode::Truncate;
    float lineSpacing_ = 1.0f;
    // An input field draws its text component's text itself; set while this is one.
    InputField* field_ = nullptr;

    struct CacheKey {
        std::string text;
        Vec2 size;
        float pxScale = 0, minPixels = 0;
        int fontSize = 0, minSize = 0, maxSize = 0;
        bool bestFit = false;
        HorizontalWrapMode horizontal = HorizontalWrapMode::Wrap;
        float lineSpacing = 0;
        const TextMetrics* metrics = nullptr;  // compared, never used
    };
    bool cached_ = false;
    CacheKey key_;
    Layout layout_;
};

}  // namespace engine
