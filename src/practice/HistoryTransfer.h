// SPDX-License-Identifier: GPL-3.0-or-later
// The practice history as one JSON document, for carrying runs between devices: every column of
// the runs table and of the recognition drill's answers (icr_answers), written and read by name,
// so columns that later schemas add travel too. The
// format ("quorix-history", version 1) is described in the README.
#pragma once
#include <string>

#include "practice/History.h"

namespace quorix {

// The whole history; false (out untouched) when it cannot be read.
bool exportHistory(practice::History& history, std::string& out);

struct ImportOutcome {
    enum class Kind { Done, Malformed, Newer, WriteFailed } kind = Kind::Done;
    practice::History::ImportResult counts;
    std::string message;  // why nothing was merged, in English
};

// Checks the whole document first (format, version, schema, each run's fields and types) and
// merges it in one transaction; a document refused changes nothing.
ImportOutcome importHistory(practice::History& history, const std::string& text);

}  // namespace quorix
