// SPDX-License-Identifier: GPL-3.0-or-later
// The options page's line on the browser's persistent storage.
#include "options/StorageLine.h"

#include "engine/runtime/Runtime.h"
#include "engine/ui/Text.h"
#include "texts/Language.h"
#include "texts/PageTexts.h"

namespace quorix {

void StorageLine::start() { show(); }

void StorageLine::update() {
    if (runtime().platform().persistentStorage() != shown_) show();
}

void StorageLine::show() {
    shown_ = runtime().platform().persistentStorage();
    if (!text) return;
    const TextSet set = currentTextSet(runtime().platform());
    switch (shown_) {
        case engine::Platform::StorageGrant::Unasked: text->setText(""); break;
        case engine::Platform::StorageGrant::Granted: text->setText(pageText(PageTexts::StorageKept, set)); break;
        case engine::Platform::StorageGrant::NotGranted:
            text->setText(pageText(PageTexts::StorageMayBeCleared, set));
            break;
    }
}

}  // namespace quorix
