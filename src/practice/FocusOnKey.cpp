// SPDX-License-Identifier: GPL-3.0-or-later
// The weak-character drill on the key screen.
#include "practice/FocusOnKey.h"

#include <random>
#include <string>

#include "engine/platform/Platform.h"
#include "engine/runtime/Runtime.h"
#include "keyscreen/KeyMover.h"
#include "morse/Alphabet.h"
#include "practice/FocusDrill.h"
#include "practice/History.h"
#include "practice/PracticeChoices.h"
#include "state/VarsINI.h"

namespace quorix::practice {

void FocusOnKey::start() {
    const int lesson = VarsINI::idLesson - 1;
    if (!keyMover || lesson < 1 || !PracticeChoices::load(runtime().preferences()).focus) return;
    History history(runtime().platform().dataFolder());
    const morse::Alphabet& alphabet = keyMover->alphabet();
    auto weights =
        FocusDrill::weights(alphabet, lesson, history.recent(lesson, std::string(alphabet.id()), FocusDrill::kRuns));
    keyMover->setSource(std::make_unique<FocusDrill>(std::move(weights), std::random_device{}()));
}

}  // namespace quorix::practice
