// SPDX-License-Identifier: GPL-3.0-or-later
// The names of the trainer's scenes, as the scene loads and the command line's --scene use them.
#pragma once

namespace quorix::scenes {

inline constexpr char kKey[] = "key";
inline constexpr char kFileManager[] = "filemanager";
inline constexpr char kMenu[] = "MenuScene";
inline constexpr char kAbout[] = "MainScene";
inline constexpr char kProgress[] = "progress";
inline constexpr char kSources[] = "sources";    // what the key sends: groups, words, calls, QSO
inline constexpr char kCallTrainer[] = "calls";  // the key screen with the callsign trainer
inline constexpr char kIcr[] = "icr";            // the key screen with the recognition drill
inline constexpr char kEcho[] = "echo";          // the key screen with the echo drill

}  // namespace quorix::scenes
