// SPDX-License-Identifier: GPL-3.0-or-later
// SourceScript: the chosen source into the key at the screen's start.
#include "practice/SourceScript.h"

#include <random>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "keyscreen/KeyMover.h"
#include "morse/Alphabet.h"
#include "state/VarsINI.h"

namespace quorix::practice {

void SourceScript::start() {
    KeyMover& km = *keyMover;
    choice_ = SourceChoice::load(runtime().preferences());
    SendSettings settings = km.sendSettings();
    // The extra word gap holds for any source's words (a copy test's too), never the groups'.
    // (Untouched at its default, so that the groups send as they always have.)
    if (choice_.extraGapMs != settings.extraWordGapMs) {
        settings.extraWordGapMs = choice_.extraGapMs;
        km.apply(settings);
    }
    if (choice_.kind == SourceChoice::Kind::Groups) return;
    const morse::Alphabet* alphabet = &km.alphabet();
    const bool latin = !alphabet->codeOf(std::string_view("A")).empty();
    if ((choice_.kind == SourceChoice::Kind::Calls || choice_.kind == SourceChoice::Kind::Qso) && !latin) {
        alphabet = &morse::international();
        settings.alphabet = "en";
    }
    // idLesson 2..56 are lessons 1..55; free mode has every character.
    const int lesson = VarsINI::idLesson >= 2 ? VarsINI::idLesson - 1 : 0;
    auto source = makeChosenSource(choice_, *alphabet, lesson, std::random_device{}(), &why_);
    if (!source) {
        engine::logLine("practice: the chosen source cannot send in this lesson; the key sends groups");
        return;
    }
    km.apply(settings);
    km.setSource(std::move(source));
}

}  // namespace quorix::practice
