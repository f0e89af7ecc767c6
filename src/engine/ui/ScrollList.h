// A vertical list in its object's rectangle. Its entries are the shown children of its content
// object, stacked top-down with a spacing (their x is left as set). The content scrolls by the
// wheel and by dragging, clamped to [0, contentHeight - view height]; entries are drawn and hit
// only inside the list's rectangle. The list itself takes hits between its entries.
#pragma once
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
    void setSpacing(float s) { spacing_ = s; }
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

    // Places the entries for the current offset. Runs every frame, before hit tests and drawing.
    void layout();

    void update() override { layout(); }
    void draw(DrawContext&) override { layout(); }

private:
    friend class UiSystem;
    SceneObject* content_ = nullptr;
    float spacing_ = 0;
    float sensitivity_ = 60;
    float offset_ = 0;
    UiSystem* ui_ = nullptr;
};

}  // namespace engine
