// SPDX-License-Identifier: GPL-3.0-or-later
// The parts of a guided tour's look that both tours share: the tip panel with its card, and the
// pointer, an arrow along its local +x.
#pragma once
#include "scenes/SceneKit.h"

namespace quorix::kit {

// The tip panel "TipObj": hiding it takes the card and the pointer away together.
engine::SceneObject& makeTipPanel(engine::SceneObject& parent);

// The opaque card "TipCard" of the tip panel, rimmed in the info colour.
engine::Panel& makeTipCard(engine::SceneObject& panel, engine::Vec2 pos, engine::Vec2 size);

// Shows the card exactly while the tip text holds a tip.
void showCardWhileTip(engine::SceneObject& panel, engine::Panel& card, const engine::Text& tipText);

// The pointer "AnimationRoot" at start in "PointerSpace", a child of the panel standing at origin,
// so that the tour's positions are offsets from origin. The arrow's tip lies reach ahead of the
// pointer's position, at the marker "PointerTip", and its rear end tail behind it.
engine::SceneObject& makeTourPointer(engine::SceneObject& panel, engine::Vec2 origin, engine::Vec2 start, float reach,
                                     float tail);

}  // namespace quorix::kit
