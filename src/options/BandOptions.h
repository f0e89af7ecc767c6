// SPDX-License-Identifier: GPL-3.0-or-later
// BandOptions: the band-condition controls of the "Band and key" page. Each toggle and slider
// writes straight into the copy test's conditions (PracticeVars::band), where the remembered
// settings pick them up; at start-up the controls show the conditions as they are.
#pragma once
#include "engine/scene/Component.h"

namespace engine {
class Slider;
class Text;
class Toggle;
}  // namespace engine

namespace quorix {

class BandOptions : public engine::Component {
public:
    // One slider with the value shown beside it.
    struct Row {
        engine::Slider* slider = nullptr;
        engine::Text* value = nullptr;
    };
    engine::Toggle *noise = nullptr, *qsb = nullptr, *qrm = nullptr;
    Row snr, qsbRate, qsbDepth, qrmDb, qrmOffset;

    void start() override;
    double nextDue() const override { return kDueNever; }

    // The controls' change handlers.
    void Changed();

private:
    void show();
    bool started_ = false;
};

}  // namespace quorix
