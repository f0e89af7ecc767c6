// The key screen's own captions (window and slider captions, button labels, the mode badge, the
// break notice, the options panel's title and button) in the twelve text sets, for the scene
// builder. The tips, the placeholder and the texts the controller writes live in KeyTexts.
#pragma once
#include <string>

#include "state/Localisation.h"

namespace quorix {

// Rows: "received", "your_text", "load", "save", "speed", "tone", "range", "from", "to", "auto",
// "swap", "light", "text", "decoded", "to_send", "dash", "dot", "free_practice", "lesson" (the
// lesson's number follows it after a space), "break_notice", "how_it_works", "options_title",
// "close". Every row has a cell in every set.
const TextTable& keySceneTexts();

// The row's text in the device's current set.
std::string keySceneText(const char* id, const engine::Platform& platform);

}  // namespace quorix
