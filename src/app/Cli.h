// SPDX-License-Identifier: GPL-3.0-or-later
// The quorix binary's command line: parses it, then starts the trainer or runs a subcommand, and
// turns every outcome into one of the exit codes in CommandLine.h.
#pragma once

namespace quorix {

int runCli(int argc, char** argv);

}  // namespace quorix
