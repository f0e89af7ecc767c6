// SPDX-License-Identifier: GPL-3.0-or-later
// The settings that outlive a restart beside the tour switch: the last chosen lesson, the Koch
// switch, the volume, the two pause factors, the copy test's run length and its band conditions. They are read once
// when the trainer starts (only the keys stored; the screens' defaults stand for the rest) and
// written to the preferences file whenever they change.
#pragma once
#include "engine/scene/Component.h"
#include "keyscreen/BandConditions.h"

namespace engine {
class Preferences;
}

namespace quorix {
struct PracticeVars;
}

namespace quorix::practice {

struct RememberedKeys {
    static constexpr const char* lesson = "lesson";  // idLesson, 2..56
    static constexpr const char* koch = "koch";      // 0 or 1
    static constexpr const char* volume = "volume";
    static constexpr const char* wordK = "wordK";
    static constexpr const char* groupK = "groupK";
    static constexpr const char* copyMinutes = "copyMinutes";
    // The copy test's band conditions.
    static constexpr const char* bandNoise = "bandNoise";  // 0 or 1
    static constexpr const char* bandSnr = "bandSnr";
    static constexpr const char* bandQsb = "bandQsb";
    static constexpr const char* bandQsbRate = "bandQsbRate";
    static constexpr const char* bandQsbDepth = "bandQsbDepth";
    static constexpr const char* bandQrm = "bandQrm";
    static constexpr const char* bandQrmDb = "bandQrmDb";
    static constexpr const char* bandQrmOffset = "bandQrmOffset";
};

// Copies the stored values into VarsINI and the copy test's practice; values out of their ranges
// are ignored.
void loadRemembered(const engine::Preferences& prefs, PracticeVars& practice);
// Stores the lesson now (a screen that changes it and leaves at once).
void rememberLesson(engine::Preferences& prefs);

// Stores each of the values when it changes while its screen is shown. Values found at the
// screen's start are not stored: a lesson that the key screen's way back turned from free mode
// into lesson 1 does not replace the lesson the user chose.
class SettingsKeeper : public engine::Component {
public:
    explicit SettingsKeeper(const PracticeVars& practice) : practice_(practice) {}

    void start() override;
    void update() override;
    // Follows settings that input changes: nothing of its own falls due.
    double nextDue() const override { return kDueNever; }

private:
    struct Values {
        int lesson = 0;
        bool koch = false;
        float volume = 0, wordK = 0, groupK = 0;
        int minutes = 0;
        quorix::BandChoice band;
    };
    Values current() const;
    const PracticeVars& practice_;
    Values seen_;
};

}  // namespace quorix::practice
