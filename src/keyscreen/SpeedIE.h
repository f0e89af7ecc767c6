// SpeedIE: the key screen's guided tour of its controls, a step routine of KeyMover. It moves the
// pointer from control to control, shows each control's tip, works the controls itself (the
// generator, the speed, tone and range sliders, the light button, both sides of the key) and
// ends by hiding the tip panel and opening the options panel. 37 steps, 0 to 36; each returns the
// real-time wait before the next one.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/runtime/Routine.h"

class KeyMover;

class SpeedIE : public engine::Routine {
public:
    explicit SpeedIE(KeyMover& controller) : km_(controller) {}

    // Runs the next step; the wait before the one after it, nothing after step 36.
    std::optional<double> step() override;

    // The step that runs next (37 once the tour has ended).
    std::int32_t nextStep() const { return step_; }

private:
    std::optional<double> run(std::int32_t n);

    void turnBy(float degrees);
    void moveTo(float x, float y);
    void showTip(const std::string& tip);
    void clearTip();
    void emptyWindow();
    void setGenerator(float value);
    void clickLight();
    // One key request on the given side (89 dash side, 91 dot side).
    void pressKey(float side);

    KeyMover& km_;
    std::int32_t step_ = 0;
    float yord = 0;     // the pointer's y while it follows the tone slider
    std::int32_t i = 0; // repetitions of steps 7, 8, 28 and 31
};
