// Texts of the menu scene and the about screen that belong to the scenes rather than to a
// component (the options page's title, the about screen's paragraphs and buttons), in the twelve
// text sets, for the scene builders.
#pragma once
#include <string>

#include "state/Localisation.h"

namespace quorix {

// Rows: "subtitle", "options_title", "about_button", "about_title", "about_text", "check_title",
// "check_text", "check_start", "check_running", "check_stop", "back_menu".
const TextTable& screenTexts();

// The row's text in the device's current set.
std::string screenText(const char* id, const engine::Platform& platform);

}  // namespace quorix
