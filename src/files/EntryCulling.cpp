// Culling of a scroll list's entries.
#include "files/EntryCulling.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

void EntryCulling::setDrawn(engine::SceneObject& entry, bool drawn) {
    for (engine::Component* c : entry.components()) {
        if (dynamic_cast<engine::Selectable*>(c)) continue;
        if (dynamic_cast<engine::Text*>(c) || dynamic_cast<engine::Image*>(c)) c->setEnabled(drawn);
    }
    for (engine::SceneObject* child : entry.children()) setDrawn(*child, drawn);
}

void EntryCulling::cull() {
    if (!list) return;
    list->layout();
    engine::SceneObject& content = list->content();
    const engine::Rect view = list->object().localRect();
    const engine::Affine2 contentToList = content.localToParent();
    const auto& entries = content.children();
    if (seen_.size() != entries.size() || !std::equal(seen_.begin(), seen_.end(), entries.begin())) {
        // New entries start drawn, as they were made.
        seen_.assign(entries.begin(), entries.end());
        drawn_.assign(entries.size(), true);
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        engine::SceneObject& e = *entries[i];
        const engine::Rect r = e.localRect();
        const engine::Affine2 toList = contentToList * e.localToParent();
        const float y0 = toList.apply({r.x, r.y}).y, y1 = toList.apply({r.x, r.y + r.h}).y;
        const bool visible = std::max(y0, y1) >= view.y && std::min(y0, y1) <= view.y + view.h;
        if (visible != drawn_[i]) {
            setDrawn(e, visible);
            drawn_[i] = visible;
        }
    }
}
