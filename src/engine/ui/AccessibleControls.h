// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told about a scene's controls: each shown control in the focus ring's
// reading order with its role, name, value, whether it takes input now and where it lies on the
// screen. The web backend mirrors the list as real page elements; the version changes only when
// something a reader hears changed (a control came or went, was renamed, changed its value or
// availability, or the focus moved), so the page rebuilds nothing while a scene only animates.
//
// A control's name is the one its scene gave it (an icon button's), else the words it shows
// inside it, else the words of its label beside it (an object under the same parent named after
// it with "Title" or "Label"); a text field without those is named by its placeholder.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Camera.h"

namespace engine {

class Scene;
class Selectable;
class UiSystem;

class AccessibleControls {
public:
    enum class Role { Button, Checkbox, Switch, Slider, TextField };

    struct Control {
        int id = 0;  // the same for a control for as long as its scene lives
        Role role = Role::Button;
        std::string name;
        std::string value;  // a slider's shown value, a field's text
        bool enabled = true;
        bool checked = false;
        float min = 0, max = 1, step = 0, number = 0;  // a slider's range, step (0: any) and value
        Rect bounds;                                   // viewport pixels
        bool operator==(const Control& o) const {
            // Where it lies is not heard: moving alone is no change.
            return id == o.id && role == o.role && name == o.name && value == o.value && enabled == o.enabled &&
                   checked == o.checked && min == o.min && max == o.max && step == o.step && number == o.number;
        }
    };

    // Describes the scene's controls anew; true when the version changed.
    bool refresh(Scene& scene, Viewport viewport, const UiSystem& ui);
    long long version() const { return version_; }
    // Changes with the version and whenever a control moved (a list scrolled), for what lays the
    // reader's stand-ins over the controls.
    long long placement() const { return placement_; }
    const std::vector<Control>& controls() const { return controls_; }
    // The control with the keyboard focus ring (0: none).
    int focusedId() const { return focused_; }
    // The widget a control stands for, while it is described (null: gone).
    Selectable* widget(int id) const;

    static const char* roleName(Role r);

private:
    const Scene* scene_ = nullptr;
    std::map<const Selectable*, int> ids_;
    int nextId_ = 1;
    std::vector<Control> controls_;
    std::vector<Selectable*> widgets_;
    int focused_ = 0;
    long long version_ = 0;
    long long placement_ = 0;
};

}  // namespace engine
