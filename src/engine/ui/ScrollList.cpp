// SPDX-License-Identifier: GPL-3.0-or-later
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
    if (placementCurrent()) return placedHeight_;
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

bool ScrollList::placementCurrent() const {
    return content_ && placedContent_ == content_ && placedVersion_ == content_->childrenVersion();
}

void ScrollList::place() {
    placed_.clear();
    float top = 0;
    for (SceneObject* e : content_->children()) {
        if (!e->activeSelf()) continue;
        const float h = entryHeight(*e);
        // The entry's top edge at `top` below the content's top, whatever its pivot.
        e->localPosition.y = -top - (1.0f - e->pivot.y) * h;
        placed_.push_back({e, top, h, e->pivot.y});
        top += h + spacing_;
    }
    placedHeight_ = placed_.empty() ? 0.0f : top - spacing_;
    placedVersion_ = content_->childrenVersion();
    placedContent_ = content_;
}

bool ScrollList::findInView(const Rect& view) {
    inView_.clear();
    const SceneObject& c = *content_;
    const Affine2 contentToList = c.localToParent();
    const auto check = [&](const Placed& p) {
        if (entryHeight(*p.entry) != p.height || p.entry->pivot.y != p.pivotY) return false;
        if (meets(contentToList * p.entry->localToParent(), p.entry->localRect(), view)) inView_.push_back(p.entry);
        return true;
    };
    // Unturned and unscaled content (as the list leaves it) shows the band [offset, offset + view
    // height] below its top; a unit either side, as the exact test counts edges as touching.
    if (c.localEulerAngles.z != 0 || c.localScale.x != 1 || c.localScale.y != 1) {
        for (const Placed& p : placed_)
            if (!check(p)) return false;
        return true;
    }
    const float from = offset_ - 1, to = offset_ + view.h + 1;
    auto it = std::lower_bound(placed_.begin(), placed_.end(), from,
                               [](const Placed& p, float y) { return p.top + p.height < y; });
    for (; it != placed_.end() && it->top <= to; ++it)
        if (!check(*it)) return false;
    return true;
}

void ScrollList::layout() {
    lastInView_.swap(inView_);
    placeAndFind();
    if (inView_ != lastInView_) onViewChanged.emit();
}

void ScrollList::placeAndFind() {
    inView_.clear();
    if (!content_) return;
    const Rect r = object().localRect();
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (attempt > 0 || !placementCurrent()) place();
        offset_ = std::clamp(offset_, 0.0f, std::max(0.0f, placedHeight_ - r.h));
        SceneObject& c = *content_;
        c.pivot = {0.5f, 1.0f};
        c.size = {r.w, placedHeight_};
        c.localPosition.x = r.x + r.w * 0.5f;
        c.localPosition.y = r.y + r.h + offset_;
        if (findInView(r)) return;
    }
}

}  // namespace engine
