// SPDX-License-Identifier: GPL-3.0-or-later
// The learner's practice choices kept in the preferences: what the copy test sends, whether the
// weak characters come back more often (the focus switch, for the copy test and the key's
// generator in a lesson) and whether a passed copy test moves the menu on to the next lesson by
// itself.
#pragma once
#include "practice/PracticeSource.h"

namespace engine {
class Preferences;
}

namespace quorix::practice {

struct PracticeChoices {
    SourceKind copySource = SourceKind::Groups;
    bool focus = false;
    bool advanceByItself = false;

    static PracticeChoices load(const engine::Preferences& prefs);
    void save(engine::Preferences& prefs) const;
};

}  // namespace quorix::practice
