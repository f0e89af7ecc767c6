// SPDX-License-Identifier: GPL-3.0-or-later
// A list entry of the file manager.
#include "files/FileScript.h"

#include <utility>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "files/FileManager.h"

namespace quorix {

void FileScript::OnClick() {
    if (FileManager::instance) FileManager::instance->SelectAvatar(index);
}

void FileScript::setName(std::string name) {
    name_ = std::move(name);
    if (fileNameText) fileNameText->setText(name_);
}

void FileScript::setSizeLabel(std::string label) {
    size_ = std::move(label);
    if (sizeText) sizeText->setText(size_);
}

void FileScript::showPreview(std::string line, bool problem) {
    preview_ = std::move(line);
    problem_ = problem;
    paintPreview();
}

void FileScript::paintPreview() {
    if (!FileText) return;
    FileText->setText(preview_);
    FileText->setColor(problem_ ? problemColor : textColor);
}

void FileScript::drawIn(FileRow* row) {
    row_ = row;
    if (auto* button = object().getComponent<engine::Button>())
        button->setTargetGraphic(row ? row->background : nullptr);
    fileNameText = row ? row->name : nullptr;
    sizeText = row ? row->size : nullptr;
    FileText = row ? row->preview : nullptr;
    if (!row) return;
    if (row->object) {
        row->object->setParent(&object());
        row->object->localPosition = {0, 0, 0};
        row->object->setActive(true);
    }
    fill();
}

void FileScript::fill() {
    if (fileNameText) fileNameText->setText(name_);
    if (sizeText) sizeText->setText(size_);
    paintPreview();
}

}  // namespace quorix
