// SPDX-License-Identifier: GPL-3.0-or-later
// The machine's load, printed next to each figure: figures taken on a busy machine say so.
#pragma once
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

inline double oneMinuteLoad() {
    std::ifstream in("/proc/loadavg");
    double one = 0;
    in >> one;
    return one;
}

inline std::string loadAverage() {
    char buf[64];
    std::snprintf(buf, sizeof buf, "load %.2f on %u cores", oneMinuteLoad(), std::thread::hardware_concurrency());
    return buf;
}
