// SPDX-License-Identifier: GPL-3.0-or-later
// MenuScr: the menu screen's controller. At start-up it loads the demonstration switch from the
// preference "setAnimate" (creating it on a fresh install), puts the button words and the tips in
// the device's language, shows the lesson number and starts the demonstration (Example). Its
// buttons choose lesson 1..55 (idLesson 2..56), start the key screen in lesson or free mode, open
// the options page or quit. Every frame it stops the demonstration while the switch is off, and
// handles Escape: on the options page Escape quits and goes back to the menu page; on the menu
// page it does nothing, so an Escape still held from the key screen is harmless; a page of its
// own inside the options (`subPages`: Band and key, Alphabet and drills) handles Escape itself.
//
// Wiring the scene does: the lesson, previous, next, full-control, options and exit buttons'
// onClick -> LoadScene, PrevLesson, NextLesson, CustomLesson, OnClickOptions, exitApp. Every
// pointer may be null where a test scene has no such object.
#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace quorix {

class MenuScr : public engine::Component {
public:
    void start() override;
    void update() override;
    // Follows input and the state other components set; nothing of its own falls due.
    double nextDue() const override { return kDueNever; }

    // ---- Button handlers ---------------------------------------------------------------------
    void LoadScene();
    void NextLesson();
    void PrevLesson();
    void CustomLesson();
    void OnClickOptions();
    void exitApp();

    // ---- Scene-wired objects -----------------------------------------------------------------
    engine::Text* btLessonText = nullptr;
    engine::Text* btPrevText = nullptr;
    engine::Text* btNextText = nullptr;
    engine::Text* btCustomText = nullptr;
    engine::Text* btExitText = nullptr;
    engine::Text* TipText = nullptr;  // the tip panel's text, written by the demonstration only
    std::string lesson;               // the lesson number as shown (idLesson - 1)
    engine::SceneObject* menu = nullptr;
    engine::SceneObject* options = nullptr;
    std::vector<engine::SceneObject*> subPages;  // each shown instead of the options page
    // Whether one of subPages is showing (it handles Escape and the browser's back itself).
    bool subPageShown() const;
    engine::SceneObject* TipObj = nullptr;         // the tip panel
    engine::SceneObject* AnimationRoot = nullptr;  // the demonstration's pointer

    // The demonstration's length: the sum of its waits.
    static constexpr double kExampleSeconds = 95;

private:
    void ChangeLesson();
    void localizeTexts();
    void Example();

    // The demonstration's tips, in the order it shows them.
    std::string OptionsTip, LessonTip, PrevTip, NextTip, CustomTip, ExitTip, AdsTip, KochTip, MSTip, MGTip, VolTip;
};

}  // namespace quorix
