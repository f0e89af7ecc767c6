// SPDX-License-Identifier: GPL-3.0-or-later
// FocusOnKey: with the focus switch on, the key's generator in a lesson sends the weak-character
// drill instead of plain random groups, weighted from the learner's last runs of the lesson in
// the key's alphabet. Created after KeyMover, so that the key's alphabet is known at its start.
// The history answers a few frames later (HistoryStore): until then every character weighs the
// same.
#pragma once
#include <memory>

#include "engine/scene/Component.h"

namespace quorix {
class KeyMover;
}

namespace quorix::practice {

class FocusOnKey : public engine::Component {
public:
    KeyMover* keyMover = nullptr;

    void start() override;
    double nextDue() const override { return kDueNever; }

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace quorix::practice
