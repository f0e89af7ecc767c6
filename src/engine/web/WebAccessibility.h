// SPDX-License-Identifier: GPL-3.0-or-later
// The scene's controls for the page's screen-reader layer (web/a11y.js): after a draw, when what a
// reader hears changed or a control moved, the page gets the controls in reading order (role, name, value, state and
// their place in CSS pixels of the canvas) and mirrors them as real, visually hidden elements;
// what the reader does with one (activate, focus, a slider's value, a field's text) comes back
// here and reaches the widget in the next frame as a tap or an edit would. The runtime's
// announce hook speaks through the page's live region.
#pragma once
#include <string>

#include "engine/ui/AccessibleControls.h"

namespace engine {

class Runtime;
class UiSystem;
struct Letterbox;

class WebAccessibility {
public:
    WebAccessibility(Runtime& runtime, UiSystem& ui);
    ~WebAccessibility();
    WebAccessibility(const WebAccessibility&) = delete;
    WebAccessibility& operator=(const WebAccessibility&) = delete;

    // Describes the scene anew and hands it to the page when its version changed.
    void update(const Letterbox& box);

    // From the page; false when no such control is shown now.
    bool activate(int id);
    bool focus(int id);
    bool setValue(int id, float value);
    bool setText(int id, const std::string& text);

private:
    bool request(int id, int kind, float value, const std::string& text);

    Runtime& runtime_;
    UiSystem& ui_;
    AccessibleControls controls_;
    long long sentPlacement_ = -1;
};

}  // namespace engine
