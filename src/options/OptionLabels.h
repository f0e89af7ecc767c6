// SPDX-License-Identifier: GPL-3.0-or-later
// How the option widgets show their titles and values: a title in the device's current text set,
// and the number form in which the sliders show their values.
#pragma once
#include <string>

#include "texts/OptionTexts.h"

namespace engine {
class Platform;
class Text;
}  // namespace engine

namespace quorix {

// The general decimal form of a 32-bit float: up to seven significant digits, no trailing zeros
// (1, 0.7, 1.25).
std::string optionNumber(float value);

// Sets a label to its text in the device's current set (nothing when the label is missing).
void setOptionText(engine::Text* label, OptionTexts::Id id, const engine::Platform& platform);

}  // namespace quorix
