// SPDX-License-Identifier: GPL-3.0-or-later
// The interrupt flag and the handlers that set it.
#include "app/Interrupt.h"

#include <csignal>

namespace quorix {
namespace {

volatile std::sig_atomic_t gCaught = 0;
struct sigaction gOldInt {
}, gOldTerm{};

extern "C" void noteSignal(int signal) { gCaught = signal; }

}  // namespace

InterruptGuard::InterruptGuard() {
    gCaught = 0;
    struct sigaction sa {};
    sa.sa_handler = noteSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, &gOldInt);
    sigaction(SIGTERM, &sa, &gOldTerm);
}

InterruptGuard::~InterruptGuard() {
    sigaction(SIGINT, &gOldInt, nullptr);
    sigaction(SIGTERM, &gOldTerm, nullptr);
}

int InterruptGuard::caught() { return gCaught; }

void endBySignal(int signal) {
    if (signal <= 0) return;
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace quorix
