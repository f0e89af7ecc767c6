// SPDX-License-Identifier: GPL-3.0-or-later
// The practice choices in the preferences.
#include "practice/PracticeChoices.h"

#include "engine/platform/Preferences.h"

namespace quorix::practice {
namespace {

constexpr const char* kSourceKey = "copySource";
constexpr const char* kFocusKey = "focusDrill";
constexpr const char* kAdvanceKey = "advanceByItself";

}  // namespace

PracticeChoices PracticeChoices::load(const engine::Preferences& prefs) {
    PracticeChoices c;
    const int source = prefs.getInt(kSourceKey, 0);
    if (source >= 0 && source <= static_cast<int>(SourceKind::Focus)) c.copySource = static_cast<SourceKind>(source);
    c.focus = prefs.getInt(kFocusKey, 0) == 1;
    c.advanceByItself = prefs.getInt(kAdvanceKey, 0) == 1;
    return c;
}

void PracticeChoices::save(engine::Preferences& prefs) const {
    prefs.setInt(kSourceKey, static_cast<int>(copySource));
    prefs.setInt(kFocusKey, focus ? 1 : 0);
    prefs.setInt(kAdvanceKey, advanceByItself ? 1 : 0);
}

}  // namespace quorix::practice
