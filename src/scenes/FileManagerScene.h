// SPDX-License-Identifier: GPL-3.0-or-later
// The file manager screen (scene "filemanager"): a header with the title, a hint line where the
// empty-folder notice appears, the scrolling list of files, the close button (open mode) or the
// name field with its save and cancel buttons (save mode), a message bar for refusals and
// failures, and the overwrite question over everything, all wired to FileManager.
#pragma once

namespace engine {
class Scene;
}

namespace quorix {

void buildFileManagerScene(engine::Scene& scene);

}  // namespace quorix
