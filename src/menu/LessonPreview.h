// SPDX-License-Identifier: GPL-3.0-or-later
// LessonPreview: shows on the menu what the chosen lesson sends: its newest symbol large with its
// code, and every symbol of the lesson in Koch order. Lesson n (idLesson n + 1) sends the symbols
// 1 to n + 1, so lesson 1 shows K and M, with M as the newest; the list ends at the 55th symbol.
// It follows idLesson every frame.
#pragma once
#include <cstdint>

#include "engine/scene/Component.h"

namespace engine {
class Text;
}

namespace quorix {
namespace morse {
class Alphabet;
}

class LessonPreview : public engine::Component {
public:
    void update() override;
    // Follows input and the state other components set; nothing of its own falls due.
    double nextDue() const override { return kDueNever; }

    engine::Text* symbolText = nullptr;  // the newest symbol
    engine::Text* codeText = nullptr;    // its code, in dots and dashes
    engine::Text* rangeText = nullptr;   // all the lesson's symbols

private:
    std::int32_t shown_ = -1;
    const morse::Alphabet* shownAlphabet_ = nullptr;
};

}  // namespace quorix
