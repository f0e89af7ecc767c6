// SPDX-License-Identifier: GPL-3.0-or-later
// ObjectTag: a short text that a scene gives one of its objects to say what it is for (the
// pause sliders' "word" and "group"); components ask for it with tagOf.
#pragma once
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace quorix {

class ObjectTag : public engine::Component {
public:
    explicit ObjectTag(std::string text) : tag(std::move(text)) {}
    std::string tag;
};

// The object's tag, or "" when it has none.
inline std::string_view tagOf(const engine::SceneObject& object) {
    const ObjectTag* t = object.getComponent<ObjectTag>();
    return t ? std::string_view(t->tag) : std::string_view();
}

}  // namespace quorix
