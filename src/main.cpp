// SPDX-License-Identifier: GPL-3.0-or-later
// The trainer's entry point; everything else lives in the libraries.
#include "app/Cli.h"

int main(int argc, char** argv) { return quorix::runCli(argc, argv); }
