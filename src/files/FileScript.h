// SPDX-License-Identifier: GPL-3.0-or-later
// FileScript: one entry of the file manager's list, a component on the entry's button. It holds a
// file's name, its size and a line from its start, shows them in the drawn row it is given while
// it is in view, and tells the file manager when it is chosen.
//
// Every listed file has its entry (the button, which takes the press and the room in the list);
// only the entries in view and a few beyond have a drawn row (background, emblem and texts),
// which the file manager moves from entry to entry as the list scrolls (FileRow below), so a
// folder of any size costs the rows on the screen to draw. The row's background is what the
// entry's button shades as it is pressed.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Graphic;
class SceneObject;
class Text;
}  // namespace engine

namespace quorix {

class FileScript;

// The drawn part of an entry: an object placed on the entry, with its texts.
struct FileRow {
    FileScript* entry = nullptr;  // the entry it draws now (null: none, hidden)
    engine::SceneObject* object = nullptr;
    engine::Graphic* background = nullptr;  // shaded by the entry's button while drawing it; may be null
    engine::Text* name = nullptr;
    engine::Text* size = nullptr;  // may be null
    engine::Text* preview = nullptr;
};

class FileScript : public engine::Component {
public:
    // The texts of the row drawing the entry, null while it has none (out of view).
    engine::Text* fileNameText = nullptr;  // the file's name with extension, without folder
    engine::Text* FileText = nullptr;      // the start of the file's text, or why it cannot be opened
    std::int32_t index = 0;                // position in FileManager::files, from 0

    engine::Text* sizeText = nullptr;  // the file's size; may be null
    engine::Color textColor{255, 255, 255, 255};
    engine::Color problemColor{255, 80, 80, 255};

    // The entry was clicked: FileManager::instance->SelectAvatar(index).
    void OnClick();
    void setName(std::string name);
    void setSizeLabel(std::string label);
    // Shows a line of the text, or (problem) a reason the file cannot be opened.
    void showPreview(std::string line, bool problem);
    const std::string& name() const { return name_; }
    const std::string& preview() const { return preview_; }

    // The row that draws this entry from now on (null: none); its texts take the entry's.
    void drawIn(FileRow* row);
    FileRow* row() const { return row_; }

private:
    void fill();
    void paintPreview();
    std::string name_, size_, preview_;
    bool problem_ = false;
    FileRow* row_ = nullptr;
};

// The entry template: creates one entry under the list's content object and returns its
// FileScript, with the click already leading to OnClick.
using FilePrefab = std::function<FileScript&(engine::SceneObject& parent)>;
// The row template: creates one drawn row as a child of the entry given.
using FileRowPrefab = std::function<FileRow(engine::SceneObject& entry)>;

}  // namespace quorix
