// SPDX-License-Identifier: GPL-3.0-or-later
// FileScript: one entry of the file manager's list, a component on the entry's button. It shows a
// file's name, its size and a line from its start, and tells the file manager when it is chosen.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace quorix {

class FileScript : public engine::Component {
public:
    engine::Text* fileNameText = nullptr;  // the file's name with extension, without folder
    engine::Text* FileText = nullptr;      // the start of the file's text, or why it cannot be opened
    std::int32_t index = 0;                // position in FileManager::files, from 0

    engine::Text* sizeText = nullptr;  // the file's size; may be null
    engine::Color textColor{255, 255, 255, 255};
    engine::Color problemColor{255, 80, 80, 255};

    // The entry was clicked: FileManager::instance->SelectAvatar(index).
    void OnClick();
    // Shows a line of the text, or (problem) a reason the file cannot be opened.
    void showPreview(const std::string& line, bool problem);
};

// The entry template: creates one entry under the list's content object and returns its
// FileScript, with the click already leading to OnClick.
using FilePrefab = std::function<FileScript&(engine::SceneObject& parent)>;

}  // namespace quorix
