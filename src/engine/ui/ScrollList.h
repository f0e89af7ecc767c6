// SPDX-License-Identifier: GPL-3.0-or-later
// A vertical list in its object's rectangle. Its entries are the shown children of its content
// object, stacked top-down with a spacing (their x is left as set). The content scrolls by the
// wheel and by dragging, clamped to [0, contentHeight - view height]; entries are drawn and hit
// only inside the list's rectangle, and an entry whose rectangle lies wholly outside it is skipped
// altogether (its texts are not laid out, nothing of it or its children is drawn or hit), so a
// long list costs what it shows. The entries' places are kept until an entry is added, removed,
// shown or hidden, the spacing changes or an entry in view changes its height; code that resizes
// entries out of view calls relayout(). The list itself takes hits between its entries.
// onViewChanged tells when the entries in view have changed, so that a list of many entries can
// give only those in view their drawn contents.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/ui/Graphic.h"

namespace engine {

class SceneObject;
class UiSystem;

class ScrollList : public Graphic {
public:
    ~ScrollList() override;

    // The object whose children are the entries: created as a child named "Content" on first use
    // unless one was set.
    SceneObject& content();
    void setContent(SceneObject& content) { content_ = &content; }

    float spacing() const { return spacing_; }
    void setSpacing(float s) {
        if (s != spacing_) placedVersion_ = kUnplaced;
        spacing_ = s;
    }
    // Local units scrolled per wheel step.
    float scrollSensitivity() const { return sensitivity_; }
    void setScrollSensitivity(float s) { sensitivity_ = s; }

    // How far the content is scrolled down from its top, local units.
    float scrollOffset() const { return offset_; }
    void setScrollOffset(float offset);
    void scrollBy(float delta) { setScrollOffset(offset_ + delta); }
    void scrollToTop() { setScrollOffset(0); }
    float contentHeight() const;
    float maxScrollOffset() const;

    // Places the entries for the current offset. Runs at start (entries made by components that
    // started earlier stand in place before the first frame) and every frame, before hit tests
    // and drawing; while the entries are unchanged it visits only those in view.
    void layout();
    // Places every entry afresh at the next layout.
    void relayout() { placedVersion_ = kUnplaced; }
    // The shown entries whose rectangles meet the list's rectangle as the last layout() placed
    // them, in child order: the only children of the content that the renderer and hit tests visit.
    const std::vector<SceneObject*>& entriesInView() const { return inView_; }
    bool isContent(const SceneObject& o) const { return &o == content_; }
    // After a layout() whose entries in view differ from the last one's. A handler may change the
    // entries' children, not the entries themselves (their sizes, or which are shown).
    Signal<> onViewChanged;

    void start() override { layout(); }
    void update() override { layout(); }
    // Entries and the offset change only through input or code.
    double nextDue() const override { return kDueNever; }
    void draw(DrawContext&) override { layout(); }
    // Draws nothing itself: its entries, as placed, are what changes.
    std::uint64_t drawVersion() const override { return countedDrawVersion(); }
    bool clipsChildren() const override { return true; }
    void arrangeChildren() override { layout(); }
    const std::vector<SceneObject*>* childrenInView(const SceneObject& child) const override {
        return isContent(child) ? &inView_ : nullptr;
    }
    // Rolling the wheel away from the user moves the view towards the top.
    bool wheel(float steps) override {
        scrollBy(-steps * sensitivity_);
        return true;
    }

private:
    friend class UiSystem;
    struct Placed {
        SceneObject* entry;
        float top, height, pivotY;
    };
    static constexpr std::uint64_t kUnplaced = ~std::uint64_t{0};
    bool placementCurrent() const;
    // Stacks every shown entry and remembers where.
    void place();
    // The shown entries that meet the view; false if one in view changed its height.
    bool findInView(const Rect& view);
    void placeAndFind();

    SceneObject* content_ = nullptr;
    float spacing_ = 0;
    float sensitivity_ = 60;
    float offset_ = 0;
    std::vector<SceneObject*> inView_;
    std::vector<SceneObject*> lastInView_;
    std::vector<Placed> placed_;
    float placedHeight_ = 0;
    std::uint64_t placedVersion_ = kUnplaced;
    const SceneObject* placedContent_ = nullptr;
    UiSystem* ui_ = nullptr;
};

}  // namespace engine
