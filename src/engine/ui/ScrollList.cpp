// Stacking and scrolling of a list's entries.
#include "engine/ui/ScrollList.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

float entryHeight(const SceneObject& e) { return e.size.y * std::fabs(e.localScale.y); }

// Whether rectangle r, carried by m, touches view: its bounding box against the view's, edges
// included.
bool meets(const Affine2& m, const Rect& r, const Rect& view) {
    const Vec2 centre = m.apply({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
    const float halfW = (std::fabs(m.a) * r.w + std::fabs(m.c) * r.h) * 0.5f;
    const float halfH = (std::fabs(m.b) * r.w + std::fabs(m.d) * r.h) * 0.5f;
    return std::fabs(centre.x - (view.x + view.w * 0.5f)) <= halfW + view.w * 0.5f &&
           std::fabs(centre.y - (view.y + view.h * 0.5f)) <= halfH + view.h * 0.5f;
}

}  // namespace

ScrollList::~ScrollList() {
    if (ui_) ui_->forget(this);
}

SceneObject& ScrollList::content() {
    if (!content_) content_ = &object().scene().createObject("Content", &object());
    return *content_;
}

float ScrollList::contentHeight() const {
    if (!content_) return 0;
    float h = 0;
    int n = 0;
    for (const SceneObject* e : content_->children()) {
        if (!e->activeSelf()) continue;
        h += entryHeight(*e);
        ++n;
    }
    return n > 0 ? h + spacing_ * static_cast<float>(n - 1) : 0.0f;
}

float ScrollList::maxScrollOffset() const { return std::max(0.0f, contentHeight() - object().size.y); }

void ScrollList::setScrollOffset(float offset) {
    if (std::isnan(offset)) return;
    offset_ = std::clamp(offset, 0.0f, maxScrollOffset());
    layout();
}

void ScrollList::layout() {
    inView_.clear();
    if (!content_) return;
    const Rect r = object().localRect();
    const float height = contentHeight();
    offset_ = std::clamp(offset_, 0.0f, std::max(0.0f, height - r.h));
    SceneObject& c = *content_;
    c.pivot = {0.5f, 1.0f};
    c.size = {r.w, height};
    c.localPosition.x = r.x + r.w * 0.5f;
    c.localPosition.y = r.y + r.h + offset_;
    const Affine2 contentToList = c.localToParent();
    float top = 0;
    for (SceneObject* e : c.children()) {
        if (!e->activeSelf()) continue;
        const float h = entryHeight(*e);
        // The entry's top edge at `top` below the content's top, whatever its pivot.
        e->localPosition.y = -top - (1.0f - e->pivot.y) * h;
        top += h + spacing_;
        if (meets(contentToList * e->localToParent(), e->localRect(), r)) inView_.push_back(e);
    }
}

}  // namespace engine
