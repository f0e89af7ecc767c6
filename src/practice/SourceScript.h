// SPDX-License-Identifier: GPL-3.0-or-later
// SourceScript: on the key screen, hands the key the source the learner chose (words, callsigns,
// QSO texts) for the screen's lesson and alphabet, with the extra word gap; groups when the choice
// cannot send in this lesson (the practice page says why). Callsigns and QSO texts are sent in the
// International alphabet, their calls being Latin whatever the chosen alphabet.
//
// Created after KeyMover and the focus drill (a chosen source sends instead of the weighted groups), so
// that its start-up runs after theirs and before the copy test's.
#pragma once
#include "engine/scene/Component.h"
#include "practice/SourceChoice.h"

namespace quorix {
class KeyMover;
}

namespace quorix::practice {

class SourceScript : public engine::Component {
public:
    KeyMover* keyMover = nullptr;

    void start() override;
    double nextDue() const override { return kDueNever; }

    // What start() found: the choice, and why it sends groups instead (None when it does not).
    const SourceChoice& choice() const { return choice_; }
    NoSource why() const { return why_; }

private:
    SourceChoice choice_;
    NoSource why_ = NoSource::None;
};

}  // namespace quorix::practice
