// SPDX-License-Identifier: GPL-3.0-or-later
// VarsINI: the process-wide values through which the screens hand things to each other.
// Screens never call one another; one writes fields here and loads a scene, the next reads them.
#pragma once

#include <cstdint>
#include <string>

namespace quorix {

class VarsINI {
public:
    VarsINI() = delete;

    inline static bool showInterstitial = false;
    // 0 = free mode; 2..56 = lessons 1..55.
    inline static std::int32_t idLesson = 2;
    inline static bool isSwap = false;
    inline static bool isOn = false;
    inline static bool isEnterText = false;
    inline static float wordK = 1.0f;
    inline static float groupK = 1.0f;
    inline static float volume = 0.7f;
    inline static bool Koch = true;
    // Mirror of the persistent preference "setAnimate"; 1 = tour and demonstration run.
    inline static std::int32_t setanimate = 1;
    inline static bool isFileLoaded = false;
    inline static bool setSave = false;
    inline static std::string file{};

    // For tests only: the app itself never resets this record while the process lives.
    static void resetToDefaults();
};

}  // namespace quorix
