// The titles and labels of the option widgets in the twelve text sets, and the number form in
// which the sliders show their values.
#pragma once
#include <string>

#include "state/Localisation.h"

namespace engine {
class Text;
}

namespace quorix {

// Rows: "anim" (animation toggle), "koch" (Koch toggle), "volume", "word", "group" (slider titles).
const TextTable& optionTexts();

// The general decimal form of a 32-bit float: up to seven significant digits, no trailing zeros
// (1, 0.7, 1.25).
std::string optionNumber(float value);

// Sets a label to its text in the device's current set (nothing when the label is missing).
void setOptionText(engine::Text* label, const char* id, const engine::Platform& platform);

}  // namespace quorix
