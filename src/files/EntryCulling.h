// EntryCulling: keeps a long list cheap to draw. The renderer walks every entry of a ScrollList and
// lays out every text, clipped or not, so a folder of a thousand files would cost a thousand
// entries per frame. This component turns off the drawing (texts and images) of the entries that
// lie wholly outside the list's rectangle, and turns it back on as they scroll in. The entries
// stay shown, so the list's stacking, scrolling and hit tests are unchanged; widgets are left on.
#pragma once
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class ScrollList;
class SceneObject;
}  // namespace engine

class EntryCulling : public engine::Component {
public:
    engine::ScrollList* list = nullptr;

    // Runs after the list's own start, so the first frame drawn is already culled.
    void start() override { cull(); }
    // Must be created after the list, so that it runs after the list has placed its entries.
    void update() override { cull(); }

    // Places the entries and sets which of them draw.
    void cull();

private:
    static void setDrawn(engine::SceneObject& entry, bool drawn);
    std::vector<engine::SceneObject*> seen_;
    std::vector<bool> drawn_;
};
