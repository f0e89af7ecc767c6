// SPDX-License-Identifier: GPL-3.0-or-later
// The share of words (or calls) copied exactly: both texts normalised as the copy test scores
// them, split at spaces, and the longest run of words in the same order that both have (so one
// word missed does not count the words after it as wrong), over the words sent.
#pragma once
#include <string_view>

namespace quorix::practice {

// Percent of the sent words copied exactly; 0 when nothing was sent.
double exactWordShare(std::string_view sent, std::string_view copied);

}  // namespace quorix::practice
