// SPDX-License-Identifier: GPL-3.0-or-later
// StorageLine: the options page's line saying whether the browser keeps the stored data when
// space runs short (it was asked once something was stored). Empty where the platform has no
// such question (the desktop's files are the learner's own).
#pragma once
#include "engine/platform/Platform.h"
#include "engine/scene/Component.h"

namespace engine {
class Text;
}

namespace quorix {

class StorageLine : public engine::Component {
public:
    engine::Text* text = nullptr;

    void start() override;
    void update() override;
    // The browser's answer comes with the page's events, which run frames.
    double nextDue() const override { return kDueNever; }

private:
    void show();
    engine::Platform::StorageGrant shown_ = engine::Platform::StorageGrant::Unasked;
};

}  // namespace quorix
