// SPDX-License-Identifier: GPL-3.0-or-later
// SIGINT and SIGTERM during a long command (an export): while a guard lives, the signals only set a
// flag that the command's loop reads at its next block, so it can stop, remove its temporary and
// return; then the caller ends the program by the same signal, so a shell sees it was interrupted.
#pragma once

namespace quorix {

class InterruptGuard {
public:
    InterruptGuard();
    ~InterruptGuard();  // the handlers that were there before
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;

    // The signal caught since the guard began, or 0.
    static int caught();
};

// Ends the program by the signal with its default action (after the guard has gone); returns
// only when there is none to end by.
void endBySignal(int signal);

}  // namespace quorix
