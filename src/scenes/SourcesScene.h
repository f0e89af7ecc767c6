// SPDX-License-Identifier: GPL-3.0-or-later
// The page that chooses what the key sends (scene "sources"): groups, words, callsigns or QSO
// texts, the word mode's lengths and extra gap, the callsigns' options and the way to the
// callsign trainer, wired to a SourcePage.
#pragma once

namespace engine {
class Scene;
}

namespace quorix {

void buildSourcesScene(engine::Scene& scene);

}  // namespace quorix
