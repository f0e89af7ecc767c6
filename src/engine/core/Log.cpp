// SPDX-License-Identifier: GPL-3.0-or-later
// The debug log's one sink: standard error unless a backend or a test routes it elsewhere.
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
LogSink& sink() {
    static LogSink s;
    return s;
}
}  // namespace

void logLine(const std::string& line) {
    if (sink()) sink()(line);
    else std::fprintf(stderr, "%s\n", line.c_str());
}

void setLogSink(LogSink s) { sink() = std::move(s); }

}  // namespace engine
