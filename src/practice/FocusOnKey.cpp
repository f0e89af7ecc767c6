// SPDX-License-Identifier: GPL-3.0-or-later
// The weak-character drill on the key screen.
#include "practice/FocusOnKey.h"

#include <random>
#include <string>

#include "engine/runtime/Runtime.h"
#include "keyscreen/KeyMover.h"
#include "morse/Alphabet.h"
#include "practice/FocusDrill.h"
#include "practice/HistoryStore.h"
#include "practice/PracticeChoices.h"
#include "state/VarsINI.h"

namespace quorix::practice {

void FocusOnKey::start() {
    const int lesson = VarsINI::idLesson - 1;
    if (!keyMover || lesson < 1 || !PracticeChoices::load(runtime().preferences()).focus) return;
    const morse::Alphabet* alphabet = &keyMover->alphabet();
    const std::uint32_t seed = std::random_device{}();
    keyMover->setSource(std::make_unique<FocusDrill>(FocusDrill::weights(*alphabet, lesson, {}), seed));
    const std::weak_ptr<bool> alive = alive_;
    KeyMover* km = keyMover;
    runtime().appService<HistoryStore>(runtime()).readProgress(
        lesson, FocusDrill::kRunsRead, [alive, km, alphabet, lesson, seed](const History::Progress& p) {
            if (alive.expired()) return;
            km->setSource(std::make_unique<FocusDrill>(
                FocusDrill::weights(*alphabet, lesson, FocusDrill::inAlphabet(p.recent, *alphabet)), seed + 1));
        });
}

}  // namespace quorix::practice
