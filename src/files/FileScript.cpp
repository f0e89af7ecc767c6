// SPDX-License-Identifier: GPL-3.0-or-later
// A list entry of the file manager.
#include "files/FileScript.h"

#include "engine/ui/Text.h"
#include "files/FileManager.h"

namespace quorix {

void FileScript::OnClick() {
    if (FileManager::instance) FileManager::instance->SelectAvatar(index);
}

void FileScript::showPreview(const std::string& line, bool problem) {
    if (!FileText) return;
    FileText->setText(line);
    FileText->setColor(problem ? problemColor : textColor);
}

}  // namespace quorix
