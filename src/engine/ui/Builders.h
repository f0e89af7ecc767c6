// SPDX-License-Identifier: GPL-3.0-or-later
// One-call constructors for scene objects and widgets, for scenes built in code: each creates the
// object under its parent at a local position with a rectangle size, adds the widget and sets its
// look from what the caller passes. They choose no colours of their own beyond the widgets'
// defaults; a program's theme lives in its own kit on top of these.
#pragma once
#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::build {

// Sets the camera (centred, the canvas height filling the view) and creates the canvas root, its
// rectangle size canvas units, scaled to world units by toWorld.
SceneObject& makeCanvas(Scene& scene, const std::string& name, Vec2 size, float toWorld, Color background);

SceneObject& makeObject(SceneObject& parent, const std::string& name, Vec2 pos, Vec2 size);

Image& makeImage(SceneObject& parent, const std::string& name, Vec2 pos, Vec2 size, Color color,
                 Image::Shape shape = Image::Shape::RoundedRect, float radius = 24);

Panel& makePanel(SceneObject& parent, const std::string& name, Vec2 pos, Vec2 size, Color color, float radius = 32);

// A text that lets pointer events through.
Text& makeText(SceneObject& parent, const std::string& name, Vec2 pos, Vec2 size, const std::string& text, int fontSize,
               Color color, TextAnchor align = TextAnchor::MiddleCenter);

// A colour block whose states are shades of one colour (the component multiplies it onto the
// graphic, so white-based blocks keep the graphic's own colour).
ColorBlock shadedBlock();

// A rounded button with a centred label (the label is the child "Label").
Button& makeButton(SceneObject& parent, const std::string& name, Vec2 pos, Vec2 size, const std::string& label,
                   int fontSize, Color color, Color labelColor);
Text& buttonLabel(Button& button);

Slider& makeSlider(SceneObject& parent, const std::string& name, Vec2 pos, Vec2 size, float min, float max, float value,
                   bool wholeNumbers, const SliderStyle& style, Slider::Direction dir = Slider::Direction::LeftToRight);

Toggle& makeToggle(SceneObject& parent, const std::string& name, Vec2 pos, Vec2 size, bool on,
                   const ToggleStyle& style);

struct InputFieldLook {
    Color background, text, placeholder, caret;
};

// A field with a background, a text component (child "Text") and a placeholder (child "Placeholder").
InputField& makeInputField(SceneObject& parent, const std::string& name, Vec2 pos, Vec2 size,
                           const std::string& placeholder, int fontSize, bool multiLine, const InputFieldLook& look);

ScrollList& makeScrollList(SceneObject& parent, const std::string& name, Vec2 pos, Vec2 size, float spacing = 12);

}  // namespace engine::build
