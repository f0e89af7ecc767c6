// SPDX-License-Identifier: GPL-3.0-or-later
// The copy test's parts of the key screen: covers over the receive window and the readout with
// the copy field and its Done button, and the result panel, wired to a CopyTest component.
#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace quorix {

class KeyMover;
struct PracticeVars;

// Adds the parts to the key screen's canvas (after everything else, so they lie on top) when a
// copy test was asked for in vars, and takes the request.
void addCopyTestIfAsked(engine::Scene& scene, engine::SceneObject& canvas, KeyMover& km, PracticeVars& vars);

}  // namespace quorix
