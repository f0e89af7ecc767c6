// SPDX-License-Identifier: GPL-3.0-or-later
// Draws a copy test's alignment group by group: each sent character with what was copied under
// it, marked by colour and a bar beneath (wrong, missed, extra), wrapped between groups and sized
// down until everything fits the object's rectangle.
#pragma once
#include <vector>

#include "engine/ui/Graphic.h"
#include "practice/Scoring.h"

namespace quorix::practice {

class AlignmentView : public engine::Graphic {
public:
    struct Colors {
        engine::Color right{236, 239, 244, 255};
        engine::Color wrong{235, 90, 80, 255};
        engine::Color missed{235, 90, 80, 255};
        engine::Color extra{255, 176, 46, 255};
        engine::Color dim{150, 158, 175, 255};
    };

    void setAlignment(std::vector<Aligned> alignment) { alignment_ = std::move(alignment); }
    const std::vector<Aligned>& alignment() const { return alignment_; }
    Colors& colors() { return colors_; }
    void setSizes(float largest, float smallest) {
        largest_ = largest;
        smallest_ = smallest;
    }

    // Where each step goes at a character size: its row and column (row -1: does not fit).
    struct Place {
        int row = 0, col = 0;
    };
    static std::vector<Place> layout(const std::vector<Aligned>& alignment, int columns);
    // The character size that fits everything into width x height (smallest when nothing does).
    float fittedSize(float width, float height) const;

    void draw(engine::DrawContext& ctx) override;

private:
    static constexpr float kCellWidth = 0.85f;  // of the character size: an M of the font and a sliver
    static constexpr float kRowHeight = 2.6f;

    std::vector<Aligned> alignment_;
    Colors colors_;
    float largest_ = 56, smallest_ = 20;
};

}  // namespace quorix::practice
