// SPDX-License-Identifier: GPL-3.0-or-later
// The trainer's screens by name, registered with a runtime, and the one it opens with.
#include "app/AppScenes.h"

#include <algorithm>

#include "engine/runtime/Runtime.h"
#include "scenes/CallTrainerScene.h"
#include "scenes/EchoScene.h"
#include "scenes/FileManagerScene.h"
#include "scenes/IcrScene.h"
#include "scenes/KeyScene.h"
#include "scenes/MainScene.h"
#include "scenes/MenuScene.h"
#include "scenes/ProgressScene.h"
#include "scenes/SourcesScene.h"
#include "state/SceneNames.h"

namespace quorix {

namespace {

// Every screen once, in the order the command line lists them.
struct Screen {
    const char* name;
    void (*build)(engine::Scene&, AppState&);
};
// The screens that need none of the app's state.
template <void (*Build)(engine::Scene&)>
void stateless(engine::Scene& scene, AppState&) {
    Build(scene);
}
constexpr Screen kScreens[] = {
    {scenes::kMenu, buildMenuScene},
    {scenes::kKey, buildKeyScene},
    {scenes::kFileManager, stateless<buildFileManagerScene>},
    {scenes::kAbout, stateless<buildMainScene>},
    {scenes::kProgress, buildProgressScene},
    {scenes::kSources, stateless<buildSourcesScene>},
    {scenes::kCallTrainer, buildCallTrainerScene},
    {scenes::kIcr, buildIcrScene},
    {scenes::kEcho, buildEchoScene},
};

}  // namespace

void registerAppScenes(engine::Runtime& runtime, AppState& state) {
    for (const Screen& s : kScreens)
        runtime.registerScene(s.name, [build = s.build, &state](engine::Scene& scene) { build(scene, state); });
}

std::string firstSceneName() { return scenes::kMenu; }

std::vector<std::string> appSceneNames() {
    std::vector<std::string> names;
    for (const Screen& s : kScreens) names.emplace_back(s.name);
    return names;
}

std::string unknownSceneMessage(const std::string& name) {
    const std::vector<std::string> names = appSceneNames();
    if (std::find(names.begin(), names.end(), name) != names.end()) return {};
    std::string list;
    for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
    return "there is no screen named '" + name + "'; the screens are: " + list;
}

}  // namespace quorix
