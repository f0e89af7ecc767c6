// SPDX-License-Identifier: GPL-3.0-or-later
// PracticeOptions: the "Alphabet and drills" page's controller. It shows and keeps in the
// preferences which alphabet the key sends and decodes, what the copy test sends, and the focus
// and advance switches. The chosen button of each group is marked and drawn in the accent colour.
//
// Wiring the page does: each alphabet button's onClick -> ChooseAlphabet(its place in
// morse::alphabetIds()), each source button's -> ChooseSource(its SourceKind), both toggles'
// onValueChanged -> SwitchesChanged.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class Toggle;
}  // namespace engine

namespace quorix {

class PracticeOptions : public engine::Component {
public:
    struct Choice {
        engine::Button* button = nullptr;
        std::string name;  // the label without its mark
    };
    std::vector<Choice> alphabets;  // in morse::alphabetIds() order
    std::vector<Choice> sources;    // in practice::SourceKind order
    engine::Toggle* focus = nullptr;
    engine::Toggle* advance = nullptr;
    engine::Color chosenColor{255, 255, 255, 255}, otherColor{200, 200, 200, 255};  // the labels'

    void start() override;
    double nextDue() const override { return kDueNever; }

    void ChooseAlphabet(std::size_t i);
    void ChooseSource(std::size_t i);
    void SwitchesChanged();

private:
    void show();
    bool starting_ = false;
};

}  // namespace quorix
