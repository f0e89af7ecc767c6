// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's debug log: plain text lines. A backend routes them (the SDL backend to SDL's log);
// nothing may depend on what is logged.
#pragma once
#include <functional>
#include <string>

namespace engine {

using LogSink = std::function<void(const std::string& line)>;

void logLine(const std::string& line);
// Replaces where lines go; an empty sink restores the default (standard error).
void setLogSink(LogSink sink);

}  // namespace engine
