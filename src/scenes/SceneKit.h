// SPDX-License-Identifier: GPL-3.0-or-later
// The trainer's scene kit: its theme, the canvas under the main camera, and the engine's one-call
// widget constructors with the trainer's look. Positions and sizes are canvas units (the reference
// canvas is 1200 x 2600, origin at the centre; 100 canvas units are one world unit).
#pragma once
#include <string>

#include "engine/ui/Builders.h"
#include "engine/ui/PolygonGraphic.h"
#include "engine/ui/ShowWhile.h"

// The trainer's one dark theme.
namespace quorix::theme {
inline constexpr engine::Color background{16, 19, 26, 255};
inline constexpr engine::Color surface{30, 35, 46, 255};
inline constexpr engine::Color surfaceRaised{42, 48, 62, 255};
inline constexpr engine::Color outline{70, 78, 96, 255};
inline constexpr engine::Color text{236, 239, 244, 255};
inline constexpr engine::Color textDim{150, 158, 175, 255};
inline constexpr engine::Color accent{255, 176, 46, 255};  // amber: the key, the lamp
inline constexpr engine::Color accentSoft{255, 176, 46, 70};
inline constexpr engine::Color positive{80, 200, 120, 255};
inline constexpr engine::Color info{90, 160, 255, 255};
inline constexpr engine::Color danger{235, 90, 80, 255};
inline constexpr engine::Color black{0, 0, 0, 255};
}  // namespace quorix::theme

namespace quorix::kit {

inline constexpr float kCanvasWidth = 1200;
inline constexpr float kCanvasHeight = 2600;
inline constexpr float kCanvasToWorld = 0.01f;

// Sets the camera (orthographic size 13, so the canvas height fills the view) and creates the
// canvas root, scaled from canvas units to world units.
engine::SceneObject& makeCanvas(engine::Scene& scene, const std::string& name = "Canvas");

using engine::PolygonGraphic;
using engine::ShowWhile;
using engine::build::buttonLabel;
using engine::build::makeImage;
using engine::build::makeObject;
using engine::build::makeScrollList;
using engine::build::shadedBlock;

engine::Panel& makePanel(engine::SceneObject& parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                         engine::Color color = theme::surface, float radius = 32);

engine::Text& makeText(engine::SceneObject& parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                       const std::string& text, int fontSize, engine::Color color = theme::text,
                       engine::TextAnchor align = engine::TextAnchor::MiddleCenter);

// A rounded button with a centred label (the label is the child "Label").
engine::Button& makeButton(engine::SceneObject& parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                           const std::string& label, int fontSize = 40, engine::Color color = theme::surfaceRaised,
                           engine::Color labelColor = theme::text);

engine::Slider& makeSlider(engine::SceneObject& parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                           float min, float max, float value, bool wholeNumbers,
                           engine::Slider::Direction dir = engine::Slider::Direction::LeftToRight);

engine::Toggle& makeToggle(engine::SceneObject& parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                           bool on);

// A field with a background, a text component (child "Text") and a placeholder (child "Placeholder").
engine::InputField& makeInputField(engine::SceneObject& parent, const std::string& name, engine::Vec2 pos,
                                   engine::Vec2 size, const std::string& placeholder, int fontSize = 40,
                                   bool multiLine = false);

// A vertical two-position switch: a whole-number slider from 0 (handle down) to 1 (handle up),
// drawn as a pill that lights in the accent colour while on. travel is the distance between the
// handle's two positions; pos is the middle between them. A click or tap anywhere on the pill, its
// knob included, flips it; dragging the knob moves it to the nearer end.
engine::Slider& makeSwitch(engine::SceneObject& parent, const std::string& name, engine::Vec2 pos, float travel,
                           float width = 64);

// A vertical slider with the trainer's look (accent fill, light handle); its rectangle runs from
// the handle's centre at min (bottom) to its centre at max (top).
engine::Slider& makeVerticalSlider(engine::SceneObject& parent, const std::string& name, engine::Vec2 bottom,
                                   float length, float min, float max, float value, bool wholeNumbers);

// t fits its box: the largest size up to its own that fits, but never under minSize.
engine::Text& fitted(engine::Text& t, int minSize);

// A panel over the canvas's child coveredName, in its place and size, with a rim of rimColor:
// a drill's or trainer's window laid over the key screen's.
engine::Panel& coverOver(engine::SceneObject& canvas, const char* coveredName, const std::string& name,
                         engine::Color rimColor);

}  // namespace quorix::kit
