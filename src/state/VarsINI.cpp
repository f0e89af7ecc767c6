// SPDX-License-Identifier: GPL-3.0-or-later
// VarsINI: restoring the start-of-process values, so that tests can begin from a fresh state.
#include "state/VarsINI.h"

namespace quorix {

void VarsINI::resetToDefaults() {
    showInterstitial = false;
    idLesson = 2;
    isSwap = false;
    isOn = false;
    isEnterText = false;
    wordK = 1.0f;
    groupK = 1.0f;
    volume = 0.7f;
    Koch = true;
    setanimate = 1;
    isFileLoaded = false;
    setSave = false;
    file.clear();
}

}  // namespace quorix
