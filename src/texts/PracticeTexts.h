// The texts of the copy test, its result panel, the progress page and the menu's practice
// buttons and run-length slider, in all twelve text sets. Every row has a cell in every set.
#pragma once
#include <string>
#include <string_view>

#include "state/Localisation.h"

class PracticeTexts {
public:
    PracticeTexts() = delete;

    static constexpr std::string_view copy_test = "copy_test";        // menu button
    static constexpr std::string_view progress = "progress";          // menu button, page title
    static constexpr std::string_view listening = "listening";        // over the covered displays
    static constexpr std::string_view your_copy = "your_copy";        // caption of the copy field
    static constexpr std::string_view copy_hint = "copy_hint";        // the copy field's placeholder
    static constexpr std::string_view sending_over = "sending_over";  // once the run has ended
    static constexpr std::string_view done = "done";
    static constexpr std::string_view result = "result";
    static constexpr std::string_view accuracy = "accuracy";
    static constexpr std::string_view decimal = "decimal";            // the decimal separator
    static constexpr std::string_view percent = "percent";            // what follows the number
    static constexpr std::string_view sent = "sent";
    static constexpr std::string_view copied = "copied";
    static constexpr std::string_view wrong = "wrong";
    static constexpr std::string_view missed = "missed";
    static constexpr std::string_view extra = "extra";
    static constexpr std::string_view most_missed = "most_missed";    // the characters follow
    static constexpr std::string_view no_errors = "no_errors";
    static constexpr std::string_view stored = "stored";
    static constexpr std::string_view not_stored = "not_stored";
    static constexpr std::string_view locked = "locked";
    static constexpr std::string_view newer = "newer";
    static constexpr std::string_view recovered = "recovered";
    static constexpr std::string_view nothing_sent = "nothing_sent";
    static constexpr std::string_view passed = "passed";
    static constexpr std::string_view not_passed = "not_passed";
    static constexpr std::string_view last_lesson = "last_lesson";
    static constexpr std::string_view next_lesson = "next_lesson";
    static constexpr std::string_view again = "again";
    static constexpr std::string_view menu = "menu";
    static constexpr std::string_view back = "back";
    static constexpr std::string_view run_length = "run_length";      // options slider title
    static constexpr std::string_view minutes = "minutes";            // follows the number
    static constexpr std::string_view lesson_prefix = "lesson_prefix";  // the lesson number follows
    static constexpr std::string_view lesson_suffix = "lesson_suffix";
    static constexpr std::string_view accuracy_per_run = "accuracy_per_run";
    static constexpr std::string_view errors_per_char = "errors_per_char";
    static constexpr std::string_view empty_history = "empty_history";

    static const TextTable& table();
};

// The row's text in the device's current set.
std::string practiceText(std::string_view id, const engine::Platform& platform);
std::string practiceText(std::string_view id, TextSet set);
// An accuracy with one decimal in the set's own way ("90.9%", "90,9 %").
std::string practicePercent(double accuracy, TextSet set);
// "Lesson 3" in the set's own way.
std::string practiceLesson(int lesson, TextSet set);
