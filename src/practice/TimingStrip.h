// SPDX-License-Identifier: GPL-3.0-or-later
// TimingStrip: the echo drill's small picture of an answer's timing, drawn inside its object's
// rectangle: the item as the level sends it above, the learner's keying below, on one time scale
// from each row's first element, so a long dash or a short gap shows where it is.
#pragma once
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "keyscreen/KeyedElements.h"

namespace quorix::practice {

class TimingStrip : public engine::Graphic {
public:
    void setRows(std::vector<KeyedElement> sent, std::vector<KeyedElement> keyed);
    void setLabels(std::string sent, std::string keyed);
    void clear() { setRows({}, {}); }
    const std::vector<KeyedElement>& sent() const { return sent_; }
    const std::vector<KeyedElement>& keyed() const { return keyed_; }

    engine::Color sentColor{90, 160, 255, 255};
    engine::Color keyedColor{255, 176, 46, 255};
    engine::Color lineColor{70, 78, 96, 255};
    engine::Color labelColor{150, 158, 175, 255};

    void draw(engine::DrawContext& ctx) override;

private:
    std::vector<KeyedElement> sent_, keyed_;
    std::string sentLabel_ = "sent", keyedLabel_ = "keyed";
};

}  // namespace quorix::practice
