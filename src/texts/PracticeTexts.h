// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the copy test, its result panel, the progress page and the menu's practice
// buttons and run-length slider, in all twelve text sets. Every row has a cell in every set.
#pragma once
#include <string>
#include <string_view>

#include "texts/TextTable.h"

namespace quorix {

class PracticeTexts {
public:
    PracticeTexts() = delete;

    // Decimal: the decimal separator; Percent, Minutes: what follows a number; MostMissed: the
    // characters follow; LessonSuffix follows a lesson's number (the menu's prefix goes before it).
    // TimeLeft, GroupSpacing and ExtraChars hold markers ({time}, {split}, {groups}, {n}) that
    // practiceFill replaces; NowPlaying and NowPlayingKey, the lock screen's titles of a copy test
    // and of the key screen's generator, hold {lesson} (practiceLesson's text) and {wpm}.
    enum Id {
        CopyTest, Progress, Listening, YourCopy, CopyHint, SendingOver, Done, Result, Accuracy,
        Decimal, Percent, Sent, Copied, Wrong, Missed, Extra, MostMissed, NoErrors, Stored,
        NotStored, Locked, Newer, Recovered, NothingSent, Passed, NotPassed, LastLesson, NextLesson,
        Again, Menu, Back, RunLength, Minutes, LessonSuffix, AccuracyPerRun,
        ErrorsPerChar, EmptyHistory, TimeLeft, SendingEnded, GroupSpacing, ExtraChars, Saving, ReadOnly, DiskFull,
        NotSavedYet, Reading, HistoryReadOnly, HistoryDiskFull, HistoryLocked, NowPlaying,
        NowPlayingKey, Count,
    };

    static const TextTable<Id>& table();
};

// The row's text in the device's current set.
std::string practiceText(PracticeTexts::Id id, const engine::Platform& platform);
std::string practiceText(PracticeTexts::Id id, TextSet set);
// An accuracy already written with one decimal ("90.9"), in the set's own way ("90.9%", "90,9 %").
std::string practicePercent(std::string accuracy, TextSet set);
// The text with every "{name}" in it replaced by the value.
std::string practiceFill(std::string text, std::string_view name, std::string_view value);
// "Lesson 3" in the set's own way.
std::string practiceLesson(int lesson, TextSet set);

}  // namespace quorix
