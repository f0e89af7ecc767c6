// SPDX-License-Identifier: GPL-3.0-or-later
// Option titles in the current set, and slider values as numbers.
#include "options/OptionLabels.h"

#include <cstdio>

#include "engine/ui/Text.h"

namespace quorix {

std::string optionNumber(float value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
    return buf;
}

void setOptionText(engine::Text* label, OptionTexts::Id id, const engine::Platform& platform) {
    if (!label) return;
    if (auto t = OptionTexts::table().text(id, currentTextSet(platform))) label->setText(std::string(*t));
}

}  // namespace quorix
