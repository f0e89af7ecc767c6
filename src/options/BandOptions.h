// SPDX-License-Identifier: GPL-3.0-or-later
// BandOptions: the band-condition controls of the "Band and key" page. Each toggle and slider
// writes straight into the copy test's conditions it is given (the app's, in PracticeVars), where
// the remembered settings pick them up; at start-up the controls show the conditions as they are.
#pragma once
#include "engine/scene/Component.h"
#include "keyscreen/BandConditions.h"

namespace engine {
class Slider;
class Text;
class Toggle;
}  // namespace engine

namespace quorix {

class BandOptions : public engine::Component {
public:
    explicit BandOptions(quorix::BandChoice& band) : band_(band) {}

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
    quorix::BandChoice& band_;
    bool started_ = false;
};

}  // namespace quorix
